#pragma once

#include <QDateTime>
#include <QString>

// One archive in a backup folder, as its name and its checksum file tell.
struct BackupEntry
{
    // What the archive was made for; each kind has its own name.
    enum class Kind { Backup, BeforeRestore, AfterSales };

    QString path;
    QString fileName;
    Kind kind = Kind::Backup;
    QDateTime time; // local time of the snapshot, from the name
    int serial = 0; // a second archive within the same second
    qint64 size = 0;
    bool verified = false; // the tool checked it after writing and left its checksum file

    // Newest first.
    bool isNewerThan(const BackupEntry &other) const
    {
        return time != other.time ? time > other.time : serial > other.serial;
    }
};
