#pragma once

#include <QString>

// An operating-system lock on a file (flock on Unix, LockFileEx on Windows): held as long
// as this object keeps it, and released by the system when the process ends in any way.
// What the file contains never matters, so an empty or foreign file locks nobody out.
class FileLock
{
public:
    enum class Result { Locked, HeldElsewhere, CannotCreate };

    explicit FileLock(const QString &path);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    QString path() const { return m_path; }

    // Takes the lock without waiting. shared: several shared holders at once, no exclusive one.
    Result tryLock(bool shared = false);
    void unlock();
    bool isLocked() const { return m_handle != kNoHandle; }
    // Why the file could not be created or opened, after CannotCreate.
    QString error() const { return m_error; }

    // Whether some process holds path exclusively now; takes nothing it keeps.
    static bool isHeldExclusively(const QString &path);

private:
#ifdef _WIN32
    using Handle = void *;
    static constexpr Handle kNoHandle = nullptr;
#else
    using Handle = int;
    static constexpr Handle kNoHandle = -1;
#endif
    QString m_path;
    Handle m_handle = kNoHandle;
    QString m_error;
};
