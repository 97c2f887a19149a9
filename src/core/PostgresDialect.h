/*
 * Declares the PostgreSQL implementation of SqlDialect, supplying the SQL fragments, catalogue
 * queries, cursor choices and error classification the rest of the program asks a dialect for.
 * Most bodies are defined elsewhere; the inline ones fix behaviour for every PostgreSQL
 * connection.
 */
#pragma once

#include "SqlDialect.h"

// A PostgreSQL database on the shop's server: the three stores are three schemas of it, and
// each connection's search path reaches the tables of its own store and of those it joins.
class PostgresDialect final : public SqlDialect
{
public:
    SqlEngine engine() const override { return SqlEngine::Postgres; }
    QString beginWrite() const override;
    QString integerType() const override;
    QString textType(int size = 0) const override;
    QString counterKey() const override;
    QString like() const override;
    QString like(const QString &pattern) const override;
    QString unindexed(const QString &column) const override;
    QString fixedJoin() const override;
    QString lockKey() const override;
    // Returns false unconditionally, so every PostgreSQL connection gives this answer.
    bool readsBesideOtherStatements() const override { return false; }
    // Returns true unconditionally, so the first screen of a list is always read as its own step
    // on PostgreSQL.
    bool readsFirstScreenApart() const override { return true; }
    // LATERAL lets the joined subquery refer to columns of each row before it, so it is evaluated
    // per row.
    QString eachRowJoin() const override { return QStringLiteral("CROSS JOIN LATERAL"); }
    // Repeatable read gives every statement of the transaction one snapshot, and read only rejects
    // writes. PostgresCursor::open() declares its cursor inside such an open transaction instead
    // of starting its own.
    QString beginSnapshot() const override
    {
        return QStringLiteral("START TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY");
    }
    // Wraps a QSqlQuery already run through the Qt driver, unlike ownCursor(), which takes the
    // connection, statement and parameters itself.
    std::unique_ptr<RowCursor> cursor(QSqlQuery query) const override;
    std::unique_ptr<RowCursor> ownCursor(const QSqlDatabase &connection, const QString &sql,
                                         const QVariantList &params,
                                         QSqlError &error) const override;
    // A fixed count of values for one statement, independent of the connection.
    int valuesPerStatement() const override { return 2000; }
    QString changeChannel() const override;
    QString notify() const override;
    QString tablesQuery(StoreId store) const override;
    QString columnsQuery(StoreId store) const override;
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
    bool changeTriggersPerConnection() const override;
    QStringList identifyWriter() const override;
    QStringList recordChanges(const ChangeSource &source) const override;
    SqlErrorKind errorKind(const QSqlError &error) const override;
};
