/*
 * Restores a server archive in stages that leave the shop's database untouched until the final
 * name switch. run() takes the work lock and has ArchiveVerifier check the archive with load() as
 * its dump check, so the dump lands in a side database that m_hold keeps open. It then waits for
 * other connections to the shop's database to go, keeps the current data as a before-restore
 * archive and swaps the names. Every failure before the swap drops the side database, and the hold
 * must be released before that drop. check() reuses load() on a scratch database, and cleanUp()
 * drops idle side databases that dead runs left.
 */
#include "ServerRestore.h"

#include "ArchiveVerifier.h"
#include "BackupCatalog.h"
#include "BackupJob.h"
#include "ServerAdmin.h"
#include "ServerTools.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

namespace {

// Appended to every error run() reports before the names switch, while the shop's database is
// still the one it found.
const QString kUnchanged = QStringLiteral("\n자료는 바뀌지 않았습니다.");
// Used when lockWork fails without an error of its own, which run() takes to mean another tool
// holds the work.
const QString kOtherToolAtWork
        = QStringLiteral("다른 컴퓨터의 백업 도구가 이 서버 자료를 백업하거나 복구하고 있어 "
                         "복구하지 않았습니다.\n그 일이 끝난 뒤 다시 하십시오.");

} // namespace

ServerRestore::ServerRestore(const ServerSettings &server, WorkProgress progress)
    : m_server(server)
    , m_progress(std::move(progress))
{ }

// Only closes the hold; a loaded database is not dropped here.
ServerRestore::~ServerRestore()
{
    release();
}

// Closes the connection that pins a loaded database. It must come before any drop or rename of
// that database, because the server refuses those while a connection is open. A second call finds
// the name empty and does nothing.
void ServerRestore::release()
{
    if (m_hold.isEmpty())
        return;
    ServerAdmin::disconnect(m_hold);
    m_hold.clear();
}

// Creates target, pins it with a held connection, restores the dump into it with pg_restore and
// compares its row counts with rows. Every failure after the create drops target again. On true,
// target stays held until release().
bool ServerRestore::load(const QString &dumpPath, const QMap<QString, qint64> &rows,
                         const QString &target, QString *error, bool *damaged)
{
    *damaged = false;
    // A hold from an earlier load is closed first, so m_hold only ever names this target.
    release();
    ServerAdmin admin(m_server);
    if (!admin.open()) {
        *error = admin.error();
        return false;
    }
    // Picks the client programs of the server's major version or a newer one.
    const ServerTools tools = ServerTools::find(admin.majorVersion());
    if (!tools.found()) {
        *error = tools.error();
        return false;
    }
    if (!admin.create(target)) {
        *error = QStringLiteral("서버에 데이터베이스 %1 을(를) 만들 수 없습니다: %2\n서버 사용자 "
                                "%3 에게 데이터베이스를 만들 권한(CREATEDB)이 있어야 합니다.")
                         .arg(target, admin.error(), m_server.user);
        return false;
    }
    // Every later failure returns through this. The hold is closed before the drop, which the open
    // connection would block, and false is returned so that call sites can write return
    // dropTarget().
    const auto dropTarget = [&] {
        release();
        admin.drop(target);
        return false;
    };
    // Held from the start: a clean-up on another PC never takes a database in the making.
    m_hold = ServerAdmin::uniqueConnectionName(QStringLiteral("hold"));
    if (!admin.connect(m_hold, target, error))
        return dropTarget();

    // --single-transaction commits or rolls back the whole restore as one unit, --exit-on-error
    // stops at the first failed statement, and --no-owner leaves out ownership commands.
    QStringList args {QStringLiteral("--single-transaction"), QStringLiteral("--exit-on-error"),
                      QStringLiteral("--no-owner")};
    args << ServerTools::connectionArguments(m_server) << QStringLiteral("--dbname") << target
         << dumpPath;
    const QString step = QStringLiteral("압축 파일의 자료를 서버에 풀고 있습니다.");
    // Progress stays at 10 while pg_restore runs. On failure the first run's message is the one
    // kept in *error; readError only decides damaged.
    if (!ServerTools::run(tools.restore(), args, m_server, m_progress, Stage::Verify, step, 10,
                          error)) {
        // The dump is to blame when it cannot even be read through into a script, which
        // needs no server.
        QString readError;
        *damaged = !ServerTools::run(tools.restore(), {QStringLiteral("--file=-"), dumpPath},
                                     m_server, {}, Stage::Verify, step, 10, &readError);
        *error = QStringLiteral("압축 파일의 자료를 서버에 풀지 못했습니다.\n") + *error;
        return dropTarget();
    }
    report(m_progress, Stage::Verify, QStringLiteral("풀어 놓은 자료의 줄 수를 세고 있습니다."),
           90);
    // Counted through the held connection, so the numbers are those of target itself.
    const auto counts = ServerAdmin::rowCounts(m_hold, error);
    if (!counts)
        return dropTarget();
    // Any difference marks the dump as damaged. The loop names the first table of rows, in key
    // order, whose count differs. A table absent from counts compares as -1 and is reported as 0
    // rows. If every table of rows matches, the difference is an extra table, and the general
    // message stays. Example: rows {a:5} against counts {a:4} reports 5 expected and 4 found;
    // against {a:5, b:0} the general message stays.
    if (*counts != rows) {
        *damaged = true;
        *error = QStringLiteral("풀어 놓은 자료의 표 목록이 백업 정보와 다릅니다.");
        for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
            if (counts->value(it.key(), -1) != it.value()) {
                *error = QStringLiteral("%1 표가 %2줄이어야 하는데 %3줄입니다.")
                                 .arg(it.key())
                                 .arg(it.value())
                                 .arg(counts->value(it.key(), 0));
                break;
            }
        }
        return dropTarget();
    }
    report(m_progress, Stage::Verify, QStringLiteral("풀어 놓은 자료를 검사했습니다."), 100);
    return true;
}

// Opens its own admin connection only to name a scratch database. The load runs in a separate
// ServerRestore, whose hold is released before the scratch database is dropped, whatever the
// result. An unreachable server reports damaged false, since the dump was never read.
bool ServerRestore::check(const ServerSettings &server, const QString &dumpPath,
                          const QMap<QString, qint64> &rows, const WorkProgress &progress,
                          QString *error, bool *damaged)
{
    ServerAdmin admin(server);
    if (!admin.open()) {
        *damaged = false;
        *error = admin.error();
        return false;
    }
    const QString scratch = admin.newSideName(QStringLiteral("check"));
    ServerRestore restore(server, progress);
    const bool ok = restore.load(dumpPath, rows, scratch, error, damaged);
    restore.release();
    admin.drop(scratch);
    return ok;
}

// ok is set only once the names have switched. refused marks an archive that cannot be put back,
// inUse a refusal caused by connected programs or another tool, and changed that the shop's
// database was replaced.
RestoreOutcome ServerRestore::run(const QString &archivePath, const QString &backupFolder,
                                  const QDateTime &now, int waitMs)
{
    RestoreOutcome outcome;
    ServerAdmin admin(m_server);
    if (!admin.open()) {
        outcome.error = admin.error() + kUnchanged;
        return outcome;
    }
    // Two restores at once would each put their own database in the shop's place.
    if (!admin.lockWork(ServerAdmin::Work::Alone)) {
        // An empty error means the lock is held elsewhere, not that asking for it failed.
        outcome.inUse = admin.error().isEmpty();
        outcome.error = (outcome.inUse ? kOtherToolAtWork : admin.error()) + kUnchanged;
        return outcome;
    }
    if (!QDir().mkpath(backupFolder)) {
        outcome.error = QStringLiteral("보관 폴더 %1 을(를) 만들 수 없습니다.")
                                .arg(QDir::toNativeSeparators(backupFolder));
        return outcome;
    }
    // QTemporaryDir fills the six X with random characters. It removes the folder and its contents
    // when work goes out of scope, on every return below.
    QTemporaryDir work(
            QDir(backupFolder).filePath(BackupJob::workFolderPattern() + QStringLiteral("XXXXXX")));
    if (!work.isValid()) {
        outcome.error = QStringLiteral("작업 폴더를 만들 수 없습니다: ") + work.errorString();
        return outcome;
    }

    // The archive is checked by restoring it straight into the database that will take the
    // shop's name.
    const QString restored = admin.newSideName(QStringLiteral("restore"));
    // Verification takes progress 0 to 40. Its dump check is load() into restored, so a verified
    // archive leaves the restored database already in place and held, and nothing is restored
    // twice.
    ArchiveVerifier verifier(partOf(m_progress, 0, 40));
    verifier.setDumpCheck(
            [&](const ManifestFile &file, const QString &path, QString *error, bool *damaged) {
                return load(path, file.rows, restored, error, damaged);
            });
    const VerifyReport check = verifier.verify(archivePath, work.path());
    // Same order as in load(): release the hold, then drop.
    const auto dropRestored = [&] {
        release();
        admin.drop(restored);
    };
    if (!check.ok) {
        dropRestored();
        outcome.refused = check.damaged;
        outcome.error = check.error + kUnchanged;
        return outcome;
    }
    outcome.manifest = check.manifest;
    // A data-folder archive can pass verification but cannot become a server database.
    if (!check.manifest.fromServer()) {
        outcome.refused = true;
        outcome.error = QStringLiteral("이 압축 파일은 자료 폴더의 백업이라 서버 자료로 복구할 수 "
                                       "없습니다.")
                + kUnchanged;
        return outcome;
    }

    // The programs go first: what they write after the copy below would be lost.
    QElapsedTimer clock;
    // The clock starts once. waitMs therefore bounds the wait for connections and the later swap
    // retries together, not each one separately.
    clock.start();
    const QString waiting = QStringLiteral(
            "다른 컴퓨터의 Torvik 프로그램이 서버 자료를 닫기를 기다리고 있습니다");
    for (;;) {
        // A negative count is a failed query and ends the run with the admin's error. A positive
        // count after waitMs ends it as inUse. The loop polls every 250 ms, so waitMs 30000 allows
        // about 120 polls.
        const int others = admin.connections(m_server.database);
        if (others == 0)
            break;
        if (others < 0 || clock.elapsed() >= waitMs) {
            dropRestored();
            outcome.inUse = others > 0;
            outcome.error = others > 0 ? QStringLiteral("다른 컴퓨터의 Torvik 프로그램 %1개가 아직 "
                                                        "서버 자료에 연결되어 있어 복구하지 "
                                                        "않았습니다.\n모든 컴퓨터에서 프로그램을 "
                                                        "종료한 뒤 다시 하십시오.")
                                                 .arg(others)
                                       : admin.error();
            outcome.error += kUnchanged;
            return outcome;
        }
        report(m_progress, Stage::Waiting,
               QStringLiteral("%1… (%2초)").arg(waiting).arg(clock.elapsed() / 1000), 40);
        QThread::msleep(250);
    }

    // The marks before the copy: a program that connects, writes and leaves after it shows
    // as a changed mark once the names have switched.
    std::optional<QString> marks;
    // Without a shop database there is nothing to keep: marks stays empty, no before-restore
    // archive is written, and keepAgain is skipped later.
    if (admin.exists(m_server.database)) {
        marks = admin.commitMarks(m_server.database);
        // Keeping the current data takes progress 40 to 90.
        BackupJob keep(partOf(m_progress, 40, 90));
        keep.setServer(m_server);
        const BackupOutcome kept
                = keep.run(QString(), backupFolder, BackupEntry::Kind::BeforeRestore,
                           QStringLiteral("복구 전"), now);
        if (!kept.ok) {
            dropRestored();
            outcome.error = QStringLiteral("지금 자료를 보관하지 못해 복구하지 않았습니다.\n")
                    + kept.error + kUnchanged;
            return outcome;
        }
        outcome.beforeRestorePath = kept.archivePath;
    }

    // The restored database takes over the current database's owner and rights before it takes its
    // name.
    if (!admin.carryDatabaseRights(restored)) {
        const QString why = admin.error();
        dropRestored();
        outcome.error = QStringLiteral("지금 자료의 소유자와 접속 권한을 복구할 자료에 주지 "
                                       "못했습니다: ")
                + why + kUnchanged;
        return outcome;
    }

    // The names switch in one transaction, which the server refuses while any program is
    // connected to either database.
    report(m_progress, Stage::Replace, QStringLiteral("자료를 바꾸고 있습니다."), 95);
    // The hold on restored is closed here because the swap is refused while any connection, this
    // one included, is open on either database.
    release();
    // aside is the new side name the current shop database moves to.
    const QString aside = admin.newSideName(QStringLiteral("old"));
    bool inUse = false;
    // swap sets inUse when connected programs caused the refusal. Only that case is retried, every
    // 250 ms, until the shared clock passes waitMs; any other failure ends the run at once.
    while (!admin.swap(aside, restored, &inUse)) {
        if (!inUse || clock.elapsed() >= waitMs) {
            const QString why = admin.error();
            dropRestored();
            outcome.inUse = inUse;
            outcome.error = (inUse ? QStringLiteral("다른 컴퓨터의 Torvik 프로그램이 서버 자료에 "
                                                    "연결해 복구하지 않았습니다.\n모든 컴퓨터에서 "
                                                    "프로그램을 종료한 뒤 다시 하십시오.")
                                   : QStringLiteral("자료의 이름을 바꾸지 못했습니다: ") + why)
                    + kUnchanged;
            return outcome;
        }
        QThread::msleep(250);
    }
    outcome.changed = true;
    // keepAgain runs only when a before-restore archive exists and aside's commit marks differ
    // from those read before the copy, or could not be read then. If it fails, the replaced
    // database is kept under a side name and the run still counts as done, with outcome.error
    // saying where the data is. Otherwise aside is dropped below.
    if (!outcome.beforeRestorePath.isEmpty() && (!marks || admin.commitMarks(aside) != marks)
        && !keepAgain(admin, aside, backupFolder, now, &outcome)) {
        report(m_progress, Stage::Check, QStringLiteral("복구를 마쳤습니다."), 100);
        outcome.ok = true;
        return outcome;
    }
    // The replaced database is in the "before restore" archive; a drop that fails now is
    // retried by the next run's clean-up.
    admin.drop(aside);
    report(m_progress, Stage::Check, QStringLiteral("복구를 마쳤습니다."), 100);
    outcome.ok = true;
    return outcome;
}

// Copies aside as a new before-restore archive, at progress 96 to 99. On success the first archive
// and its checksum file are removed and outcome points at the new one. On failure aside is renamed
// to a new kept side name, or stays as aside if the rename fails, and false is returned with that
// name in the error.
bool ServerRestore::keepAgain(ServerAdmin &admin, const QString &aside, const QString &backupFolder,
                              const QDateTime &now, RestoreOutcome *outcome)
{
    // A program wrote after the copy and before the switch: the replaced database, which no
    // program reaches by the shop's name any more, is copied again as it finally was.
    report(m_progress, Stage::Replace,
           QStringLiteral("복구 직전에 저장된 자료까지 다시 보관하고 있습니다."), 96);
    BackupJob keep(partOf(m_progress, 96, 99));
    // The copy reads aside through settings for that database, since the shop's name now belongs
    // to the restored data.
    keep.setServer(admin.at(aside));
    const BackupOutcome kept = keep.run(QString(), backupFolder, BackupEntry::Kind::BeforeRestore,
                                        QStringLiteral("복구 전"), now);
    if (kept.ok) {
        QFile::remove(outcome->beforeRestorePath);
        QFile::remove(BackupCatalog::checksumPath(outcome->beforeRestorePath));
        outcome->beforeRestorePath = kept.archivePath;
        return true;
    }
    // Never dropped, nor taken for a leftover: the user is told where it stays.
    const QString kept2 = admin.newSideName(QStringLiteral("kept"));
    const QString name = admin.rename(aside, kept2) ? kept2 : aside;
    outcome->error = QStringLiteral("복구 직전에 다른 컴퓨터에서 저장한 자료가 있으나 다시 "
                                    "보관하지 못했습니다: %1\n복구 전 자료는 서버에 %2 이름으로 "
                                    "남겨 두었습니다.")
                             .arg(kept.error, name);
    return false;
}

// Returns true without doing anything when another tool holds the work lock. It returns false only
// when the server cannot be opened or the lock request fails with an error.
bool ServerRestore::cleanUp(const ServerSettings &server, QString *error, QString *note)
{
    ServerAdmin admin(server);
    if (!admin.open()) {
        *error = admin.error();
        return false;
    }
    // What another PC's tool is working with is not a leftover; the next run cleans up.
    if (!admin.lockWork(ServerAdmin::Work::Alone)) {
        if (admin.error().isEmpty())
            return true;
        *error = admin.error();
        return false;
    }
    bool stoppedRestore = false;
    // A side database with connections, or with an unreadable count (negative), is left alone, and
    // so is one the drop fails on. Only a name containing __restore_ that was actually dropped
    // sets the note.
    for (const QString &name : admin.sideDatabases()) {
        // One in use belongs to a run on another PC, or a restore program still finishing.
        if (admin.connections(name) != 0 || !admin.drop(name))
            continue;
        stoppedRestore = stoppedRestore || name.contains(QStringLiteral("__restore_"));
    }
    if (note && stoppedRestore) {
        *note = QStringLiteral("끝나지 않은 지난번 복구가 서버에 만들던 자료를 지웠습니다. 서버 "
                               "자료는 그 복구 전 그대로입니다.");
    }
    return true;
}
