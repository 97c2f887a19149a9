/*
 * Gives SQLite's answers to SqlDialect: the SQL words, statements and statement lists that callers
 * assemble and run, a row cursor for a finished query, and a sorting of driver errors into kinds.
 * Most answers are short strings. Several are empty where SQLite needs nothing: the lock key, the
 * change channel, counter queries and refreshed statistics. The search and change-record members
 * return whole statement lists for the caller to run in order.
 */
#pragma once

#include "SqlDialect.h"

// SQLite files: the maintenance file attaches the base file under the name "base", so one
// transaction over both commits atomically.
class SqliteDialect final : public SqlDialect
{
public:
    SqlEngine engine() const override { return SqlEngine::Sqlite; }
    QString beginWrite() const override;
    QString integerType() const override;
    QString textType(int size = 0) const override;
    QString counterKey() const override;
    QString like() const override;
    QString unindexed(const QString &column) const override;
    QString fixedJoin() const override;
    QString lockKey() const override;
    // True: a cursor may stay open while other statements run on the same connection, which is why
    // ownCursor returns no cursor of its own.
    bool readsBesideOtherStatements() const override { return true; }
    bool readsFirstScreenApart() const override { return false; }
    QString eachRowJoin() const override { return QString(); }
    // A plain BEGIN defers locking, so a snapshot takes only a read lock at its first read, unlike
    // the IMMEDIATE write begin.
    QString beginSnapshot() const override { return QStringLiteral("BEGIN"); }
    // Reads through SqliteCursor when the query's statement can be reached, otherwise through a
    // QueryCursor.
    std::unique_ptr<RowCursor> cursor(QSqlQuery query) const override;
    std::unique_ptr<RowCursor> ownCursor(const QSqlDatabase &connection, const QString &sql,
                                         const QVariantList &params,
                                         QSqlError &error) const override;
    int valuesPerStatement() const override { return 200; }
    QString changeChannel() const override;
    QString notify() const override;
    QString tablesQuery(StoreId store) const override;
    QString columnsQuery(StoreId store) const override;
    // Empty, as is resumeCounter: AUTOINCREMENT already keeps the counter past copied rows.
    QString countersQuery(StoreId store) const override;
    QString resumeCounter(const QString &table, const QString &column) const override;
    QString rowIdentity() const override;
    QString searchSupport() const override;
    QStringList buildSearchIndex(const QString &table, const QString &key,
                                 const QString &column) const override;
    QStringList moveSearchIndex(const QString &from, const QString &to) const override;
    QStringList dropSearchIndex(const QString &table) const override;
    QString searchCondition(const QString &table, const QString &key,
                            const QString &column) const override;
    QString searchValue(const QString &piece) const override;
    QString refreshStatistics(const QString &table) const override;
    QString qualify(StoreId owner, StoreId from, const QString &table) const override;
    // True because the change triggers are TEMP triggers, remade on each writing connection after
    // identifyWriter has filled its temp table.
    bool changeTriggersPerConnection() const override;
    QStringList identifyWriter() const override;
    // Returns a DROP and CREATE pair for each of three temp triggers, on insert, update and
    // delete. The update trigger fires only when a recorded column differs, and columns in
    // source.front are compared on their first six characters only.
    QStringList recordChanges(const ChangeSource &source) const override;
    // Only the low byte of the native code counts, so an extended code of 261 gives 261 & 0xff = 5
    // and is sorted as Busy.
    SqlErrorKind errorKind(const QSqlError &error) const override;
};
