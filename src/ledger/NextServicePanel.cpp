/*
 * A label on the ledger listing the services the customer is due for next. showFor clears it,
 * reads the reminders as of the session's working date (or the system date when that is no date),
 * and shows the first kShown services; when there are more, the whole list goes into the tooltip.
 */
#include "NextServicePanel.h"

#include "DateUtil.h"
#include "Session.h"

#include <QDate>

NextServicePanel::NextServicePanel(QWidget *parent, Stores &stores, const Session &session)
    : QLabel(parent)
    , m_reminders(stores)
    , m_session(session)
{
    setObjectName(QStringLiteral("lbl다음정비"));
    setTextFormat(Qt::PlainText);
}

void NextServicePanel::showFor(qint64 customer)
{
    // The label is cleared first, so no customer, or a failed read, never leaves the previous
    // customer's services on screen.
    clear();
    setToolTip(QString());
    if (customer == 0)
        return;
    // The panel is a convenience: a failed read leaves it empty rather than interrupting
    // the work on the lines.
    QDate today = DateFromText(m_session.workDate);
    // An empty or unreadable working date falls back to the system date.
    if (!today.isValid())
        today = QDate::currentDate();
    const auto services = m_reminders.forCustomer(customer, today);
    if (!services)
        return;
    setText(text(*services));
    // shown equals the list size here, so the tooltip lists every service and has no " 외 N건" tail.
    if (services->size() > kShown)
        setToolTip(text(*services, int(services->size())));
}

QString NextServicePanel::text(const QList<DueService> &services, int shown)
{
    if (services.isEmpty())
        return QString();
    QStringList parts;
    // For example, with 6 services and shown = 4, four parts are joined and " 외 2건" is appended.
    for (const DueService &s : services.mid(0, shown)) {
        parts << s.service + QLatin1Char(' ') + s.due
                        + (s.daysLeft < 0 ? QStringLiteral("(지남)") : QString());
    }
    QString line = QStringLiteral("다음 정비: ") + parts.join(QStringLiteral(" · "));
    if (services.size() > shown)
        line += QStringLiteral(" 외 %1건").arg(services.size() - shown);
    return line;
}
