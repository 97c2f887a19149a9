/*
 * Reads and writes the tool's settings under application "Backup", section "보관", except the data
 * folder and the second folder, which come through Settings' own accessors. Folders are stored
 * with native separators and handed back with forward slashes, trimmed and cleaned, so callers can
 * join them with QDir. When nothing is stored, dbsDir falls back to the default data root and
 * backupFolderFor to a BACKUP folder beside the DBS folder. Each call reads the store afresh;
 * nothing is cached in the object, which only holds a reference to the Settings it was given.
 */
#include "BackupSettings.h"

#include "DataPaths.h"
#include "Settings.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kBackup = QStringLiteral("Backup");
const QString kSection = QStringLiteral("보관");

// Empty when the key is unset or only blanks.
QString folderValue(const Settings &settings, const QString &key)
{
    return QDir::fromNativeSeparators(settings.value(kBackup, kSection, key).trimmed());
}
} // namespace

BackupSettings::BackupSettings(Settings &settings)
    : m_settings(settings)
{ }

QString BackupSettings::dbsDir() const
{
    // cleanPath drops a trailing slash and doubled ones, so the same folder always compares equal.
    const QString stored = QDir::fromNativeSeparators(m_settings.backupDataPath().trimmed());
    if (!stored.isEmpty())
        return QDir::cleanPath(stored);
    return DataPaths::fromRoot(DataPaths::defaultRoot()).dbsDir;
}

std::optional<ServerSettings> BackupSettings::server() const
{
    // Loaded anew on every call, so lockFolder and backupFolder follow a settings change at once.
    return ServerSettings::load(m_settings);
}

QString BackupSettings::lockFolder() const
{
    // Without a server the lock sits in the data folder; with one, the backup folder is made first
    // so the lock file can be created even on a PC with no data folder. The result of mkpath is
    // not checked here.
    if (!server())
        return dbsDir();
    const QString folder = backupFolder();
    QDir().mkpath(folder);
    return folder;
}

QString BackupSettings::backupFolderFor(const QString &dbsDir) const
{
    const QString stored = folderValue(m_settings, QStringLiteral("폴더"));
    if (!stored.isEmpty())
        return QDir::cleanPath(stored);
    // Beside the DBS folder, in the data root: the shop's things stay together.
    return QDir::cleanPath(QFileInfo(dbsDir).absolutePath() + QStringLiteral("/BACKUP"));
}

void BackupSettings::setBackupFolder(const QString &folder)
{
    m_settings.setValue(kBackup, kSection, QStringLiteral("폴더"),
                        QDir::toNativeSeparators(folder));
}

QString BackupSettings::secondFolder() const
{
    return QDir::fromNativeSeparators(m_settings.backupServerFolder());
}

void BackupSettings::setSecondFolder(const QString &folder)
{
    m_settings.setValue(kBackup, kSection, QStringLiteral("서버폴더"),
                        QDir::toNativeSeparators(folder));
}

QString BackupSettings::afterSalesFolder() const
{
    return folderValue(m_settings, QStringLiteral("AS폴더"));
}

void BackupSettings::setAfterSalesFolder(const QString &folder)
{
    m_settings.setValue(kBackup, kSection, QStringLiteral("AS폴더"),
                        QDir::toNativeSeparators(folder));
}

bool BackupSettings::startupReminder() const
{
    // Defaults to "1"; only a value that trims to exactly "0" turns the reminder off, so " 0 " is
    // off while "no" or "false" leave it on.
    return m_settings.value(kBackup, kSection, QStringLiteral("시작알림"), QStringLiteral("1"))
                   .trimmed()
            != QLatin1String("0");
}

void BackupSettings::setStartupReminder(bool on)
{
    m_settings.setValue(kBackup, kSection, QStringLiteral("시작알림"),
                        on ? QStringLiteral("1") : QStringLiteral("0"));
}
