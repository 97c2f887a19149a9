#pragma once

#include "DashboardFigures.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

class Stores;

// The owner's figures: sums of the lines of a period and of the last months, and who owes
// what for how long. A balance's age is counted from the kept date of its oldest unpaid line
// (UnpaidSince), to the day asked.
class DashboardStore
{
public:
    explicit DashboardStore(Stores &stores);

    // The lines dated from..to, both included.
    std::optional<PeriodTotals> period(const QString &from, const QString &to);
    // The last `count` months up to the month of `today` (only up to that day), oldest first;
    // a month without lines is there with zeros.
    std::optional<QList<MonthTotals>> months(const QDate &today, int count = 12);
    // Every positive balance by the age of its oldest unpaid line on `today`.
    std::optional<ReceivableAges> ages(const QDate &today);
    // The `count` largest balances, with their age.
    std::optional<QList<Balance>> largest(const QDate &today, int count);
    // The `count` balances whose oldest unpaid line is the oldest.
    std::optional<QList<Balance>> oldest(const QDate &today, int count);
    // Every positive balance, the oldest first: those whose age cannot be told (no charge
    // at all) come last, with days -1; they count as older than 90 days in ages().
    std::optional<QList<Balance>> ageingList(const QDate &today);
    // The months from..to ("yyyy.mm", both included) that have lines, by method as the day's
    // closing counts them (a payment of no known method is cash).
    std::optional<QList<MonthSales>> monthlySales(const QString &from, const QString &to);

    QString lastError() const { return m_lastError; }

private:
    // The balances of 고객미수금 that `rest` (the statement's WHERE, ORDER BY and LIMIT)
    // picks, with their age on `today` and their customer's name.
    std::optional<QList<Balance>> balances(const QDate &today, const QString &rest,
                                           const QVariantList &params);
    bool fillNames(QList<Balance> &balances);
    bool failed();

    Stores &m_stores;
    QString m_lastError;
};
