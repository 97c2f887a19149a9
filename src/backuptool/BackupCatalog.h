#pragma once

#include "BackupEntry.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The archives of one backup folder: their names, which of them were verified, which are
// kept and which go. Only complete archives under their final name count; a file still
// being written (".part") never does.
class BackupCatalog
{
public:
    explicit BackupCatalog(const QString &folder);

    QString folder() const { return m_folder; }

    // Every archive of ours in the folder, newest first.
    QList<BackupEntry> entries() const;
    // The newest verified backup (not a copy before a restore, not one for the support
    // staff): the one a shop would go back to.
    std::optional<BackupEntry> lastVerifiedBackup() const;

    // A name for a new archive that is not taken yet in the folder.
    QString newArchivePath(BackupEntry::Kind kind, const QDateTime &time) const;
    static QString archiveName(BackupEntry::Kind kind, const QDateTime &time, int serial = 0);
    static std::optional<BackupEntry> parseName(const QString &fileName);
    static QString kindName(BackupEntry::Kind kind);

    // The checksum file beside an archive ("<hash>  <name>", as sha256sum writes and reads
    // it); it is written only once the archive passed its check.
    static QString checksumPath(const QString &archivePath);
    static bool writeChecksum(const QString &archivePath, const QByteArray &sha256Hex,
                              QString *error);
    static QByteArray readChecksum(const QString &archivePath);

    // Keeps every backup of today and yesterday, one of each of the last 30 days that have a
    // backup, one for each of the last twelve months and, always, the newest verified one;
    // copies made before a restore are kept a month. Removes the rest with their checksum
    // files and returns their names.
    QStringList rotate(const QDate &today) const;
    // The names rotate() keeps out of entries.
    static QStringList keep(const QList<BackupEntry> &entries, const QDate &today);

    // Files a killed run left behind (".part"). Only while no other run can be writing.
    void removeLeftovers() const;

private:
    QString m_folder;
};
