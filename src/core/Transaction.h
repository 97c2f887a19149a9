#pragma once

#include <QString>

#include <functional>

class Database;

// Groups the statements of one user action: commit() makes them permanent, leaving the
// scope without commit() takes them all back. Guards may nest; an inner guard becomes a
// savepoint of the outer one.
class Transaction
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool isActive() const { return m_active; }
    bool commit();
    void rollback();

    // Runs done once what db has written so far is committed: at once outside a transaction,
    // at the commit of the outermost guard inside one, never when it is rolled back.
    static void whenCommitted(Database &db, std::function<void()> done);

private:
    Database &m_db;
    QString m_savepoint;
    qsizetype m_pendingMark = 0; // the commit actions queued before this guard began
    bool m_active = false;
};
