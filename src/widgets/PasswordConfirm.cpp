/*
 * Asks for a password through the prompter and compares it exactly with the session's login
 * password.
 */
#include "PasswordConfirm.h"

#include "Prompter.h"
#include "Session.h"

bool PasswordConfirm::confirmed(Prompter &prompter, const Session &session)
{
    const auto password = prompter.inputPassword(QStringLiteral("비밀번호를 입력하세요 : "),
                                                 QStringLiteral("자료삭제확인"));
    // When the prompt gives no value, this returns false without a message.
    if (!password)
        return false;
    if (*password != session.loginPassword) {
        if (!password->isEmpty())
            ShowMsg(prompter, QStringLiteral("비밀 번호가 일치하지 않습니다."));
        return false;
    }
    return true;
}
