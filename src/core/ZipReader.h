#pragma once

#include <QString>

#include <functional>

struct archive;

// Reads the entries of a zip archive one after the other through libarchive, which checks
// each entry's CRC as it goes.
class ZipReader
{
public:
    ZipReader() = default;
    ~ZipReader();
    ZipReader(const ZipReader &) = delete;
    ZipReader &operator=(const ZipReader &) = delete;

    bool open(const QString &path);
    // The next entry; false at the end (error() empty) or on damage (error() says what).
    bool next(QString *name, qint64 *size);
    // Hands the current entry's bytes to sink in pieces; sink returns false to stop.
    bool read(const std::function<bool(const char *data, qsizetype size)> &sink);

    QString error() const { return m_error; }

private:
    bool fail(const QString &what);

    archive *m_archive = nullptr;
    QString m_error;
};
