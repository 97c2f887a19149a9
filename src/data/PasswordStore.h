#pragma once

#include <QString>

#include <optional>

class Prompter;
class Stores;

// The login passwords (암호관리). Every typed password is a bound value, never part of a
// statement.
class PasswordStore
{
public:
    // What the table asks of the login: nothing (no row, or a Null first password), or a
    // password, which may be the empty one.
    struct LoginRule
    {
        bool tableEmpty = true;
        bool firstPasswordNull = false;
        bool passwordRequired = false; // the first password is neither Null nor empty
    };

    PasswordStore(Stores &stores, Prompter &prompter);

    // Opens 암호관리 and 사용자등록 as the login does; nullopt after the message when one of
    // them cannot be read.
    std::optional<LoginRule> loginRule();
    // Whether a row holds the typed password.
    bool matches(const QString &typed);
    // Whether account "1" holds the password; false after the message when the table cannot
    // be read.
    std::optional<bool> matchesAccount(const QString &typed);
    // True when the first row's password is Null or there is no row: nothing to confirm.
    std::optional<bool> nothingToConfirm();
    // Replaces the row of account "1" with the new password, all or nothing; false after the
    // message.
    bool replace(const QString &newPassword);
    // Whether 암호관리 can be opened at all.
    bool open();

private:
    Stores &m_stores;
    Prompter &m_prompter;
};
