#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// A print server of the test program's own: cupsd in the foreground with its configuration,
// spool and socket in a temporary folder, reached by everything in the program (and the tools
// it runs) through CUPS_SERVER. Its queues hand each job to a small backend that writes the
// job into a file, or fails it on demand.
//
// The server is stopped and its folder removed when this object goes, and also when the test
// program is interrupted or dies: a shell stands guard over cupsd, goes with the program, and
// clears up behind the server.
class CupsTestServer
{
public:
    CupsTestServer();
    ~CupsTestServer();
    CupsTestServer(const CupsTestServer &) = delete;
    CupsTestServer &operator=(const CupsTestServer &) = delete;

    // False with the reason when cupsd is missing or does not come up.
    bool start(QString *why);

    // A queue whose jobs go to the backend; errorPolicy is what CUPS does with a job the
    // backend fails ("abort-job", "stop-printer").
    bool addQueue(const QString &name, const QString &errorPolicy = QStringLiteral("abort-job"));
    // Runs a CUPS tool (cupsreject, cupsaccept, cupsdisable, lpstat…) against the server;
    // false when it fails. Its output goes to output.
    bool run(const QString &tool, const QStringList &arguments, QString *output = nullptr);
    // From now on the queue's backend gives up on every job with "paper jam" (or takes them
    // again).
    void failJobs(const QString &queue, bool fail);
    // The documents the queue's backend wrote, oldest first.
    QStringList jobFiles(const QString &queue) const;
    QString lastError() const { return m_error; }

private:
    QString jobPath(const QString &queue) const;

    QTemporaryDir m_folder;
    QProcess m_guard;
    QString m_error;
};
