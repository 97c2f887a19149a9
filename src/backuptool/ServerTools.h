#pragma once

#include "WorkProgress.h"

#include <QString>
#include <QStringList>

struct ServerSettings;

// The server's own dump and restore programs of the server's major version. pg_dump refuses
// a server newer than itself, and Debian keeps each version's programs in a folder of their
// own (/usr/lib/postgresql/<major>/bin) whatever /usr/bin points at.
class ServerTools
{
public:
    // Finds both programs for a server of version major in the folders of roots (each
    // holding "<major>/bin"); a newer version's programs serve an older server too.
    static ServerTools find(int major, const QStringList &roots = defaultRoots());
    static QStringList defaultRoots();

    bool found() const { return !m_dump.isEmpty() && !m_restore.isEmpty(); }
    QString dump() const { return m_dump; }
    QString restore() const { return m_restore; }
    // Which package to install, in Korean; empty when found.
    QString error() const { return m_error; }

    // Connection options of the server's programs for database (the password through the
    // environment, never on a command line others can read).
    static QStringList connectionArguments(const ServerSettings &server);
    // Runs program to its end, reporting step at percent while it works so that a window
    // keeps painting; error: its own last words when it fails.
    static bool run(const QString &program, const QStringList &arguments,
                    const ServerSettings &server, const WorkProgress &progress, Stage stage,
                    const QString &step, int percent, QString *error);

private:
    QString m_dump;
    QString m_restore;
    QString m_error;
};
