#include "BankbookPrinter.h"

#include "NumberFormat.h"
#include "PrintSurface.h"
#include "TextUtil.h"

#include <QColor>

namespace {

const int kDateColumn = 2;
const int kTextColumn = 14;
const int kAmountColumn = 57;
const int kMileageColumn = 69;
const int kAmountWidth = 10;
const int kMileageWidth = 8;
const int kLineOffset = 3; // line position 0 lies three lines below the top margin
const double kLineSize = 10;

// A number padded to its column's width. A longer one is printed whole: a cut number would
// read as another number.
QString numberColumn(qint64 value, const QString &pattern, int width)
{
    const QString text = FormatNumber(double(value), pattern);
    return text.size() >= width ? text : FixWidth(text, width);
}

} // namespace

int BankbookPrinter::nextPosition(int position)
{
    if (isLastOnPage(position))
        return 0;
    if (position == kFoldFirst - 1)
        return kFoldLast + 1;
    return position + 1;
}

int BankbookPrinter::printablePosition(int stored)
{
    if (stored < 0 || stored > kLastPosition)
        return 0;
    if (stored >= kFoldFirst && stored <= kFoldLast)
        return kFoldLast + 1;
    return stored;
}

QString BankbookPrinter::spacedName(const QString &name)
{
    QString out;
    for (const char32_t c : name.toUcs4())
        out += QString::fromUcs4(&c, 1) + QLatin1Char(' ');
    return out;
}

BankbookPrinter::BankbookPrinter(PrintSurface &surface)
    : m_surface(surface)
{ }

void BankbookPrinter::setMargins(int left, int top)
{
    m_left = left;
    m_top = top;
}

void BankbookPrinter::setUp()
{
    InitPrinter(m_surface);
    m_surface.setFont(QStringLiteral("굴림체"), kLineSize, false);
}

double BankbookPrinter::lineY(int position)
{
    SetPrintLine(m_surface, m_top, position + kLineOffset);
    return m_surface.y();
}

void BankbookPrinter::printAt(int column, double y, const QString &text)
{
    // A zero amount or mileage is a blank column: nothing goes to the printer for it.
    if (text.trimmed().isEmpty())
        return;
    m_surface.setY(y);
    m_surface.setColumn(m_left + column);
    m_surface.printText(text);
}

void BankbookPrinter::printAtInches(int column, double inches, const QString &text)
{
    printAt(column, inches * PrintSurface::kTwipsPerInch, text);
}

void BankbookPrinter::통장줄인쇄(int position, const BankbookLine &line, bool amounts)
{
    const double y = lineY(position);
    printAt(kDateColumn, y, line.date);
    // A long text stops a column short of the next number instead of running over it.
    const int room = (amounts ? kAmountColumn : kMileageColumn) - kTextColumn - 1;
    printAt(kTextColumn, y, CutByBytes(line.text, room));
    if (amounts) {
        printAt(kAmountColumn, y,
                numberColumn(line.amount, QStringLiteral("#,###,###"), kAmountWidth));
    }
    printAt(kMileageColumn, y,
            numberColumn(line.mileage, QStringLiteral("#,###,###"), kMileageWidth));
}

void BankbookPrinter::교환시기인쇄(int position, const QString &date, qint64 mileage)
{
    const double y = lineY(position);
    m_surface.setColor(QColor(255, 0, 0));
    printAt(kDateColumn, y, date);
    printAt(kTextColumn, y, QStringLiteral("다음 엔진오일 교환시기"));
    printAt(kMileageColumn, y, numberColumn(mileage, QStringLiteral("#,###"), kMileageWidth));
    m_surface.setColor(Qt::black);
}

void BankbookPrinter::표지인쇄(const BankbookCover &cover)
{
    // The cover is placed from the top of the paper; the top margin is for the lines.
    m_surface.setFontSize(11);
    m_surface.setX(0);
    m_surface.setFontSize(13);
    if (!cover.name.isEmpty())
        printAtInches(40, 0.98, spacedName(cover.name));
    m_surface.setFontSize(11);
    printAtInches(14, 1.55, cover.vehicle);
    printAtInches(49, 1.55, cover.model);
    printAtInches(14, 1.97, cover.name);
    printAtInches(14, 2.38, cover.shopName);
    printAtInches(49, 1.97, cover.shopPhone);
    m_surface.setFontSize(kLineSize);
}
