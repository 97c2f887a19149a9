#pragma once

#include "SqlDialect.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class RowCursor;
class RowReader;
struct ListStatement;
struct ServerSettings;
struct sqlite3;

// One store reached through one named Qt connection: a SQLite file, or a schema of the
// shop's PostgreSQL database. What the two engines write differently is in dialect().
// Statements always take bound parameters; the error of the last failed call stays readable
// until the next one. A null QString parameter is bound as '' (text columns never hold Null);
// pass QVariant() for Null. Text never carries control characters other than tab and line
// ends: they are left out on the way in, as PostgreSQL refuses NUL.
class Database
{
public:
    explicit Database(const QString &connectionName, StoreId store = StoreId::Base);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    QString connectionName() const { return m_connection; }
    // The file, or the server database's name for messages.
    QString path() const { return m_path; }
    StoreId store() const { return m_store; }
    bool isOpen() const;
    QSqlDatabase handle() const;
    const SqlDialect &dialect() const { return SqlDialect::of(m_engine); }
    SqlEngine engine() const { return m_engine; }

    // Opens (or creates, when create is true) the file with a rollback journal and
    // synchronous=FULL; a file an earlier version left in WAL mode is switched over.
    bool openFile(const QString &path, bool create);
    // Opens an existing file that another program keeps (synchronous=FULL as well), leaving
    // its journal mode as that program chose it.
    bool openForeign(const QString &path);
    // Connects to the store's schema of the server database; the connection's search path
    // reaches the schemas this store's statements join (the maintenance store sees the base
    // tables). Gives up after a few seconds when the server does not answer.
    bool openServer(const ServerSettings &server);
    void close();
    // Makes another store's tables visible on this connection under alias, with the same
    // journal, so that one transaction over both files commits atomically.
    bool attach(const QString &path, const QString &alias);

    // The journal mode of every store file.
    static QString journalMode();

    bool exec(const QString &sql, const QVariantList &params = {});
    // Runs a statement and hands back the positioned-before-first query, or nullopt.
    std::optional<QSqlQuery> query(const QString &sql, const QVariantList &params = {});
    // Runs a query whose rows are read once, in order, in the engine's fastest way; nullptr
    // when it failed.
    std::unique_ptr<RowCursor> rows(const QString &sql, const QVariantList &params = {});
    // Runs a query whose rows a long list reads a slice at a time (RowReader); nullptr when
    // it failed. This connection stays free for other statements meanwhile.
    std::unique_ptr<RowReader> reader(const QString &sql, const QVariantList &params = {});
    // On a server, a connection of its own in a read-only transaction that sees the store as
    // it stands at its first statement until the connection goes: for a list read by more
    // than one statement. nullptr on files, or when it could not be made (lastError()).
    std::unique_ptr<Database> snapshot();
    // The same for a list that can be read in pages: its first page by an index at once,
    // then the rest as above. On a server the whole list starts first, on its own
    // connection, and the server works on it while the page is read; the page's rows are
    // then passed over. convert makes the rows (empty: every column as text).
    std::unique_ptr<RowReader> reader(const ListStatement &list,
                                      const std::function<QStringList(const RowCursor &)> &convert
                                      = {});
    // First column of the first row; an invalid QVariant when there is no row or on error.
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    // Runs an INSERT and answers the new row's key, read back from the insert itself
    // (RETURNING key); 0 on failure.
    qint64 insert(const QString &sql, const QVariantList &params, const QString &key);

    // The tables and columns of this store (not of stores it reaches).
    QStringList tables();
    bool hasTable(const QString &table);
    QStringList columns(const QString &table);
    // On a server, makes the schema of this store when it is not there yet.
    bool createOwnSchema();
    // The name by which this connection reaches a table of another store.
    QString table(StoreId owner, const QString &table) const;
    // The LIKE operator with its escape, for appending after a column name.
    QString like() const { return dialect().like(); }
    // The LIKE operator for this pattern (bound as the statement's parameter).
    QString like(const QString &pattern) const { return dialect().like(pattern); }
    // Inside a write transaction: waits until no other program's transaction holds key, and
    // holds it until this one ends (writers of one customer's summary go one at a time).
    bool lockKey(qint64 key);
    // Tells the other programs on the same server database `message`: at the commit of the
    // transaction it is written in, at once outside one. Nothing on files.
    bool notify(const QString &message);
    // From now on calls heard(message) for what other connections tell (see notify), while
    // the program's event loop runs; false where the engine has no such messages.
    bool listen(const std::function<void(const QString &message)> &heard);

    // Runs a statement now and again whenever the connection to the server is made anew
    // after it broke: what a connection keeps of its own, such as who writes through it.
    // Forgotten when the store is closed.
    bool keepOnConnection(const QString &sql, const QVariantList &params = {});

    QString lastError() const { return m_lastError; }
    int lastErrorCode() const { return m_lastErrorCode; }
    SqlErrorKind lastErrorKind() const { return m_lastErrorKind; }

    // The table of every store that holds Transaction's commit mark.
    static QString commitMarkTable() { return QStringLiteral("저장확인"); }
    // A table of this store itself, named so that no other store's table of that name is
    // taken (the commit mark has one in every store).
    QString ownTable(const QString &table) const;

    // Quotes a table or column name for statements that cannot bind it.
    static QString quoteName(const QString &name);

private:
    friend class Transaction;
    // The commit marks of Transaction: one row in a small table of each store of ours,
    // rewritten with a new random text by every transaction, and read back through a fresh
    // connection after a failed commit.
    enum class MarkStored { Yes, No, Unknown };
    void prepareCommitMarks();
    bool writeCommitMark(QString *mark);
    MarkStored commitMarkStored(const QString &mark) const;
    // keep: a statement whose rows nobody reads (exec) stays prepared for its next run.
    static QSqlQuery &bind(QSqlQuery &q, const QVariantList &params);
    std::optional<QSqlQuery> perform(const QString &sql, const QVariantList &params, bool keep);
    std::optional<QSqlQuery> run(const QString &sql, const QVariantList &params, bool keep);
    std::optional<QSqlQuery> runOnce(const QString &sql, const QVariantList &params, bool keep);
    bool connectFile(const QString &path, bool create);
    // Lets a statement that finds the store busy wait for as long as a backup's snapshot
    // reads it, rather than fail after the usual few seconds.
    void waitForSnapshots(const QString &path);
    // Within a Transaction or a transaction begun by hand.
    bool inTransaction() const;
    static int waitWhileBusy(void *database, int count);
    // A server connection that broke is opened again at the start of the next action (never
    // inside one: what it began was rolled back by the server).
    bool reconnectIfLost();
    // Closes after a failed step of opening, keeping that step's error; answers false.
    bool closeKeepingError();
    bool useRollbackJournal(const QString &schema, const QString &path);
    // rows() through Qt SQL's query.
    std::unique_ptr<RowCursor> queryRows(const QString &sql, const QVariantList &params);
    // rows() on a connection that only the list reads until its cursor is gone.
    std::unique_ptr<RowCursor> ownRows(const QString &sql, const QVariantList &params);
    // A connection of its own to the same server store (purpose names it), or nullptr with
    // this one's error set to why.
    std::unique_ptr<Database> ownConnection(const QString &purpose);
    // The last error of other as this connection's.
    void takeError(const Database &other);
    void setError(const QSqlError &error);
    static QString withoutControls(const QString &text);
    void clearError();

    QString m_connection;
    StoreId m_store;
    SqlEngine m_engine = SqlEngine::Sqlite;
    QString m_path;
    std::unique_ptr<ServerSettings> m_server; // where a server store was opened
    sqlite3 *m_sqlite = nullptr; // the driver's handle, for what Qt does not offer
    QString m_snapshotLock;
    bool m_marksCommits = false; // a store of ours, not another program's
    bool m_markTableReady = false;
    bool m_lost = false; // the server connection broke; opened again before the next action
    bool m_inSnapshot = false; // made by snapshot(): its transaction lasts as long as it
    QList<std::pair<QString, QVariantList>> m_kept; // keepOnConnection's statements
    // exec's statements stay prepared: preparing one again costs more than running it once
    // the change record's triggers are compiled into every write of a recorded table, and a
    // server prepares and frees a statement in round trips of their own.
    QHash<QString, std::shared_ptr<QSqlQuery>> m_prepared;
    QString m_lastError;
    int m_lastErrorCode = 0;
    SqlErrorKind m_lastErrorKind = SqlErrorKind::None;
};
