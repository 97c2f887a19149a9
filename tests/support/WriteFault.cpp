/*
 * Wraps the process's default SQLite file layer so a test can make one chosen write or flush fail
 * on demand. Each open file is a FaultFile header with the real layer's file placed right after it
 * in the same block. Every method passes the call on to that inner file through real(). Only
 * faultWrite and faultSync can fail a call, and each does so once and then clears g_armed.
 * install() must run before the connections under test are opened, because files opened earlier
 * keep the real layer's methods. arm() or armAfterCommit() then sets the shared globals that those
 * two methods read.
 */
#include "WriteFault.h"

#include <QByteArray>

#include <sqlite3.h>

#include <cstring>
#include <utility>

namespace {

// The layer found at install time. Being non-null also marks install as done, so a second
// install() returns at once.
sqlite3_vfs *g_real = nullptr;
// Kept in static storage because SQLite holds the pointers to the registered layer and its method
// table for as long as they are registered.
sqlite3_vfs g_vfs;
sqlite3_io_methods g_io;
QByteArray g_target; // UTF-8 file name; empty when disarmed
// One-shot: the method that fails a call clears it, so the next call goes through.
bool g_armed = false;
// Picks which method fails: false means faultWrite, true means faultSync.
bool g_afterCommit = false;
// Counts the failures injected since the last arm(). disarm() leaves it alone.
int g_failures = 0;

// Our file, followed in the same allocation by the real layer's file.
struct FaultFile
{
    // Comes first so that the sqlite3_file pointer SQLite passes in can be cast to FaultFile. Its
    // pMethods points at g_io only when the inner open gave methods.
    sqlite3_file base;
    const char *name; // SQLite keeps it valid until the file is closed
    bool storeOrLog; // the store file itself or its write-ahead log, not a journal
    bool journal; // its rollback journal
    bool truncated; // the journal was just cut to nothing
};

// The inner file starts sizeof(FaultFile) bytes in. install() sets szOsFile to that size plus the
// real layer's size, so the block holds both parts.
sqlite3_file *real(sqlite3_file *f)
{
    return reinterpret_cast<sqlite3_file *>(reinterpret_cast<char *>(f) + sizeof(FaultFile));
}

// Matches on the path's tail after a slash. With target "store.db", "/tmp/store.db" and
// "/tmp/store.db-wal" match, but "/tmp/mystore.db" does not. A null name, as temporary files can
// have, never matches.
bool isWatched(const char *name)
{
    if (!name || g_target.isEmpty())
        return false;
    const QByteArray path(name);
    return path.endsWith('/' + g_target) || path.endsWith('/' + g_target + "-wal");
}

// Clears pMethods after the inner close, which marks this handle as closed.
int faultClose(sqlite3_file *f)
{
    const int rc = real(f)->pMethods->xClose(real(f));
    f->pMethods = nullptr;
    return rc;
}

// This and each method down to faultUnfetch pass the call on unchanged to the inner file.
int faultRead(sqlite3_file *f, void *buffer, int amount, sqlite3_int64 offset)
{
    return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}

// Same tail rule as isWatched, for the "-journal" file only.
bool isWatchedJournal(const char *name)
{
    return name && !g_target.isEmpty() && QByteArray(name).endsWith('/' + g_target + "-journal");
}

int faultWrite(sqlite3_file *f, const void *buffer, int amount, sqlite3_int64 offset)
{
    const auto *file = reinterpret_cast<FaultFile *>(f);
    // Journal files have storeOrLog false, so journal writes always go through. The first page
    // written to the store or its WAL is the one that fails.
    if (g_armed && !g_afterCommit && file->storeOrLog && isWatched(file->name)) {
        g_armed = false;
        ++g_failures;
        // Returns before the inner write, so none of that page reaches the disk.
        return SQLITE_FULL;
    }
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}

int faultTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    auto *file = reinterpret_cast<FaultFile *>(f);
    // Any truncate to a non-zero size, or of a non-journal file, resets the flag. That way only a
    // journal cut to zero can trigger the fault.
    file->truncated = size == 0 && file->journal;
    return real(f)->pMethods->xTruncate(real(f), size);
}

int faultSync(sqlite3_file *f, int flags)
{
    auto *file = reinterpret_cast<FaultFile *>(f);
    // Reading the flag also clears it, so only the sync that directly follows the truncation can
    // fail.
    const bool truncated = std::exchange(file->truncated, false);
    if (g_armed && g_afterCommit && truncated && isWatchedJournal(file->name)) {
        // The journal is cut already: the commit stands, and only its report says otherwise.
        g_armed = false;
        ++g_failures;
        // The real flush still runs, so the file on disk matches a successful commit. Only the
        // returned code differs.
        real(f)->pMethods->xSync(real(f), flags);
        return SQLITE_IOERR_FSYNC;
    }
    return real(f)->pMethods->xSync(real(f), flags);
}

int faultFileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return real(f)->pMethods->xFileSize(real(f), size);
}

int faultLock(sqlite3_file *f, int level)
{
    return real(f)->pMethods->xLock(real(f), level);
}

int faultUnlock(sqlite3_file *f, int level)
{
    return real(f)->pMethods->xUnlock(real(f), level);
}

int faultCheckReservedLock(sqlite3_file *f, int *out)
{
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}

int faultFileControl(sqlite3_file *f, int op, void *arg)
{
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}

int faultSectorSize(sqlite3_file *f)
{
    return real(f)->pMethods->xSectorSize(real(f));
}

int faultDeviceCharacteristics(sqlite3_file *f)
{
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}

int faultShmMap(sqlite3_file *f, int region, int size, int extend, void volatile **out)
{
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}

int faultShmLock(sqlite3_file *f, int offset, int n, int flags)
{
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}

void faultShmBarrier(sqlite3_file *f)
{
    real(f)->pMethods->xShmBarrier(real(f));
}

int faultShmUnmap(sqlite3_file *f, int deleteFlag)
{
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}

int faultFetch(sqlite3_file *f, sqlite3_int64 offset, int amount, void **out)
{
    return real(f)->pMethods->xFetch(real(f), offset, amount, out);
}

int faultUnfetch(sqlite3_file *f, sqlite3_int64 offset, void *page)
{
    return real(f)->pMethods->xUnfetch(real(f), offset, page);
}

// Opens the inner file first. The outer handle gets g_io only if the inner open set methods.
// Otherwise pMethods stays null from the memset, and SQLite does not call close on it.
int faultOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
{
    // Zeros only the header, so storeOrLog, journal and truncated start false.
    std::memset(f, 0, sizeof(FaultFile));
    const int rc = g_real->xOpen(g_real, name, real(f), flags, outFlags);
    if (real(f)->pMethods) {
        // The real layer of this SQLite offers every method of version 3.
        if (real(f)->pMethods->iVersion < 3) {
            // Closes the inner file itself, because the outer handle keeps a null pMethods and
            // SQLite will not close it.
            real(f)->pMethods->xClose(real(f));
            return SQLITE_CANTOPEN;
        }
        f->pMethods = &g_io;
        auto *file = reinterpret_cast<FaultFile *>(f);
        // Keeps the pointer without copying it, which the field's comment allows.
        file->name = name;
        // A WAL file counts as the store, so the write fault also fires under journal_mode WAL.
        file->storeOrLog = (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL)) != 0;
        file->journal = (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0;
    }
    return rc;
}

// This and the layer-level functions below pass each call straight to g_real.
int faultDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    return g_real->xDelete(g_real, name, syncDir);
}

int faultAccess(sqlite3_vfs *, const char *name, int flags, int *out)
{
    return g_real->xAccess(g_real, name, flags, out);
}

int faultFullPathname(sqlite3_vfs *, const char *name, int n, char *out)
{
    return g_real->xFullPathname(g_real, name, n, out);
}

void *faultDlOpen(sqlite3_vfs *, const char *name)
{
    return g_real->xDlOpen(g_real, name);
}

void faultDlError(sqlite3_vfs *, int n, char *out)
{
    g_real->xDlError(g_real, n, out);
}

void (*faultDlSym(sqlite3_vfs *, void *handle, const char *symbol))(void)
{
    return g_real->xDlSym(g_real, handle, symbol);
}

void faultDlClose(sqlite3_vfs *, void *handle)
{
    g_real->xDlClose(g_real, handle);
}

int faultRandomness(sqlite3_vfs *, int n, char *out)
{
    return g_real->xRandomness(g_real, n, out);
}

int faultSleep(sqlite3_vfs *, int microseconds)
{
    return g_real->xSleep(g_real, microseconds);
}

int faultCurrentTime(sqlite3_vfs *, double *out)
{
    return g_real->xCurrentTime(g_real, out);
}

int faultGetLastError(sqlite3_vfs *, int n, char *out)
{
    return g_real->xGetLastError(g_real, n, out);
}

int faultCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *out)
{
    return g_real->xCurrentTimeInt64(g_real, out);
}

} // namespace

// Returns true when already installed. Returns false if no default layer exists or it is below
// version 2, since version 2 supplies xCurrentTimeInt64, which this layer passes on.
bool WriteFault::install()
{
    if (g_real)
        return true;
    sqlite3_initialize();
    g_real = sqlite3_vfs_find(nullptr);
    if (!g_real || g_real->iVersion < 2)
        return false;

    // Value-initialising first leaves every member not set below as null.
    g_io = sqlite3_io_methods {};
    // Version 3 makes SQLite call the shm and fetch methods. faultOpen rejects inner files below
    // version 3, so those calls always have a target.
    g_io.iVersion = 3;
    g_io.xClose = faultClose;
    g_io.xRead = faultRead;
    g_io.xWrite = faultWrite;
    g_io.xTruncate = faultTruncate;
    g_io.xSync = faultSync;
    g_io.xFileSize = faultFileSize;
    g_io.xLock = faultLock;
    g_io.xUnlock = faultUnlock;
    g_io.xCheckReservedLock = faultCheckReservedLock;
    g_io.xFileControl = faultFileControl;
    g_io.xSectorSize = faultSectorSize;
    g_io.xDeviceCharacteristics = faultDeviceCharacteristics;
    g_io.xShmMap = faultShmMap;
    g_io.xShmLock = faultShmLock;
    g_io.xShmBarrier = faultShmBarrier;
    g_io.xShmUnmap = faultShmUnmap;
    g_io.xFetch = faultFetch;
    g_io.xUnfetch = faultUnfetch;

    g_vfs = sqlite3_vfs {};
    g_vfs.iVersion = 2;
    g_vfs.szOsFile = int(sizeof(FaultFile)) + g_real->szOsFile;
    g_vfs.mxPathname = g_real->mxPathname;
    g_vfs.zName = "torvik-write-fault";
    g_vfs.xOpen = faultOpen;
    g_vfs.xDelete = faultDelete;
    g_vfs.xAccess = faultAccess;
    g_vfs.xFullPathname = faultFullPathname;
    g_vfs.xDlOpen = faultDlOpen;
    g_vfs.xDlError = faultDlError;
    g_vfs.xDlSym = faultDlSym;
    g_vfs.xDlClose = faultDlClose;
    g_vfs.xRandomness = faultRandomness;
    g_vfs.xSleep = faultSleep;
    g_vfs.xCurrentTime = faultCurrentTime;
    g_vfs.xGetLastError = faultGetLastError;
    g_vfs.xCurrentTimeInt64 = faultCurrentTimeInt64;
    // The second argument, 1, makes this the default, so later connections that name no layer use
    // it.
    return sqlite3_vfs_register(&g_vfs, 1) == SQLITE_OK;
}

void WriteFault::arm(const QString &fileName)
{
    // Re-arming resets the count and afterCommit, so arm() after armAfterCommit() returns to
    // failing a write.
    g_target = fileName.toUtf8();
    g_failures = 0;
    g_afterCommit = false;
    g_armed = true;
}

void WriteFault::armAfterCommit(const QString &fileName)
{
    arm(fileName);
    // Set after arm(), which would otherwise clear it.
    g_afterCommit = true;
}

void WriteFault::disarm()
{
    // Also emptying the target makes isWatched and isWatchedJournal match nothing.
    g_armed = false;
    g_target.clear();
}

int WriteFault::failures()
{
    return g_failures;
}
