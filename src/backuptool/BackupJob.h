#pragma once

#include "BackupEntry.h"
#include "Manifest.h"
#include "ServerSettings.h"
#include "WorkProgress.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

struct BackupOutcome
{
    bool ok = false;
    QString error; // for the user, in Korean
    QString archivePath;
    QByteArray sha256; // of the archive file
    Manifest manifest;
};

// One archive of the shop's stores (or of its server database: see setServer): snapshot,
// pack, write under a temporary name, force to the disk, rename, then check it as a restore
// would. Only an archive that passed the check gets its checksum file and is reported as
// done; one that fails is removed.
class BackupJob
{
public:
    explicit BackupJob(WorkProgress progress = {});

    // The shop's data is this server database, not the stores of a data folder.
    void setServer(const std::optional<ServerSettings> &server) { m_server = server; }

    // kindLabel: how the manifest names the occasion ("하드", "서버", "AS", "복구 전").
    // keepDamaged: see StoreSnapshot::take.
    BackupOutcome run(const QString &dbsDir, const QString &folder, BackupEntry::Kind kind,
                      const QString &kindLabel, const QDateTime &now, bool keepDamaged = false);

    // Work folders of runs that were killed (beside the stores, or in the backup folder for
    // a server). Only while no other run can be working.
    static void removeLeftovers(const QString &folder);
    static QString workFolderPattern() { return QStringLiteral(".backup-work-"); }

private:
    bool writeArchive(const QString &part, const Manifest &manifest, const QString &workDir,
                      QString *error);
    bool snapshot(const QString &dbsDir, const QString &workDir, bool keepDamaged,
                  Manifest &manifest, QString *error);

    WorkProgress m_progress;
    std::optional<ServerSettings> m_server;
};
