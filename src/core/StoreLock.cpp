#include "StoreLock.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

StoreLock::StoreLock(const QString &dbsDir)
    : m_path(QDir(dbsDir).filePath(fileName()))
{ }

StoreLock::~StoreLock() = default;

bool StoreLock::tryLock()
{
    if (isLocked())
        return true;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    m_file = std::make_unique<QLockFile>(m_path);
    // A running program never lets its lock grow old; only a dead one's is taken over.
    m_file->setStaleLockTime(0);
    if (m_file->tryLock(0))
        return true;
    m_file.reset();
    return false;
}

void StoreLock::unlock()
{
    m_file.reset();
}

bool StoreLock::isLocked() const
{
    return m_file && m_file->isLocked();
}
