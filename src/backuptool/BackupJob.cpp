/*
 * Makes one archive of the shop's data and checks it before calling it done. run first needs the
 * data folder (unless a server is set) and the backup folder, then makes a temporary work folder,
 * fills it through snapshot (a server dump or a copy of the stores), packs it with writeArchive
 * under a ".part" name, renames it into place, verifies it and only then writes its checksum file.
 * Progress is split into three ranges: 0–45 for the snapshot, 45–75 for writing and 75–100 for the
 * check. The work folder is removed when run returns, whatever the path out; removeLeftovers
 * clears the ones left by runs that were killed.
 */
#include "BackupJob.h"

#include "AppInfo.h"
#include "ArchiveVerifier.h"
#include "BackupCatalog.h"
#include "DurableFile.h"
#include "ServerDump.h"
#include "StoreSnapshot.h"
#include "ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

BackupJob::BackupJob(WorkProgress progress)
    : m_progress(std::move(progress))
{ }

BackupOutcome BackupJob::run(const QString &dbsDir, const QString &folder, BackupEntry::Kind kind,
                             const QString &kindLabel, const QDateTime &now, bool keepDamaged)
{
    BackupOutcome outcome;
    // A data folder is only required for stores; with a server the data comes from the dump, so
    // dbsDir may not exist on this PC.
    if (!m_server && !QFileInfo(dbsDir).isDir()) {
        outcome.error = QStringLiteral("자료 폴더 %1 을(를) 찾을 수 없습니다.")
                                .arg(QDir::toNativeSeparators(dbsDir));
        return outcome;
    }
    if (!QDir().mkpath(folder)) {
        outcome.error = QStringLiteral("보관 폴더 %1 을(를) 만들 수 없습니다.")
                                .arg(QDir::toNativeSeparators(folder));
        return outcome;
    }
    // The work folder lies beside the stores: the snapshot needs about their room, and a
    // killed run leaves nothing in the backup folder that could pass for an archive. A
    // server's dump has no such folder on this PC: it goes into a hidden one in the backup
    // folder, which never passes for an archive either.
    const QString workBeside = m_server ? folder : dbsDir;
    // QTemporaryDir replaces the XXXXXX with a unique suffix and deletes the folder with
    // everything in it when work goes out of scope, so every return below cleans up the snapshot
    // and the check folder.
    QTemporaryDir work(QDir(workBeside).filePath(workFolderPattern() + QStringLiteral("XXXXXX")));
    if (!work.isValid()) {
        outcome.error = QStringLiteral("작업 폴더를 만들 수 없습니다: ") + work.errorString();
        return outcome;
    }

    Manifest &manifest = outcome.manifest;
    if (!snapshot(dbsDir, work.path(), keepDamaged, manifest, &outcome.error))
        return outcome;
    manifest.program = AppInfo::productName();
    manifest.version = AppInfo::version();
    // Pins the time to its present offset from UTC, so the manifest carries the offset rather than
    // a bare local time.
    manifest.created = now.toOffsetFromUtc(now.offsetFromUtc());
    manifest.kind = kindLabel;

    // The final name is chosen before writing, and the archive is built as name + ".part", so the
    // catalog never counts it until the rename.
    const QString path = BackupCatalog(folder).newArchivePath(kind, now);
    const QString part = path + QStringLiteral(".part");
    // If packing or the rename fails, the partial file is removed and outcome.error already holds
    // the message set by the failing call.
    if (!writeArchive(part, manifest, work.path(), &outcome.error)
        || !DurableFile::replace(part, path, &outcome.error)) {
        QFile::remove(part);
        return outcome;
    }

    // The verifier reports into the last quarter of the bar, after the 45–75 range writeArchive
    // used.
    ArchiveVerifier verifier(partOf(m_progress, 75, 100));
    if (m_server)
        verifier.checkDumpsOn(*m_server);
    // The check unpacks into a "check" folder inside the work folder, so it is deleted together
    // with the snapshot.
    const VerifyReport check
            = verifier.verify(path, QDir(work.path()).filePath(QStringLiteral("check")));
    if (!check.ok) {
        // An archive that does not read back is worse than none: it would be trusted.
        QFile::remove(path);
        outcome.error = QStringLiteral("새로 쓴 압축 파일이 검사를 통과하지 못해 지웠습니다. ")
                + check.error;
        return outcome;
    }
    // If the checksum cannot be written the archive stays on disk but without its checksum file,
    // so the catalog does not count it as verified, and ok stays false.
    if (!BackupCatalog::writeChecksum(path, check.archiveSha256, &outcome.error))
        return outcome;
    outcome.ok = true;
    outcome.archivePath = path;
    outcome.sha256 = check.archiveSha256;
    report(m_progress, Stage::Verify, QStringLiteral("백업을 마쳤습니다."), 100);
    return outcome;
}

// Fills the work folder and the manifest's source and file list; progress 0–45. Only the server
// branch sets format and engine; for stores they keep the Manifest's defaults.
bool BackupJob::snapshot(const QString &dbsDir, const QString &workDir, bool keepDamaged,
                         Manifest &manifest, QString *error)
{
    if (m_server) {
        ServerDump dump(partOf(m_progress, 0, 45));
        if (!dump.take(*m_server, workDir)) {
            *error = dump.error();
            return false;
        }
        manifest.format = Manifest::kServerFormat;
        manifest.engine = QStringLiteral("postgresql");
        manifest.source = m_server->displayName();
        manifest.files = {dump.file()};
        return true;
    }
    StoreSnapshot snapshot(partOf(m_progress, 0, 45));
    if (!snapshot.take(dbsDir, workDir, keepDamaged)) {
        *error = snapshot.error();
        return false;
    }
    manifest.source = QDir::toNativeSeparators(dbsDir);
    manifest.files = snapshot.files();
    return true;
}

bool BackupJob::writeArchive(const QString &part, const Manifest &manifest, const QString &workDir,
                             QString *error)
{
    QFile file(part);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = QStringLiteral("%1 을(를) 쓸 수 없습니다: %2")
                         .arg(QDir::toNativeSeparators(part), file.errorString());
        return false;
    }
    // The sum of the snapshot's file sizes is the base for the 45–75 progress range.
    qint64 total = 0;
    for (const ManifestFile &f : manifest.files)
        total += f.size;
    qint64 before = 0;
    const QString step
            = QStringLiteral("압축 파일을 쓰고 있습니다: ") + QFileInfo(part).completeBaseName();
    report(m_progress, Stage::Archive, step, 45);

    ZipWriter zip;
    // The manifest comes first, so that a reader knows what to expect before the stores.
    bool ok = zip.open(file.handle())
            && zip.addData(Manifest::fileName(), manifest.toJson(), manifest.created);
    for (const ManifestFile &f : manifest.files) {
        if (!ok)
            break;
        ok = zip.addFile(f.name, QDir(workDir).filePath(f.name), manifest.created,
                         [&](qint64 written, qint64) {
                             // Example: files of 100 and 100 bytes, 50 written of the second: 45 +
                             // 30 * 150 / 200 = 45 + 22 = 67 (integer division). qMax keeps an
                             // empty snapshot from dividing by zero.
                             report(m_progress, Stage::Archive, step,
                                    45 + int(30 * (before + written) / qMax<qint64>(1, total)));
                         });
        // Advances by the size the manifest lists, so the next file's progress starts where this
        // one's should have ended.
        before += f.size;
    }
    ok = ok && zip.finish();
    if (!ok) {
        *error = zip.error();
        return false;
    }
    // The contents must be on the disk before run renames the file to its final name; otherwise a
    // power cut could leave a complete-looking name over missing data.
    if (!DurableFile::sync(file)) {
        *error = QStringLiteral("%1 을(를) 디스크에 기록할 수 없습니다: %2")
                         .arg(QDir::toNativeSeparators(part), file.errorString());
        return false;
    }
    file.close();
    return true;
}

// Deletes every folder, hidden ones included, whose name starts with the work-folder prefix; a
// running job's folder matches too, so only call it while no other run is working.
void BackupJob::removeLeftovers(const QString &folder)
{
    const QDir dir(folder);
    const QStringList leftovers = dir.entryList({workFolderPattern() + QLatin1Char('*')},
                                                QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : leftovers)
        QDir(dir.filePath(name)).removeRecursively();
}
