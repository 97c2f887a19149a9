/*
 * Probes and waits for the data folder's StoreLock, the lock the main program holds while it runs.
 * isFree makes one attempt on a throwaway lock; waitFree retries until success, timeout or an
 * uncreatable lock file.
 */
#include "StoreRelease.h"

#include "StoreLock.h"

#include <QElapsedTimer>
#include <QThread>

namespace StoreRelease {

bool isFree(const QString &dbsDir, QString *holder)
{
    StoreLock probe(dbsDir);
    if (probe.tryLock())
        return true;
    if (holder)
        *holder = QStringLiteral("Torvik");
    return false;
}

bool waitFree(const QString &dbsDir, int timeoutMs, const std::function<void(int)> &tick,
              StoreLock *keep, QString *cannotLock)
{
    StoreLock own(dbsDir);
    // With keep, the attempts run on the caller's lock, so a success stays held after return;
    // otherwise they use the local own.
    StoreLock &lock = keep ? *keep : own;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const FileLock::Result result = lock.lock();
        if (result == FileLock::Result::Locked)
            return true;
        if (result == FileLock::Result::CannotCreate) {
            if (cannotLock)
                *cannotLock = lock.createError();
            return false;
        }
        // The timeout is checked only after a failed attempt, so a timeoutMs of 0 still gets one
        // try.
        if (clock.elapsed() >= timeoutMs)
            return false;
        // Whole seconds, truncated: 1750 ms waited gives 1.
        if (tick)
            tick(int(clock.elapsed() / 1000));
        QThread::msleep(250);
    }
}

} // namespace StoreRelease
