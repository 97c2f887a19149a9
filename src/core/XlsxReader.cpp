/*
 * Reads the first worksheet of an .xlsx into rows of text. read(path) unzips only the xml and rels
 * parts under xl/ into a map by name. read(parts) then finds the first sheet through workbook.xml
 * and its relationships, loads the shared strings and the date styles, and walks the sheet's rows
 * turning each cell into text. Each helper parses one part with its own QXmlStreamReader. Failures
 * come back as a TableData that carries only error text.
 */
#include "XlsxReader.h"

#include "ZipReader.h"

#include <QDate>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <cmath>

namespace {

// A parts map without this entry is not treated as a workbook.
const QString kWorkbook = QStringLiteral("xl/workbook.xml");

// The text of every <t> of the element the reader stands on, leaving out phonetic runs.
QString textOf(QXmlStreamReader &xml)
{
    // The name of the element the reader stands on; the loop stops at the first end element with
    // that name.
    const QString end = xml.name().toString();
    QString text;
    // Counts the open <rPh> elements, so any <t> inside a phonetic reading is skipped.
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                text += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (xml.name() == end)
                break;
        }
    }
    return text;
}

// Each <si> adds exactly one entry, even when it is empty, so a list position equals the
// shared-string index that cells of type "s" hold.
QStringList sharedStrings(const QByteArray &part)
{
    QStringList strings;
    QXmlStreamReader xml(part);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            strings << textOf(xml);
    }
    return strings;
}

// For each cell style (its s attribute), whether it shows a date.
QList<bool> dateStyles(const QByteArray &part)
{
    // Custom number formats by id, from <numFmts>, which comes before <cellXfs>.
    QHash<int, QString> codes;
    QList<bool> styles;
    QXmlStreamReader xml(part);
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("numFmt")) {
                codes.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                             xml.attributes().value(QLatin1String("formatCode")).toString());
            } else if (xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = true;
            } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
                // For a built-in id, codes has no entry and the id range alone decides.
                styles << XlsxReader::isDateFormat(id, codes.value(id));
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
    return styles;
}

// The part of the workbook's first sheet, by its relationship.
QString firstSheetPart(const QHash<QString, QByteArray> &parts, bool *from1904)
{
    QString relation;
    QXmlStreamReader book(parts.value(kWorkbook));
    while (!book.atEnd()) {
        book.readNext();
        if (!book.isStartElement())
            continue;
        if (book.name() == QLatin1String("workbookPr")) {
            const QString value = book.attributes().value(QLatin1String("date1904")).toString();
            *from1904 = value == QLatin1String("1") || value == QLatin1String("true");
        } else if (book.name() == QLatin1String("sheet") && relation.isEmpty()) {
            for (const QXmlStreamAttribute &a : book.attributes()) {
                // Matched by local name, so the prefixed r:id attribute is found.
                if (a.name() == QLatin1String("id"))
                    relation = a.value().toString();
            }
        }
    }
    QXmlStreamReader rels(parts.value(QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!rels.atEnd()) {
        rels.readNext();
        if (rels.isStartElement() && rels.name() == QLatin1String("Relationship")
            && rels.attributes().value(QLatin1String("Id")) == relation) {
            QString target = rels.attributes().value(QLatin1String("Target")).toString();
            // A path from the package root, "/xl/worksheets/sheet1.xml", drops its slash; a
            // relative one, "worksheets/sheet1.xml", becomes "xl/worksheets/sheet1.xml".
            if (target.startsWith(QLatin1Char('/')))
                return target.mid(1);
            return QStringLiteral("xl/") + target;
        }
    }
    // When no relationship matches, the usual path of the first sheet is tried.
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

QString numberText(const QString &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return value;
    // Whole numbers as digits (a telephone or postal code saved as a number), not 1.2e+10.
    if (std::floor(number) == number && std::fabs(number) < 1e15)
        return QString::number(qint64(number));
    // Fifteen significant digits show a stored 0.30000000000000004 as "0.3".
    return QString::number(number, 'g', 15);
}

TableData failed(const QString &text)
{
    TableData data;
    data.error = text;
    return data;
}

} // namespace

// Letters count in base 26 with no zero digit: A=1, Z=26, AA=27, AB=28. Counting stops at the
// first non-letter, so "C7" gives 3 and returns 2. Lowercase is accepted.
int XlsxReader::columnOf(const QString &reference)
{
    int column = 0;
    int letters = 0;
    for (const QChar c : reference) {
        const char16_t u = c.toUpper().unicode();
        if (u < 'A' || u > 'Z')
            break;
        column = column * 26 + (u - 'A' + 1);
        ++letters;
    }
    return letters == 0 ? -1 : column - 1;
}

QString XlsxReader::serialDate(double serial, bool from1904)
{
    // The 1900 calendar counts a 29 February 1900 that never was: from 1 March 1900 on, day
    // 0 is 30 December 1899.
    const QDate base = from1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    // floor drops the time of day: 45000.75 is day 45000. In the 1900 calendar, serial 61 gives 30
    // Dec 1899 + 61 = 1 March 1900.
    const QDate date = base.addDays(qint64(std::floor(serial)));
    // A date out of QDate's range yields empty text.
    return date.isValid() ? date.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

bool XlsxReader::isDateFormat(int id, const QString &code)
{
    // Built-in date formats, with those of the Korean, Japanese and Chinese editions.
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return true;
    if (code.isEmpty())
        return false;
    // A format of its own: quoted text, escaped characters and [colour] parts say nothing.
    bool quoted = false;
    bool bracket = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i).toLower();
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char('\\'))
            ++i;
        else if (c == QLatin1Char('['))
            bracket = true;
        else if (c == QLatin1Char(']'))
            bracket = false;
        else if (!bracket && (c == QLatin1Char('y') || c == QLatin1Char('d')))
            return true;
    }
    return false;
}

TableData XlsxReader::read(const QString &path)
{
    // A missing file gets its own message before the zip is tried.
    if (!QFileInfo::exists(path))
        return failed(QStringLiteral("파일이 없습니다: %1").arg(path));
    ZipReader zip;
    const QString damaged = QStringLiteral("엑셀 파일(.xlsx)로 읽을 수 없습니다: %1").arg(path);
    if (!zip.open(path))
        return failed(damaged);
    // Only the parts that say where the first sheet is and what its cells hold are kept.
    QHash<QString, QByteArray> parts;
    QString name;
    qint64 size = 0;
    while (zip.next(&name, &size)) {
        const bool wanted = name.startsWith(QLatin1String("xl/"))
                && (name.endsWith(QLatin1String(".xml")) || name.endsWith(QLatin1String(".rels")));
        if (!wanted)
            continue;
        QByteArray bytes;
        // The whole entry is collected; the sink never stops early.
        if (!zip.read([&bytes](const char *data, qsizetype n) {
                bytes.append(data, n);
                return true;
            }))
            return failed(damaged);
        parts.insert(name, bytes);
    }
    // next() also returns false on a damaged header, which shows only in error().
    if (!zip.error().isEmpty())
        return failed(damaged);
    return read(parts);
}

TableData XlsxReader::read(const QHash<QString, QByteArray> &parts)
{
    if (!parts.contains(kWorkbook))
        return failed(QStringLiteral("엑셀 통합 문서가 아닙니다 (xl/workbook.xml 이 없습니다)."));
    bool from1904 = false;
    // from1904 stays false unless workbookPr sets date1904.
    const QString sheetName = firstSheetPart(parts, &from1904);
    if (!parts.contains(sheetName))
        return failed(QStringLiteral("엑셀 파일에 첫 번째 시트가 없습니다."));
    // Without sharedStrings.xml or styles.xml the lists are empty: shared-string cells then read
    // as empty text and no style counts as a date.
    const QStringList strings = sharedStrings(parts.value(QStringLiteral("xl/sharedStrings.xml")));
    const QList<bool> dates = dateStyles(parts.value(QStringLiteral("xl/styles.xml")));

    TableData data;
    QXmlStreamReader xml(parts.value(sheetName));
    TableRow row;
    int nextRow = 1;
    while (!xml.atEnd()) {
        xml.readNext();
        // The row is added when it closes, holding the cells gathered since it opened.
        if (xml.isEndElement() && xml.name() == QLatin1String("row")) {
            data.rows << row;
            continue;
        }
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            const int r = xml.attributes().value(QLatin1String("r")).toInt();
            row = TableRow();
            row.line = r > 0 ? r : nextRow;
            nextRow = row.line + 1;
        } else if (xml.name() == QLatin1String("c")) {
            const QXmlStreamAttributes a = xml.attributes();
            int column = columnOf(a.value(QLatin1String("r")).toString());
            // A cell without a usable reference goes after the row's last filled column.
            if (column < 0)
                column = int(row.cells.size());
            const QString type = a.value(QLatin1String("t")).toString();
            // A cell without s uses style 0.
            const int style = a.value(QLatin1String("s")).toInt();
            QString value;
            bool hasValue = false;
            // This inner loop consumes the cell up to </c>. A formula's <f> is ignored; only its
            // cached <v> is read.
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isEndElement() && xml.name() == QLatin1String("c"))
                    break;
                if (!xml.isStartElement())
                    continue;
                if (xml.name() == QLatin1String("v")) {
                    value = xml.readElementText();
                    hasValue = true;
                } else if (xml.name() == QLatin1String("is")) {
                    // An inline string leaves hasValue false; the inlineStr branch below uses
                    // value regardless.
                    value = textOf(xml);
                }
            }
            QString text;
            if (type == QLatin1String("s")) {
                text = strings.value(value.toInt());
            } else if (type == QLatin1String("inlineStr") || type == QLatin1String("str")
                       || type == QLatin1String("e")) {
                text = value;
            } else if (type == QLatin1String("b")) {
                text = value == QLatin1String("1") ? QStringLiteral("TRUE")
                                                   : QStringLiteral("FALSE");
            } else if (hasValue) {
                bool ok = false;
                const double number = value.toDouble(&ok);
                text = ok && dates.value(style) ? serialDate(number, from1904) : numberText(value);
            }
            // Gaps are filled with empty text: a row with cells in B and E holds an empty A, C and
            // D. A repeated column overwrites the earlier text.
            while (row.cells.size() <= column)
                row.cells << QString();
            row.cells[column] = text;
        }
    }
    // A parse error anywhere throws away the rows already read.
    if (xml.hasError())
        return failed(QStringLiteral("엑셀 시트를 읽다가 멈췄습니다: %1").arg(xml.errorString()));
    return data;
}
