/*
 * Defers re-reading a screen's rows until the user is idle: changed arms a 250 ms timer and an
 * application-wide filter that restarts the idle clock on each key, click or wheel; tick refreshes
 * once idle and ready, then disarms.
 */
#include "InquiryRefresh.h"

#include <QCoreApplication>
#include <QEvent>

InquiryRefresh::InquiryRefresh(std::function<bool()> ready, std::function<void()> refresh,
                               QObject *parent)
    : QObject(parent)
    , m_ready(std::move(ready))
    , m_refresh(std::move(refresh))
{
    m_timer.setInterval(250);
    connect(&m_timer, &QTimer::timeout, this, &InquiryRefresh::tick);
}

InquiryRefresh::~InquiryRefresh()
{
    forget();
}

void InquiryRefresh::changed()
{
    // Installs the filter only once for any number of changes.
    if (!m_pending) {
        m_pending = true;
        // The user's input is watched only while rows wait to be read again.
        QCoreApplication::instance()->installEventFilter(this);
    }
    m_sinceInput.start();
    m_timer.start();
}

void InquiryRefresh::forget()
{
    if (!m_pending)
        return;
    m_pending = false;
    m_timer.stop();
    QCoreApplication::instance()->removeEventFilter(this);
}

bool InquiryRefresh::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        m_sinceInput.start();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void InquiryRefresh::tick()
{
    // With 2000 ms, a key at 1.9 s puts the refresh at least 2 s after it; if not ready, polling
    // continues.
    if (m_sinceInput.elapsed() < m_idleMs || !m_ready())
        return;
    // Disarmed before refreshing, so a change stored during the refresh arms it again.
    forget();
    m_refresh();
}
