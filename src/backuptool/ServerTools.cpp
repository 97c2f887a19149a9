/*
 * Locates and runs the server's client programs. find() scans numbered version folders under each
 * root for a bin folder holding both pg_dump and pg_restore. connectionArguments() builds the
 * shared connection options. run() starts one program with the password and connection settings in
 * its environment, reports progress while it runs, and turns a failure into a message ending with
 * the program's last error lines.
 */
#include "ServerTools.h"

#include "ServerSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>

namespace {

// Returns the program's path in bin, with .exe added on Windows. It returns empty when there is no
// executable file there, so callers test with isEmpty().
QString program(const QString &bin, const QString &name)
{
#ifdef Q_OS_WIN
    const QString path = QDir(bin).filePath(name + QStringLiteral(".exe"));
#else
    const QString path = QDir(bin).filePath(name);
#endif
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable() ? path : QString();
}

} // namespace

QStringList ServerTools::defaultRoots()
{
#ifdef Q_OS_WIN
    return {QStringLiteral("C:/Program Files/PostgreSQL")};
#else
    return {QStringLiteral("/usr/lib/postgresql")};
#endif
}

ServerTools ServerTools::find(int major, const QStringList &roots)
{
    ServerTools tools;
    // The server's own version first, then newer ones, oldest of those first.
    QList<int> versions;
    for (const QString &root : roots) {
        for (const QString &entry : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool ok = false;
            const int v = entry.toInt(&ok);
            // Folder names that are not whole numbers, and versions below major, are skipped; a
            // version found under several roots is listed once. Example: major 15 with folders 13,
            // 15 and 16 tries 15, then 16.
            if (ok && v >= major && !versions.contains(v))
                versions << v;
        }
    }
    std::sort(versions.begin(), versions.end());
    // For each version the roots are tried in their given order. The first bin folder holding both
    // programs wins; a folder with only one of them is passed over.
    for (const int v : std::as_const(versions)) {
        for (const QString &root : roots) {
            const QString bin = QDir(root).filePath(QString::number(v) + QStringLiteral("/bin"));
            const QString dump = program(bin, QStringLiteral("pg_dump"));
            const QString restore = program(bin, QStringLiteral("pg_restore"));
            if (!dump.isEmpty() && !restore.isEmpty()) {
                tools.m_dump = dump;
                tools.m_restore = restore;
                return tools;
            }
        }
    }
    // Reached when no version has both programs. m_dump and m_restore stay empty, so found() is
    // false.
    tools.m_error
            = QStringLiteral("서버(PostgreSQL %1)의 백업 프로그램 pg_dump, pg_restore 를 찾을 "
                             "수 없습니다.\npostgresql-client-%1 패키지를 설치한 뒤 다시 "
                             "하십시오.")
                      .arg(major);
    return tools;
}

QStringList ServerTools::connectionArguments(const ServerSettings &server)
{
    QStringList args {QStringLiteral("--host"), server.host, QStringLiteral("--port"),
                      QString::number(server.port)};
    // Without a user name the programs use their own default.
    if (!server.user.isEmpty())
        args << QStringLiteral("--username") << server.user;
    // Never a prompt for a password nobody could type.
    args << QStringLiteral("--no-password");
    return args;
}

bool ServerTools::run(const QString &program, const QStringList &arguments,
                      const ServerSettings &server, const WorkProgress &progress, Stage stage,
                      const QString &step, int percent, QString *error)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!server.password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), server.password);
    // PGCONNECT_TIMEOUT caps each connection attempt at 10 seconds, and PGAPPNAME labels the
    // session on the server.
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    env.insert(QStringLiteral("PGAPPNAME"), QStringLiteral("Torvik-backup"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // Standard output is discarded, including a script written to it as with --file=-. Only
    // standard error is kept.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted(30000)) {
        *error = QStringLiteral("%1 을(를) 실행할 수 없습니다: %2")
                         .arg(QDir::toNativeSeparators(program), process.errorString());
        return false;
    }
    report(progress, stage, step, percent);
    QByteArray said;
    int seconds = 0;
    // Each pass is one 250 ms wait, so seconds counts quarter seconds. From the eighth tick on,
    // the step shows elapsed whole seconds; 12 ticks show 3. Standard error is collected as it
    // arrives. A process that is no longer running ends the loop even though waitForFinished
    // returned false.
    while (!process.waitForFinished(250)) {
        said += process.readAllStandardError();
        if (process.state() == QProcess::NotRunning)
            break;
        seconds += 1;
        report(progress, stage,
               seconds < 8 ? step : QStringLiteral("%1 (%2초)").arg(step).arg(seconds / 4),
               percent);
    }
    said += process.readAllStandardError();
    // A crash counts as a failure even when its exit code is 0.
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    // The last lines say what went wrong; the first ones are often only warnings.
    QStringList lines = QString::fromLocal8Bit(said).trimmed().split(QLatin1Char('\n'));
    // Only the last three lines of standard error go into the message.
    while (lines.size() > 3)
        lines.removeFirst();
    *error = QStringLiteral("%1 이(가) 실패했습니다 (끝 코드 %2).\n%3")
                     .arg(QFileInfo(program).fileName())
                     .arg(process.exitCode())
                     .arg(lines.join(QLatin1Char('\n')));
    return false;
}
