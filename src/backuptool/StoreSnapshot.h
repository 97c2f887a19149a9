#pragma once

#include "Manifest.h"
#include "WorkProgress.h"

#include <QList>
#include <QString>

// Copies the stores of a data folder into a work folder through SQLite's online backup: the
// copies are one consistent moment of each store even while the program goes on writing,
// and the row counts are taken inside that same moment.
class StoreSnapshot
{
public:
    explicit StoreSnapshot(WorkProgress progress = {});

    // keepDamaged: a store that cannot be read is kept byte for byte (with its log) instead
    // of failing the whole snapshot; used for the copy taken before a restore.
    bool take(const QString &dbsDir, const QString &workDir, bool keepDamaged);

    // The copies, with size, checksum and row counts filled in.
    const QList<ManifestFile> &files() const { return m_files; }
    QString error() const { return m_error; }

    // SHA-256 of a file as hexadecimal; empty when it cannot be read.
    static QByteArray sha256(const QString &path);

private:
    bool copyRaw(const QString &dbsDir, const QString &name, const QString &workDir);
    bool fail(const QString &message);

    WorkProgress m_progress;
    QList<ManifestFile> m_files;
    QString m_error;
};
