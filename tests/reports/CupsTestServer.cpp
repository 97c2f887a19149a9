/*
 * Runs a private cupsd whose configuration, spool, logs, socket and job output all live in one
 * temporary folder, for tests that print through real CUPS queues. start() writes the
 * configuration and a shell backend, exports CUPS_SERVER, launches a guard shell that runs cupsd,
 * and polls `lpstat -r` until the server answers. It must succeed before addQueue(), run() or the
 * tools the tests start can reach this server. Queues created by addQueue() send each job to the
 * backend, which writes it to `jobs/<queue>.<job id>`; failJobs() and jobFiles() act on those same
 * paths. Every failing run() stores its reason for lastError().
 */
#include "CupsTestServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// True only if the file opens, the whole text is written and the permissions are set; a short
// write counts as failure. An empty text still creates the file, which is how failJobs() raises
// its flag.
bool writeFile(const QString &path, const QByteArray &text,
               QFileDevice::Permissions permissions
               = QFileDevice::ReadOwner | QFileDevice::WriteOwner)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size()
            && file.setPermissions(permissions);
}

// Writes each job into <device path>.<job id>; fails it while <device path>.fail exists.
// Called without arguments, it names itself to the server.
const char kBackend[] = R"(#!/bin/sh
if [ $# -eq 0 ]; then
    echo 'direct torvikjob "Unknown" "Torvik test backend"'
    exit 0
fi
out="${DEVICE_URI#torvikjob:}"
if [ -e "$out.fail" ]; then
    echo "ERROR: paper jam" >&2
    exit 1
fi
if [ -n "$6" ]; then cat "$6"; else cat; fi > "$out.$1"
)";

// Stands guard over cupsd: on a signal (the test program ending or dying) it stops the server
// and removes its folder.
const char kGuard[] = R"(dir=$1
trap 'kill -TERM $pid 2>/dev/null; wait $pid; rm -rf "$dir"; exit 0' TERM INT HUP
"$2" -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" &
pid=$!
wait $pid
)";

// Given explicit paths, findExecutable searches only these four folders and not PATH. An empty
// result means the tool is not installed, and callers report it that way.
QString findTool(const QString &name)
{
    return QStandardPaths::findExecutable(name,
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                                           QStringLiteral("/sbin"), QStringLiteral("/bin")});
}

} // namespace

CupsTestServer::CupsTestServer()
{
    // Forwarded channels send cupsd's and the guard's own output straight into the test log.
    m_guard.setProcessChannelMode(QProcess::ForwardedChannels);
    // The guard hears of the test program's end however that comes, and a signal to the
    // program's whole group (Ctrl+C, a time-out) does not kill it before it has cleared up.
    m_guard.setChildProcessModifier([] {
        // This runs in the child between fork and exec of /bin/sh. setsid moves the guard out of
        // the test's process group, and PDEATHSIG has the kernel send SIGTERM when the test dies,
        // which fires the guard's trap.
        setsid();
        prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
}

CupsTestServer::~CupsTestServer()
{
    // TERM runs the trap, which stops cupsd, waits for it and removes the folder. After 10 s it is
    // killed instead. m_folder is destroyed after m_guard and removes the folder itself if it is
    // still there.
    if (m_guard.state() != QProcess::NotRunning) {
        m_guard.terminate();
        if (!m_guard.waitForFinished(10000))
            m_guard.kill();
    }
}

// why is written on every failure without a null check, so callers must pass a real string. The
// steps run in order because each one needs the previous: folders, files, environment, server,
// then the readiness poll.
bool CupsTestServer::start(QString *why)
{
    const QString cupsd = findTool(QStringLiteral("cupsd"));
    if (cupsd.isEmpty()) {
        *why = QStringLiteral("cupsd is not installed (scripts/setup installs it)");
        return false;
    }
    if (!m_folder.isValid()) {
        *why = QStringLiteral("no temporary folder: ") + m_folder.errorString();
        return false;
    }
    const QDir root(m_folder.path());
    // These are the folders the two configuration files name below. The backend writes into jobs.
    for (const char *sub : {"spool/tmp", "cache", "state", "log", "bin/backend", "jobs"})
        root.mkpath(QString::fromLatin1(sub));
    // The server's own programs are the system's, but for the backend of the test queues.
    for (const char *sub : {"filter", "daemon", "cgi-bin", "notifier", "monitor", "driver"}) {
        // ServerBin points at bin, so cupsd finds the system's filters and helpers through these
        // links. bin/backend is a real folder that holds only torvikjob. Any of these folders
        // missing from the system is skipped.
        const QString system = QStringLiteral("/usr/lib/cups/") + QString::fromLatin1(sub);
        if (QFileInfo::exists(system))
            QFile::link(system, root.filePath(QStringLiteral("bin/") + QString::fromLatin1(sub)));
    }
    // Owner only: cupsd then runs the backend as the user it runs as, root or not.
    const bool written
            = writeFile(root.filePath(QStringLiteral("bin/backend/torvikjob")), kBackend,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)
            && writeFile(root.filePath(QStringLiteral("cups-files.conf")),
                         QStringLiteral("ServerRoot %1\nServerBin %1/bin\nStateDir %1/state\n"
                                        "CacheDir %1/cache\nRequestRoot %1/spool\n"
                                        "TempDir %1/spool/tmp\nAccessLog %1/log/access_log\n"
                                        "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                                        "Printcap %1/printcap\nFileDevice No\n")
                                 .arg(root.path())
                                 .toUtf8())
            && writeFile(root.filePath(QStringLiteral("cupsd.conf")),
                         QStringLiteral("Listen %1/cups.sock\nBrowsing No\nLogLevel info\n"
                                        "PreserveJobHistory Yes\nDefaultAuthType None\n"
                                        "<Policy default>\n<Limit All>\nOrder deny,allow\n"
                                        "Allow all\n</Limit>\n</Policy>\n")
                                 .arg(root.path())
                                 .toUtf8());
    if (!written) {
        *why = QStringLiteral("could not write the server's files in ") + root.path();
        return false;
    }
    // Everything in this program, and every tool it runs, talks to this server only.
    qputenv("CUPS_SERVER", root.filePath(QStringLiteral("cups.sock")).toLocal8Bit());

    // With `sh -c`, the word "sh" becomes $0, the folder becomes $1 and the cupsd path becomes $2
    // in kGuard.
    m_guard.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QString::fromLatin1(kGuard), QStringLiteral("sh"),
                   root.path(), cupsd});
    if (!m_guard.waitForStarted(10000)) {
        *why = QStringLiteral("the shell around cupsd did not start");
        return false;
    }
    // The server is polled every 100 ms for up to 20 s. The loop ends early when the guard exits,
    // which happens once cupsd dies, because the guard's `wait` then returns.
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() && m_guard.state() == QProcess::Running) {
        QString state;
        if (run(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &state)
            && state.contains(QStringLiteral("is running"))) {
            return true;
        }
        QThread::msleep(100);
    }
    // On failure the reason carries the last 600 characters of cupsd's error log.
    QFile log(root.filePath(QStringLiteral("log/error_log")));
    *why = QStringLiteral("cupsd did not start: ")
            + (log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).right(600)
                                             : QStringLiteral("no log"));
    return false;
}

bool CupsTestServer::addQueue(const QString &name, const QString &errorPolicy)
{
    // The device URI is `torvikjob:` plus the job path. The backend strips the scheme and writes
    // to that path followed by a dot and the job id. `-E` enables the queue and makes it accept
    // jobs. A failure is explained by lastError().
    return run(QStringLiteral("lpadmin"),
               {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                QStringLiteral("torvikjob:") + jobPath(name), QStringLiteral("-m"),
                QStringLiteral("raw"), QStringLiteral("-o"),
                QStringLiteral("printer-error-policy=") + errorPolicy});
}

// Success means finishing within 20 s, a normal exit and exit code 0. The channels are merged, so
// output and m_error also carry stderr. output is filled even on failure. m_error changes only on
// failure, so after a success it still holds the last earlier failure.
bool CupsTestServer::run(const QString &tool, const QStringList &arguments, QString *output)
{
    const QString program = findTool(tool);
    if (program.isEmpty()) {
        m_error = tool + QStringLiteral(" is not installed");
        return false;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool ok = process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    const QString text = QString::fromUtf8(process.readAll());
    if (output)
        *output = text;
    if (!ok)
        m_error = tool + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ")
                + text;
    return ok;
}

void CupsTestServer::failJobs(const QString &queue, bool fail)
{
    // The backend checks for this file at the start of each job, so the change applies to the next
    // job, not to one already running.
    const QString flag = jobPath(queue) + QStringLiteral(".fail");
    if (fail)
        writeFile(flag, QByteArray());
    else
        QFile::remove(flag);
}

// The pattern needs the dot, so queue "jam" does not pick up "jam-x.1". Sorting is by the numeric
// suffix, the job id: "q.10" comes after "q.9", where sorting by name would put it before.
QStringList CupsTestServer::jobFiles(const QString &queue) const
{
    const QFileInfo base(jobPath(queue));
    QList<QFileInfo> files
            = base.dir().entryInfoList({base.fileName() + QStringLiteral(".*")}, QDir::Files);
    files.removeIf([](const QFileInfo &f) { return f.suffix() == QLatin1String("fail"); });
    std::sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return a.suffix().toInt() < b.suffix().toInt();
    });
    QStringList paths;
    for (const QFileInfo &f : files)
        paths << f.filePath();
    return paths;
}

QString CupsTestServer::jobPath(const QString &queue) const
{
    return QDir(m_folder.path()).filePath(QStringLiteral("jobs/") + queue);
}
