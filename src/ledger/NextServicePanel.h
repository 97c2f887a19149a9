#pragma once

#include "ServiceReminders.h"

#include <QLabel>

class Session;
class Stores;

// The ledger's line "다음 정비: 엔진오일 2027.01.20 · 미션오일 2027.06.02": the services the
// customer on screen is due for next, earliest first, without opening the reminder list.
class NextServicePanel : public QLabel
{
    Q_OBJECT
public:
    static constexpr int kShown = 4; // the rest are in the tooltip

    NextServicePanel(QWidget *parent, Stores &stores, const Session &session);

    // The services of customer (0: none, the panel is emptied); those due before the working
    // date are marked as overdue.
    void showFor(qint64 customer);
    // The panel's text for services sorted by due date; "" when there are none.
    static QString text(const QList<DueService> &services, int shown = kShown);

private:
    ServiceReminders m_reminders;
    const Session &m_session;
};
