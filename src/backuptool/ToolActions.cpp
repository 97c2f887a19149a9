/*
 * Runs the tool's backup, check and restore and turns each into an ActionOutcome: a result code
 * and a Korean message built from the job's manifest, archive path and size. With a server set,
 * backup and verify first take the server's shared work lock through lockServerWork, and the
 * ServerAdmin holding it lives in a local unique_ptr until the action returns. restore and cleanUp
 * pick the server path or the data folder path by m_server. Progress is split with partOf so that
 * successive sub-jobs fill one bar from 0 to 100.
 */
#include "ToolActions.h"

#include "ArchiveCopy.h"
#include "ArchiveVerifier.h"
#include "BackupCatalog.h"
#include "BackupJob.h"
#include "RestoreJob.h"
#include "ServerAdmin.h"
#include "ServerRestore.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

namespace {

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// "자료 3개, 표 41개, 12,345줄"; a server's dump: "서버 자료, 표 41개, 12,345줄"
QString summary(const Manifest &manifest)
{
    // Each file's rows holds one count per table, so the table count is their sum: files with 12
    // and 29 entries give 표 41개.
    int tables = 0;
    for (const ManifestFile &f : manifest.files)
        tables += f.rows.size();
    const QString what = manifest.fromServer()
            ? QStringLiteral("서버 자료")
            : QStringLiteral("자료 %1개").arg(manifest.files.size());
    return QStringLiteral("%1, 표 %2개, %3줄")
            .arg(what)
            .arg(tables)
            .arg(QLocale(QLocale::Korean).toString(manifest.totalRows()));
}

QString sizeText(const QString &path)
{
    // One decimal with 1024-based units, so 1,572,864 bytes shows as 1.5 of the megabyte unit.
    return QLocale(QLocale::Korean)
            .formattedDataSize(QFileInfo(path).size(), 1, QLocale::DataSizeTraditionalFormat);
}

} // namespace

ToolActions::ToolActions(const QString &dbsDir, WorkProgress progress)
    : m_dbsDir(dbsDir)
    , m_progress(std::move(progress))
{ }

bool ToolActions::cleanUp(const QString &backupFolder, QString *error, QString *note)
{
    // Leftovers go from both the data folder and the backup folder before any unfinished restore
    // is handled; these removals do not affect the return value, which comes only from the restore
    // step.
    BackupJob::removeLeftovers(m_dbsDir);
    BackupJob::removeLeftovers(backupFolder);
    BackupCatalog(backupFolder).removeLeftovers();
    if (m_server)
        return ServerRestore::cleanUp(*m_server, error, note);
    return RestoreJob::finishInterrupted(m_dbsDir, error, note);
}

bool ToolActions::lockServerWork(std::unique_ptr<ServerAdmin> *admin, ActionOutcome *outcome)
{
    // Without a server there is nothing to lock: admin stays null and the action goes on.
    if (!m_server)
        return true;
    *admin = std::make_unique<ServerAdmin>(*m_server);
    if (!(*admin)->open()) {
        outcome->text = (*admin)->error();
        return false;
    }
    if ((*admin)->lockWork(ServerAdmin::Work::Shared))
        return true;
    // A refusal with no error means another PC holds the lock for a restore, so the outcome is
    // InUse. A refusal with an error text is a connection or query failure and keeps the default
    // Failed.
    if ((*admin)->error().isEmpty()) {
        outcome->result = ToolResult::InUse;
        outcome->text = QStringLiteral("다른 컴퓨터의 백업 도구가 이 서버 자료를 복구하고 있어 "
                                       "하지 않았습니다.\n복구가 끝난 뒤 다시 하십시오.");
    } else {
        outcome->text = (*admin)->error();
    }
    return false;
}

ActionOutcome ToolActions::backup(const QString &folder, BackupEntry::Kind kind,
                                  const QString &label, const QDateTime &now,
                                  const QString &secondFolder)
{
    ActionOutcome outcome;
    // Held while the backup works, so that no restore from another PC swaps the database
    // under it or drops its scratch copy.
    std::unique_ptr<ServerAdmin> admin;
    if (!lockServerWork(&admin, &outcome))
        return outcome;
    const bool copy = !secondFolder.isEmpty();
    // With a second folder the backup fills 0–80, rotation reports at 80, the copy fills 80–98 and
    // the end is 100. Without one the backup fills 0–95 and rotation reports at 95. For example,
    // the job's 50% shows as 40 when a copy follows.
    BackupJob job(partOf(m_progress, 0, copy ? 80 : 95));
    job.setServer(m_server);
    const BackupOutcome made = job.run(m_dbsDir, folder, kind, label, now);
    if (!made.ok) {
        outcome.text = QStringLiteral("백업하지 못했습니다.\n") + made.error;
        return outcome;
    }
    outcome.archivePath = made.archivePath;
    // Only Kind::Backup rotates; the other kinds leave the folders' older archives alone.
    const bool rotated = kind == BackupEntry::Kind::Backup;
    if (rotated) {
        report(m_progress, Stage::Rotate, QStringLiteral("오래된 백업을 정리하고 있습니다."),
               copy ? 80 : 95);
        BackupCatalog(folder).rotate(now.date());
    }
    outcome.result = ToolResult::Done;
    outcome.text = QStringLiteral("백업을 마쳤습니다.\n%1 (%2)\n검사 완료: %3")
                           .arg(native(made.archivePath), sizeText(made.archivePath),
                                summary(made.manifest));
    if (copy) {
        ArchiveCopy copier(partOf(m_progress, 80, 98));
        const QString copied = copier.copy(made.archivePath, made.sha256, secondFolder);
        // The local archive is already made, but the whole action counts as Failed. The second
        // folder is not rotated then, and the text keeps the local path so that the user can copy
        // it by hand.
        if (copied.isEmpty()) {
            outcome.result = ToolResult::Failed;
            outcome.text = QStringLiteral("이 컴퓨터에는 백업했으나 두 번째 보관 폴더에 복사하지 "
                                          "못했습니다.\n%1\n%2")
                                   .arg(copier.error(), native(made.archivePath));
            return outcome;
        }
        if (rotated)
            BackupCatalog(secondFolder).rotate(now.date());
        outcome.text += QStringLiteral("\n두 번째 보관 폴더: ") + native(copied);
    }
    report(m_progress, Stage::Rotate, QStringLiteral("백업을 마쳤습니다."), 100);
    return outcome;
}

ActionOutcome ToolActions::verify(const QString &archivePath)
{
    ActionOutcome outcome;
    // Created before the server lock is asked for; a QTemporaryDir removes its folder when it goes
    // out of scope, on every return below.
    QTemporaryDir work;
    if (!work.isValid()) {
        outcome.text = QStringLiteral("작업 폴더를 만들 수 없습니다: ") + work.errorString();
        return outcome;
    }
    std::unique_ptr<ServerAdmin> admin;
    if (!lockServerWork(&admin, &outcome))
        return outcome;
    ArchiveVerifier verifier(m_progress);
    if (m_server)
        verifier.checkDumpsOn(*m_server);
    const VerifyReport check = verifier.verify(archivePath, work.path());
    outcome.archivePath = archivePath;
    if (!check.ok) {
        // Only what the archive itself is to blame for is damage: a file that cannot be
        // opened or a server that does not answer is a failure of its own.
        outcome.result = check.damaged ? ToolResult::Damaged : ToolResult::Failed;
        outcome.text = check.error;
        return outcome;
    }
    outcome.result = ToolResult::Done;
    outcome.text = QStringLiteral("압축 파일에 이상이 없습니다.\n%1\n%2 %3 (%4)\n검사 완료: %5")
                           .arg(native(archivePath), check.manifest.program, check.manifest.version,
                                check.manifest.created.toLocalTime().toString(
                                        QStringLiteral("yyyy.MM.dd HH:mm:ss")),
                                summary(check.manifest));
    // An archive holding stores that were kept damaged still verifies as Done; only the note says
    // it cannot be restored.
    if (!check.restorable())
        outcome.text += QStringLiteral("\n손상된 채 보관된 자료가 있어 복구에는 쓸 수 없습니다.");
    return outcome;
}

ActionOutcome ToolActions::restore(const QString &archivePath, const QString &backupFolder,
                                   const QDateTime &now)
{
    ActionOutcome outcome;
    outcome.archivePath = archivePath;
    RestoreOutcome done;
    if (m_server) {
        // Waits up to m_serverWaitMs (60000 unless setServerWait changed it) for the programs
        // connected to the server.
        done = ServerRestore(*m_server, m_progress)
                       .run(archivePath, backupFolder, now, m_serverWaitMs);
    } else {
        done = RestoreJob(m_progress).run(archivePath, m_dbsDir, backupFolder, now);
    }
    if (!done.ok) {
        // refused is tested first, so an archive that is refused counts as Damaged even when inUse
        // is also set.
        outcome.result = done.refused ? ToolResult::Damaged
                : done.inUse          ? ToolResult::InUse
                                      : ToolResult::Failed;
        outcome.text = QStringLiteral("복구하지 못했습니다.\n") + done.error;
        return outcome;
    }
    outcome.result = ToolResult::Done;
    outcome.text = QStringLiteral("복구를 마쳤습니다.\n%1 (%2)\n검사 완료: %3")
                           .arg(native(archivePath),
                                done.manifest.created.toLocalTime().toString(
                                        QStringLiteral("yyyy.MM.dd HH:mm")),
                                summary(done.manifest));
    if (!done.beforeRestorePath.isEmpty())
        outcome.text += QStringLiteral("\n복구 전 자료: ") + native(done.beforeRestorePath);
    // Done, with something the user must know about what it replaced.
    if (!done.error.isEmpty())
        outcome.text += QLatin1Char('\n') + done.error;
    return outcome;
}
