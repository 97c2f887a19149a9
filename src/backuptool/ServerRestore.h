#pragma once

#include "RestoreJob.h"
#include "ServerSettings.h"
#include "WorkProgress.h"

#include <QDateTime>
#include <QMap>
#include <QString>

class ServerAdmin;

// Puts a server archive's dump back. The dump is restored into a new database beside the
// shop's, in one transaction, and its rows are counted against the manifest; only then is
// the shop's database kept as a "before restore" archive and the two databases swap names
// in one transaction, which the server refuses while any program is connected. A failed or
// killed restore leaves the shop's database as it was; what it made is dropped by the next
// run (cleanUp).
class ServerRestore
{
public:
    explicit ServerRestore(const ServerSettings &server, WorkProgress progress = {});
    ~ServerRestore();

    // Restores dumpPath into a new database target and compares its rows with rows. The
    // database stays, held by a connection of this object until release(); on failure it is
    // dropped. damaged: the dump itself was refused, not the server.
    bool load(const QString &dumpPath, const QMap<QString, qint64> &rows, const QString &target,
              QString *error, bool *damaged);
    void release();

    // A check: load() into a scratch database, dropped afterwards.
    static bool check(const ServerSettings &server, const QString &dumpPath,
                      const QMap<QString, qint64> &rows, const WorkProgress &progress,
                      QString *error, bool *damaged);

    // waitMs: how long programs connected to the shop's database are waited for before the
    // names are switched.
    RestoreOutcome run(const QString &archivePath, const QString &backupFolder,
                       const QDateTime &now, int waitMs);

    // Drops the databases killed runs left (those still in use by a run on another PC are
    // left to it); note says when a stopped restore's database went.
    static bool cleanUp(const ServerSettings &server, QString *error, QString *note = nullptr);

private:
    bool keepAgain(ServerAdmin &admin, const QString &aside, const QString &backupFolder,
                   const QDateTime &now, RestoreOutcome *outcome);

    ServerSettings m_server;
    WorkProgress m_progress;
    QString m_hold; // the connection that keeps a loaded database from being dropped
};
