#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

class QSqlDatabase;
class QSqlError;
class QSqlQuery;
class RowCursor;
struct ChangeSource;

// The two engines the shop's data can live in: SQLite files in the data folder (one PC) or
// a PostgreSQL database on the shop's server (several PCs).
enum class SqlEngine { Sqlite, Postgres };

// What went wrong with a statement, whatever the engine said, so that every screen gives the
// same Korean message on both.
enum class SqlErrorKind {
    None,
    Busy, // another program holds what the statement needs; trying again later may work
    Serialization, // a concurrent change won; the whole action may be tried again
    Constraint, // a key or a check refused the row
    DiskFull,
    ConnectionLost,
    Other,
};

// The three stores of a shop. With files each is a file; on a server each is a schema of
// one database.
enum class StoreId { Base, Maintenance, Postal };

// Everything a statement writes differently on the two engines. Stores, services and screens
// never name an engine: they ask the database's dialect.
class SqlDialect
{
public:
    virtual ~SqlDialect() = default;

    virtual SqlEngine engine() const = 0;
    // Begins a transaction that will write: the writers queue at its start.
    virtual QString beginWrite() const = 0;

    // Column types: whole numbers (amounts in won, keys), text (of a size the screens keep
    // to, which only the files record), a counter key.
    virtual QString integerType() const = 0;
    virtual QString textType(int size = 0) const = 0;
    virtual QString counterKey() const = 0;

    // " LIKE ? ESCAPE '\'" with the one case rule of both engines: letters A-Z match either
    // case, every other character only itself.
    virtual QString like() const = 0;
    // The same for one pattern: where it holds no letter A-Z, an engine may use its plain
    // LIKE, which finds the same rows faster.
    virtual QString like(const QString &pattern) const
    {
        Q_UNUSED(pattern);
        return like();
    }
    // The column in an ORDER BY whose index a long read should not walk.
    virtual QString unindexed(const QString &column) const = 0;
    // A join whose order of tables the statement fixes.
    virtual QString fixedJoin() const = 0;
    // A statement that keeps one number (its one parameter) locked against other writers
    // until the transaction ends; empty where writers already go one at a time.
    virtual QString lockKey() const = 0;
    // Whether a result can be read a slice at a time while other statements run on the same
    // connection; otherwise a long read gets a connection of its own.
    virtual bool readsBesideOtherStatements() const = 0;
    // Whether the first screen of a long list is best read by a statement of its own with a
    // LIMIT: the engine plans a statement for all of its rows, and would sort or group every
    // row before giving the first. The rest is then read on the same snapshot
    // (Database::snapshot()).
    virtual bool readsFirstScreenApart() const = 0;
    // The join whose subquery is read once for each row before it, with that row's columns
    // in reach (a first screen sums each customer's lines on their own with it); empty where
    // the engine has none, which reads no first screen apart.
    virtual QString eachRowJoin() const = 0;
    // Begins a read-only transaction that sees one state of the store throughout.
    virtual QString beginSnapshot() const = 0;
    // The rows of a query that ran, read in this engine's fastest way.
    virtual std::unique_ptr<RowCursor> cursor(QSqlQuery query) const = 0;
    // Runs a list's query on connection, which nothing else uses until the cursor is gone,
    // so that the engine makes the next rows while the caller reads these. Null without an
    // error where the engine reads such a list as any other (Database::rows()); null with
    // error set when the query failed.
    virtual std::unique_ptr<RowCursor> ownCursor(const QSqlDatabase &connection, const QString &sql,
                                                 const QVariantList &params,
                                                 QSqlError &error) const = 0;
    // About how many bound values a statement that writes many rows at once should carry:
    // the file engine's driver finds each value by its number in a list, which costs more
    // the longer the list; the server costs a round trip per statement.
    virtual int valuesPerStatement() const = 0;
    // The channel on which the programs of one server database tell each other what they
    // changed, and the statement that tells (one parameter, the message; delivered at
    // commit). Empty where one program works on the data at a time.
    virtual QString changeChannel() const = 0;
    virtual QString notify() const = 0;

    // A statement listing the tables of a store (one column: the name), and one listing the
    // columns of the table bound as its one parameter, for a connection of that store.
    virtual QString tablesQuery(StoreId store) const = 0;
    virtual QString columnsQuery(StoreId store) const = 0;
    // For rows copied in with their keys: a statement listing the counter keys of a store
    // (two columns: table, column), and one that sets the counter of table.column (names as
    // the statement writes them, quoted) past the largest key the table holds; it takes the
    // same two names as its parameters, the column's unquoted. Both empty where a counter
    // follows the largest key by itself.
    virtual QString countersQuery(StoreId store) const = 0;
    virtual QString resumeCounter(const QString &table, const QString &column) const = 0;
    // The engine's own identity of a stored row, in the order rows were stored: only for
    // bringing tables of older layouts, which had no key, to a layout with one.
    virtual QString rowIdentity() const = 0;
    // A search index on a text column, for rows whose column contains a piece of at least
    // three characters (a shorter piece finds nothing through it). It is built once the rows
    // are in; searchIndexName(table) names it. The statement that lets a database hold such
    // indexes (empty where nothing is needed; run alone, outside a transaction: it may be
    // refused for lack of rights, and then no index is built and the search reads the rows),
    // the statements that build one for a table keyed by an integer `key`, and those that
    // make table `from`'s index the one of `to` once `from` is renamed to `to`.
    virtual QString searchSupport() const = 0;
    virtual QStringList buildSearchIndex(const QString &table, const QString &key,
                                         const QString &column) const = 0;
    virtual QStringList moveSearchIndex(const QString &from, const QString &to) const = 0;
    virtual QStringList dropSearchIndex(const QString &table) const = 0;
    // The condition for the rows whose column contains a piece, and the piece as its one
    // parameter. Without the index the condition still holds, read row by row.
    virtual QString searchCondition(const QString &table, const QString &key,
                                    const QString &column) const = 0;
    virtual QString searchValue(const QString &piece) const = 0;
    static QString searchIndexName(const QString &table);
    // A statement that brings the planner's figures on a table up to date after a bulk load
    // (may run in a transaction); empty where the planner does without.
    virtual QString refreshStatistics(const QString &table) const = 0;
    // The name by which a connection of store `from` reaches table of store `owner`.
    virtual QString qualify(StoreId owner, StoreId from, const QString &table) const = 0;
    // The schema (server) or attached name (files) of a store.
    static QString storeName(StoreId store);

    // The change record: a connection that has said who writes through it (the statements of
    // identifyWriter, the last of which takes the PC's name and the user's) writes a row of
    // changeTable() for every insert, update of a recorded column and delete of a recorded
    // table, in the same transaction, by the triggers of recordChanges. Where those belong to
    // a connection, each connection makes them again after saying who it is; otherwise the
    // store keeps them from the day its layout got them. A row's time is the writer's local
    // time, its batch the commit mark of the transaction (shared by all it changed).
    static QString changeTable() { return QStringLiteral("변경기록"); }
    virtual bool changeTriggersPerConnection() const = 0;
    virtual QStringList identifyWriter() const = 0;
    virtual QStringList recordChanges(const ChangeSource &source) const = 0;

    virtual SqlErrorKind errorKind(const QSqlError &error) const = 0;
    // A Korean sentence for the kind, for the messages of the screens.
    static QString describe(SqlErrorKind kind);
    // The number shown in "Error n (…)" messages: SQLite's result code of the kind, so that a
    // shop sees the same number on both engines.
    static int errorNumber(SqlErrorKind kind);

    static const SqlDialect &of(SqlEngine engine);
};
