#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

// One file inside an archive as the manifest describes it.
struct ManifestFile
{
    QString name; // "기초자료.db"
    qint64 size = 0; // bytes
    QByteArray sha256; // hexadecimal
    QMap<QString, qint64> rows; // table -> rows at the moment of the snapshot
    bool raw = false; // a damaged store kept byte for byte: never restored
};

// What an archive holds, written into it as manifest.json before the stores themselves.
struct Manifest
{
    static QString fileName() { return QStringLiteral("manifest.json"); }
    // The dump of a server database, the one entry of a server's archive.
    static QString dumpName() { return QStringLiteral("server.dump"); }
    // 1: the stores of a data folder; 2: a server database (a tool that knows only 1 refuses
    // it instead of misreading it).
    static constexpr int kFilesFormat = 1;
    static constexpr int kServerFormat = 2;
    static constexpr int kFormat = kServerFormat;

    int format = kFilesFormat;
    QString program; // "Torvik"
    QString version; // "1.0.0"
    QDateTime created; // with its offset from UTC
    QString kind; // "하드", "서버", "AS", "복구 전"
    QString source; // the data folder the stores came from, or the server database
    QString engine; // "postgresql" for a server database; empty for the files
    QList<ManifestFile> files;

    QByteArray toJson() const;
    // nullopt-like: false when the text is no manifest of ours; error says why.
    static bool fromJson(const QByteArray &json, Manifest *manifest, QString *error);

    bool fromServer() const { return !engine.isEmpty(); }
    const ManifestFile *file(const QString &name) const;
    bool hasRawFiles() const;
    qint64 totalRows() const;
};
