#pragma once

#include "PaymentMethod.h"

#include <QList>
#include <QString>

// The 구분 of a 정비내역 line as stored: "1" for a service line, "2" for a payment.
enum class LineKind { Service, Payment };

// One line of 정비내역: a service line or a payment. Amounts are whole won.
struct LedgerLine
{
    static QString paymentText() { return QStringLiteral("< 입금 >"); }
    // Amount cells hold at most 14 digits.
    static constexpr qint64 kMaxAmount = 99999999999999LL;

    // The stored text of a kind, and the kind of a stored text ("" and anything unknown are
    // service lines, as the ledger has always read them).
    static QString kindText(LineKind kind);
    static LineKind kindOf(const QString &stored);

    qint64 lineCode = 0; // 정비코드, 0 while not stored
    qint64 customer = 0;
    qint64 partCode = 0;
    QString date; // "yyyy.mm.dd"
    LineKind kind = LineKind::Service;
    QString text; // 부품명
    QString spec; // 규격
    qint64 price = 0; // 판매단가
    qint64 quantity = 0; // 수량
    qint64 amount = 0; // 금액 = price × quantity
    qint64 discount = 0; // 활인
    qint64 due = 0; // 판매금액 = amount − discount
    qint64 paid = 0; // 입금액
    qint64 mileage = 0; // 주행
    QString mechanic; // 정비담당
    // Payments only: how it was paid, and for cash whether a cash receipt was issued and
    // its approval number (may be empty).
    PaymentMethod method = PaymentMethod::Cash; // 결제방법
    bool receiptIssued = false; // 현금영수증
    QString receiptNumber; // 승인번호

    bool isPayment() const { return kind == LineKind::Payment; }
    // Every amount within what a cell and a column hold.
    bool amountsFit() const;
    // 금액 = price × quantity and 판매금액 = 금액 − discount. False, with the line unchanged,
    // when either would be larger than an amount may be.
    bool computeAmounts();
};

// What the lines of one day add up to: the day's 판매금액 and 입금액.
struct DayTotals
{
    qint64 service = 0;
    qint64 paid = 0;

    static DayTotals of(const QList<LedgerLine> &lines, const QString &date);
};

// The stored receivable summary of one customer (고객미수금).
struct ReceivableSummary
{
    qint64 amount = 0; // 판매금액: sum of 금액
    qint64 discount = 0; // 할인: sum of 활인
    qint64 due = 0; // 받을금액: sum of 판매금액
    qint64 paid = 0; // 입금액
    qint64 balance = 0; // 미수금 = due − paid

    bool operator==(const ReceivableSummary &) const = default;
};
