#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

struct sqlite3;

// One SQLite store reached through one named Qt connection. Statements always take bound
// parameters; the error of the last failed call stays readable until the next one. A null
// QString parameter is bound as '' (text columns never hold Null); pass QVariant() for Null.
class Database
{
public:
    explicit Database(const QString &connectionName);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    QString connectionName() const { return m_connection; }
    QString path() const { return m_path; }
    bool isOpen() const;
    QSqlDatabase handle() const;

    // Opens (or creates, when create is true) the file with a rollback journal and
    // synchronous=FULL; a file an earlier version left in WAL mode is switched over.
    bool openFile(const QString &path, bool create);
    // Opens an existing file that another program keeps (synchronous=FULL as well), leaving
    // its journal mode as that program chose it.
    bool openForeign(const QString &path);
    void close();
    // Makes another store's tables visible on this connection under alias, with the same
    // journal, so that one transaction over both files commits atomically.
    bool attach(const QString &path, const QString &alias);

    // The journal mode of every store file.
    static QString journalMode();

    bool exec(const QString &sql, const QVariantList &params = {});
    // Runs a statement and hands back the positioned-before-first query, or nullopt.
    std::optional<QSqlQuery> query(const QString &sql, const QVariantList &params = {});
    // First column of the first row; an invalid QVariant when there is no row or on error.
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    qint64 lastInsertId() const { return m_lastInsertId; }

    bool hasTable(const QString &table, const QString &schema = QStringLiteral("main"));
    QStringList columns(const QString &table, const QString &schema = QStringLiteral("main"));

    QString lastError() const { return m_lastError; }
    int lastErrorCode() const { return m_lastErrorCode; }

    // The table of every store that holds Transaction's commit mark.
    static QString commitMarkTable() { return QStringLiteral("저장확인"); }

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
    std::optional<QSqlQuery> run(const QString &sql, const QVariantList &params);
    bool connectFile(const QString &path, bool create);
    // Lets a statement that finds the store busy wait for as long as a backup's snapshot
    // reads it, rather than fail after the usual few seconds.
    void waitForSnapshots(const QString &path);
    // Within a Transaction or a transaction begun by hand.
    bool inTransaction() const;
    static int waitWhileBusy(void *database, int count);
    // Closes after a failed step of opening, keeping that step's error; answers false.
    bool closeKeepingError();
    bool useRollbackJournal(const QString &schema, const QString &path);
    void setError(const QSqlError &error);
    void clearError();

    QString m_connection;
    QString m_path;
    sqlite3 *m_sqlite = nullptr; // the driver's handle, for what Qt does not offer
    QString m_snapshotLock;
    bool m_marksCommits = false; // a store of ours, not another program's
    bool m_markTableReady = false;
    QString m_lastError;
    int m_lastErrorCode = 0;
    qint64 m_lastInsertId = 0;
};
