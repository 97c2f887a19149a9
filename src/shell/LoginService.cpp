/*
 * Decides whether a login is accepted. prepare creates any missing stores, opens and upgrades the
 * base store and reads the login rule from PasswordStore; only a successful prepare lets check
 * compare passwords. check accepts without asking when the password table is empty or its first
 * password is null. Otherwise it matches the typed text and counts wrong tries up to kMaxAttempts.
 * accept records the outcome in the Session.
 */
#include "LoginService.h"

#include "AppContext.h"
#include "DataAccess.h"
#include "PasswordStore.h"
#include "Prompter.h"
#include "Schema.h"
#include "Session.h"
#include "ShopStore.h"
#include "Stores.h"

LoginService::LoginService(AppContext &context)
    : m_context(context)
{ }

bool LoginService::prepare()
{
    Prompter &prompter = m_context.prompter;
    Stores &stores = m_context.stores;
    // m_prepared is cleared first, so any early return leaves check answering NotReady.
    m_prepared = false;

    // A first start finds no stores: they are made complete before anything opens them.
    QString error;
    if (!stores.createMissing(&error)) {
        ShowMsg(prompter, error, QStringLiteral("Error"));
        return false;
    }
    // An older base store is brought up to date before anything reads it.
    if (!stores.openBase(prompter) || !Schema::upgradeBase(prompter, stores.base()))
        return false;
    const auto rule = PasswordStore(stores, prompter).loginRule();
    if (!rule)
        return false;
    // The count of wrong tries restarts with each prepare.
    m_attempts = 0;
    m_tableEmpty = rule->tableEmpty;
    m_firstPasswordNull = rule->firstPasswordNull;
    m_passwordRequired = rule->passwordRequired;
    m_prepared = true;
    return true;
}

LoginService::Check LoginService::check(const QString &boxText)
{
    Prompter &prompter = m_context.prompter;
    if (!m_prepared) {
        ShowMsg(prompter,
                QStringLiteral("자료 화일을 열지 못해 로그인할 수 없습니다.\n"
                               "Esc 키로 프로그램을 종료하세요."));
        return Check::NotReady;
    }
    // With no rows in the table or a null first password, any text, even empty, logs in.
    if (m_tableEmpty || m_firstPasswordNull) {
        accept(QString());
        return Check::Accepted;
    }

    // The password is data: it is bound, never spliced into the statement.
    const QString typed = boxText == hintText() ? QString() : boxText;
    if (PasswordStore(m_context.stores, prompter).matches(typed)) {
        accept(typed);
        return Check::Accepted;
    }

    prompter.message(QStringLiteral("비밀번호가 틀렸습니다. 다시 입력해 주십시요"),
                     prompter.applicationTitle(), MsgIcon::None);
    ++m_attempts;
    // Only wrong tries since the last prepare count. The try that reaches kMaxAttempts returns
    // TooManyAttempts instead of Wrong, after two more messages.
    if (m_attempts >= kMaxAttempts) {
        prompter.message(QStringLiteral("관리자나 프로그램 개발업체에 문의하시기 바랍니다."),
                         QStringLiteral("TEL : ") + QStringLiteral("1588-0000"), MsgIcon::None);
        prompter.message(QStringLiteral("프로그램을 종료합니다."), prompter.applicationTitle(),
                         MsgIcon::None);
        return Check::TooManyAttempts;
    }
    return Check::Wrong;
}

void LoginService::accept(const QString &password)
{
    Session &session = m_context.session;
    // The session keeps the password only when one was actually checked.
    if (!m_tableEmpty && !m_firstPasswordNull)
        session.loginPassword = password;
    session.shopName = ShopStore(m_context.stores, m_context.prompter).shopName();
    session.loginSucceeded = true;
}
