#pragma once

#include "FileLock.h"

#include <QString>

// Keeps a second run of the tool away from the same stores while this one works. It is an
// operating-system lock, so a run that was killed holds nothing.
class ToolLock
{
public:
    explicit ToolLock(const QString &dbsDir);

    static QString fileName() { return QStringLiteral(".backuptool.lock"); }

    bool tryLock();
    QString error() const { return m_error; }

private:
    QString m_dbsDir;
    FileLock m_lock;
    QString m_error;
};
