#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One row of a spreadsheet-like file with the line (or sheet row) it starts on, as the user
// finds it in the file.
struct TableRow
{
    int line = 0;
    QStringList cells;
};

struct TableData
{
    QList<TableRow> rows;
    QString encoding; // how a text file was read ("UTF-8", "CP949"…); empty for .xlsx
    QString error; // in Korean; empty when the file was read

    bool ok() const { return error.isEmpty(); }
};

// Reads the rows of a .csv or .txt file (CsvReader) or of the first sheet of an .xlsx
// (XlsxReader), chosen by the file's ending.
class TableFile
{
public:
    static TableData read(const QString &path);
    // The file endings read, for a file-choice window.
    static QString filter();
};
