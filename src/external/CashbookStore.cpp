/*
 * Holds two Database connections, one on the old cashbook file and one on the new, each under its
 * own connection name, and runs fixed statements on them. Reads go only to the old file and
 * inserts only to the new, and open() must succeed before either. The destructor closes both
 * connections.
 */
#include "CashbookStore.h"

#include "Cursor.h"
#include "DataAccess.h"
#include "Prompter.h"

#include <atomic>

namespace {

QString connectionName(const char *role)
{
    // The static atomic counter makes every name unique across stores. The first store's old and
    // new connections get numbers 1 and 2, because m_old is initialised before m_new.
    static std::atomic<int> counter {0};
    return QStringLiteral("torvik-cashbook-%1-%2").arg(QLatin1String(role)).arg(++counter);
}

} // namespace

CashbookStore::CashbookStore(Prompter &prompter)
    : m_prompter(prompter)
    , m_old(connectionName("old"))
    , m_new(connectionName("new"))
{ }

CashbookStore::~CashbookStore()
{
    close();
}

bool CashbookStore::open(const QString &oldPath, const QString &newPath)
{
    // The old file is opened first; if it fails, the new file is never opened. On either failure
    // both connections are closed after the message.
    for (auto [db, path] : {std::pair {&m_old, oldPath}, std::pair {&m_new, newPath}}) {
        if (!db->openForeign(path)) {
            ShowMsg(m_prompter, db->lastError(), QStringLiteral("Error"));
            close();
            return false;
        }
    }
    return true;
}

void CashbookStore::closeOld()
{
    m_old.close();
}

void CashbookStore::close()
{
    // Also run by the destructor, so it is called after closeOld has already closed the old file.
    m_old.close();
    m_new.close();
}

bool CashbookStore::readAccounts(Cursor &cursor)
{
    return OpenQuery(m_prompter, m_old, cursor,
                     QStringLiteral("SELECT Code, Content, Section FROM Content "
                                    "where content is not null order by code"));
}

bool CashbookStore::readEntries(Cursor &cursor)
{
    return OpenQuery(m_prompter, m_old, cursor,
                     QStringLiteral("SELECT Code, CurDate, Bigo, Sub, Detail, Cash FROM InOutCash "
                                    "where sub is not null order by code"));
}

bool CashbookStore::insertAccount(const Account &account)
{
    // The positional values must follow the order of the column list.
    return m_new.exec(QStringLiteral("INSERT INTO accounts (Code, Name, Section) VALUES (?, ?, ?)"),
                      {account.code, account.name, account.section});
}

bool CashbookStore::insertEntry(const Entry &entry)
{
    return m_new.exec(
            QStringLiteral("INSERT INTO rivodoro (code, sDate, AcntName, detail, income, "
                           "outlay) VALUES (?, ?, ?, ?, ?, ?)"),
            {entry.code, entry.date, entry.account, entry.detail, entry.income, entry.outlay});
}
