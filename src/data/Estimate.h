#pragma once

#include "LedgerLine.h"

#include <QList>
#include <QString>

#include <optional>

// One row of an estimate: a part or a piece of work with its price. Amounts are whole won;
// an empty cell is 0.
struct EstimateRow
{
    // What the cells of a row hold at most.
    static constexpr qint64 kMaxPrice = 9999999999LL; // 10 digits
    static constexpr qint64 kMaxQuantity = 99999999LL; // 0 to 99 999 999
    static constexpr qint64 kMaxAmount = kMaxPrice; // the amount column is a price column
    static constexpr int kMaxTextLength = 60; // 부품명 and 규격

    int row = 0; // the row of the estimate's grid, from 1
    QString name; // 부품명
    QString spec; // 규격
    QString unit; // 단위
    qint64 price = 0; // 단가
    qint64 quantity = 0; // 수량
    qint64 amount = 0; // 금액
    QString remark; // 비고

    bool isEmpty() const;
    // price × quantity, or nullopt when the amount would not fit the amount column.
    static std::optional<qint64> amountOf(qint64 price, qint64 quantity);
    // The number a cell's text holds ("30,000" and "30000" alike); "" is 0. nullopt for a
    // text that is no whole number.
    static std::optional<qint64> cellNumber(const QString &text);
};

// An estimate as the estimate screen holds it: the header fields and the rows that hold
// anything, each with its grid row, in grid order.
struct Estimate
{
    qint64 code = 0; // the kept estimate's key, 0 while it was never saved
    qint64 version = 0; // the kept row's version it was read or saved at
    QString customerName; // 고객명
    QString date; // 견적일자, "yyyy.mm.dd"
    QString vehicle; // 차량번호
    QString model; // 차종 (차량명)
    QList<EstimateRow> rows;
    // Where its rows went, once they became service lines: the day (이관일자) and the
    // customer (이관고객코드). "" and 0 while they never did.
    QString ledgerDate;
    qint64 ledgerCustomer = 0;

    // The sum of every row's amount.
    qint64 total() const;
    // The rows a print-out carries: from row 1 down to the first row without a name.
    QList<EstimateRow> printedRows() const;
    // Whether some row below the printed ones holds anything.
    bool hasRowsAfterPrinted() const;
    // The printed rows as service lines of a customer on a date. A row whose amount is its
    // price times its quantity keeps all three; any other amount (typed over, or beyond the
    // quantity a service line holds) becomes one unit at that amount, so the customer is
    // charged what the estimate says.
    QList<LedgerLine> ledgerLines(qint64 customer, const QString &date) const;
};

// One kept estimate in the list of saved estimates.
struct EstimateListEntry
{
    qint64 code = 0;
    QString date;
    QString vehicle;
    QString customerName;
    QString model;
    qint64 total = 0;
};
