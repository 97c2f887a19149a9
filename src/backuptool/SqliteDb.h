#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct sqlite3;

// One connection through SQLite's own interface. The tool needs what Qt's driver does not
// offer: the online backup, and the exact result codes that tell a busy store from a
// damaged one.
class SqliteDb
{
public:
    enum class Mode { ReadOnly, ReadWrite, Create };

    SqliteDb() = default;
    ~SqliteDb();
    SqliteDb(const SqliteDb &) = delete;
    SqliteDb &operator=(const SqliteDb &) = delete;

    // busyTimeoutMs: how long a statement waits for another connection's lock.
    bool open(const QString &path, Mode mode, int busyTimeoutMs = 10000);
    void close();
    bool isOpen() const { return m_db != nullptr; }

    bool exec(const QString &sql);
    // First column of the first row; nullopt on error or when there is no row.
    std::optional<QString> text(const QString &sql);
    std::optional<qint64> number(const QString &sql);

    // The shop's own tables (no SQLite bookkeeping, no virtual tables), by name.
    std::optional<QStringList> tables();
    // Rows of every table; nullopt when one cannot be counted.
    std::optional<QMap<QString, qint64>> rowCounts();
    // "ok", or the problems PRAGMA integrity_check reports (the first few).
    QString integrityCheck();

    // Copies this connection's main database into target, a page batch at a time. When
    // this connection holds a read transaction the copy is exactly that snapshot, however
    // much others write meanwhile. progress gets pages copied and pages in all.
    bool backupTo(SqliteDb &target, const std::function<void(int done, int total)> &progress);

    int lastCode() const { return m_code; }
    QString lastError() const { return m_error; }
    // Another connection holds the store.
    bool isBusy() const;
    // The file is no database or is damaged.
    bool isDamaged() const;

private:
    bool fail(int code);
    bool fail(int code, const QString &message);
    void ok();

    sqlite3 *m_db = nullptr;
    int m_code = 0;
    QString m_error;
};
