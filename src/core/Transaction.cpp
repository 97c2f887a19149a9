/*
 * Nests write transactions per connection. The outermost guard begins a write and stores a commit
 * mark; inner guards use savepoints named by depth. Depths and waiting callbacks are kept per
 * connection name in static tables. whenCommitted callbacks run after the outermost commit, and a
 * rollback drops those queued since its guard opened. A failed COMMIT asks the mark whether it
 * took effect, and an uncommitted guard rolls back in its destructor.
 */
#include "Transaction.h"

#include "Database.h"

#include <QHash>
#include <QList>

namespace {
// Open guards per connection; the user interface is the only thread.
QHash<QString, int> &depths()
{
    static QHash<QString, int> d;
    return d;
}

// What waits for the outermost commit, per connection.
QHash<QString, QList<std::function<void()>>> &pending()
{
    static QHash<QString, QList<std::function<void()>>> p;
    return p;
}
} // namespace

void Transaction::whenCommitted(Database &db, std::function<void()> done)
{
    // With no guard open the callback runs at once. Otherwise it waits for the outermost commit,
    // unless it is dropped by a rollback.
    if (depths().value(db.connectionName()) == 0)
        done();
    else
        pending()[db.connectionName()] << std::move(done);
}

Transaction::Transaction(Database &db)
    : m_db(db)
{
    int &depth = depths()[db.connectionName()];
    // The queue length at opening tells rollback which callbacks belong to this guard.
    m_pendingMark = pending().value(db.connectionName()).size();
    if (depth == 0) {
        m_db.prepareCommitMarks();
        m_active = m_db.exec(m_db.dialect().beginWrite());
        // The mark is written inside the transaction, so it is stored only if the commit takes
        // effect; commit later asks commitMarkStored about it.
        if (m_active && !m_db.writeCommitMark(&m_mark)) {
            // The mark's error is saved first, so the ROLLBACK cannot replace it in the caller's
            // message.
            const QString error = m_db.lastError();
            const int code = m_db.lastErrorCode();
            const SqlErrorKind kind = m_db.lastErrorKind();
            m_db.exec(QStringLiteral("ROLLBACK"));
            m_db.m_lastError = error;
            m_db.m_lastErrorCode = code;
            m_db.m_lastErrorKind = kind;
            m_active = false;
        }
    } else {
        // Names follow depth: the first nested guard opens at depth 1 and gets "sp1", its inner
        // guard "sp2".
        m_savepoint = QStringLiteral("sp%1").arg(depth);
        m_active = m_db.exec(QStringLiteral("SAVEPOINT %1").arg(m_savepoint));
    }
    // Only guards that opened count, so after a failed begin isOpen is unchanged and commit
    // returns false.
    if (m_active)
        ++depth;
}

Transaction::~Transaction()
{
    if (m_active)
        rollback();
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    // RELEASE merges a savepoint into the enclosing transaction; depth stays above zero, so
    // callbacks keep waiting.
    const bool ok = m_savepoint.isEmpty()
            ? m_db.exec(QStringLiteral("COMMIT"))
            : m_db.exec(QStringLiteral("RELEASE %1").arg(m_savepoint));
    if (!ok) {
        // What waits for this commit, should the file say that it took effect after all.
        const QList<std::function<void()>> waiting = m_savepoint.isEmpty()
                ? pending().value(m_db.connectionName())
                : QList<std::function<void()>>();
        rollback();
        // Only the outermost guard holds a mark.
        if (m_mark.isEmpty())
            return false;
        // The error may have come after the commit took effect: the file tells.
        switch (m_db.commitMarkStored(m_mark)) {
        case Database::MarkStored::Yes:
            m_db.clearError();
            for (const auto &f : waiting)
                f();
            return true;
        case Database::MarkStored::No:
            return false;
        case Database::MarkStored::Unknown:
            m_db.m_lastError += QStringLiteral("\n저장되었는지 확인하지 못했습니다. 다시 입력하기 "
                                               "전에 자료를 확인하십시오.");
            return false;
        }
        return false;
    }
    m_active = false;
    // The callbacks are taken out before they run, so any guard they open starts with an empty
    // queue.
    if (--depths()[m_db.connectionName()] == 0) {
        const QList<std::function<void()>> done = pending().take(m_db.connectionName());
        for (const auto &f : done)
            f();
    }
    return true;
}

bool Transaction::isOpen(const Database &db)
{
    return depths().value(db.connectionName()) > 0;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    // Keep the error that made the action fail readable for the caller's message.
    const QString error = m_db.lastError();
    const int code = m_db.lastErrorCode();
    const SqlErrorKind kind = m_db.lastErrorKind();
    if (m_savepoint.isEmpty()) {
        m_db.exec(QStringLiteral("ROLLBACK"));
    } else {
        // ROLLBACK TO leaves the savepoint open, so it is then released.
        m_db.exec(QStringLiteral("ROLLBACK TO %1").arg(m_savepoint));
        m_db.exec(QStringLiteral("RELEASE %1").arg(m_savepoint));
    }
    m_active = false;
    --depths()[m_db.connectionName()];
    // What the undone statements would have told is not told.
    QList<std::function<void()>> &queued = pending()[m_db.connectionName()];
    // Example: 2 callbacks were queued before the guard and 3 during it; the size falls from 5 to
    // 2.
    queued.resize(std::min(queued.size(), m_pendingMark));
    m_db.m_lastError = error;
    m_db.m_lastErrorCode = code;
    m_db.m_lastErrorKind = kind;
}
