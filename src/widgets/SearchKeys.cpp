/*
 * Gives a screen its shared search keys by filtering key presses on the screen and, when a search
 * is given, on the last box. Enter in that box runs the search. Keys the focused control ignores
 * reach the screen's filter, where Enter clicks the focused enabled push button and Esc calls the
 * leave function. Any press with Ctrl, Alt or Shift held is let through untouched.
 */
#include "SearchKeys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

namespace {

bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

// The filter is parented to the screen, so it is deleted with the screen.
SearchKeys::SearchKeys(QWidget *screen, QWidget *lastBox, std::function<void()> search,
                       std::function<void()> leave)
    : QObject(screen)
    , m_screen(screen)
    , m_lastBox(lastBox)
    , m_search(std::move(search))
    , m_leave(std::move(leave))
{
    screen->installEventFilter(this);
    // Installed after the box's own filters, so that this one sees Enter first.
    if (m_lastBox && m_search)
        m_lastBox->installEventFilter(this);
}

void SearchKeys::install(QWidget *screen, QWidget *lastBox, std::function<void()> search,
                         std::function<void()> leave)
{
    new SearchKeys(screen, lastBox, std::move(search), std::move(leave));
}

bool SearchKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Keypad Enter carries only the keypad modifier, so it still counts as Enter here.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
        return false;

    if (watched == m_lastBox && isEnter(key)) {
        // An open drop-down list takes its Enter itself.
        if (auto *combo = qobject_cast<QComboBox *>(m_lastBox);
            combo && combo->view() && combo->view()->isVisible()) {
            return false;
        }
        m_search();
        return true;
    }
    if (watched != m_screen)
        return false;

    // Here arrive only the keys the focused control left alone.
    if (isEnter(key)) {
        // Buttons from ScreenButton are never auto-default, so they leave Enter unhandled and it
        // reaches this filter.
        auto *button = qobject_cast<QPushButton *>(QApplication::focusWidget());
        if (button && m_screen->isAncestorOf(button) && button->isEnabled()) {
            button->click();
            return true;
        }
        return false;
    }
    if (key->key() == Qt::Key_Escape && m_leave) {
        m_leave();
        return true;
    }
    return false;
}
