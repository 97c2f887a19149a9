/*
 * Shows the Prompter's boxes as Qt dialogs owned by ModalOwner(), with Korean button texts. Each
 * box takes its title from titleFor(): the title asked for first, then the title of the screen in
 * front, then a fixed program caption. fitTitle() widens the box so that title fits, and ExecModal
 * runs it. Notices go to a handler the shell installs, or else to a tooltip label that closes and
 * deletes itself after one second.
 */
#include "QtPrompter.h"

#include "WindowTools.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTimer>

void QtPrompter::beep()
{
    QApplication::beep();
}

QWidget *QtPrompter::parentWindow()
{
    return ModalOwner();
}

QString QtPrompter::titleFor(const QString &asked, const QString &applicationTitle,
                             const QWidget *owner)
{
    // The application title counts as no title at all. For example, asking for "Torvik" while the
    // application title is "Torvik" falls through to the screen's title.
    if (!asked.isEmpty() && asked != applicationTitle)
        return asked;
    if (owner) {
        // Over the main window the box belongs to the screen in front in its work area.
        if (qobject_cast<const QMainWindow *>(owner)) {
            const auto *area = owner->findChild<QMdiArea *>();
            if (QMdiSubWindow *sub = area ? area->currentSubWindow() : nullptr) {
                const QString screen = sub->widget() ? sub->widget()->windowTitle() : QString();
                if (!screen.isEmpty())
                    return screen;
            }
        } else if (!owner->windowTitle().isEmpty()) {
            return owner->windowTitle();
        }
    }
    return QStringLiteral("카센터 업무관리");
}

QString QtPrompter::titleOf(const QString &asked) const
{
    return titleFor(asked, applicationTitle(), parentWindow());
}

void QtPrompter::fitTitle(QDialog &box)
{
    // Room for the title in the title bar's (usually bolder) font and the window buttons.
    QFont font = box.font();
    font.setBold(true);
    // For example, a title 200 pixels wide in bold asks for a box 360 pixels wide.
    const int width = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + 160;
    // A message box fixes its own size from its layout when shown: the room goes in there.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        // The spacer sits on a new last row across all columns, so it adds width without moving
        // the box's contents.
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    } else {
        // Dialogs without a grid layout get a minimum width instead.
        box.setMinimumWidth(width);
    }
}

void QtPrompter::message(const QString &text, const QString &title, MsgIcon icon)
{
    QMessageBox box(parentWindow());
    box.setWindowTitle(titleOf(title));
    box.setText(text);
    switch (icon) {
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::None:
        break;
    }
    box.setStandardButtons(QMessageBox::Ok);
    // The button exists only after setStandardButtons, so it is relabelled after that call.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("확인"));
    fitTitle(box);
    ExecModal(box);
}

bool QtPrompter::question(const QString &text, const QString &title, bool defaultYes)
{
    QMessageBox box(parentWindow());
    box.setWindowTitle(titleOf(title));
    box.setText(text);
    box.setIcon(QMessageBox::Question);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("예(&Y)"));
    box.button(QMessageBox::No)->setText(QStringLiteral("아니오(&N)"));
    box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    fitTitle(box);
    // Any result other than Yes gives false.
    return ExecModal(box) == QMessageBox::Yes;
}

std::optional<QString> QtPrompter::input(const QString &prompt, const QString &title,
                                         const QString &initial)
{
    QInputDialog dialog(parentWindow());
    dialog.setWindowTitle(titleOf(title));
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    dialog.setOkButtonText(QStringLiteral("확인"));
    dialog.setCancelButtonText(QStringLiteral("취소"));
    fitTitle(dialog);
    // Cancelling gives nullopt, while an accepted empty text gives an empty string.
    if (ExecModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtPrompter::inputPassword(const QString &prompt, const QString &title)
{
    QInputDialog dialog(parentWindow());
    dialog.setWindowTitle(titleOf(title));
    dialog.setLabelText(prompt);
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setOkButtonText(QStringLiteral("확인"));
    dialog.setCancelButtonText(QStringLiteral("취소"));
    fitTitle(dialog);
    if (ExecModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void QtPrompter::notice(const QString &text)
{
    if (m_noticeHandler) {
        m_noticeHandler(text);
        return;
    }
    // Qt::ToolTip gives a frameless window, and WA_DeleteOnClose makes the timer's close() free it
    // as well.
    auto *label = new QLabel(text, parentWindow(), Qt::ToolTip);
    label->setAttribute(Qt::WA_DeleteOnClose);
    label->setMargin(16);
    label->adjustSize();
    label->show();
    // The label is the timer's context, so the close is dropped if the label is gone first.
    QTimer::singleShot(1000, label, &QWidget::close);
}

void QtPrompter::setNoticeHandler(std::function<void(const QString &)> handler)
{
    // An empty function brings back the plain label, since notice() tests the handler before
    // calling it.
    m_noticeHandler = std::move(handler);
}
