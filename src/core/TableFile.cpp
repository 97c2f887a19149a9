/*
 * Picks a reader by the file's lower-cased ending: .xlsx goes to XlsxReader, .xls is refused with
 * a message, and every other file is read whole and parsed by CsvReader.
 */
#include "TableFile.h"

#include "CsvReader.h"
#include "XlsxReader.h"

#include <QFile>
#include <QFileInfo>

TableData TableFile::read(const QString &path)
{
    // Lower-casing sends "DATA.XLSX" the same way as "data.xlsx".
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx"))
        return XlsxReader::read(path);
    if (suffix == QLatin1String("xls")) {
        TableData data;
        data.error = QStringLiteral("예전 엑셀 형식(.xls)은 읽을 수 없습니다. 엑셀에서 .xlsx 나 "
                                    ".csv 로 저장한 뒤 고르십시오.");
        return data;
    }
    // Any other ending, .txt or none, is taken as text; an open failure comes back as TableData
    // with only error set.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        TableData data;
        data.error = QStringLiteral("파일을 열 수 없습니다: %1 (%2)").arg(path, file.errorString());
        return data;
    }
    return CsvReader::parse(file.readAll());
}

QString TableFile::filter()
{
    return QStringLiteral("고객 자료 (*.csv *.txt *.xlsx);;모든 파일 (*)");
}
