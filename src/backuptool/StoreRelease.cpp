#include "StoreRelease.h"

#include "SqliteDb.h"
#include "StoreFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>

namespace StoreRelease {

bool isFree(const QString &dbsDir, QString *holder)
{
    for (const QString &name : StoreFiles::present(dbsDir)) {
        SqliteDb probe;
        // Exclusive locking from the first access makes SQLite take the file's exclusive
        // lock even in WAL mode, where it otherwise shares it.
        const bool free = probe.open(QDir(dbsDir).filePath(name), SqliteDb::Mode::ReadWrite, 0)
                && probe.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"))
                && probe.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        if (!free && probe.isBusy()) {
            if (holder)
                *holder = name;
            return false;
        }
        // Any other refusal (a damaged file) is not a sign of another program.
        if (free)
            probe.exec(QStringLiteral("ROLLBACK"));
    }
    return true;
}

bool waitFree(const QString &dbsDir, int timeoutMs, const std::function<void(int)> &tick)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (isFree(dbsDir))
            return true;
        if (clock.elapsed() >= timeoutMs)
            return false;
        if (tick)
            tick(int(clock.elapsed() / 1000));
        QThread::msleep(250);
    }
}

} // namespace StoreRelease
