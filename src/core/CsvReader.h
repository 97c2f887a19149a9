#pragma once

#include "TableFile.h"

#include <QByteArray>

// Comma- or tab-separated text as spreadsheet programs save it: fields in double quotes may
// hold separators, line breaks and doubled quotes. The text is UTF-8 (with or without its
// byte-order mark), UTF-16 with its mark, or else the Korean code page (CP949).
class CsvReader
{
public:
    static TableData parse(const QByteArray &bytes);
    // The text of bytes and the name of the encoding it was read in.
    static QString decode(const QByteArray &bytes, QString *encoding);
    // Tab when the first line has a tab outside quotes, comma otherwise.
    static QChar separator(const QString &text);
};
