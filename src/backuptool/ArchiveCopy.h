#pragma once

#include "WorkProgress.h"

#include <QByteArray>
#include <QString>

// Copies a verified archive into a second folder (a share, a USB disk, a synced folder)
// the same careful way it was written: temporary name, forced to the disk, renamed, read
// back and compared with the original's checksum before its own checksum file is written.
class ArchiveCopy
{
public:
    explicit ArchiveCopy(WorkProgress progress = {});

    // The copy's path, or empty with error() set.
    QString copy(const QString &archivePath, const QByteArray &sha256, const QString &folder);
    QString error() const { return m_error; }

private:
    WorkProgress m_progress;
    QString m_error;
};
