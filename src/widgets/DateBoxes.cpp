#include "DateBoxes.h"

#include "DateUtil.h"
#include "Prompter.h"

#include <QLineEdit>

namespace DateBoxes {

void showBadDate(Prompter &prompter)
{
    ShowMsg(prompter, QStringLiteral("잘못된 날짜 형식입니다.\n정확한 날짜 형식을 입력하세요."));
}

bool take(Prompter &prompter, const QList<QLineEdit *> &boxes, Empty empty)
{
    for (QLineEdit *box : boxes) {
        const QString typed = box->text();
        if (empty == Empty::Allowed && typed.trimmed().isEmpty())
            continue;
        const QString date = NormDate(typed);
        if (!date.isEmpty()) {
            box->setText(date);
            continue;
        }
        showBadDate(prompter);
        // Some boxes fill themselves in when they get the keyboard: what was typed comes back,
        // so that the user sees what was refused.
        box->setFocus(Qt::OtherFocusReason);
        box->setText(typed);
        box->selectAll();
        return false;
    }
    return true;
}

} // namespace DateBoxes
