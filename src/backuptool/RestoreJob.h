#pragma once

#include "Manifest.h"
#include "WorkProgress.h"

#include <QDateTime>
#include <QString>

struct RestoreOutcome
{
    bool ok = false;
    bool changed = false; // the stores were replaced
    bool refused = false; // the archive is damaged or cannot be restored
    QString error; // for the user, in Korean
    QString beforeRestorePath;
    Manifest manifest;
};

// Puts the stores of an archive in place of the shop's: the archive is checked and
// unpacked beside the stores first, the current stores are kept as a "before restore"
// archive, and each store is then replaced by one rename, so that no half-restored store is
// ever in place. A damaged archive changes nothing.
class RestoreJob
{
public:
    explicit RestoreJob(WorkProgress progress = {});

    // The stores must be free (see StoreRelease) and no other run of the tool working.
    RestoreOutcome run(const QString &archivePath, const QString &dbsDir,
                       const QString &backupFolder, const QDateTime &now);

    // A restore killed between its renames is finished from its journal, so the three
    // stores never stay from two different archives; leftovers of earlier runs go.
    static bool finishInterrupted(const QString &dbsDir, QString *error);

    static QString journalPath(const QString &dbsDir);

private:
    WorkProgress m_progress;
};
