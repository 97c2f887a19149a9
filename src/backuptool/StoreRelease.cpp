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
              StoreLock *keep)
{
    StoreLock own(dbsDir);
    StoreLock &lock = keep ? *keep : own;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (lock.tryLock())
            return true;
        if (clock.elapsed() >= timeoutMs)
            return false;
        if (tick)
            tick(int(clock.elapsed() / 1000));
        QThread::msleep(250);
    }
}

} // namespace StoreRelease
