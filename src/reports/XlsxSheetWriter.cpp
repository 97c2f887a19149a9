/*
 * Wraps libxlsxwriter to build a one-sheet workbook in memory and write it only in close(). open()
 * creates the workbook, the sheet and a shared text format. writeText and writeNumber put cells
 * and widen the column's entry in m_widths. close() turns those entries into column settings and
 * then writes the file. Only the first library error is kept in m_error; once it is set, close()
 * writes nothing and the destructor frees the workbook instead.
 */
#include "XlsxSheetWriter.h"

#include "TextUtil.h"

#include <xlsxwriter.h>

namespace {
// The sheet name limit sheetNameFor cuts to, counted in user-visible characters.
constexpr int SheetNameMax = 31;
// The smallest width a column gets, and the width given to empty text.
constexpr double DefaultWidth = 8.43;
constexpr double WidestColumn = 255;
// Room either side of the text, so that it does not touch the cell's border.
constexpr double WidthPadding = 2;
// Number formats every spreadsheet program knows by number: "@", "#,##0", "#,##0.00".
constexpr uint8_t BuiltInText = 49;
constexpr uint8_t BuiltInGrouped = 3;
constexpr uint8_t BuiltInGrouped2 = 4;

// Turns a library error code into the library's own message text.
QString describe(lxw_error code)
{
    return QString::fromUtf8(lxw_strerror(code));
}
} // namespace

XlsxSheetWriter::XlsxSheetWriter() = default;

XlsxSheetWriter::~XlsxSheetWriter()
{
    // Dropped without close(): free everything, write nothing.
    if (m_workbook)
        lxw_workbook_free(m_workbook);
}

bool XlsxSheetWriter::open(const QString &path, const QString &sheetName)
{
    m_error.clear();
    m_workbook = workbook_new(path.toUtf8().constData());
    if (!m_workbook) {
        m_error = describe(LXW_ERROR_MEMORY_MALLOC_FAILED);
        return false;
    }
    const QByteArray name = sheetName.toUtf8();
    // From here on, a failure leaves m_workbook set, so a later close() returns false and the
    // destructor frees it.
    const lxw_error nameError = workbook_validate_sheet_name(m_workbook, name.constData());
    if (nameError != LXW_NO_ERROR) {
        m_error = describe(nameError);
        return false;
    }
    m_sheet = workbook_add_worksheet(m_workbook, name.constData());
    if (!m_sheet) {
        m_error = describe(LXW_ERROR_PARAMETER_VALIDATION);
        return false;
    }
    // The spreadsheet program's own "@" (text), so its format window names it 텍스트.
    m_textFormat = workbook_add_format(m_workbook);
    format_set_num_format_index(m_textFormat, BuiltInText);
    return true;
}

void XlsxSheetWriter::setTextColumn(int col)
{
    // A width entry is added, keeping any existing one, so close() gives the column the text
    // format even when no cell is ever written to it.
    m_textColumns.insert(col, true);
    m_widths.insert(col, m_widths.value(col, DefaultWidth));
}

void XlsxSheetWriter::writeText(int row, int col, const QString &text)
{
    // This does nothing before a successful open(). Empty text adds no cell and does not widen the
    // column.
    if (!m_sheet || text.isEmpty())
        return;
    noteWidth(col, text);
    lxw_format *format = isTextColumn(col) ? m_textFormat : nullptr;
    keepFirstError(worksheet_write_string(m_sheet, row, col, text.toUtf8().constData(), format));
}

void XlsxSheetWriter::writeNumber(int row, int col, double value, int decimals,
                                  const QString &shown)
{
    if (!m_sheet)
        return;
    // The width follows the shown text, not the value: 1234567 with 0 decimals is measured as
    // "1,234,567".
    noteWidth(col, shown);
    keepFirstError(worksheet_write_number(m_sheet, row, col, value, numberFormat(decimals)));
}

bool XlsxSheetWriter::close()
{
    if (!m_workbook)
        return false;
    if (m_error.isEmpty()) {
        // The QMap runs in column order, and each column gets the text format if it was marked as
        // text.
        for (auto it = m_widths.cbegin(); it != m_widths.cend(); ++it) {
            lxw_format *format = isTextColumn(it.key()) ? m_textFormat : nullptr;
            keepFirstError(worksheet_set_column(m_sheet, it.key(), it.key(), it.value(), format));
        }
    }
    if (!m_error.isEmpty())
        return false; // the destructor frees the workbook without writing it
    lxw_workbook *workbook = m_workbook;
    m_workbook = nullptr; // workbook_close frees it, written or not
    m_sheet = nullptr;
    const lxw_error closeError = workbook_close(workbook);
    if (closeError != LXW_NO_ERROR) {
        m_error = describe(closeError);
        return false;
    }
    return true;
}

QString XlsxSheetWriter::sheetNameFor(const QString &title)
{
    // Each of these characters becomes '_', so "A/B" becomes "A_B".
    static const QString refused = QStringLiteral("[]:*?/\\");
    QString name;
    for (const QChar ch : title)
        name += refused.contains(ch) ? QChar(u'_') : ch;
    name = name.trimmed();
    // Apostrophes at either end are stripped after trimming, so "'Sales'" becomes "Sales".
    while (name.startsWith(u'\''))
        name.remove(0, 1);
    while (name.endsWith(u'\''))
        name.chop(1);
    // 31 characters as the user sees them: a pair of surrogates is one character.
    int count = 0;
    qsizetype cut = 0;
    // A high surrogate followed by another unit advances two units but counts once. For 30 Hangul
    // syllables followed by one emoji and "x", the count reaches 31 at the emoji, cut becomes 32
    // and "x" is dropped.
    while (cut < name.size() && count < SheetNameMax) {
        cut += (name.at(cut).isHighSurrogate() && cut + 1 < name.size()) ? 2 : 1;
        ++count;
    }
    name.truncate(cut);
    // Cutting may have left an apostrophe at the end again.
    while (name.endsWith(u'\''))
        name.chop(1);
    name = name.trimmed();
    // A title that is empty, blank or only apostrophes, such as "''", ends here as an empty name.
    if (name.isEmpty())
        return QStringLiteral("Sheet1");
    // The spreadsheet program keeps "History" for itself.
    if (name.compare(QStringLiteral("History"), Qt::CaseInsensitive) == 0)
        return name + QChar(u'_');
    return name;
}

double XlsxSheetWriter::widthFor(const QString &text)
{
    int widest = 0;
    // Only the longest line counts, with carriage returns removed, so a cell of several lines is
    // as wide as its widest line.
    const auto lines = QStringView(text).split(u'\n');
    for (const QStringView line : lines)
        widest = qMax(widest, ByteLen(line.toString().remove(u'\r')));
    if (widest == 0)
        return DefaultWidth;
    // Padding is added and the result is clamped: a measure of 3 gives 5, which is raised to 8.43,
    // and 300 gives 302, which is capped at 255.
    return qBound(DefaultWidth, widest + WidthPadding, WidestColumn);
}

lxw_format *XlsxSheetWriter::numberFormat(int decimals)
{
    // There is one format per decimal count, made on first use. Counts 0 and 2 use built-in
    // indices, and any other count gets its own code, for example 3 gives "#,##0.000".
    if (lxw_format *known = m_numberFormats.value(decimals))
        return known;
    lxw_format *format = workbook_add_format(m_workbook);
    if (decimals == 0) {
        format_set_num_format_index(format, BuiltInGrouped);
    } else if (decimals == 2) {
        format_set_num_format_index(format, BuiltInGrouped2);
    } else {
        const QByteArray code = "#,##0." + QByteArray(decimals, '0');
        format_set_num_format(format, code.constData());
    }
    m_numberFormats.insert(decimals, format);
    return format;
}

void XlsxSheetWriter::noteWidth(int col, const QString &shown)
{
    // Widths only grow, so a column ends as wide as its widest text.
    m_widths.insert(col, qMax(m_widths.value(col, DefaultWidth), widthFor(shown)));
}

void XlsxSheetWriter::keepFirstError(int code)
{
    // Later errors are dropped, so error() reports the first failure.
    if (code != LXW_NO_ERROR && m_error.isEmpty())
        m_error = describe(lxw_error(code));
}
