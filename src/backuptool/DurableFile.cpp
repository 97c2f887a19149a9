/*
 * Writes files so that a crash or power cut leaves either the old file or the whole new one. sync
 * flushes Qt's buffer and then the operating system's cache; replace renames over the target and,
 * on POSIX, syncs the folder so the rename itself is on the disk; write chains the two through a
 * ".part" file. On Windows the rename is asked to write through instead, and syncFolder does
 * nothing.
 */
#include "DurableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#endif

namespace DurableFile {

bool sync(QFile &f)
{
    // Qt's own buffer must reach the OS first, or the OS flush would miss the last bytes.
    if (!f.flush())
        return false;
#ifdef Q_OS_WIN
    // _get_osfhandle turns the C runtime descriptor into the Win32 HANDLE that FlushFileBuffers
    // needs.
    return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(f.handle()))) != 0;
#else
    return ::fsync(f.handle()) == 0;
#endif
}

bool syncFolder(const QString &folder)
{
#ifdef Q_OS_WIN
    // NTFS commits the rename with the file; folders cannot be opened for flushing.
    Q_UNUSED(folder);
    return true;
#else
    // O_DIRECTORY makes the open fail unless the path is a folder; a failed open is reported as a
    // failed sync.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
#endif
}

bool replace(const QString &from, const QString &to, QString *error)
{
#ifdef Q_OS_WIN
    // REPLACE_EXISTING lets the rename go over an existing target; WRITE_THROUGH makes the call
    // return only after the move is on the disk.
    const bool ok
            = MoveFileExW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(from).utf16()),
                          reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(to).utf16()),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
            != 0;
    if (!ok && error)
        *error = QStringLiteral("%1 을(를) %2(으)로 바꿀 수 없습니다.")
                         .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to));
    return ok;
#else
    // POSIX rename replaces an existing target in one step when both lie on the same filesystem.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        if (error)
            *error = QStringLiteral("%1 을(를) %2(으)로 바꿀 수 없습니다: %3")
                             .arg(from, to, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // By now the rename is done: on failure the new file is already under its final name, yet
    // false is returned.
    if (!syncFolder(QFileInfo(to).absolutePath())) {
        if (error)
            *error = QStringLiteral("%1 폴더를 디스크에 기록할 수 없습니다.")
                             .arg(QFileInfo(to).absolutePath());
        return false;
    }
    return true;
#endif
}

bool write(const QString &path, const QByteArray &data, QString *error)
{
    // Any .part left from an earlier try is truncated and reused.
    const QString temporary = path + QStringLiteral(".part");
    QFile f(temporary);
    // A short write counts as a failure, as does a failed sync.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size()
        || !sync(f)) {
        if (error)
            *error = QStringLiteral("%1 을(를) 쓸 수 없습니다: %2").arg(temporary, f.errorString());
        f.close();
        QFile::remove(temporary);
        return false;
    }
    f.close();
    // After a failed folder sync the temporary is already renamed, so this remove finds nothing.
    if (!replace(temporary, path, error)) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

} // namespace DurableFile
