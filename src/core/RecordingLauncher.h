/*
 * Declares a ProcessLauncher for tests that keeps one Start for each successful call, in call
 * order, readable through starts().
 */
#pragma once

#include "ProcessLauncher.h"

#include <QList>

// Records what would have been started; can be told to fail.
class RecordingLauncher : public ProcessLauncher
{
public:
    struct Start
    {
        QString program;
        QStringList arguments;
        QString workingDirectory;
    };

    bool startDetached(const QString &program, const QStringList &arguments,
                       const QString &workingDirectory, QString *error) override;

    // An empty string lets later calls succeed again.
    void failWith(const QString &error) { m_failure = error; }
    const QList<Start> &starts() const { return m_starts; }

private:
    QList<Start> m_starts;
    QString m_failure;
};
