#pragma once

#include <QHash>
#include <QMap>
#include <QString>

struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;

// A workbook of one sheet written as an .xlsx file (libxlsxwriter). Rows and columns count
// from 0 here, as in the file. Each column becomes wide enough for the widest text written
// into it, Hangul counting twice the width of a digit.
//
// Nothing reaches the disk before close(); a writer dropped without close() leaves no file.
class XlsxSheetWriter
{
public:
    XlsxSheetWriter();
    ~XlsxSheetWriter();
    XlsxSheetWriter(const XlsxSheetWriter &) = delete;
    XlsxSheetWriter &operator=(const XlsxSheetWriter &) = delete;

    // Starts the workbook that close() writes to `path`, with one sheet named `sheetName`.
    // False when the name is refused; error() says why.
    bool open(const QString &path, const QString &sheetName);

    // The column holds text: its cells (also those typed later) get the number format "@",
    // so that dates and telephone numbers stay what they are.
    void setTextColumn(int col);
    bool isTextColumn(int col) const { return m_textColumns.contains(col); }
    // A string cell; an empty text leaves the cell empty.
    void writeText(int row, int col, const QString &text);
    // A number cell shown with thousands separators and `decimals` digits after the point;
    // `shown` is how the grid shows it, for the column width.
    void writeNumber(int row, int col, double value, int decimals, const QString &shown);

    // Writes the file. False when it could not be written completely; error() says why.
    // A file half written by a failed close is the caller's to remove.
    bool close();

    // Why the last step failed; empty while all went well.
    QString error() const { return m_error; }

    // A sheet name the spreadsheet program accepts, as close to `title` as it can be: the
    // characters []:*?/\ become '_', apostrophes at either end are dropped, the name is cut
    // to 31 characters, and an empty or reserved name gets a neutral one.
    static QString sheetNameFor(const QString &title);

    // The width a column needs for `text`, in the sheet's width unit (one digit).
    static double widthFor(const QString &text);

private:
    lxw_format *numberFormat(int decimals);
    void noteWidth(int col, const QString &shown);
    void keepFirstError(int code);

    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_textFormat = nullptr;
    QHash<int, lxw_format *> m_numberFormats; // by decimals
    QHash<int, bool> m_textColumns;
    QMap<int, double> m_widths; // by column, in order for writing
    QString m_error;
};
