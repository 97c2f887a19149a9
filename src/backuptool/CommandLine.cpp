/*
 * Runs the tool from a script and returns its exit code. run parses the options, insists on
 * exactly one of --backup, --verify and --restore, then picks the data folder (--data or the
 * settings) and the server (--server or the one this PC is set to). A check runs at once without
 * any lock; a backup or restore first takes the tool's lock, cleans up the folder it will write to
 * and, for a restore from stores, waits for the main program to let go of them. Every path ends in
 * a ToolResult turned into an int.
 */
#include "CommandLine.h"

#include "BackupSettings.h"
#include "Settings.h"
#include "StoreLock.h"
#include "StoreRelease.h"
#include "ToolActions.h"
#include "ToolLock.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QTextStream>

namespace {

constexpr int kDefaultWaitSeconds = 60;

const char kUsage[]
        = "사용법:\n"
          "  데이터압축 --backup 폴더       자료를 압축해 폴더에 보관하고 검사합니다\n"
          "  데이터압축 --verify 압축파일    압축 파일을 검사합니다\n"
          "  데이터압축 --restore 압축파일   압축 파일의 자료로 되돌립니다\n"
          "선택:\n"
          "  --data 폴더     자료 폴더(DBS) (기본: 설정 Backup/DB경로/경로)\n"
          "  --wait 초       복구 전에 프로그램이 자료를 닫기를 기다리는 시간 (기본 60)\n"
          "  --server 주소   이 서버의 자료를 백업하거나 검사합니다 (복구는 하지 않음)\n"
          "                  postgresql://사용자@주소:포트/데이터베이스, 비밀번호는 PGPASSWORD\n"
          "서버를 쓰도록 설정된 컴퓨터에서는 서버 자료를 백업하고 복구합니다.\n"
          "끝 코드: 0 완료, 1 명령 오류, 2 압축 파일 손상, 3 자료 사용 중, 4 그 밖의 실패\n";

// The exit code is the enum's value; the usage text promises 0 to 4, so the enum must keep those
// values.
int code(ToolResult result)
{
    return int(result);
}

// Success goes to standard output, any failure to the error stream, so a script can tell them
// apart without parsing.
int finish(const ActionOutcome &outcome, QTextStream &out, QTextStream &err)
{
    (outcome.ok() ? out : err) << outcome.text << Qt::endl;
    return code(outcome.result);
}

} // namespace

// Only options switch to the command line: a lone file path (as from opening an archive) still
// opens the window. "-h" is the only single-dash form recognised here.
bool CommandLine::wanted(const QStringList &arguments)
{
    for (const QString &a : arguments.mid(1)) {
        if (a.startsWith(QLatin1String("--")) || a == QLatin1String("-h"))
            return true;
    }
    return false;
}

int CommandLine::run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    const QCommandLineOption backup(QStringLiteral("backup"), QString(), QStringLiteral("dir"));
    const QCommandLineOption verify(QStringLiteral("verify"), QString(), QStringLiteral("file"));
    const QCommandLineOption restore(QStringLiteral("restore"), QString(), QStringLiteral("file"));
    const QCommandLineOption data(QStringLiteral("data"), QString(), QStringLiteral("dir"));
    const QCommandLineOption wait(QStringLiteral("wait"), QString(), QStringLiteral("seconds"));
    const QCommandLineOption serverAddress(QStringLiteral("server"), QString(),
                                           QStringLiteral("address"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    parser.addOptions({backup, verify, restore, data, wait, serverAddress, help});
    // Fails on an unknown option or an option without its value; the parser's message comes before
    // the usage text.
    if (!parser.parse(arguments)) {
        err << parser.errorText() << '\n' << QString::fromUtf8(kUsage) << Qt::flush;
        return code(ToolResult::Usage);
    }
    if (parser.isSet(help)) {
        out << QString::fromUtf8(kUsage) << Qt::flush;
        return code(ToolResult::Done);
    }
    // Counting the three actions lets one test reject both none and two at once.
    const int actions
            = int(parser.isSet(backup)) + int(parser.isSet(verify)) + int(parser.isSet(restore));
    bool waitOk = true;
    // toInt clears waitOk on text that is not a number, e.g. "--wait abc"; a negative value is
    // rejected below as well.
    const int waitSeconds
            = parser.isSet(wait) ? parser.value(wait).toInt(&waitOk) : kDefaultWaitSeconds;
    // A server given by address is backed up before the program replaces its data; the
    // restore stays with the server this PC is set to.
    const std::optional<ServerSettings> given = parser.isSet(serverAddress)
            ? ServerSettings::fromUrl(parser.value(serverAddress))
            : std::nullopt;
    // Also rejects stray positional arguments, an address ServerSettings::fromUrl could not read,
    // and --server combined with --restore.
    if (actions != 1 || !parser.positionalArguments().isEmpty() || !waitOk || waitSeconds < 0
        || (parser.isSet(serverAddress) && (!given || parser.isSet(restore)))) {
        err << QString::fromUtf8(kUsage) << Qt::flush;
        return code(ToolResult::Usage);
    }

    Settings settings;
    BackupSettings places(settings);
    const QString dbsDir
            = parser.isSet(data) ? QDir::cleanPath(parser.value(data)) : places.dbsDir();
    // The data a server PC works on is the server's, whatever --data says.
    const auto server = given ? given : places.server();
    ToolActions tool(dbsDir);
    tool.setServer(server);
    tool.setServerWait(waitSeconds * 1000);
    // Checking only reads the archive, so it returns before any lock is taken and can run beside a
    // backup.
    if (parser.isSet(verify))
        return finish(tool.verify(parser.value(verify)), out, err);

    // A given server's backup keeps to the folder it writes; the PC may still be on files.
    const QString lockFolder = given ? QDir::cleanPath(parser.value(backup))
            : server                 ? places.lockFolder()
                                     : dbsDir;
    // The lock folder may not exist yet, e.g. a new --backup target; the result is not checked,
    // tryLock reports the failure.
    QDir().mkpath(lockFolder);
    ToolLock lock(lockFolder);
    if (!lock.tryLock()) {
        err << lock.error() << Qt::endl;
        return code(ToolResult::InUse);
    }
    const QString backupFolder = places.backupFolderFor(dbsDir);
    QString error;
    QString note;
    if (parser.isSet(backup)) {
        // The online backup reads a consistent moment while the program keeps working, so a
        // scheduled backup need not wait for anyone.
        const QString folder = QDir::cleanPath(parser.value(backup));
        // Leftovers of killed runs are cleared in the target folder before writing into it; a note
        // tells what was removed or found.
        if (!tool.cleanUp(folder, &error, &note)) {
            err << error << Qt::endl;
            return code(ToolResult::Failed);
        }
        if (!note.isEmpty())
            out << note << Qt::endl;
        return finish(tool.backup(folder, BackupEntry::Kind::Backup, QStringLiteral("명령줄"),
                                  QDateTime::currentDateTime()),
                      out, err);
    }
    // On the server the restore itself waits for the programs (ServerRestore).
    StoreLock stores(dbsDir);
    // A non-empty error means the lock itself could not be taken (Failed); an empty one means the
    // program still had the stores when the wait ran out (InUse).
    if (!server && !StoreRelease::waitFree(dbsDir, waitSeconds * 1000, {}, &stores, &error)) {
        if (!error.isEmpty()) {
            err << error << Qt::endl;
            return code(ToolResult::Failed);
        }
        err << QStringLiteral("Torvik 프로그램이 아직 자료를 쓰고 있어 복구하지 않았습니다. "
                              "프로그램을 종료한 뒤 다시 실행하십시오.")
            << Qt::endl;
        return code(ToolResult::InUse);
    }
    // The copy made before the restore goes into the configured backup folder, so that folder is
    // cleaned up first.
    if (!tool.cleanUp(backupFolder, &error, &note)) {
        err << error << Qt::endl;
        return code(ToolResult::Failed);
    }
    if (!note.isEmpty())
        out << note << Qt::endl;
    return finish(tool.restore(parser.value(restore), backupFolder, QDateTime::currentDateTime()),
                  out, err);
}
