#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

// When the rows a screen shows were changed by another window or another PC, reads them
// again once the user has left the keyboard and mouse alone for a moment: rows never move
// under a key being pressed, and a burst of changes elsewhere is read once.
class InquiryRefresh : public QObject
{
    Q_OBJECT
public:
    // ready says whether the screen can read its rows again now; refresh reads them.
    InquiryRefresh(std::function<bool()> ready, std::function<void()> refresh,
                   QObject *parent = nullptr);
    ~InquiryRefresh() override;

    // Something the rows may show was stored.
    void changed();
    // Nothing on the screen to read again any more.
    void forget();
    bool pending() const { return m_pending; }

    // How long the program must have had no key, click or wheel before rows are read again.
    void setIdleMs(int ms) { m_idleMs = ms; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tick();

    std::function<bool()> m_ready;
    std::function<void()> m_refresh;
    QTimer m_timer;
    QElapsedTimer m_sinceInput;
    int m_idleMs = 2000;
    bool m_pending = false;
};
