#pragma once

#include "PaymentMethod.h"

#include <QList>
#include <QString>

// What one day of the ledger adds up to, for counting the drawer at the end of the day.
struct DailyClosing
{
    QString date; // "yyyy.mm.dd"
    qint64 amount = 0; // 정비금액: sum of 금액
    qint64 discount = 0; // 할인: sum of 활인
    qint64 due = 0; // 받을금액: sum of 판매금액
    qint64 paid = 0; // 입금액, every method
    qint64 paidBy[4] = {0, 0, 0, 0}; // 입금액 by method, 현금 first
    int receiptCount = 0; // cash payments with a cash receipt
    qint64 receiptAmount = 0;
    int unreceiptedCount = 0; // cash payments without one
    qint64 unreceiptedAmount = 0;
    int customers = 0; // customers with a line or a payment that day
    int vehicles = 0; // customers (each one vehicle) with a service line that day
    qint64 openingReceivable = 0; // what all lines before the day leave owing
    qint64 closingReceivable = 0; // and with the day's lines

    qint64 paidIn(PaymentMethod method) const { return paidBy[int(method) - 1]; }
    // What the drawer should hold from the day: the cash taken less cash refunded.
    qint64 cash() const { return paidIn(PaymentMethod::Cash); }
};

// A cash payment recorded without a cash receipt.
struct UnreceiptedPayment
{
    qint64 lineCode = 0;
    qint64 customer = 0;
    QString date;
    QString name; // 고객명, empty when the customer record is gone
    QString vehicle; // 차량번호
    qint64 amount = 0;
};
