#pragma once

#include "ServerSettings.h"

#include <QString>

#include <optional>

class Settings;

// The tool's entries in the settings store, under the application name "Backup". The data
// folder is the one the main window writes at every start; the others belong to the tool.
class BackupSettings
{
public:
    explicit BackupSettings(Settings &settings);

    // The stores' folder (DBS): "Backup"/"DB경로"/"경로", else the default data root's.
    QString dbsDir() const;
    // The server database this PC is set to, read as the program reads it; nullopt when the
    // shop's data is the stores of the data folder.
    std::optional<ServerSettings> server() const;
    // Where the tool's lock lies: the data folder, or for a server (whose PC may have no
    // data folder) the backup folder.
    QString lockFolder() const;
    // Where the archives go: "Backup"/"보관"/"폴더", else BACKUP beside the DBS folder.
    QString backupFolder() const { return backupFolderFor(dbsDir()); }
    // The same for stores in another DBS folder than the stored one.
    QString backupFolderFor(const QString &dbsDir) const;
    void setBackupFolder(const QString &folder);
    // The second destination of a server backup: a share, a USB disk, a synced folder.
    QString secondFolder() const;
    void setSecondFolder(const QString &folder);
    // The folder last chosen for an archive for the support staff.
    QString afterSalesFolder() const;
    void setAfterSalesFolder(const QString &folder);
    // Whether the program mentions an old backup at start-up ("0" turns it off).
    bool startupReminder() const;
    void setStartupReminder(bool on);

private:
    Settings &m_settings;
};
