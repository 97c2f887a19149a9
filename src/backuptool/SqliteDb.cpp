/*
 * Wraps one sqlite3 connection and keeps the outcome of its latest call in m_code and m_error.
 * Every call ends in ok() or fail(), so lastCode(), isBusy() and isDamaged() always describe that
 * call. The queries read only the first column, and rowCounts() builds on tables() and number().
 * backupTo() copies the database in page batches, with its own waits for a locked source.
 */
#include "SqliteDb.h"

#include <QThread>

#include <sqlite3.h>

namespace {

// Wraps a name in double quotes and doubles any inner ones, so a"b becomes "a""b" and stays one
// identifier.
QString quoted(const QString &name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Pages copied per backup step: small enough for a lively progress bar.
constexpr int kPagesPerStep = 256;

} // namespace

SqliteDb::~SqliteDb()
{
    close();
}

bool SqliteDb::open(const QString &path, Mode mode, int busyTimeoutMs)
{
    // Reopening closes the current connection first.
    close();
    // Serialized threading mode allows the connection to be used from more than one thread.
    int flags = SQLITE_OPEN_FULLMUTEX;
    switch (mode) {
    case Mode::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    case Mode::ReadWrite:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case Mode::Create:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    }
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr);
    // sqlite3_open_v2 can return a handle even when it fails. The message is read from that handle
    // before it is closed.
    if (rc != SQLITE_OK) {
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                                     : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(m_db);
        m_db = nullptr;
        return fail(rc, message);
    }
    // Extended codes are off, so results compare directly with the primary codes that isBusy() and
    // isDamaged() test.
    sqlite3_extended_result_codes(m_db, 0);
    sqlite3_busy_timeout(m_db, busyTimeoutMs);
    ok();
    return true;
}

void SqliteDb::close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

bool SqliteDb::exec(const QString &sql)
{
    if (!m_db)
        return fail(SQLITE_MISUSE, QStringLiteral("not open"));
    char *message = nullptr;
    // The message that sqlite3_exec allocates is freed with sqlite3_free. sqlite3_errstr is used
    // when there is none.
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        return fail(rc, text);
    }
    ok();
    return true;
}

std::optional<QString> SqliteDb::text(const QString &sql)
{
    if (!m_db) {
        fail(SQLITE_MISUSE, QStringLiteral("not open"));
        return std::nullopt;
    }
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        fail(rc);
        return std::nullopt;
    }
    std::optional<QString> value;
    // Only the first row is stepped. A NULL first column reads as empty text. No row at all
    // returns nullopt with lastCode() still OK, which is how a caller tells that case from an
    // error.
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const auto *chars = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        value = QString::fromUtf8(chars ? chars : "");
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK) {
        fail(rc);
        return std::nullopt;
    }
    ok();
    return value;
}

std::optional<qint64> SqliteDb::number(const QString &sql)
{
    const auto value = text(sql);
    if (!value)
        return std::nullopt;
    bool isNumber = false;
    // Text that is not a whole number gives nullopt, including the empty text of a NULL value. For
    // example, "12" yields 12 and "1.5" yields nullopt.
    const qint64 n = value->toLongLong(&isNumber);
    if (!isNumber)
        return std::nullopt;
    return n;
}

std::optional<QStringList> SqliteDb::tables()
{
    if (!m_db) {
        fail(SQLITE_MISUSE, QStringLiteral("not open"));
        return std::nullopt;
    }
    sqlite3_stmt *stmt = nullptr;
    // The ESCAPE makes the underscore literal, so only names beginning with sqlite_ are excluded.
    // Virtual tables are recognised by their CREATE statement.
    int rc = sqlite3_prepare_v2(m_db,
                                "SELECT name FROM sqlite_schema WHERE type = 'table' "
                                "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                                "AND upper(sql) NOT LIKE 'CREATE VIRTUAL%' ORDER BY name",
                                -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        fail(rc);
        return std::nullopt;
    }
    QStringList names;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        fail(rc);
        return std::nullopt;
    }
    ok();
    return names;
}

std::optional<QMap<QString, qint64>> SqliteDb::rowCounts()
{
    const auto names = tables();
    if (!names)
        return std::nullopt;
    QMap<QString, qint64> counts;
    // One failed count aborts the whole map, so callers never see partial counts.
    for (const QString &name : *names) {
        // Table names come from the file itself and cannot be bound; they are quoted.
        const auto n = number(QStringLiteral("SELECT count(*) FROM ") + quoted(name));
        if (!n)
            return std::nullopt;
        counts.insert(name, *n);
    }
    return counts;
}

QString SqliteDb::integrityCheck()
{
    if (!m_db)
        return QStringLiteral("not open");
    sqlite3_stmt *stmt = nullptr;
    // At most 20 problems are listed. If the check itself fails, the error text is returned
    // instead, so anything other than ok means trouble.
    int rc = sqlite3_prepare_v2(m_db, "PRAGMA integrity_check(20)", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        fail(rc);
        return m_error;
    }
    QStringList lines;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        lines << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        fail(rc);
        return m_error;
    }
    ok();
    return lines.join(QLatin1Char('\n'));
}

bool SqliteDb::backupTo(SqliteDb &target, const std::function<void(int done, int total)> &progress)
{
    if (!m_db || !target.m_db)
        return fail(SQLITE_MISUSE, QStringLiteral("not open"));
    // A failed init records its error on the target connection, so the code and message are read
    // there.
    sqlite3_backup *backup = sqlite3_backup_init(target.m_db, "main", m_db, "main");
    if (!backup)
        return fail(sqlite3_errcode(target.m_db), QString::fromUtf8(sqlite3_errmsg(target.m_db)));
    int rc = SQLITE_OK;
    int waits = 0;
    do {
        // Busy or locked steps are retried up to 200 times at 50 ms, about 10 seconds, matching
        // the default busy timeout; the 201st ends the loop with that code. After each other step,
        // done is the page count minus the pages remaining: with 1000 pages, 256 after the first
        // step.
        rc = sqlite3_backup_step(backup, kPagesPerStep);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            // Only a writer that holds the whole file (rollback journal) gets here; wait
            // for it a while, as the busy timeout would.
            if (++waits > 200)
                break;
            QThread::msleep(50);
            continue;
        }
        const int total = sqlite3_backup_pagecount(backup);
        if (progress)
            progress(total - sqlite3_backup_remaining(backup), total);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        const int code
                = sqlite3_errcode(target.m_db) != SQLITE_OK ? sqlite3_errcode(target.m_db) : rc;
        return fail(code, QString::fromUtf8(sqlite3_errstr(rc)));
    }
    ok();
    return true;
}

bool SqliteDb::isBusy() const
{
    return m_code == SQLITE_BUSY || m_code == SQLITE_LOCKED;
}

bool SqliteDb::isDamaged() const
{
    return m_code == SQLITE_CORRUPT || m_code == SQLITE_NOTADB;
}

bool SqliteDb::fail(int code)
{
    return fail(code,
                m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                     : QString::fromUtf8(sqlite3_errstr(code)));
}

bool SqliteDb::fail(int code, const QString &message)
{
    // Masking keeps only the primary code, so an extended code such as SQLITE_BUSY_SNAPSHOT still
    // counts as busy.
    m_code = code & 0xff;
    m_error = message;
    return false;
}

// Each successful call clears the previous failure, so a stale error never outlives the next call.
void SqliteDb::ok()
{
    m_code = SQLITE_OK;
    m_error.clear();
}
