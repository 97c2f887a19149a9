/*
 * Records, and later settles, a restore that swaps store files in a folder for copies unpacked
 * into a stage folder. write records each store's identity (size and SHA-256) as it is now and as
 * staged, in a JSON journal. replace then moves each old store into the stage's "before" folder
 * and the staged copy into its place, and close removes the journal and then the stage folder.
 * settle runs on a later start: it reads the journal, checks each store against both identities,
 * and either finishes the renames, undoes them, or moves the stage folder and journal into a new
 * folder. File writes and renames go through DurableFile.
 */
#include "RestoreJournal.h"

#include "DurableFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Subfolder of the stage folder that holds each old store once it has been replaced.
const QString kBefore = QStringLiteral("before");

QString companionError(const QString &path)
{
    return QStringLiteral("%1 을(를) 지울 수 없습니다.").arg(QDir::toNativeSeparators(path));
}

// SQLite's journal, log and index beside a store: they belong to the file being replaced and
// would otherwise be played into the new one.
bool removeCompanions(const QString &store, QString *error)
{
    // A companion that is absent is fine. The first one that cannot be removed stops the loop, so
    // any later ones stay and error names the one that failed.
    for (const QString &suffix :
         {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QString companion = store + suffix;
        if (QFileInfo::exists(companion) && !QFile::remove(companion)) {
            *error = companionError(companion);
            return false;
        }
    }
    return true;
}

// One store as write recorded it: before is the file in dbsDir, after is its staged copy.
struct Entry
{
    QString name;
    FileIdentity before;
    FileIdentity after;
};

// stage is the stage folder's name relative to dbsDir, or empty when the journal named none
// acceptable. entries holds only names that pass isSafeName.
struct Journal
{
    QString stage;
    QList<Entry> entries;
};

// Accepts only a single path component, so every path joined from a journal name stays one level
// below its folder. For example, "a/b", "..", "." and "" are rejected and "base.db" is accepted.
bool isSafeName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
            && name != QLatin1String("..") && name != QLatin1String(".");
}

// Returns false only when the journal cannot be opened. Text that is not JSON gives an empty
// object, which yields no stage and no entries, and the result is still true.
bool readJournal(const QString &dbsDir, Journal *journal)
{
    QFile file(RestoreJournal::path(dbsDir));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    journal->stage = root.value(QStringLiteral("stage")).toString();
    // A cleared stage turns off both finishing and undoing in settle, and makes setAside leave
    // every stage folder where it is.
    if (!journal->stage.startsWith(RestoreJournal::stagePrefix()) || !isSafeName(journal->stage))
        journal->stage.clear();
    for (const QJsonValue &value : root.value(QStringLiteral("files")).toArray()) {
        // An entry without identities (an earlier version's journal) matches no file.
        const QJsonObject o = value.toObject();
        // A bare string is read as the name alone. Its toObject() is empty, so both identities
        // come out unknown.
        Entry e {value.isString() ? value.toString() : o.value(QStringLiteral("name")).toString(),
                 FileIdentity::fromJson(o.value(QStringLiteral("before"))),
                 FileIdentity::fromJson(o.value(QStringLiteral("after")))};
        // An entry with an unsafe name is dropped: it is neither checked, finished nor undone.
        if (isSafeName(e.name))
            journal->entries << e;
    }
    return true;
}

// For example, dbsDir/.restore-x/before/base.db.
QString keptPath(const QString &dbsDir, const QString &stage, const QString &name)
{
    return QDir(dbsDir).filePath(stage + QLatin1Char('/') + kBefore + QLatin1Char('/') + name);
}

// For example, dbsDir/.restore-x/base.db: the unpacked copy waiting to replace the store.
QString stagedPath(const QString &dbsDir, const QString &stage, const QString &name)
{
    return QDir(dbsDir).filePath(stage + QLatin1Char('/') + name);
}

// Puts the old store back: a restored one goes back to the stage folder.
bool undo(const QString &dbsDir, const Journal &journal, const Entry &e, QString *error)
{
    // Step one: a target that is not the old store goes back to the staged path, with its
    // companions removed first. Step two: if the target is then missing, the kept old store
    // returns to it. A store recorded as absent before is left absent, and an untouched store is
    // left as it is.
    const QString target = QDir(dbsDir).filePath(e.name);
    const QString kept = keptPath(dbsDir, journal.stage, e.name);
    if (QFileInfo::exists(target) && !(FileIdentity::of(target) == e.before)) {
        if (!removeCompanions(target, error)
            || !DurableFile::replace(target, stagedPath(dbsDir, journal.stage, e.name), error))
            return false;
    }
    if (QFileInfo::exists(kept) && !QFileInfo::exists(target))
        return DurableFile::replace(kept, target, error);
    return true;
}

// Where the stage folder and the journal go when neither finishing nor undoing is safe. No
// store stays missing: one taken out for its replacement goes back.
bool setAside(const QString &dbsDir, const Journal &journal, QString *keptIn, QString *error)
{
    // Only stores caught between the two renames of replace are repaired here: the target is
    // missing and a kept copy exists. A failed move returns at once, with that target still
    // missing.
    for (const Entry &e : journal.entries) {
        const QString target = QDir(dbsDir).filePath(e.name);
        const QString kept = keptPath(dbsDir, journal.stage, e.name);
        if (!journal.stage.isEmpty() && !QFileInfo::exists(target) && QFileInfo::exists(kept)
            && !DurableFile::replace(kept, target, error))
            return false;
    }
    const QString name = QStringLiteral("복구중단-")
            + QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd-HHmmss"));
    const QString folder = QDir(dbsDir).filePath(name);
    // Renaming the stage folder carries the staged and kept stores into the new folder. Without a
    // stage folder, an empty folder is made to hold the journal.
    if (!journal.stage.isEmpty() && QFileInfo(QDir(dbsDir).filePath(journal.stage)).isDir()) {
        if (!QDir(dbsDir).rename(journal.stage, name)) {
            *error = QStringLiteral("%1 을(를) 옮길 수 없습니다.").arg(journal.stage);
            return false;
        }
    } else if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("%1 을(를) 만들 수 없습니다.").arg(folder);
        return false;
    }
    *keptIn = folder;
    // The journal moves last, so a failure before this point leaves it in dbsDir for the next
    // settle to try again.
    return DurableFile::replace(RestoreJournal::path(dbsDir),
                                QDir(folder).filePath(QStringLiteral("restore-journal.json")),
                                error);
}

// The prefix begins with a dot, so QDir::Hidden is needed to list these folders. Failures of
// removeRecursively are ignored.
void removeStageFolders(const QString &dbsDir)
{
    const QDir dir(dbsDir);
    const QStringList leftovers = dir.entryList({RestoreJournal::stagePrefix() + QLatin1Char('*')},
                                                QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : leftovers)
        QDir(dir.filePath(name)).removeRecursively();
}

} // namespace

// A path that is not a regular file gives exists false with size 0. A file that cannot be read
// gives exists true with an empty sha256, which operator== never matches.
FileIdentity FileIdentity::of(const QString &path)
{
    FileIdentity id;
    QFile f(path);
    if (!QFileInfo(path).isFile())
        return id;
    id.exists = true;
    id.size = f.size();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (f.open(QIODevice::ReadOnly) && hash.addData(&f))
        id.sha256 = hash.result().toHex();
    return id;
}

// A missing file is written with "exists" alone.
QJsonObject FileIdentity::toJson() const
{
    if (!exists)
        return {{QStringLiteral("exists"), false}};
    return {{QStringLiteral("exists"), true},
            {QStringLiteral("size"), size},
            {QStringLiteral("sha256"), QString::fromLatin1(sha256)}};
}

// An object with "exists": false reads as a missing file and so matches any missing file. A
// missing "exists" reads as true, with size -1 and an empty checksum.
FileIdentity FileIdentity::fromJson(const QJsonValue &value)
{
    FileIdentity id;
    const QJsonObject o = value.toObject();
    // Unknown: an existing file of no size and no checksum, which no real file matches.
    id.exists = o.value(QStringLiteral("exists")).toBool(true);
    id.size = o.value(QStringLiteral("size")).toInteger(-1);
    id.sha256 = o.value(QStringLiteral("sha256")).toString().toLatin1();
    return id;
}

// Two missing files are equal, and a missing file never equals an existing one. Existing files
// need the same size and the same non-empty hash, so an unreadable file matches nothing, not even
// itself.
bool FileIdentity::operator==(const FileIdentity &other) const
{
    if (!exists || !other.exists)
        return exists == other.exists;
    return size == other.size && !sha256.isEmpty() && sha256 == other.sha256;
}

QString RestoreJournal::path(const QString &dbsDir)
{
    return QDir(dbsDir).filePath(QStringLiteral(".restore-journal"));
}

bool RestoreJournal::exists(const QString &dbsDir)
{
    return QFileInfo::exists(path(dbsDir));
}

// Hashes every named store and its staged copy. It must run before the first replace, so that
// "before" records the stores as they were untouched.
bool RestoreJournal::write(const QString &dbsDir, const QString &stageName,
                           const QStringList &names, QString *error)
{
    QJsonArray files;
    for (const QString &name : names) {
        files.append(QJsonObject {
                {QStringLiteral("name"), name},
                {QStringLiteral("before"), FileIdentity::of(QDir(dbsDir).filePath(name)).toJson()},
                {QStringLiteral("after"),
                 FileIdentity::of(stagedPath(dbsDir, stageName, name)).toJson()}});
    }
    const QJsonObject journal {{QStringLiteral("stage"), stageName},
                               {QStringLiteral("files"), files}};
    return DurableFile::write(path(dbsDir), QJsonDocument(journal).toJson(), error);
}

// The order is: make the kept folder, remove the old store's companions, move the old store into
// the stage, then move the staged copy into place. Between the two renames the target is missing,
// which is the "between" state that settle recognises. When there is no old store, only the second
// rename happens.
bool RestoreJournal::replace(const QString &dbsDir, const QString &stageName, const QString &name,
                             const std::function<void()> &beforeRename, QString *error)
{
    const QString target = QDir(dbsDir).filePath(name);
    if (QFileInfo::exists(target)) {
        if (!QDir().mkpath(QFileInfo(keptPath(dbsDir, stageName, name)).absolutePath())) {
            *error = QStringLiteral("작업 폴더를 만들 수 없습니다.");
            return false;
        }
        if (!removeCompanions(target, error))
            return false;
        if (beforeRename)
            beforeRename();
        if (!DurableFile::replace(target, keptPath(dbsDir, stageName, name), error))
            return false;
    }
    if (beforeRename)
        beforeRename();
    return DurableFile::replace(stagedPath(dbsDir, stageName, name), target, error);
}

// The journal's removal is synced before the stage folder goes. If the run stops in between,
// settle finds no journal and only removes stage folders. A journal that is already gone makes
// QFile::remove fail, and so this returns false.
bool RestoreJournal::close(const QString &dbsDir, const QString &stageName, QString *error)
{
    if (!QFile::remove(path(dbsDir)) || !DurableFile::syncFolder(dbsDir)) {
        *error = QStringLiteral("%1 을(를) 지울 수 없습니다.")
                         .arg(QDir::toNativeSeparators(path(dbsDir)));
        return false;
    }
    QDir(QDir(dbsDir).filePath(stageName)).removeRecursively();
    return true;
}

// With no readable journal, the only work is removing stage folders, and the outcome stays Nothing
// with empty text.
RestoreJournal::Settled RestoreJournal::settle(const QString &dbsDir)
{
    Settled settled;
    Journal journal;
    if (!readJournal(dbsDir, &journal)) {
        removeStageFolders(dbsDir);
        return settled;
    }
    // Where each store stands: replaced, not yet replaced, between the two renames of its
    // replacement, or none of these (written to since, or unknown).
    bool canFinish = !journal.stage.isEmpty();
    bool canUndo = !journal.stage.isEmpty();
    QStringList changed;
    for (const Entry &e : journal.entries) {
        // Example: a store recorded as hash A before and B staged. Now B means placed; now A means
        // untouched; missing with a kept copy matching A means between; anything else means
        // changed.
        const FileIdentity now = FileIdentity::of(QDir(dbsDir).filePath(e.name));
        const bool placed = now == e.after;
        const bool untouched = now == e.before;
        const bool kept = !journal.stage.isEmpty()
                && FileIdentity::of(keptPath(dbsDir, journal.stage, e.name)) == e.before;
        const bool between = !now.exists && e.before.exists && kept;
        if (!placed && !untouched && !between) {
            changed << e.name;
            continue;
        }
        // Finishing needs the staged copy of every store not yet placed to still match "after".
        if (!placed
            && !(journal.stage.isEmpty()
                 || FileIdentity::of(stagedPath(dbsDir, journal.stage, e.name)) == e.after))
            canFinish = false;
        // Undoing needs, for every store that is no longer untouched, a kept old copy or no old
        // store at all.
        if (!untouched && !(kept || !e.before.exists))
            canUndo = false;
    }

    QString error;
    // When both are possible (for example, every store untouched and every staged copy intact),
    // finishing wins.
    if (changed.isEmpty() && canFinish) {
        for (const Entry &e : journal.entries) {
            if (FileIdentity::of(QDir(dbsDir).filePath(e.name)) == e.after)
                continue;
            // The first failure sets error and stops the loop, so close is skipped and the outcome
            // falls through to Failed.
            if (!replace(dbsDir, journal.stage, e.name, {}, &error))
                break;
        }
        if (error.isEmpty() && close(dbsDir, journal.stage, &error)) {
            removeStageFolders(dbsDir);
            settled.outcome = Outcome::Finished;
            settled.text = QStringLiteral("지난번 자료 복구가 도중에 멈춰 있어서 복구를 마저 "
                                          "끝냈습니다.\n복구한 자료로 시작합니다.");
            return settled;
        }
    } else if (changed.isEmpty() && canUndo) {
        for (const Entry &e : journal.entries) {
            if (!undo(dbsDir, journal, e, &error))
                break;
        }
        if (error.isEmpty() && close(dbsDir, journal.stage, &error)) {
            removeStageFolders(dbsDir);
            settled.outcome = Outcome::Undone;
            settled.text = QStringLiteral("지난번 자료 복구가 도중에 멈췄고 복구할 자료가 "
                                          "온전하지 않아서 복구 전 자료로 되돌렸습니다.\n"
                                          "복구는 되지 않았습니다.");
            return settled;
        }
    } else {
        QString folder;
        if (setAside(dbsDir, journal, &folder, &error)) {
            removeStageFolders(dbsDir);
            settled.outcome = Outcome::SetAside;
            settled.text = (changed.isEmpty()
                                    ? QStringLiteral("지난번 자료 복구가 도중에 멈췄으나 "
                                                     "마저 끝낼 수도 되돌릴 수도 없었습니다.")
                                    : QStringLiteral("지난번 자료 복구가 도중에 멈춘 뒤 %1 이(가) "
                                                     "바뀌어서 복구를 마치지도 되돌리지도 "
                                                     "않았습니다.")
                                              .arg(changed.join(QStringLiteral(", "))))
                    + QStringLiteral("\n지금 자료를 그대로 씁니다. 복구에 쓰던 파일은 %1 에 "
                                     "남겨 두었습니다.")
                              .arg(QDir::toNativeSeparators(folder));
            return settled;
        }
    }
    // A failure can leave the journal in place, so the next settle tries again.
    settled.outcome = Outcome::Failed;
    settled.text = QStringLiteral("지난번 자료 복구가 도중에 멈춰 있으나 정리하지 못했습니다.\n")
            + error;
    return settled;
}
