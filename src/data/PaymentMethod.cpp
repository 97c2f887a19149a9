/*
 * Maps payment methods to their stored numbers and names, where a name's place in names() plus one
 * is its number, and decides when to ask about a cash receipt.
 */
#include "PaymentMethod.h"

QStringList PaymentMethods::names()
{
    return {QStringLiteral("현금"), QStringLiteral("카드"), QStringLiteral("계좌이체"),
            QStringLiteral("기타")};
}

QString PaymentMethods::name(PaymentMethod method)
{
    return names().value(int(method) - 1);
}

PaymentMethod PaymentMethods::fromNumber(qint64 number)
{
    // For example, 0 or 7 both read as Cash.
    return number >= 1 && number <= 4 ? PaymentMethod(number) : PaymentMethod::Cash;
}

std::optional<PaymentMethod> PaymentMethods::fromText(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const int number = t.toInt(&ok);
    // A number is never looked up as a name: " 5" trims to 5 and gives nullopt.
    if (ok)
        return number >= 1 && number <= 4 ? std::optional(PaymentMethod(number)) : std::nullopt;
    const int index = int(names().indexOf(t));
    return index >= 0 ? std::optional(PaymentMethod(index + 1)) : std::nullopt;
}

bool PaymentMethods::asksForReceipt(PaymentMethod method, qint64 amount, bool receiptIssued)
{
    // For example, cash of 100000 without a receipt asks; 99999 does not.
    return method == PaymentMethod::Cash && amount >= kReceiptThreshold && !receiptIssued;
}
