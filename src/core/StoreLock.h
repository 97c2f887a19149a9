#pragma once

#include "FileLock.h"

#include <QString>

// The lock on a data folder's stores that the program holds while it runs, and that the
// backup tool takes before it reads or replaces them: neither starts work on the stores
// while the other has them. It is an operating-system lock on a hidden file, so a program
// that died holds nothing, whatever it left in the file.
class StoreLock
{
public:
    explicit StoreLock(const QString &dbsDir);

    static QString fileName() { return QStringLiteral(".torvik-stores.lock"); }
    // Held by a backup while its snapshot reads the stores: a save that finds a store busy
    // waits as long as it is held (see Database).
    static QString snapshotFileName() { return QStringLiteral(".torvik-snapshot.lock"); }

    // Takes the lock without waiting.
    FileLock::Result lock() { return m_file.tryLock(); }
    // True when taken; false while another process holds it or the file cannot be made.
    bool tryLock() { return lock() == FileLock::Result::Locked; }
    void unlock() { m_file.unlock(); }
    bool isLocked() const { return m_file.isLocked(); }
    // Why the lock file could not be created, for the user.
    QString createError() const;

private:
    FileLock m_file;
};
