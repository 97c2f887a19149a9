#pragma once

#include "BackupEntry.h"
#include "ServerSettings.h"
#include "WorkProgress.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

class ServerAdmin;

// How a run of the tool ended; the numbers are the exit codes of its command line.
enum class ToolResult { Done = 0, Usage = 1, Damaged = 2, InUse = 3, Failed = 4 };

struct ActionOutcome
{
    ToolResult result = ToolResult::Failed;
    QString text; // what the window or the terminal shows, in Korean
    QString archivePath;

    bool ok() const { return result == ToolResult::Done; }
};

// What the window and the command line both do: a backup with its rotation and its copy to
// the second folder, a check, a restore. The caller holds the tool's lock and has waited for
// the stores where that matters. With a server, the shop's data is its database instead of
// the stores of the data folder; archives and their folders stay the same.
class ToolActions
{
public:
    ToolActions(const QString &dbsDir, WorkProgress progress = {});

    void setServer(const std::optional<ServerSettings> &server) { m_server = server; }
    // How long a restore on the server waits for the programs connected to it.
    void setServerWait(int milliseconds) { m_serverWaitMs = milliseconds; }

    // secondFolder: where a server backup is copied too (empty: nowhere). Backups (not
    // those for the support staff) rotate the folders they land in.
    ActionOutcome backup(const QString &folder, BackupEntry::Kind kind, const QString &label,
                         const QDateTime &now, const QString &secondFolder = QString());
    ActionOutcome verify(const QString &archivePath);
    ActionOutcome restore(const QString &archivePath, const QString &backupFolder,
                          const QDateTime &now);

    // Leftovers of killed runs: work folders, half-written archives, an unfinished restore
    // (note then tells the user what became of it).
    bool cleanUp(const QString &backupFolder, QString *error, QString *note = nullptr);

private:
    // On a server: a connection holding the tool's shared work lock (ServerAdmin::lockWork);
    // false with outcome set when it cannot be had.
    bool lockServerWork(std::unique_ptr<ServerAdmin> *admin, ActionOutcome *outcome);

    QString m_dbsDir;
    WorkProgress m_progress;
    std::optional<ServerSettings> m_server;
    int m_serverWaitMs = 60000;
};
