#include "ZipReader.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <archive.h>
#include <archive_entry.h>

namespace {
// Zips made on Korean Windows store names in code page 949 without saying so.
QString entryName(archive_entry *entry)
{
    if (const char *utf8 = archive_entry_pathname_utf8(entry))
        return QString::fromUtf8(utf8);
    const char *raw = archive_entry_pathname(entry);
    if (!raw)
        return QString();
    QStringDecoder cp949("CP949");
    return cp949.isValid() ? cp949.decode(QByteArray(raw)) : QString::fromLocal8Bit(raw);
}
} // namespace

ZipReader::~ZipReader()
{
    if (m_archive)
        archive_read_free(m_archive);
}

bool ZipReader::open(const QString &path)
{
    m_archive = archive_read_new();
    if (!m_archive)
        return fail(QStringLiteral("archive_read_new"));
    archive_read_support_format_zip(m_archive);
#ifdef Q_OS_WIN
    const int rc = archive_read_open_filename_w(
            m_archive, reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()),
            65536);
#else
    const int rc
            = archive_read_open_filename(m_archive, QFile::encodeName(path).constData(), 65536);
#endif
    if (rc != ARCHIVE_OK)
        return fail(path);
    return true;
}

bool ZipReader::next(QString *name, qint64 *size)
{
    m_error.clear();
    archive_entry *entry = nullptr;
    const int rc = archive_read_next_header(m_archive, &entry);
    if (rc == ARCHIVE_EOF)
        return false;
    // A warning (an odd header field) counts as damage: the backup tool wrote every header
    // itself, and a workbook or a zip of postcode files with such a header is better refused
    // than read in part.
    if (rc != ARCHIVE_OK)
        return fail(QStringLiteral("header"));
    *name = entryName(entry);
    *size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : -1;
    return true;
}

bool ZipReader::read(const std::function<bool(const char *, qsizetype)> &sink)
{
    char buffer[65536];
    for (;;) {
        const la_ssize_t n = archive_read_data(m_archive, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0)
            return fail(QStringLiteral("data"));
        if (!sink(buffer, qsizetype(n))) {
            m_error = QStringLiteral("stopped");
            return false;
        }
    }
}

bool ZipReader::fail(const QString &what)
{
    const char *why = m_archive ? archive_error_string(m_archive) : nullptr;
    m_error = QStringLiteral("%1: %2").arg(what,
                                           why ? QString::fromLocal8Bit(why) : QStringLiteral("?"));
    return false;
}
