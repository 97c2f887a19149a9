#pragma once

#include <QString>

#include <memory>

class QLockFile;

// The lock on a data folder's stores that the program holds while it runs, and that the
// backup tool takes before it reads or replaces them: neither starts work on the stores
// while the other has them. A lock left by a program that died is taken over.
class StoreLock
{
public:
    explicit StoreLock(const QString &dbsDir);
    ~StoreLock();

    static QString fileName() { return QStringLiteral(".torvik-stores.lock"); }

    // Takes the lock without waiting; false while another process holds it.
    bool tryLock();
    void unlock();
    bool isLocked() const;

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_file;
};
