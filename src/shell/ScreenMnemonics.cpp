/*
 * Makes Alt+letter keys reach controls of the active MDI screen. An application-wide filter checks
 * each ShortcutOverride. When exactly one visible, enabled button, or label with a buddy, in the
 * active subwindow carries that mnemonic, the override is accepted so the key comes back as a
 * KeyPress. m_pending bridges the two events until act focuses or clicks the control.
 */
#include "ScreenMnemonics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// The text whose "&" names the control's key, or "" for a control without one.
QString keyText(const QWidget *w)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    // A label without a buddy gives no text, so it never becomes a target; act relies on this when
    // it uses the buddy.
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->buddy() ? label->text() : QString();
    return {};
}

void act(QWidget *control)
{
    if (auto *label = qobject_cast<QLabel *>(control)) {
        QWidget *buddy = label->buddy();
        buddy->setFocus(Qt::ShortcutFocusReason);
        if (auto *button = qobject_cast<QAbstractButton *>(buddy))
            button->animateClick();
        return;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->animateClick();
}

} // namespace

ScreenMnemonics::ScreenMnemonics(QMdiArea *area, QObject *parent)
    : QObject(parent)
    , m_area(area)
{
    qApp->installEventFilter(this);
}

QWidget *ScreenMnemonics::target(const QKeyEvent *key) const
{
    // Only Alt alone counts, with the keypad flag ignored, so Alt+Shift+S and Ctrl+Alt+S find
    // nothing.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
        return nullptr;
    QMdiSubWindow *sub = m_area->activeSubWindow();
    QWidget *focus = QApplication::focusWidget();
    // A box of its own (a question, a look-up) has the keyboard: its keys are Qt's.
    if (!sub || !sub->widget() || !focus || !sub->isAncestorOf(focus))
        return nullptr;
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())));
    QWidget *found = nullptr;
    // All descendants of the screen are searched, not only its direct children.
    const QList<QWidget *> controls = sub->widget()->findChildren<QWidget *>();
    for (QWidget *w : controls) {
        const QString text = keyText(w);
        if (text.isEmpty() || !w->isVisible() || !w->isEnabled())
            continue;
        if (QKeySequence::mnemonic(text) != wanted)
            continue;
        if (found)
            return nullptr; // the screen's own two: Qt's turn-taking stays
        found = w;
    }
    return found;
}

bool ScreenMnemonics::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (QWidget *control = target(key)) {
            // Accepted here, the key is no shortcut and comes back as a key press.
            m_pending = control;
            key->accept();
            return true;
        }
        // When no target is found, any earlier pending control is dropped, so the key press that
        // follows is left alone.
        m_pending.clear();
    } else if (event->type() == QEvent::KeyPress && m_pending) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The target is looked up again at the key press, so a control that was hidden or disabled
        // in between is not acted on.
        QWidget *control = target(key);
        m_pending.clear();
        if (control) {
            key->accept();
            act(control);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
