/*
 * Prints the address-label sheet on a PrintSurface. Each page first gets its cut lines in a
 * fixed-pitch font, then the labels, two per row, at positions computed from the row and side.
 * Every position is offset by the margins that setMargins sets. 라벨인쇄 drives the sequence: the
 * first page, the labels in pairs, a page break after the last row only while labels remain, then
 * endDoc.
 */
#include "LabelSheet.h"

#include "PrintSurface.h"
#include "TextUtil.h"

namespace {

constexpr double kLeftX = 100;
constexpr double kRightX = 5600;
constexpr double kLeftNameX = 3600;
constexpr double kRightNameX = 9000;
// Eight divider lines of 200 twips plus one dashed line make 1800 twips per label row, which
// equals eight steps of 225.
constexpr int kDividerLines = 8;
// The dashed line puts its dashes at even columns 0 to 104, so the bar at column 52 falls under
// its middle (27th) dash.
constexpr int kDividerColumn = 52;

QString dashedLine()
{
    // 53 dashes, one blank between two.
    QString line = QStringLiteral("-");
    for (int i = 1; i < 53; ++i)
        line += QStringLiteral(" -");
    return line;
}

} // namespace

LabelSheet::LabelSheet(PrintSurface &surface)
    : m_surface(surface)
{ }

void LabelSheet::setMargins(int leftColumns, int topLines)
{
    // For example, 3 columns and 2 lines give m_left 300 and m_top 480.
    m_left = leftColumns * kColumnTwips;
    m_top = topLines * kMarginLineTwips;
}

QStringList LabelSheet::cutLines()
{
    const QString dashes = dashedLine();
    const QString divider = QString(kDividerColumn, QLatin1Char(' ')) + QLatin1Char('|');
    QStringList lines {dashes};
    for (int row = 0; row < kRowsPerPage; ++row) {
        for (int i = 0; i < kDividerLines; ++i)
            lines << divider;
        lines << dashes;
    }
    return lines;
}

QStringList LabelSheet::addressLines(const QString &address)
{
    const QString text = address.trimmed();
    if (ByteLen(text) <= kAddressBytes)
        return {text};
    // The first line ends at the last blank that fits, or where the bytes run out.
    const QString fits = CutByBytes(text, kAddressBytes).trimmed();
    // The text is already trimmed and fits is a prefix of it, so a position in fits is also valid
    // in text. When no blank fits, the line breaks where the bytes run out.
    qsizetype cut = fits.lastIndexOf(QLatin1Char(' '));
    if (cut <= 0)
        cut = fits.size();
    const QString rest = text.mid(cut).trimmed();
    // The second line is also cut to 46 bytes; anything beyond that is not printed.
    return {text.left(cut).trimmed(), CutByBytes(rest, kAddressBytes).trimmed()};
}

void LabelSheet::printAt(double x, double y, const QString &text)
{
    // Empty text is skipped without moving the surface's position; a label with no name, for
    // example, prints no "귀하".
    if (text.isEmpty())
        return;
    m_surface.setX(m_left + x);
    m_surface.setY(m_top + y);
    m_surface.printText(text);
}

void LabelSheet::NewPage()
{
    m_surface.setFont(QStringLiteral("굴림체"), 10, false);
    // Each line at its own place: the printer's line height of the font need not be 200
    // twips, and the dashed lines must meet the gaps between the label rows all the same.
    const QStringList lines = cutLines();
    for (int i = 0; i < lines.size(); ++i)
        printAt(0, i * kCutLineHeight, lines.at(i));
    m_surface.setFont(QStringLiteral("굴림"), 10, true);
}

void LabelSheet::printLabel(const AddressLabel &label, bool right, int row)
{
    const double x = right ? kRightX : kLeftX;
    const double nameX = right ? kRightNameX : kLeftNameX;
    // For row 1 the postal code is at y 2250, the address lines at 2700 and 2925, and the name at
    // 3150, each plus the top margin.
    printAt(x, (8 * row + 2) * kStep, label.postalCode.trimmed());
    const QStringList address = addressLines(label.address);
    for (int i = 0; i < address.size(); ++i)
        printAt(x, (8 * row + 4 + i) * kStep, address.at(i));
    const QString name = label.name.trimmed();
    printAt(nameX, (8 * row + 6) * kStep,
            name.isEmpty() ? QString() : name + QStringLiteral("  귀하"));
}

bool LabelSheet::라벨인쇄(const QList<AddressLabel> &labels)
{
    NewPage();
    int row = 0;
    // The loop stops at the first surface error, but endDoc is still called.
    for (qsizetype i = 0; i < labels.size() && !m_surface.hasError(); i += 2) {
        printLabel(labels.at(i), false, row);
        if (i + 1 < labels.size())
            printLabel(labels.at(i + 1), true, row);
        // On the last row, a new page starts only when more labels follow. Row is reset to -1 so
        // the increment below makes it 0. With exactly 14 labels, i is 12 on the last row and 14
        // is not less than 14, so no empty page is added.
        if (row == kRowsPerPage - 1 && i + 2 < labels.size()) {
            m_surface.newPage();
            NewPage();
            row = -1;
        }
        ++row;
    }
    m_surface.endDoc();
    return !m_surface.hasError();
}
