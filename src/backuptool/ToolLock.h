#pragma once

#include <QLockFile>
#include <QString>

// Keeps a second run of the tool away from the same stores while this one works. A run
// that was killed leaves a stale lock, which the next run takes over.
class ToolLock
{
public:
    explicit ToolLock(const QString &dbsDir);

    bool tryLock();
    QString error() const { return m_error; }

private:
    QString m_dbsDir;
    QLockFile m_lock;
    QString m_error;
};
