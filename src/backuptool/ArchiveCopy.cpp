/*
 * Copies an archive into another folder through a ".part" file. It streams the archive in chunks,
 * reporting progress up to 90, and forces the data to disk. It then hashes the written file and
 * compares the result with the given SHA-256. Only after that does it rename the part file over
 * the target and write the target's checksum file. Every failure sets error() and returns an empty
 * path, and the part file is removed once writing has begun.
 */
#include "ArchiveCopy.h"

#include "BackupCatalog.h"
#include "DurableFile.h"
#include "StoreSnapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Bytes read per loop pass, one mebibyte.
constexpr qint64 kChunk = 1024 * 1024;
}

ArchiveCopy::ArchiveCopy(WorkProgress progress)
    : m_progress(std::move(progress))
{ }

QString ArchiveCopy::copy(const QString &archivePath, const QByteArray &sha256,
                          const QString &folder)
{
    m_error.clear();
    // The copy keeps the archive's own file name, and the checksum line written later names that
    // same file.
    const QString target = QDir(folder).filePath(QFileInfo(archivePath).fileName());
    const QString part = target + QStringLiteral(".part");
    const QString step = QStringLiteral("두 번째 보관 폴더로 복사하고 있습니다: ")
            + QDir::toNativeSeparators(folder);
    report(m_progress, Stage::Copy, step, 0);
    if (!QDir().mkpath(folder)) {
        m_error = QStringLiteral("보관 폴더 %1 을(를) 만들 수 없습니다.")
                          .arg(QDir::toNativeSeparators(folder));
        return QString();
    }
    QFile in(archivePath);
    QFile out(part);
    if (!in.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("%1 을(를) 읽을 수 없습니다: %2")
                          .arg(archivePath, in.errorString());
        return QString();
    }
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_error = QStringLiteral("%1 을(를) 쓸 수 없습니다: %2")
                          .arg(QDir::toNativeSeparators(part), out.errorString());
        return QString();
    }
    const qint64 size = in.size();
    qint64 done = 0;
    bool ok = true;
    // An empty read before size is reached ends the loop as a failure, so a short source is never
    // taken as a complete copy. Progress example: for a 10 MiB file, after three chunks the report
    // is 90 * 3 / 10 = 27. qMax only guards the division, since a zero-byte file skips the loop.
    while (ok && done < size) {
        const QByteArray chunk = in.read(kChunk);
        ok = !chunk.isEmpty() && out.write(chunk) == chunk.size();
        done += chunk.size();
        report(m_progress, Stage::Copy, step, int(90 * done / qMax<qint64>(1, size)));
    }
    ok = ok && DurableFile::sync(out);
    out.close();
    if (!ok) {
        m_error = QStringLiteral("%1 에 복사할 수 없습니다: %2")
                          .arg(QDir::toNativeSeparators(folder), out.errorString());
        QFile::remove(part);
        return QString();
    }
    // Read back from the destination: a share or a worn USB disk may not keep what it got.
    if (StoreSnapshot::sha256(part) != sha256) {
        m_error = QStringLiteral("%1 에 복사한 파일이 원본과 다릅니다.")
                          .arg(QDir::toNativeSeparators(folder));
        QFile::remove(part);
        return QString();
    }
    if (!DurableFile::replace(part, target, &m_error)) {
        QFile::remove(part);
        return QString();
    }
    // The checksum file is written only after the rename, so it never names a file that is not yet
    // in place. If writing it fails, the copy stays but no path is returned.
    if (!BackupCatalog::writeChecksum(target, sha256, &m_error))
        return QString();
    report(m_progress, Stage::Copy, step, 100);
    return target;
}
