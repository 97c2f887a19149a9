/*
 * Streams a zip archive into the caller's file descriptor with libarchive. open sets the format
 * and options; each addData or addFile writes one entry's header, then its bytes, then finishes
 * the entry; finish closes the archive and frees the handle. Every failure goes through fail,
 * which stores a Korean message with libarchive's reason. The destructor frees any handle that
 * finish did not release.
 */
#include "ZipWriter.h"

#include <QFile>

#include <archive.h>
#include <archive_entry.h>

namespace {
// 256 KiB per read: a 1 MiB file is written in four chunks, and written reports 262144, 524288,
// 786432 and 1048576.
constexpr qint64 kChunk = 256 * 1024;
}

ZipWriter::~ZipWriter()
{
    if (m_archive)
        archive_write_free(m_archive);
}

bool ZipWriter::open(int fd)
{
    m_archive = archive_write_new();
    if (!m_archive)
        return fail(QStringLiteral("archive_write_new"));
    if (archive_write_set_format_zip(m_archive) != ARCHIVE_OK
        || archive_write_set_options(m_archive, "zip:compression=deflate,zip:hdrcharset=UTF-8")
                != ARCHIVE_OK
        || archive_write_set_bytes_in_last_block(m_archive, 1) != ARCHIVE_OK
        || archive_write_open_fd(m_archive, fd) != ARCHIVE_OK) {
        return fail(QStringLiteral("open"));
    }
    return true;
}

bool ZipWriter::header(const QString &name, qint64 size, const QDateTime &time)
{
    archive_entry *entry = archive_entry_new();
    archive_entry_set_pathname_utf8(entry, name.toUtf8().constData());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_size(entry, size);
    archive_entry_set_mtime(entry, time.toSecsSinceEpoch(), 0);
    const int rc = archive_write_header(m_archive, entry);
    // The entry is needed only for the header call, so it is freed right after it, whatever the
    // result.
    archive_entry_free(entry);
    if (rc != ARCHIVE_OK)
        return fail(name);
    return true;
}

bool ZipWriter::addData(const QString &name, const QByteArray &data, const QDateTime &time)
{
    if (!header(name, data.size(), time))
        return false;
    // archive_write_data returns the number of bytes taken or a negative value, and any shortfall
    // counts as failure.
    if (archive_write_data(m_archive, data.constData(), size_t(data.size())) != data.size())
        return fail(name);
    // fail always returns false, so this is true only when the entry was finished.
    return archive_write_finish_entry(m_archive) == ARCHIVE_OK || fail(name);
}

bool ZipWriter::addFile(const QString &name, const QString &path, const QDateTime &time,
                        const std::function<void(qint64, qint64)> &written)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("%1 을(를) 읽을 수 없습니다: %2").arg(path, f.errorString());
        return false;
    }
    // The size is read once, and the header declares it. If the file shrinks, the loop hits an
    // empty read and fails. If it grows, only the declared bytes are written.
    const qint64 size = f.size();
    if (!header(name, size, time))
        return false;
    qint64 done = 0;
    while (done < size) {
        const QByteArray chunk = f.read(kChunk);
        if (chunk.isEmpty()) {
            m_error = QStringLiteral("%1 을(를) 읽을 수 없습니다: %2").arg(path, f.errorString());
            return false;
        }
        if (archive_write_data(m_archive, chunk.constData(), size_t(chunk.size()))
            != chunk.size()) {
            return fail(name);
        }
        done += chunk.size();
        if (written)
            written(done, size);
    }
    return archive_write_finish_entry(m_archive) == ARCHIVE_OK || fail(name);
}

bool ZipWriter::finish()
{
    if (!m_archive)
        return fail(QStringLiteral("finish"));
    const int rc = archive_write_close(m_archive);
    // If the close fails, the handle is not freed here; the destructor frees it.
    if (rc != ARCHIVE_OK)
        return fail(QStringLiteral("close"));
    archive_write_free(m_archive);
    m_archive = nullptr;
    return true;
}

bool ZipWriter::fail(const QString &what)
{
    // With no handle (archive_write_new failed, or finish already ran), the reason shows as "?".
    const char *why = m_archive ? archive_error_string(m_archive) : nullptr;
    m_error = QStringLiteral("압축 파일을 쓸 수 없습니다 (%1: %2).")
                      .arg(what, why ? QString::fromLocal8Bit(why) : QStringLiteral("?"));
    return false;
}
