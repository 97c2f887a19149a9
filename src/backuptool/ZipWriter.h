#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

struct archive;

// Writes a zip archive (deflate, UTF-8 names) into an open file descriptor through
// libarchive. Zip opens on any machine without extra software, Windows' own Explorer
// included.
class ZipWriter
{
public:
    ZipWriter() = default;
    ~ZipWriter();
    ZipWriter(const ZipWriter &) = delete;
    ZipWriter &operator=(const ZipWriter &) = delete;

    // The descriptor stays open: the caller syncs and closes it.
    bool open(int fd);
    bool addData(const QString &name, const QByteArray &data, const QDateTime &time);
    // written gets the bytes of this file written so far.
    bool addFile(const QString &name, const QString &path, const QDateTime &time,
                 const std::function<void(qint64 written, qint64 size)> &written = {});
    // Writes the central directory; the archive is complete only after this.
    bool finish();

    QString error() const { return m_error; }

private:
    bool header(const QString &name, qint64 size, const QDateTime &time);
    bool fail(const QString &what);

    archive *m_archive = nullptr;
    QString m_error;
};
