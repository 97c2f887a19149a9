#include "SqliteCursor.h"

#include "QueryCursor.h"

#include <QByteArray>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

#include <utility>

namespace {

// The statement Qt SQL keeps for query; null once its connection has closed it.
sqlite3_stmt *statementOf(const QSqlQuery &query)
{
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt *const *>(handle.constData());
}

} // namespace

std::unique_ptr<RowCursor> SqliteCursor::over(QSqlQuery query)
{
    sqlite3_stmt *statement = statementOf(query);
    if (!statement || !query.isActive() || !query.isSelect())
        return std::make_unique<QueryCursor>(std::move(query));
    return std::make_unique<SqliteCursor>(std::move(query), statement);
}

SqliteCursor::SqliteCursor(QSqlQuery query, sqlite3_stmt *statement)
    : m_query(std::move(query))
    , m_statement(statement)
    , m_columns(m_query.record().count())
{ }

bool SqliteCursor::next()
{
    if (!m_statement)
        return false;
    if (!m_started) {
        // Through Qt SQL, whether it stepped to the first row when it ran the statement or
        // steps now: either way the statement stands on that row afterwards.
        m_started = true;
        if (m_query.next())
            return true;
        if (m_query.lastError().isValid())
            m_error = m_query.lastError().text();
        end();
        return false;
    }
    // A store closed between two slices of a long list has finalised the statement.
    if (statementOf(m_query) != m_statement) {
        m_error = QStringLiteral("Data Base MDB가 선언되지 않았습니다.");
        end();
        return false;
    }
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        m_error = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_statement)));
    end();
    return false;
}

void SqliteCursor::end()
{
    // The statement lets go of the store as soon as its last row is read.
    m_statement = nullptr;
    m_query = QSqlQuery();
}

QVariant SqliteCursor::value(int column) const
{
    // The same values as Qt SQL's driver gives.
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, column)),
                          sqlite3_column_bytes(m_statement, column));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    default:
        return text(column);
    }
}

QString SqliteCursor::text(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_TEXT:
        return QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column)),
                sqlite3_column_bytes(m_statement, column));
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(m_statement, column));
    case SQLITE_NULL:
        return QString();
    default:
        return value(column).toString();
    }
}

qint64 SqliteCursor::integer(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(m_statement, column);
    case SQLITE_NULL:
        return 0;
    default:
        return value(column).toLongLong();
    }
}

bool SqliteCursor::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}
