#pragma once

#include "InquiryGrid.h"

#include <QList>
#include <QStringList>

class TestShop;

// The small shop the inquiry tests look at: two companies, three customers, lines over three
// days (2005.12.01 to 2005.12.03), two payments and two discounts.
//
//   김철수  서울12가3456  대성운수   12.01 엔진오일 30 000, 에어필터 12 000
//                                    12.02 브레이크패드 45 000 less 5 000
//                                    12.03 payment 50 000                 balance 32 000
//   이영희  경기34나5678  대성운수   12.02 타이어 2 x 40 000, 12.03 와이퍼 10 000
//                                                                         balance 90 000
//   박민수  부산56다7890  한빛물류   12.01 배터리 100 000 less 10 000
//                                    12.03 payment 90 000                 balance 0
struct InquiryFixture
{
    qint64 kim = 0;
    qint64 lee = 0;
    qint64 park = 0;

    static InquiryFixture fill(TestShop &shop);
    // A tab's search as the tables write it: the kind by its label, "" for a company.
    static InquirySearch search(const QString &kind, const QString &text, const QString &from,
                                const QString &to);
};

// A customer as the ledger stores one: the 고객 row, its 통장 row and an empty summary.
qint64 addInquiryCustomer(TestShop &shop, const QString &name, const QString &vehicle,
                          const QString &company);
// A service line of price x quantity less discount, stored with the customer's summary.
void addServiceLine(TestShop &shop, qint64 customer, const QString &date, const QString &text,
                    qint64 price, qint64 quantity = 1, qint64 discount = 0);
void addPaymentLine(TestShop &shop, qint64 customer, const QString &date, qint64 amount);

// A filled grid as text, one row "cell|cell|…" each; colours as "row:col1-col2:name" with the
// names green, yellow, peach, blue; borders as "row:col1-col2".
QStringList gridRows(const InquiryGrid &grid);
QStringList gridColours(const InquiryGrid &grid);
QStringList gridBorders(const InquiryGrid &grid);
QString colourName(const QColor &colour);
