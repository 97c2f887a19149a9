#pragma once

#include "ServiceDue.h"
#include "ServiceLines.h"
#include "ServiceRule.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class Progress;
class Stores;

// One service a customer's vehicle is due for.
struct DueService
{
    qint64 customer = 0;
    QString name;
    QString vehicle;
    QString mobile;
    QString homePhone;
    QString postalCode;
    QString address;
    qint64 rule = 0; // 주기코드
    QString service; // 정비항목
    QString lastDate; // the last such service
    qint64 lastKm = 0; // its reading, 0 when none was written
    std::optional<qint64> todayKm;
    QString due; // "yyyy.mm.dd"
    qint64 daysLeft = 0; // from today to the due date; below 0 when overdue
    bool byDistance = false;
};
// Moved in memory as it is, so that a list of a hundred thousand grows without copying each.
Q_DECLARE_TYPEINFO(DueService, Q_RELOCATABLE_TYPE);

// Which due services the reminder list shows.
struct DueQuery
{
    QString from; // due dates from..to, both included ("yyyy.mm.dd")
    QString to;
    qint64 rule = 0; // one service; 0 for all
    QString vehicle; // contained in 차량번호; "" for any
    QString name; // 고객명 begins with it; "" for any
    QDate today;
};

// When the shop's customers are next due for the services of its intervals: each vehicle's
// last such service and its own readings (see ServiceDuePrediction). A vehicle that never had
// a service is not reminded of it. The list is read from the kept summary
// (ServiceDueSummary), which is brought to the rules in use first; one customer's services
// are worked out from their lines.
class ServiceReminders
{
public:
    explicit ServiceReminders(Stores &stores);

    void setProgress(Progress *progress) { m_progress = progress; }

    // Handed the rows of a long list as they are read, kBatch at a time; false stops it.
    using Batch = std::function<bool(const QList<DueService> &rows)>;
    static constexpr int kBatch = 200;

    // The services due in the query's period, by due date, vehicle and service; without
    // postal code and address.
    std::optional<QList<DueService>> due(const DueQuery &query, const Batch &batch = {});
    // Fills in the customers' fields as they are stored now, the address too; the services
    // of customers deleted meanwhile are dropped.
    bool fillCustomers(QList<DueService> &services);
    // The same list worked out from every line of the shop, without the summary.
    std::optional<QList<DueService>> dueFromLines(const DueQuery &query);
    // Every service of one customer that can be told, earliest due first.
    std::optional<QList<DueService>> forCustomer(qint64 customer, const QDate &today);
    // The customer's readings (service lines with 주행) but the one of line exceptLine.
    std::optional<QList<OdometerReading>> readings(qint64 customer, qint64 exceptLine = 0);

    QString lastError() const { return m_lastError; }

private:
    std::optional<QList<ServiceRule>> rulesOf(const DueQuery &query);
    std::optional<QList<DueService>> compute(const QList<ServiceRule> &rules,
                                             const ServiceLines::Filter &filter, const QDate &today,
                                             const QString &from, const QString &to);
    bool failed(const QString &error);

    Stores &m_stores;
    Progress *m_progress = nullptr;
    QString m_lastError;
};
