/*
 * Takes an operating-system lock on one file without waiting, creating the file and its folder
 * first when they are missing. The open handle or descriptor kept in m_handle is the lock itself,
 * so unlock() and the destructor release it just by closing it. isHeldExclusively() tests for
 * another holder with a throwaway FileLock.
 */
#include "FileLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

FileLock::FileLock(const QString &path)
    : m_path(path)
{ }

FileLock::~FileLock()
{
    unlock();
}

FileLock::Result FileLock::tryLock(bool shared)
{
    // A second call while the lock is held answers Locked without opening anything again or
    // switching between shared and exclusive.
    if (isLocked())
        return Result::Locked;
    m_error.clear();
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath())) {
        m_error = QStringLiteral("%1 폴더를 만들 수 없습니다.")
                          .arg(QDir::toNativeSeparators(QFileInfo(m_path).absolutePath()));
        return Result::CannotCreate;
    }
#ifdef _WIN32
    const HANDLE h = CreateFileW(
            reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(m_path).utf16()),
            GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        m_error = QStringLiteral("오류 %1").arg(GetLastError());
        return Result::CannotCreate;
    }
    // The lock covers one byte at offset 0, the same byte for every holder.
    OVERLAPPED at {};
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (shared ? 0 : LOCKFILE_EXCLUSIVE_LOCK);
    if (!LockFileEx(h, flags, 0, 1, 0, &at)) {
        CloseHandle(h);
        return Result::HeldElsewhere;
    }
    m_handle = h;
#else
    const int fd
            = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return Result::CannotCreate;
    }
    // flock, not fcntl: its locks belong to the open file, so two holders within one
    // process exclude each other as two processes do.
    if (::flock(fd, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
        // errno is saved before close() can overwrite it; EWOULDBLOCK is what a non-blocking flock
        // answers when someone else holds the file.
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK)
            return Result::HeldElsewhere;
        m_error = QString::fromLocal8Bit(std::strerror(why));
        return Result::CannotCreate;
    }
    m_handle = fd;
#endif
    return Result::Locked;
}

void FileLock::unlock()
{
    if (!isLocked())
        return;
#ifdef _WIN32
    CloseHandle(m_handle);
#else
    ::close(m_handle);
#endif
    m_handle = kNoHandle;
}

bool FileLock::isHeldExclusively(const QString &path)
{
    if (!QFileInfo::exists(path))
        return false;
    FileLock probe(path);
    // A shared probe fails only against an exclusive holder, and the probe's own lock goes with
    // its destructor on return.
    return probe.tryLock(true) == Result::HeldElsewhere;
}
