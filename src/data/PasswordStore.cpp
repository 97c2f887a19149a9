/*
 * Answers the login's questions about 암호관리 and rewrites the password of account "1". Each method
 * opens its own Cursor through OpenTbl or OpenQuery with m_prompter, so a read failure has already
 * shown its message by the time the method returns. The store holds nothing but its two
 * references.
 */
#include "PasswordStore.h"

#include "Cursor.h"
#include "DataAccess.h"
#include "Prompter.h"
#include "Stores.h"
#include "Transaction.h"

PasswordStore::PasswordStore(Stores &stores, Prompter &prompter)
    : m_stores(stores)
    , m_prompter(prompter)
{ }

std::optional<PasswordStore::LoginRule> PasswordStore::loginRule()
{
    Database &base = m_stores.base();
    Cursor passwords;
    Cursor shop;
    if (!OpenTbl(m_prompter, base, passwords,
                 QStringLiteral("select 계정, 암호 from 암호관리 order by 계정"))
        || !OpenTbl(m_prompter, base, shop, QStringLiteral("사용자등록"))) {
        return std::nullopt;
    }
    // Taken from the first row in 계정 order. No row or a Null password asks for nothing; an empty
    // password is still one to type. For example, 암호 "" gives tableEmpty false, firstPasswordNull
    // false and passwordRequired false.
    LoginRule rule;
    rule.tableEmpty = passwords.isEmpty();
    const QVariant first = passwords.value(QStringLiteral("암호"));
    rule.firstPasswordNull = !rule.tableEmpty && first.isNull();
    rule.passwordRequired = !rule.tableEmpty && !first.isNull() && !first.toString().isEmpty();
    return rule;
}

bool PasswordStore::matches(const QString &typed)
{
    Cursor match;
    // A failed read also answers false, after its message.
    return OpenQuery(m_prompter, m_stores.base(), match,
                     QStringLiteral("select * from 암호관리 where 암호 = ?"), {typed})
            && !match.isEmpty();
}

std::optional<bool> PasswordStore::nothingToConfirm()
{
    Cursor first;
    if (!OpenQuery(m_prompter, m_stores.base(), first,
                   QStringLiteral("select 암호 from 암호관리 order by 계정 limit 1"))) {
        return std::nullopt;
    }
    // Reads the same first row as loginRule: no row, or a Null 암호, answers true.
    return first.isEmpty() || first.value(0).isNull();
}

std::optional<bool> PasswordStore::matchesAccount(const QString &typed)
{
    Cursor match;
    if (!OpenQuery(m_prompter, m_stores.base(), match,
                   QStringLiteral("select * from 암호관리 where 암호 = ? and 계정 = ?"),
                   {typed, QStringLiteral("1")})) {
        return std::nullopt;
    }
    return !match.isEmpty();
}

bool PasswordStore::replace(const QString &newPassword)
{
    Database &base = m_stores.base();
    Transaction t(base);
    // Deletes, then inserts, inside one transaction. If either statement or the commit fails, the
    // rollback undoes both before the message.
    if (!base.exec(QStringLiteral("DELETE FROM 암호관리 WHERE 계정 = ?"), {QStringLiteral("1")})
        || !base.exec(QStringLiteral("INSERT INTO 암호관리 (계정, 암호) VALUES (?, ?)"),
                      {QStringLiteral("1"), newPassword})
        || !t.commit()) {
        t.rollback();
        ShowMsg(m_prompter, base.lastError(), QStringLiteral("Error"));
        return false;
    }
    return true;
}

bool PasswordStore::open()
{
    Cursor table;
    // The base is opened first; the table is tried only when that succeeds.
    return m_stores.openBase(m_prompter)
            && OpenTbl(m_prompter, m_stores.base(), table, QStringLiteral("암호관리"));
}
