#pragma once

#include <QList>
#include <QString>

// What the lines of a period add up to, in the inquiry's order.
struct PeriodTotals
{
    qint64 amount = 0; // 정비금액: sum of 금액
    qint64 discount = 0; // 할인: sum of 활인
    qint64 due = 0; // 받을금액: sum of 판매금액
    qint64 paid = 0; // 입금액
};

// One month of the chart.
struct MonthTotals
{
    QString month; // "yyyy.mm"
    qint64 amount = 0; // 정비금액
    qint64 paid = 0; // 입금액
};

// One month's sales and payments by method.
struct MonthSales
{
    QString month; // "yyyy.mm"
    PeriodTotals totals;
    qint64 paidBy[4] = {0, 0, 0, 0}; // 현금, 카드, 계좌이체, 기타
};

// A customer who owes the shop.
struct Balance
{
    qint64 customer = 0;
    QString name; // 고객명, empty when the record is gone
    QString vehicle; // 차량번호
    QString mobile; // 휴대폰
    qint64 balance = 0; // 미수금 of the kept summary
    QString oldestUnpaid; // date of the oldest line the payments have not covered; "" unknown
    qint64 days = -1; // from that date to the day asked; -1 unknown
};

// What customers owe, by the age of their oldest unpaid line: 0–30, 31–60, 61–90 and more
// than 90 days. A customer's whole balance counts in the group of that line.
struct ReceivableAges
{
    static constexpr int kGroups = 4;
    qint64 amount[kGroups] = {0, 0, 0, 0};
    int customers[kGroups] = {0, 0, 0, 0};

    qint64 total() const { return amount[0] + amount[1] + amount[2] + amount[3]; }
    // The group of a balance whose oldest unpaid line is `days` old (a later date: group 0).
    static int group(qint64 days) { return days <= 30 ? 0 : days <= 60 ? 1 : days <= 90 ? 2 : 3; }
    // The first day of a group's age, counted back from the day asked.
    static constexpr int kGroupDays[kGroups - 1] = {30, 60, 90};
};
