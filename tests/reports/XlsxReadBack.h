#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// An .xlsx file read back for the tests: the sheet names and, of the first sheet, every
// cell with its value and number format and the column settings. The package is unpacked
// with `unzip -p`, the parts are read with QXmlStreamReader.
class XlsxReadBack
{
public:
    // False when the file cannot be read as a workbook; error() says why.
    bool load(const QString &path);
    QString error() const { return m_error; }

    QStringList sheetNames() const { return m_sheetNames; }
    // Cell references written, such as "A1" or "AA2", in file order.
    QStringList cells() const { return m_order; }
    bool has(const QString &ref) const { return m_cells.contains(ref); }
    // The string, or a number as the file holds it ("1234567"); "" for no cell.
    QString value(const QString &ref) const { return m_cells.value(ref).value; }
    bool isNumber(const QString &ref) const { return m_cells.value(ref).number; }
    // "@", "#,##0", "General"…
    QString format(const QString &ref) const;
    // Column settings; col counts from 1. Width 0 and "General" when the column is not set.
    double columnWidth(int col) const;
    QString columnFormat(int col) const;

    static bool haveUnzip();

private:
    struct Cell
    {
        QString value;
        bool number = false;
        int style = 0;
    };
    struct Column
    {
        int min = 0;
        int max = 0;
        double width = 0;
        int style = 0;
    };

    QByteArray part(const QString &path, const QString &name);
    void readWorkbook(const QByteArray &xml);
    void readStrings(const QByteArray &xml);
    void readStyles(const QByteArray &xml);
    void readSheet(const QByteArray &xml);
    QString styleFormat(int style) const;

    QString m_error;
    QStringList m_sheetNames;
    QStringList m_strings;
    QHash<int, QString> m_formatCodes; // numFmtId -> code
    QList<int> m_styleFormats; // cellXfs index -> numFmtId
    QHash<QString, Cell> m_cells;
    QStringList m_order;
    QList<Column> m_columns;
};
