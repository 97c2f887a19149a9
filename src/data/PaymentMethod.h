#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// How a payment was made, stored in 정비내역.결제방법 as its number. Lines from before the
// column existed read as cash, which is what every payment then was.
enum class PaymentMethod { Cash = 1, Card = 2, Transfer = 3, Other = 4 };

// How one payment was made: the method, and for cash the cash receipt.
struct PaymentTerms
{
    PaymentMethod method = PaymentMethod::Cash;
    bool receiptIssued = false;
    QString receiptNumber; // 승인번호, optional
};

struct PaymentMethods
{
    // A cash payment of this much or more needs a cash receipt (현금영수증) in a repair shop.
    static constexpr qint64 kReceiptThreshold = 100000;

    // 현금, 카드, 계좌이체, 기타, in the order of their numbers.
    static QStringList names();
    static QString name(PaymentMethod method);
    // The stored number; anything unknown is cash.
    static PaymentMethod fromNumber(qint64 number);
    // A typed key "1" .. "4" or a method's name; nullopt for anything else.
    static std::optional<PaymentMethod> fromText(const QString &text);
    // Whether recording this payment should ask if a cash receipt was issued: cash of the
    // threshold or more without one.
    static bool asksForReceipt(PaymentMethod method, qint64 amount, bool receiptIssued);
};
