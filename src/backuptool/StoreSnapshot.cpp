#include "StoreSnapshot.h"

#include "FileLock.h"
#include "SqliteDb.h"
#include "StoreFiles.h"
#include "StoreLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <memory>
#include <vector>

StoreSnapshot::StoreSnapshot(WorkProgress progress)
    : m_progress(std::move(progress))
{ }

QByteArray StoreSnapshot::sha256(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f))
        return QByteArray();
    return hash.result().toHex();
}

bool StoreSnapshot::take(const QString &dbsDir, const QString &workDir, bool keepDamaged)
{
    m_files.clear();
    m_error.clear();
    const QStringList names = StoreFiles::present(dbsDir);
    if (names.isEmpty())
        return fail(QStringLiteral("자료 폴더 %1 에 백업할 자료가 없습니다.")
                            .arg(QDir::toNativeSeparators(dbsDir)));

    // While the snapshot reads, a save of the program waits for it instead of failing.
    FileLock marker(QDir(dbsDir).filePath(StoreLock::snapshotFileName()));
    for (int tries = 0; tries < 100 && marker.tryLock() == FileLock::Result::HeldElsewhere;
         ++tries) {
        QThread::msleep(20); // a program looking whether a snapshot runs
    }

    // Every store is opened and its read transaction begun before any is copied, so the
    // three copies are as close to one moment as the files allow; in the program's order.
    QStringList byLock;
    for (const QString &name : StoreFiles::lockOrder()) {
        if (names.contains(name))
            byLock << name;
    }
    struct Source
    {
        QString name;
        std::unique_ptr<SqliteDb> db;
        bool damaged = false;
    };
    std::vector<Source> sources;
    for (const QString &name : byLock) {
        Source source {name, std::make_unique<SqliteDb>()};
        SqliteDb &db = *source.db;
        const QString path = QDir(dbsDir).filePath(name);
        if (!db.open(path, SqliteDb::Mode::ReadWrite) || !db.exec(QStringLiteral("BEGIN"))
            || !db.number(QStringLiteral("SELECT count(*) FROM sqlite_schema"))) {
            if (db.isBusy())
                return fail(QStringLiteral("%1 을(를) 다른 프로그램이 쓰고 있어 읽을 수 없습니다.")
                                    .arg(name));
            if (!keepDamaged)
                return fail(QStringLiteral("%1 이(가) 손상되어 백업할 수 없습니다 (%2).")
                                    .arg(name, db.lastError()));
            source.damaged = true;
            db.close();
        }
        sources.push_back(std::move(source));
    }
    // Copied, and listed in the archive, in their usual order.
    std::stable_sort(sources.begin(), sources.end(), [&](const Source &a, const Source &b) {
        return names.indexOf(a.name) < names.indexOf(b.name);
    });

    for (int i = 0; i < int(sources.size()); ++i) {
        Source &source = sources[size_t(i)];
        const QString step = QStringLiteral("자료를 복사하고 있습니다: ") + source.name;
        const int from = 100 * i / int(sources.size());
        const int to = 100 * (i + 1) / int(sources.size());
        report(m_progress, Stage::Snapshot, step, from);
        if (source.damaged) {
            if (!copyRaw(dbsDir, source.name, workDir))
                return false;
            continue;
        }
        SqliteDb &db = *source.db;
        ManifestFile file;
        file.name = source.name;
        const auto rows = db.rowCounts();
        const QString copyPath = QDir(workDir).filePath(source.name);
        SqliteDb copy;
        bool copied = rows && copy.open(copyPath, SqliteDb::Mode::Create);
        if (copied) {
            copied = db.backupTo(copy, [&](int done, int total) {
                report(m_progress, Stage::Snapshot, step,
                       from + (to - from) * done / qMax(1, total));
            });
        }
        if (!copied || !(copied = copy.exec(QStringLiteral("PRAGMA journal_mode=DELETE")))) {
            if (db.isDamaged() && keepDamaged) {
                copy.close();
                db.close();
                QFile::remove(copyPath);
                if (!copyRaw(dbsDir, source.name, workDir))
                    return false;
                continue;
            }
            const QString why = db.lastError().isEmpty() ? copy.lastError() : db.lastError();
            return fail(QStringLiteral("%1 을(를) 복사할 수 없습니다 (%2).").arg(source.name, why));
        }
        // The copy is written without a log of its own, so that it opens read-only anywhere.
        copy.close();
        file.rows = *rows;
        file.size = QFileInfo(copyPath).size();
        file.sha256 = sha256(copyPath);
        if (file.sha256.isEmpty())
            return fail(QStringLiteral("%1 을(를) 읽을 수 없습니다.").arg(copyPath));
        m_files << file;
    }
    for (Source &source : sources) {
        if (source.db->isOpen())
            source.db->exec(QStringLiteral("COMMIT"));
        source.db->close();
    }
    report(m_progress, Stage::Snapshot, QStringLiteral("자료를 복사했습니다."), 100);
    return true;
}

bool StoreSnapshot::copyRaw(const QString &dbsDir, const QString &name, const QString &workDir)
{
    // Only for the copy before a restore: the store cannot be read as a database, so what
    // is on the disk is kept as it is, log included, for the support staff.
    const QString path = QDir(dbsDir).filePath(name);
    for (const QString &source : {path, path + QStringLiteral("-wal")}) {
        if (!QFileInfo::exists(source))
            continue;
        const QString entry = QFileInfo(source).fileName();
        const QString target = QDir(workDir).filePath(entry);
        QFile::remove(target);
        if (!QFile::copy(source, target))
            return fail(QStringLiteral("%1 을(를) 복사할 수 없습니다.").arg(source));
        ManifestFile file;
        file.name = entry;
        file.size = QFileInfo(target).size();
        file.sha256 = sha256(target);
        file.raw = true;
        m_files << file;
    }
    return true;
}

bool StoreSnapshot::fail(const QString &message)
{
    m_error = message;
    return false;
}
