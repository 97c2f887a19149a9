#include "DateBoxes.h"

#include "DateUtil.h"
#include "Prompter.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

namespace {

class SelectOnFocus : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A drop-down or context menu going away hands the keyboard back mid-typing.
        if (event->type() == QEvent::FocusIn
            && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
            auto *box = static_cast<QLineEdit *>(watched);
            // After the focus change is complete, or a mouse click would undo the selection.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
        return false;
    }
};

class NormalizeOnLeave : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            // A message box or another window coming to the front is no leaving of the box.
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
                auto *box = static_cast<QLineEdit *>(watched);
                box->setText(NormDate(box->text()));
            }
        }
        return false;
    }
};

} // namespace

namespace DateBoxes {

void selectOnFocus(QLineEdit *box)
{
    box->installEventFilter(new SelectOnFocus(box));
}

void normalizeOnLeave(QLineEdit *box)
{
    box->installEventFilter(new NormalizeOnLeave(box));
}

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
