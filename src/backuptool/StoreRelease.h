#pragma once

#include <QString>

#include <functional>

class StoreLock;

// Whether the main program still holds the stores. The program holds the data folder's
// StoreLock for as long as it runs; the tool takes the same lock before it reads or replaces
// the stores, and keeps it while it works, so the program cannot start in the middle of a
// restore. Nothing is written to the stores.
namespace StoreRelease {

// True when no program holds the stores of dbsDir; holder then names who does.
bool isFree(const QString &dbsDir, QString *holder = nullptr);

// Tries every quarter second until the stores are free or timeoutMs has passed; tick gets
// the whole seconds waited so far (a window keeps painting through it). With keep, the lock
// taken stays held in it. A lock file that cannot be created ends the wait at once, with
// the reason in cannotLock.
bool waitFree(const QString &dbsDir, int timeoutMs,
              const std::function<void(int seconds)> &tick = {}, StoreLock *keep = nullptr,
              QString *cannotLock = nullptr);

} // namespace StoreRelease
