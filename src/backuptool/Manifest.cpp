/*
 * Writes an archive's manifest as indented JSON and reads it back with strict checks, and answers
 * lookups over its file list. toJson stores sizes and row counts as decimal strings, and fromJson
 * parses them back with toLongLong, so both sides must keep that form. fromJson refuses an unknown
 * format, any file entry with an empty name, an unreadable number or a hash not 64 characters
 * long, and any manifest whose engine, format and file list disagree. On any failure it writes
 * only error and leaves the caller's manifest untouched.
 */
#include "Manifest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QByteArray Manifest::toJson() const
{
    QJsonArray list;
    for (const ManifestFile &f : files) {
        QJsonObject rowCounts;
        for (auto it = f.rows.cbegin(); it != f.rows.cend(); ++it)
            rowCounts.insert(it.key(), QString::number(it.value()));
        QJsonObject entry {{QStringLiteral("name"), f.name},
                           {QStringLiteral("size"), QString::number(f.size)},
                           {QStringLiteral("sha256"), QString::fromLatin1(f.sha256)},
                           {QStringLiteral("rows"), rowCounts}};
        // The key is left out when false; fromJson reads a missing "raw" through toBool as false.
        if (f.raw)
            entry.insert(QStringLiteral("raw"), true);
        list.append(entry);
    }
    QJsonObject root {{QStringLiteral("format"), format},
                      {QStringLiteral("program"), program},
                      {QStringLiteral("version"), version},
                      {QStringLiteral("created"), created.toString(Qt::ISODate)},
                      {QStringLiteral("kind"), kind},
                      {QStringLiteral("source"), source},
                      {QStringLiteral("files"), list}};
    // File archives carry no "engine" key; fromJson then reads an empty engine, so fromServer() is
    // false.
    if (!engine.isEmpty())
        root.insert(QStringLiteral("engine"), engine);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool Manifest::fromJson(const QByteArray &json, Manifest *manifest, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // Valid JSON whose top level is an array or other non-object is refused here as well.
    if (doc.isNull() || !doc.isObject()) {
        *error = QStringLiteral("백업 정보(manifest.json)를 읽을 수 없습니다: ")
                + parseError.errorString();
        return false;
    }
    const QJsonObject root = doc.object();
    Manifest m;
    m.format = root.value(QStringLiteral("format")).toInt();
    // A missing or non-numeric "format" reads as 0 and is refused, as is a newer one such as 3
    // when kFormat is 2.
    if (m.format < 1 || m.format > kFormat) {
        *error = QStringLiteral("이 프로그램이 모르는 형식의 백업입니다 (형식 %1).").arg(m.format);
        return false;
    }
    m.program = root.value(QStringLiteral("program")).toString();
    m.version = root.value(QStringLiteral("version")).toString();
    // A missing or malformed date gives an invalid QDateTime, which the check after the loop
    // refuses.
    m.created
            = QDateTime::fromString(root.value(QStringLiteral("created")).toString(), Qt::ISODate);
    m.kind = root.value(QStringLiteral("kind")).toString();
    m.source = root.value(QStringLiteral("source")).toString();
    m.engine = root.value(QStringLiteral("engine")).toString();
    for (const QJsonValue &value : root.value(QStringLiteral("files")).toArray()) {
        const QJsonObject entry = value.toObject();
        ManifestFile f;
        f.name = entry.value(QStringLiteral("name")).toString();
        bool sizeOk = false;
        // A missing "size" converts to an empty string, so sizeOk stays false and the entry is
        // refused.
        f.size = entry.value(QStringLiteral("size")).toString().toLongLong(&sizeOk);
        f.sha256 = entry.value(QStringLiteral("sha256")).toString().toLatin1();
        f.raw = entry.value(QStringLiteral("raw")).toBool();
        const QJsonObject rowCounts = entry.value(QStringLiteral("rows")).toObject();
        bool rowsOk = true;
        // An empty "rows" object leaves rowsOk true, so a file with no tables is accepted.
        for (auto it = rowCounts.begin(); it != rowCounts.end(); ++it) {
            bool ok = false;
            f.rows.insert(it.key(), it.value().toString().toLongLong(&ok));
            rowsOk = rowsOk && ok;
        }
        // 64 is the length of a SHA-256 digest written in hexadecimal.
        if (f.name.isEmpty() || !sizeOk || f.sha256.size() != 64 || !rowsOk) {
            *error = QStringLiteral("백업 정보(manifest.json)의 내용이 올바르지 않습니다.");
            return false;
        }
        m.files << f;
    }
    // A server's archive holds its dump and nothing else; the files' never hold one.
    const bool formatMatches = m.fromServer() == (m.format == kServerFormat);
    const bool dumpOnly = m.files.size() == 1 && m.files.first().name == dumpName();
    if (m.program.isEmpty() || !m.created.isValid() || m.files.isEmpty() || !formatMatches
        || m.fromServer() != dumpOnly) {
        *error = QStringLiteral("백업 정보(manifest.json)의 내용이 올바르지 않습니다.");
        return false;
    }
    *manifest = m;
    return true;
}

// The pointer points into files, so it is invalid once the list changes; with duplicate names the
// first match wins.
const ManifestFile *Manifest::file(const QString &name) const
{
    for (const ManifestFile &f : files) {
        if (f.name == name)
            return &f;
    }
    return nullptr;
}

bool Manifest::hasRawFiles() const
{
    for (const ManifestFile &f : files) {
        if (f.raw)
            return true;
    }
    return false;
}

// Raw files' counts are included in the sum.
qint64 Manifest::totalRows() const
{
    qint64 total = 0;
    for (const ManifestFile &f : files) {
        for (const qint64 n : f.rows)
            total += n;
    }
    return total;
}
