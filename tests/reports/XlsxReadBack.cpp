/*
 * Reads an .xlsx file back so tests can check what was written: sheet names, then the cells and
 * column settings of sheet1 only. load() pulls each XML part out with `unzip -p` and parses it in
 * a fixed order. Shared strings must be read before the sheet, because sheet cells of type "s"
 * hold only an index into them. A cell's format goes from its style index through the cellXfs list
 * to a numFmtId, then to a custom code from styles.xml or a built-in name. Only the first error is
 * kept.
 */
#include "XlsxReadBack.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace {
// The number formats every workbook knows without listing them.
QString builtInFormat(int id)
{
    // Any id not listed comes back as a label such as "built-in 14", so tests can still compare
    // it.
    switch (id) {
    case 0:
        return QStringLiteral("General");
    case 1:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("0.00");
    case 3:
        return QStringLiteral("#,##0");
    case 4:
        return QStringLiteral("#,##0.00");
    case 49:
        return QStringLiteral("@");
    default:
        return QStringLiteral("built-in %1").arg(id);
    }
}

int attributeInt(const QXmlStreamReader &xml, const char *name)
{
    // A missing attribute reads as 0.
    return xml.attributes().value(QLatin1String(name)).toInt();
}
} // namespace

bool XlsxReadBack::haveUnzip()
{
    return !QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty();
}

// The first error is kept and later ones are dropped. On failure the part is empty, and the
// readers then add nothing from it.
QByteArray XlsxReadBack::part(const QString &path, const QString &name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, name});
    if (!unzip.waitForFinished(30000) || unzip.exitStatus() != QProcess::NormalExit
        || unzip.exitCode() != 0) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("unzip -p %1 %2 failed: %3")
                              .arg(path, name,
                                   QString::fromLocal8Bit(unzip.readAllStandardError()));
        return {};
    }
    return unzip.readAllStandardOutput();
}

bool XlsxReadBack::load(const QString &path)
{
    *this = XlsxReadBack();
    if (!QFileInfo::exists(path)) {
        m_error = QStringLiteral("no file ") + path;
        return false;
    }
    readWorkbook(part(path, QStringLiteral("xl/workbook.xml")));
    readStyles(part(path, QStringLiteral("xl/styles.xml")));
    // A workbook without any string has no shared strings part.
    QProcess list;
    // `-Z1` lists one entry name per line, and a plain substring test on that list decides whether
    // the shared strings part is read.
    list.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), path});
    list.waitForFinished(30000);
    if (QString::fromUtf8(list.readAllStandardOutput()).contains(QStringLiteral("sharedStrings")))
        readStrings(part(path, QStringLiteral("xl/sharedStrings.xml")));
    readSheet(part(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    return m_error.isEmpty();
}

void XlsxReadBack::readWorkbook(const QByteArray &data)
{
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("sheet"))
            m_sheetNames << xml.attributes().value(QLatin1String("name")).toString();
    }
}

// A rich-text item is split into several `t` runs inside one `si`, and they are joined: runs "Ab"
// and "cd" give "Abcd". Item order gives the index that sheet cells use.
void XlsxReadBack::readStrings(const QByteArray &data)
{
    QXmlStreamReader xml(data);
    QString current;
    bool inItem = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
            inItem = true;
            current.clear();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("t") && inItem) {
            current += xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("si")) {
            m_strings << current;
            inItem = false;
        }
    }
}

// numFmt entries define custom codes by id. An `xf` counts only inside cellXfs, because
// cellStyleXfs holds `xf` elements too. Its position in m_styleFormats is the style index that
// cells refer to as `s`.
void XlsxReadBack::readStyles(const QByteArray &data)
{
    QXmlStreamReader xml(data);
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("numFmt")) {
            m_formatCodes.insert(attributeInt(xml, "numFmtId"),
                                 xml.attributes().value(QLatin1String("formatCode")).toString());
        } else if (xml.isStartElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        } else if (inCellXfs && xml.isStartElement() && xml.name() == QLatin1String("xf")) {
            m_styleFormats << attributeInt(xml, "numFmtId");
        }
    }
}

// Each `c` start resets the cell and records its reference, type and style. The cell is stored
// only at the `c` end, so a cell with no `v` keeps an empty value. A missing type or "n" marks a
// number. For type "s", an index outside m_strings gives "".
void XlsxReadBack::readSheet(const QByteArray &data)
{
    QXmlStreamReader xml(data);
    QString ref;
    Cell cell;
    QString type;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("col")) {
            Column column;
            column.min = attributeInt(xml, "min");
            column.max = attributeInt(xml, "max");
            column.width = xml.attributes().value(QLatin1String("width")).toDouble();
            column.style = attributeInt(xml, "style");
            m_columns << column;
        } else if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            ref = xml.attributes().value(QLatin1String("r")).toString();
            type = xml.attributes().value(QLatin1String("t")).toString();
            cell = Cell();
            cell.style = attributeInt(xml, "s");
            cell.number = type.isEmpty() || type == QLatin1String("n");
        } else if (xml.isStartElement() && xml.name() == QLatin1String("v")) {
            const QString v = xml.readElementText();
            // For a shared string the value is the index, looked up in m_strings.
            cell.value = type == QLatin1String("s") ? m_strings.value(v.toInt()) : v;
        } else if (xml.isStartElement() && xml.name() == QLatin1String("t")) {
            cell.value += xml.readElementText(); // an inline string
        } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
            m_cells.insert(ref, cell);
            m_order << ref;
        }
    }
    if (xml.hasError() && m_error.isEmpty())
        m_error = QStringLiteral("sheet1.xml: ") + xml.errorString();
}

QString XlsxReadBack::styleFormat(int style) const
{
    // An unknown style index falls back to numFmtId 0, which is "General" unless styles.xml
    // redefines that id.
    const int id = m_styleFormats.value(style, 0);
    return m_formatCodes.contains(id) ? m_formatCodes.value(id) : builtInFormat(id);
}

QString XlsxReadBack::format(const QString &ref) const
{
    return styleFormat(m_cells.value(ref).style);
}

double XlsxReadBack::columnWidth(int col) const
{
    // The first `col` range holding the column wins: with min 2 and max 5, column 3 gets that
    // width.
    for (const Column &column : m_columns) {
        if (col >= column.min && col <= column.max)
            return column.width;
    }
    return 0;
}

QString XlsxReadBack::columnFormat(int col) const
{
    for (const Column &column : m_columns) {
        if (col >= column.min && col <= column.max)
            return styleFormat(column.style);
    }
    return builtInFormat(0);
}
