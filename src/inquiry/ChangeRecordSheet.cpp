/*
 * Lays the change record out on a PrintSurface, page by page. startPage writes the title and the
 * heading with the page number. line writes one text at the left margin plus an indent and then
 * steps down. print walks the rows, writing a bold summary line for each change followed by its
 * indented column changes. Positions are in the surface's units, measured against the margins
 * below.
 */
#include "ChangeRecordSheet.h"

#include "PrintSurface.h"

namespace {

// A4 in twips, less the margins the printers keep free.
constexpr double kLeft = 700;
constexpr double kTop = 700;
// The lowest y a line may start at; any line that would pass it goes to a new page.
constexpr double kBottom = 16838 - 900;
constexpr double kFontSize = 9;
constexpr double kLeading = 0.2;

} // namespace

ChangeRecordSheet::ChangeRecordSheet(PrintSurface &surface)
    : m_surface(surface)
{ }

void ChangeRecordSheet::startPage(const QString &heading, int page)
{
    m_surface.setFont(QStringLiteral("굴림체"), 14, true);
    m_surface.setX(kLeft);
    m_surface.setY(kTop);
    m_surface.printText(QStringLiteral("변경 기록"));
    m_surface.setFont(QStringLiteral("굴림체"), kFontSize, false);
    m_surface.setX(kLeft);
    m_surface.printText(QStringLiteral("%1    %2쪽").arg(heading).arg(page));
    // Half a line of space separates the heading from the first change.
    m_surface.setY(m_surface.y() + m_surface.lineHeight() / 2);
}

void ChangeRecordSheet::line(const QString &text, double indent)
{
    m_surface.setX(kLeft + indent);
    m_surface.printText(text);
    // Hangul fills the whole line height: a little air between the lines.
    m_surface.setY(m_surface.y() + m_surface.lineHeight() * kLeading);
}

bool ChangeRecordSheet::print(const QString &heading, const QList<ChangeRow> &rows)
{
    int page = 1;
    startPage(heading, page);
    // height is the step used to judge whether more lines still fit above kBottom.
    const double height = m_surface.lineHeight() * (1 + kLeading);
    const double indent = m_surface.charWidth() * 4;
    if (rows.isEmpty())
        line(QStringLiteral("이 기간에 기록된 변경이 없습니다."));
    for (const ChangeRow &row : rows) {
        const QStringList changes = row.changes();
        // Room for the summary line, its change lines and the half-line gap after them. For
        // example, 3 changes need height × 4.5. The break below is skipped while y is within four
        // steps of the top, so a change too long for a page never leaves a nearly empty page
        // behind.
        const double needed = height * (changes.size() + 1.5);
        // A change longer than a page starts where it is and runs on.
        if (m_surface.y() + needed > kBottom && m_surface.y() > kTop + height * 4) {
            m_surface.newPage();
            startPage(heading, ++page);
        }
        m_surface.setBold(true);
        line(QStringLiteral("%1  %2  %3  %4  %5  %6")
                     .arg(row.time, row.pc, row.user, row.action, ChangeRow::kindOf(row.table),
                          row.key.isEmpty() ? QString() : QStringLiteral("(%1)").arg(row.key)));
        m_surface.setBold(false);
        for (const QString &change : changes) {
            // Inside one change, a break falls between its lines and repeats the heading with the
            // next page number.
            if (m_surface.y() + height > kBottom) {
                m_surface.newPage();
                startPage(heading, ++page);
            }
            line(change, indent);
        }
        m_surface.setY(m_surface.y() + height / 2);
    }
    m_surface.endDoc();
    // endDoc runs even on an empty list. The result depends only on the surface's error state
    // after it.
    return !m_surface.hasError();
}
