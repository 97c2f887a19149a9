#pragma once

#include "TableFile.h"

#include <QByteArray>
#include <QHash>

// The first sheet of an .xlsx workbook: its cells as text, shared strings resolved, numbers
// written without a needless fraction and cells formatted as dates as "yyyy.mm.dd". The row
// numbers are the sheet's own; a row's cells stand in their columns, gaps left empty.
class XlsxReader
{
public:
    static TableData read(const QString &path);
    // The same from the workbook's parts by name ("xl/workbook.xml" …).
    static TableData read(const QHash<QString, QByteArray> &parts);

    // The day a date serial number stands for (the 1900 or the 1904 calendar).
    static QString serialDate(double serial, bool from1904);
    // Whether a number format shows a date: the built-in date formats and any format of
    // its own that has a day or a year in it.
    static bool isDateFormat(int id, const QString &code);
    // "C" → 2 (zero-based column of a cell reference such as "C7"); -1 when none.
    static int columnOf(const QString &reference);
};
