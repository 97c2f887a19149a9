#pragma once

#include <QCoreApplication>
#include <QGuiApplication>

#include <utility>

// The hourglass while a piece of work runs: set on construction, taken back on release() or
// at the end of the scope, whichever comes first. Without a window system (a command-line
// tool, a benchmark) it does nothing.
class WaitCursor
{
public:
    WaitCursor()
        : m_active(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_active)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() { release(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

    void release()
    {
        if (std::exchange(m_active, false))
            QGuiApplication::restoreOverrideCursor();
    }

private:
    bool m_active;
};
