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
    bool inUse = false; // programs kept the data and the wait for them ran out
    QString error; // for the user, in Korean
    QString beforeRestorePath;
    Manifest manifest;
};

// Puts the stores of an archive in place of the shop's: the archive is checked and
// unpacked beside the stores first, the current stores are kept as a "before restore"
// archive, and each store is then replaced by renames under a journal (RestoreJournal), so
// that no half-restored store is ever in place and a stopped restore is finished or undone
// as a whole. A damaged archive changes nothing.
class RestoreJob
{
public:
    explicit RestoreJob(WorkProgress progress = {});

    // The stores must be free (see StoreRelease) and no other run of the tool working.
    RestoreOutcome run(const QString &archivePath, const QString &dbsDir,
                       const QString &backupFolder, const QDateTime &now);

    // A restore killed between its renames is settled from its journal (finished, or undone,
    // never applied over stores written to since); leftovers of earlier runs go.
    // note: what was done about a stopped restore, for the user; empty when nothing was.
    static bool finishInterrupted(const QString &dbsDir, QString *error, QString *note = nullptr);

private:
    WorkProgress m_progress;
};
