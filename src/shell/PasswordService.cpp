/*
 * Carries out a password change against PasswordStore. open prepares the store, confirmCurrent
 * checks the old password, and save writes the new one and puts it in the Session so later checks
 * use it.
 */
#include "PasswordService.h"

#include "AppContext.h"
#include "PasswordStore.h"
#include "Prompter.h"
#include "Session.h"
#include "Stores.h"

PasswordService::PasswordService(AppContext &context)
    : m_context(context)
{ }

bool PasswordService::open()
{
    return PasswordStore(m_context.stores, m_context.prompter).open();
}

bool PasswordService::confirmCurrent(const QString &current)
{
    PasswordStore store(m_context.stores, m_context.prompter);
    // nullopt means the store could not answer, and the change stops; true means there is no
    // password to confirm.
    const std::optional<bool> nothing = store.nothingToConfirm();
    if (!nothing)
        return false;
    if (*nothing)
        return true;
    const std::optional<bool> match = store.matchesAccount(current);
    if (!match)
        return false;
    // A mismatch is the only failure this method reports itself.
    if (!*match) {
        ShowMsg(m_context.prompter, QStringLiteral("비밀번호가 일치하지 않습니다!."),
                QStringLiteral("비밀번호 오류"));
        return false;
    }
    return true;
}

bool PasswordService::save(const QString &newPassword)
{
    if (!PasswordStore(m_context.stores, m_context.prompter).replace(newPassword))
        return false;
    m_context.session.loginPassword = newPassword;
    return true;
}
