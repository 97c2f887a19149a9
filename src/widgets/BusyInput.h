#pragma once

#include <QObject>

// For a long piece of work on the window's thread that lets events through now and then:
// while it lives, the user's keys and clicks are dropped, except Esc, which asks the work
// to stop. Nothing typed or clicked meanwhile lands in a half-filled window.
class BusyInput : public QObject
{
    Q_OBJECT
public:
    BusyInput();
    ~BusyInput() override;
    BusyInput(const BusyInput &) = delete;
    BusyInput &operator=(const BusyInput &) = delete;

    bool stopAsked() const { return m_stopAsked; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_stopAsked = false;
};
