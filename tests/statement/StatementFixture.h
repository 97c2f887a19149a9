#pragma once

#include "TestShop.h"

#include <QString>

// A shop with its own record and two customers with service lines and payments in December
// 2005: what the statement and receipt tests print.
struct StatementFixture
{
    StatementFixture();

    // A stored line; a payment when paid is not 0. Returns its key.
    qint64 addLine(qint64 customer, const QString &date, const QString &text, qint64 quantity,
                   qint64 price, qint64 discount = 0, qint64 paid = 0);
    QString status(qint64 lineCode);
    // What the customer's service lines of the period were charged (판매금액).
    qint64 storedSum(qint64 customer, const QString &from, const QString &to);

    TestShop shop;
    qint64 kim = 0; // 서울12가3456, three service lines and a payment
    qint64 lee = 0; // 경기34나5678, one line
    qint64 oil = 0; // kim's 2005.12.01 engine oil line
};
