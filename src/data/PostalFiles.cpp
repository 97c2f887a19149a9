/*
 * Finds postcode text files and streams their bytes. For each file, list() records a display name,
 * the path on disk and, for a file inside a zip, its entry name. read() relies on that entry being
 * empty for a plain file; otherwise it opens the zip again and walks to the entry by name.
 */
#include "PostalFiles.h"

#include "ZipReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace PostalFiles {

namespace {

bool isText(const QString &name)
{
    return name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
}

bool isZip(const QString &name)
{
    return name.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive);
}

// Adds every .txt entry of the zip, with its size raised to at least 0. The zip's error after the
// loop tells a damaged zip apart from its normal end.
bool listZip(const QString &path, QList<PostalFile> *files, QString *error)
{
    ZipReader zip;
    if (!zip.open(path)) {
        *error = QStringLiteral("%1 압축 파일을 열 수 없습니다.").arg(QFileInfo(path).fileName());
        return false;
    }
    QString name;
    qint64 size = 0;
    while (zip.next(&name, &size)) {
        if (isText(name)) {
            *files << PostalFile {QFileInfo(path).fileName() + QLatin1Char('/') + name, path, name,
                                  qMax<qint64>(size, 0)};
        }
    }
    if (!zip.error().isEmpty()) {
        *error = QStringLiteral("%1 압축 파일이 손상되었습니다 (%2).")
                         .arg(QFileInfo(path).fileName(), zip.error());
        return false;
    }
    return true;
}

} // namespace

QList<PostalFile> list(const QString &path, QString *error)
{
    QList<PostalFile> files;
    const QFileInfo info(path);
    error->clear();
    if (!info.exists()) {
        *error = QStringLiteral("%1 이(가) 없습니다.").arg(path);
        return {};
    }
    QFileInfoList candidates;
    if (info.isDir()) {
        // Takes readable files only, sorted by name; subfolders are not entered.
        candidates = QDir(path).entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
    } else {
        candidates << info;
    }
    for (const QFileInfo &f : std::as_const(candidates)) {
        if (isZip(f.fileName())) {
            if (!listZip(f.filePath(), &files, error))
                return {};
        } else if (isText(f.fileName()) || !info.isDir()) {
            files << PostalFile {f.fileName(), f.filePath(), QString(), f.size()};
        }
    }
    // Finding nothing is an error even though no read failed.
    if (files.isEmpty()) {
        *error = QStringLiteral("%1 에 우편번호 파일(.txt 또는 그것을 담은 .zip)이 없습니다.")
                         .arg(path);
    }
    return files;
}

bool read(const PostalFile &file, const std::function<bool(const char *, qsizetype)> &sink,
          QString *error)
{
    if (file.entry.isEmpty()) {
        QFile f(file.path);
        if (!f.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("파일을 열 수 없습니다 (%1).").arg(f.errorString());
            return false;
        }
        // Reads in pieces of at most 1 MiB.
        QByteArray buffer(1 << 20, Qt::Uninitialized);
        for (;;) {
            const qint64 n = f.read(buffer.data(), buffer.size());
            if (n < 0) {
                *error = QStringLiteral("파일을 읽지 못했습니다 (%1).").arg(f.errorString());
                return false;
            }
            if (n == 0)
                return true;
            // A sink that stops is not an error, so this answers true.
            if (!sink(buffer.constData(), qsizetype(n)))
                return true;
        }
    }
    ZipReader zip;
    QString name;
    qint64 size = 0;
    if (!zip.open(file.path)) {
        *error = QStringLiteral("압축 파일을 열 수 없습니다.");
        return false;
    }
    while (zip.next(&name, &size)) {
        if (name != file.entry)
            continue;
        bool stopped = false;
        const bool whole = zip.read([&](const char *data, qsizetype n) {
            stopped = !sink(data, n);
            return !stopped;
        });
        // An entry read to its end, or stopped by the sink, is a success. A read that ended early
        // without the sink stopping breaks out to the damaged message, so later entries of the
        // same name are never tried.
        if (whole || stopped)
            return true;
        break;
    }
    *error = QStringLiteral("압축 파일이 손상되었습니다 (%1).")
                     .arg(zip.error().isEmpty() ? QStringLiteral("파일이 없음") : zip.error());
    return false;
}

} // namespace PostalFiles
