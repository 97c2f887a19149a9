/*
 * Checks a backup archive in stages and records the outcome in a VerifyReport. First the whole
 * file's SHA-256 is compared with an expected or stored checksum. Then every zip entry is unpacked
 * into extractDir and matched against the manifest's sizes and checksums. Finally each listed file
 * is checked, as a store or, for a server archive, through the dump check. Progress runs 0–10 for
 * hashing, 10–50 for unpacking and 50–100 across the manifest's files. refuse blames the archive
 * itself, while local disk failures and a missing dump check set only error.
 */
#include "ArchiveVerifier.h"

#include "BackupCatalog.h"
#include "DurableFile.h"
#include "ServerRestore.h"
#include "SqliteDb.h"
#include "StoreFiles.h"
#include "ZipReader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// Prefix of every message that blames the archive rather than this machine.
const QString kDamaged = QStringLiteral("압축 파일이 손상되었습니다");

// Always returns false, so callers can end with return refuse(...).
bool refuse(VerifyReport &result, const QString &why)
{
    result.ok = false;
    result.damaged = true;
    result.error = kDamaged + QStringLiteral(": ") + why;
    return false;
}

// Names an archive may hold: the manifest, the stores, and a damaged store's log.
bool allowedEntry(const QString &name)
{
    if (name == Manifest::fileName() || name == Manifest::dumpName()
        || StoreFiles::isStoreName(name))
        return true;
    // A "-wal" name passes only when the part before the four-character suffix is itself a store
    // name.
    return name.endsWith(QStringLiteral("-wal")) && StoreFiles::isStoreName(name.chopped(4));
}

} // namespace

ArchiveVerifier::ArchiveVerifier(WorkProgress progress)
    : m_progress(std::move(progress))
{ }

void ArchiveVerifier::checkDumpsOn(const ServerSettings &server)
{
    // server is captured by value, so later changes to the caller's settings do not reach the
    // check. The restore is given the 55–100 part of m_progress.
    m_dumpCheck = [this, server](const ManifestFile &file, const QString &path, QString *error,
                                 bool *damaged) {
        return ServerRestore::check(server, path, file.rows, partOf(m_progress, 55, 100), error,
                                    damaged);
    };
}

VerifyReport ArchiveVerifier::verify(const QString &archivePath, const QString &extractDir,
                                     const QByteArray &expectedSha256)
{
    VerifyReport result;
    const QString step
            = QStringLiteral("압축 파일을 검사하고 있습니다: ") + QFileInfo(archivePath).fileName();
    report(m_progress, Stage::Verify, step, 0);
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("%1 을(를) 열 수 없습니다: %2")
                               .arg(QDir::toNativeSeparators(archivePath), file.errorString());
        return result;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    file.close();
    // toHex gives lowercase digits, which is why the expected value is lowercased before
    // comparing.
    result.archiveSha256 = hash.result().toHex();
    // An explicit checksum takes precedence over the checksum file. When neither yields a value,
    // the whole-file comparison is skipped and verification relies on the entry checks alone.
    const QByteArray expected = expectedSha256.isEmpty() ? BackupCatalog::readChecksum(archivePath)
                                                         : expectedSha256.toLower();
    if (!expected.isEmpty() && expected != result.archiveSha256) {
        refuse(result, QStringLiteral("검사값이 기록된 값과 다릅니다."));
        return result;
    }
    report(m_progress, Stage::Verify, step, 10);

    if (!unpack(archivePath, extractDir, result))
        return result;
    report(m_progress, Stage::Verify, step, 50);

    const QList<ManifestFile> &files = result.manifest.files;
    for (int i = 0; i < files.size(); ++i) {
        const ManifestFile &f = files[i];
        const QString path = QDir(extractDir).filePath(f.name);
        // For a server archive, every file goes through checkDump. Otherwise a raw file is
        // accepted on its entry checksum alone, and only the other files are opened as stores.
        // Progress example: with 4 files, after the second one the report is 50 + 50 * 2 / 4 = 75.
        const bool checked = result.manifest.fromServer() ? checkDump(f, path, result)
                                                          : f.raw || checkStore(f, path, result);
        if (!checked)
            return result;
        report(m_progress, Stage::Verify, step, 50 + 50 * (i + 1) / files.size());
    }
    // Reached only when every listed file passed, or directly when the manifest lists none.
    result.ok = true;
    return result;
}

bool ArchiveVerifier::unpack(const QString &archivePath, const QString &extractDir,
                             VerifyReport &result)
{
    ZipReader zip;
    if (!zip.open(archivePath))
        return refuse(result, zip.error());
    QDir().mkpath(extractDir);
    QByteArray manifestJson;
    bool haveManifest = false;
    QMap<QString, QPair<qint64, QByteArray>> unpacked; // name -> size, checksum
    QString name;
    qint64 size = 0;
    // Rejects a name outside the allowed set, a repeated name, or a second manifest. The manifest
    // is parsed only after the loop, so sizes and hashes are collected in unpacked and compared
    // afterwards.
    while (zip.next(&name, &size)) {
        if (!allowedEntry(name) || unpacked.contains(name)
            || (name == Manifest::fileName() && haveManifest)) {
            return refuse(result, QStringLiteral("모르는 항목 %1 이(가) 들어 있습니다.").arg(name));
        }
        if (name == Manifest::fileName()) {
            haveManifest = true;
            // The manifest stays in memory rather than on disk. The callback returns false once
            // the buffer reaches 16 MiB, which caps how much memory a manifest can take.
            const bool read = zip.read([&](const char *data, qsizetype n) {
                manifestJson.append(data, n);
                return manifestJson.size() < 16 * 1024 * 1024;
            });
            if (!read)
                return refuse(result, zip.error());
            continue;
        }
        QFile out(QDir(extractDir).filePath(name));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            result.error = QStringLiteral("%1 을(를) 쓸 수 없습니다: %2")
                                   .arg(out.fileName(), out.errorString());
            return false;
        }
        QCryptographicHash hash(QCryptographicHash::Sha256);
        qint64 written = 0;
        bool writeFailed = false;
        // The hash is taken over the bytes exactly as the zip delivers them. A short write returns
        // false to stop reading, and writeFailed lets that case be told apart from a bad entry.
        const bool read = zip.read([&](const char *data, qsizetype n) {
            hash.addData(QByteArrayView(data, n));
            written += n;
            writeFailed = out.write(data, n) != n;
            return !writeFailed;
        });
        // Disk failures are reported without refuse, so the archive is not marked damaged. They
        // are tested before read so that a failed write is not blamed on the zip.
        if (writeFailed || (m_durable && !DurableFile::sync(out))) {
            result.error = QStringLiteral("%1 을(를) 쓸 수 없습니다: %2")
                                   .arg(out.fileName(), out.errorString());
            return false;
        }
        out.close();
        if (!read)
            return refuse(result, name + QStringLiteral(" — ") + zip.error());
        unpacked.insert(name, {written, hash.result().toHex()});
    }
    // next() also returns false on a broken listing, and the reader's error is what tells that
    // case from a normal end.
    if (!zip.error().isEmpty())
        return refuse(result, zip.error());
    if (!haveManifest)
        return refuse(result, QStringLiteral("백업 정보(manifest.json)가 없습니다."));
    QString error;
    if (!Manifest::fromJson(manifestJson, &result.manifest, &error))
        return refuse(result, error);

    // Checks both directions. Every manifest file must have been unpacked with the same size and
    // lowercase checksum, and every unpacked entry must be listed; the manifest itself never
    // enters unpacked.
    QSet<QString> listed;
    for (const ManifestFile &f : result.manifest.files) {
        listed << f.name;
        if (!unpacked.contains(f.name))
            return refuse(result, QStringLiteral("%1 이(가) 빠져 있습니다.").arg(f.name));
        const auto &[writtenSize, checksum] = unpacked.value(f.name);
        if (writtenSize != f.size || checksum != f.sha256.toLower())
            return refuse(result, QStringLiteral("%1 의 검사값이 다릅니다.").arg(f.name));
    }
    for (const QString &n : unpacked.keys()) {
        if (!listed.contains(n))
            return refuse(result,
                          QStringLiteral("백업 정보에 없는 %1 이(가) 들어 있습니다.").arg(n));
    }
    return true;
}

bool ArchiveVerifier::checkStore(const ManifestFile &file, const QString &path,
                                 VerifyReport &result)
{
    SqliteDb db;
    if (!db.open(path, SqliteDb::Mode::ReadOnly, 0))
        return refuse(
                result,
                QStringLiteral("%1 을(를) 열 수 없습니다 (%2).").arg(file.name, db.lastError()));
    // Anything other than the single word "ok" from the integrity check refuses the store and
    // carries the check's text into the message.
    const QString integrity = db.integrityCheck();
    if (integrity != QLatin1String("ok"))
        return refuse(result,
                      QStringLiteral("%1 의 무결성 검사 결과: %2").arg(file.name, integrity));
    const auto counts = db.rowCounts();
    if (!counts)
        return refuse(
                result,
                QStringLiteral("%1 의 표를 셀 수 없습니다 (%2).").arg(file.name, db.lastError()));
    // A missing table counts as -1 here, so it never equals a recorded count. If every recorded
    // table matches, the difference can only be extra tables in the store. Example: recorded
    // {items: 10} against found {items: 10, logs: 3} falls through to the table-list message.
    if (*counts != file.rows) {
        for (auto it = file.rows.cbegin(); it != file.rows.cend(); ++it) {
            if (counts->value(it.key(), -1) != it.value()) {
                return refuse(result,
                              QStringLiteral("%1 의 %2 표가 %3줄이어야 하는데 %4줄입니다.")
                                      .arg(file.name, it.key())
                                      .arg(it.value())
                                      .arg(counts->value(it.key(), 0)));
            }
        }
        return refuse(result,
                      QStringLiteral("%1 의 표 목록이 백업 정보와 다릅니다.").arg(file.name));
    }
    return true;
}

bool ArchiveVerifier::checkDump(const ManifestFile &file, const QString &path, VerifyReport &result)
{
    // Without a dump check the archive is marked unchecked, not damaged. Such an archive may be
    // sound but cannot be confirmed on this machine.
    if (!m_dumpCheck) {
        result.unchecked = true;
        result.error = QStringLiteral("서버 자료의 백업이라 서버를 쓰도록 설정된 컴퓨터에서만 "
                                      "검사하고 복구할 수 있습니다.");
        return false;
    }
    QString error;
    bool damaged = false;
    if (m_dumpCheck(file, path, &error, &damaged))
        return true;
    // Only a dump the check itself blames makes the archive damaged; other failures, such as an
    // unreachable server, just carry the error.
    if (damaged)
        return refuse(result, error);
    result.error = error;
    return false;
}
