/*
 * Turns the bytes of a spreadsheet's text export into rows of cells. decode settles the encoding
 * and records its name in the result, separator picks tab or comma from the first line, and parse
 * walks the text once. The walk keeps a quoted flag and builds the current cell and row through
 * two small lambdas, noting for each row the file line it began on.
 */
#include "CsvReader.h"

#include <QStringDecoder>

QString CsvReader::decode(const QByteArray &bytes, QString *encoding)
{
    // A byte-order mark says what the text is; without one, text that is valid UTF-8 is
    // taken as UTF-8 and anything else as the Korean code page Windows programs save in.
    if (const auto marked = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*marked);
        *encoding = QString::fromLatin1(QStringConverter::nameForEncoding(*marked));
        return decoder(bytes);
    }
    // Stateless makes hasError report any invalid sequence in the whole buffer; plain ASCII is
    // valid UTF-8, so it is named "UTF-8".
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError()) {
        *encoding = QStringLiteral("UTF-8");
        return text;
    }
    // windows-949 (the code page Windows saves in) has the syllables EUC-KR lacks (똠, 햏).
    QStringDecoder korean("windows-949");
    // A Qt build without that codec name falls back to EUC-KR, yet the name recorded is still
    // CP949.
    if (!korean.isValid())
        korean = QStringDecoder("EUC-KR");
    *encoding = QStringLiteral("CP949");
    return korean(bytes);
}

QChar CsvReader::separator(const QString &text)
{
    bool quoted = false;
    for (const QChar c : text) {
        // Quotes toggle a flag so that a tab or line break inside a quoted first field is passed
        // over; "a\tb",c gives comma.
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char('\t'))
            return QLatin1Char('\t');
        else if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            break;
    }
    return QLatin1Char(',');
}

TableData CsvReader::parse(const QByteArray &bytes)
{
    TableData data;
    QString text = decode(bytes, &data.encoding);
    // Removing the mark lets the first cell start empty, so a quote opening it is still seen at
    // the quote check below.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QChar sep = separator(text);

    TableRow row;
    QString cell;
    int line = 1;
    row.line = line;
    bool quoted = false;
    bool rowStarted = false;
    const auto endCell = [&] {
        row.cells << cell;
        cell.clear();
    };
    const auto endRow = [&] {
        endCell();
        data.rows << row;
        row = TableRow();
        rowStarted = false;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // A row's line is set at its first character. A blank line still starts a row and ends as
        // one empty cell.
        if (!rowStarted) {
            row.line = line;
            rowStarted = true;
        }
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes is one literal quote: "say ""hi""" gives say "hi".
                if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else {
                    quoted = false;
                }
                continue;
            }
            // A line break inside quotes belongs to the field; the file's lines still count.
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) {
                ++i;
                cell += QLatin1Char('\n');
                ++line;
                continue;
            }
            if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                ++line;
            // A lone carriage return inside quotes is stored as a line feed, so every break in a
            // field reads as \n.
            cell += c == QLatin1Char('\r') ? QChar(QLatin1Char('\n')) : c;
            continue;
        }
        // A quote opens a field only at the start of a cell. a"b stays a"b, and "ab"c gives abc,
        // because text after the closing quote is appended.
        if (c == QLatin1Char('"') && cell.isEmpty()) {
            quoted = true;
        } else if (c == sep) {
            endCell();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            endRow();
            ++line;
        } else {
            cell += c;
        }
    }
    // The last row is kept without a final line break. A trailing break adds no empty row, and
    // empty input gives no rows.
    if (rowStarted)
        endRow();
    return data;
}
