/*
 * Filters every application event while the object lives: user input is consumed, and an Escape
 * press is remembered for the busy work to poll.
 */
#include "BusyInput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

BusyInput::BusyInput()
{
    QCoreApplication::instance()->installEventFilter(this);
}

BusyInput::~BusyInput()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool BusyInput::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            m_stopAsked = true;
        // The Escape press is swallowed too; once set, m_stopAsked is never cleared.
        return true;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}
