/*
 * Builds the ShopMove::BeforeReplace callback, which runs the external backup tool against the
 * server about to be replaced and waits until the tool exits. forProgram finds the tool in the
 * program folder and the target folder through BackupSettings. hook copies both into the callback.
 * The callback answers true only for a normal exit with code 0; otherwise it fills *why with a
 * message that ends with the tool's last output lines.
 */
#include "ReplaceBackup.h"

#include "AppInfo.h"
#include "BackupSettings.h"
#include "BackupTool.h"
#include "ServerSettings.h"
#include "Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace {

// The tool's last lines say what went wrong.
QString lastLines(const QByteArray &said)
{
    QStringList lines = QString::fromUtf8(said).trimmed().split(QLatin1Char('\n'));
    while (lines.size() > 4)
        lines.removeFirst();
    return lines.join(QLatin1Char('\n'));
}

} // namespace

ShopMove::BeforeReplace ReplaceBackup::hook(const QString &toolPath, const QString &folder)
{
    return [toolPath, folder](const ServerSettings &server, QString *why) {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Not on the command line, where any user of the PC could read it.
        if (!server.password.isEmpty())
            env.insert(QStringLiteral("PGPASSWORD"), server.password);
        tool.setProcessEnvironment(env);
        // Merged channels, so readAll below returns the standard output and the error output
        // together.
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(
                toolPath,
                {QStringLiteral("--backup"), folder, QStringLiteral("--server"), server.toUrl()});
        // If the tool does not start within 30 seconds, the move gets the reason and replaces
        // nothing.
        if (!tool.waitForStarted(30000)) {
            *why = QStringLiteral("서버의 자료를 백업할 도구(%1)를 실행할 수 없습니다: %2")
                           .arg(QDir::toNativeSeparators(toolPath), tool.errorString());
            return false;
        }
        // The progress window behind stays painted while the dump runs.
        while (tool.state() != QProcess::NotRunning && !tool.waitForFinished(100))
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // A crash or any nonzero exit code counts as a failed backup, and the server's shop is
        // left alone.
        if (tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0)
            return true;
        *why = QStringLiteral("서버에 있던 자료를 먼저 백업하지 못했습니다.\n%1")
                       .arg(lastLines(tool.readAll()));
        return false;
    };
}

ShopMove::BeforeReplace ReplaceBackup::forProgram(Settings &settings, const QString &dbsDir)
{
    const QString folder = BackupSettings(settings).backupFolderFor(dbsDir);
    return hook(QDir(AppInfo::programFolder()).filePath(BackupTool::toolName()), folder);
}
