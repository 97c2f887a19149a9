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
    static constexpr int kFormat = 1;

    int format = kFormat;
    QString program; // "Torvik"
    QString version; // "1.0.0"
    QDateTime created; // with its offset from UTC
    QString kind; // "하드", "서버", "AS", "복구 전"
    QString source; // the data folder the stores came from
    QList<ManifestFile> files;

    QByteArray toJson() const;
    // nullopt-like: false when the text is no manifest of ours; error says why.
    static bool fromJson(const QByteArray &json, Manifest *manifest, QString *error);

    const ManifestFile *file(const QString &name) const;
    bool hasRawFiles() const;
    qint64 totalRows() const;
};
