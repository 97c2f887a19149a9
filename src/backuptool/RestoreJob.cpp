/*
 * Restores a data folder's stores from an archive in fixed steps. It settles any earlier
 * interrupted restore, verifies and unpacks the archive into a stage directory inside dbsDir, and
 * archives the current stores as a "복구 전" backup. It then swaps each store in by journaled renames
 * and reopens every restored store read-only to compare its integrity and row counts with the
 * manifest. Progress runs 0–35 for the check, 35–85 for the backup, 85 for the swap and 90–100 for
 * the final check. Every failure returns early with error set and ok false.
 */
#include "RestoreJob.h"

#include "ArchiveVerifier.h"
#include "BackupEntry.h"
#include "BackupJob.h"
#include "RestoreJournal.h"
#include "SqliteDb.h"
#include "StoreFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// The stores of a manifest that a restore puts in place.
QStringList storesOf(const Manifest &manifest)
{
    QStringList names;
    for (const ManifestFile &f : manifest.files) {
        // Entries kept raw and names StoreFiles does not treat as stores are never put in place.
        if (!f.raw && StoreFiles::isStoreName(f.name))
            names << f.name;
    }
    return names;
}

} // namespace

RestoreJob::RestoreJob(WorkProgress progress)
    : m_progress(std::move(progress))
{ }

RestoreOutcome RestoreJob::run(const QString &archivePath, const QString &dbsDir,
                               const QString &backupFolder, const QDateTime &now)
{
    RestoreOutcome outcome;
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(dbsDir)) {
        outcome.error = QStringLiteral("자료 폴더 %1 을(를) 만들 수 없습니다.")
                                .arg(QDir::toNativeSeparators(dbsDir));
        return outcome;
    }
    // An earlier restore left half done is settled first, so this run never stages over a partly
    // replaced folder.
    if (!finishInterrupted(dbsDir, &outcome.error))
        return outcome;

    // Unpacked beside the stores: the final renames then stay within one disk.
    QTemporaryDir stage(
            QDir(dbsDir).filePath(RestoreJournal::stagePrefix() + QStringLiteral("XXXXXX")));
    if (!stage.isValid()) {
        outcome.error = QStringLiteral("작업 폴더를 만들 수 없습니다: ") + stage.errorString();
        return outcome;
    }
    ArchiveVerifier verifier(partOf(m_progress, 0, 35));
    verifier.setDurable(true);
    const VerifyReport check = verifier.verify(archivePath, stage.path());
    if (!check.ok) {
        // A failure the verifier could not check is not marked as refused; only an archive
        // actually found bad is.
        outcome.refused = !check.unchecked;
        outcome.error = check.error + QStringLiteral("\n자료는 바뀌지 않았습니다.");
        return outcome;
    }
    if (!check.restorable()) {
        outcome.refused = true;
        outcome.error = QStringLiteral("이 압축 파일에는 손상된 채 보관된 자료가 있어 복구에 쓸 수 "
                                       "없습니다.\n자료는 바뀌지 않았습니다.");
        return outcome;
    }
    outcome.manifest = check.manifest;
    const QStringList names = storesOf(check.manifest);

    // The shop's data as it is now, damaged or not, is kept before anything is replaced.
    if (!StoreFiles::present(dbsDir).isEmpty()) {
        BackupJob keep(partOf(m_progress, 35, 85));
        const BackupOutcome kept = keep.run(dbsDir, backupFolder, BackupEntry::Kind::BeforeRestore,
                                            QStringLiteral("복구 전"), now, true);
        if (!kept.ok) {
            outcome.error = QStringLiteral("지금 자료를 보관하지 못해 복구하지 않았습니다.\n")
                    + kept.error + QStringLiteral("\n자료는 바뀌지 않았습니다.");
            return outcome;
        }
        outcome.beforeRestorePath = kept.archivePath;
    }

    report(m_progress, Stage::Replace, QStringLiteral("자료를 바꾸고 있습니다."), 85);
    const QString stageName = QFileInfo(stage.path()).fileName();
    // If the journal cannot be written, the stage is still removed automatically because
    // setAutoRemove has not yet been turned off.
    if (!RestoreJournal::write(dbsDir, stageName, names, &outcome.error))
        return outcome;
    // From here the stage belongs to the journal: a later settle finishes or undoes the swap and
    // clears it.
    stage.setAutoRemove(false);
    for (const QString &name : names) {
        // Set before each rename is tried, so a failure during any replace still reports that the
        // stores may have changed.
        outcome.changed = true;
        const auto renaming = [&] {
            report(m_progress, Stage::Replace, QStringLiteral("자료를 바꾸고 있습니다: ") + name,
                   85);
        };
        if (!RestoreJournal::replace(dbsDir, stageName, name, renaming, &outcome.error)) {
            // The journal stays: the next start of the program or the tool settles it.
            return outcome;
        }
    }
    if (!RestoreJournal::close(dbsDir, stageName, &outcome.error))
        return outcome;

    for (int i = 0; i < names.size(); ++i) {
        const QString &name = names[i];
        report(m_progress, Stage::Check, QStringLiteral("복구한 자료를 검사하고 있습니다: ") + name,
               90 + 10 * i / names.size());
        SqliteDb db;
        const ManifestFile *expected = check.manifest.file(name);
        // expected is never null, because names came from this manifest; the row maps must match
        // exactly, so an extra or missing table fails too.
        if (!db.open(QDir(dbsDir).filePath(name), SqliteDb::Mode::ReadOnly, 0)
            || db.integrityCheck() != QLatin1String("ok") || db.rowCounts() != expected->rows) {
            outcome.error
                    = QStringLiteral("복구한 %1 이(가) 검사를 통과하지 못했습니다.").arg(name);
            // The user is pointed at the archive of the data as it was, when one was made.
            if (!outcome.beforeRestorePath.isEmpty())
                outcome.error += QStringLiteral("\n복구 전 자료: ")
                        + QDir::toNativeSeparators(outcome.beforeRestorePath);
            return outcome;
        }
    }
    report(m_progress, Stage::Check, QStringLiteral("복구를 마쳤습니다."), 100);
    outcome.ok = true;
    return outcome;
}

bool RestoreJob::finishInterrupted(const QString &dbsDir, QString *error, QString *note)
{
    // Only a Failed settle stops the caller; any other outcome returns true and passes its text on
    // as the note.
    const RestoreJournal::Settled settled = RestoreJournal::settle(dbsDir);
    if (settled.outcome == RestoreJournal::Outcome::Failed) {
        *error = settled.text;
        return false;
    }
    if (note)
        *note = settled.text;
    return true;
}
