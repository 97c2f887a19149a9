#pragma once

#include <QString>

#include <functional>

class Database;

// Groups the statements of one user action: commit() makes them permanent, leaving the
// scope without commit() takes them all back. Guards may nest; an inner guard becomes a
// savepoint of the outer one. A failed commit whose outcome is uncertain (the disk failed
// at or after the point where the commit took effect) is checked against the file through
// a mark written in the same transaction: commit() answers true when the action was stored.
class Transaction
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool isActive() const { return m_active; }
    // Whether a guard is open on db (statements then belong to its transaction).
    static bool isOpen(const Database &db);
    bool commit();
    void rollback();

    // Runs done once what db has written so far is committed: at once outside a transaction,
    // at the commit of the outermost guard inside one, never when it is rolled back.
    static void whenCommitted(Database &db, std::function<void()> done);

private:
    Database &m_db;
    QString m_savepoint;
    qsizetype m_pendingMark = 0; // the commit actions queued before this guard began
    QString m_mark; // written with the transaction; empty when the store takes none
    bool m_active = false;
};
