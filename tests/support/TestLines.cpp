/*
 * Each helper fills a LedgerLine. service lets computeAmounts derive the amounts from the price, a
 * quantity of 1 and the discount, while payment sets only the paid amount, the method and the
 * receipt flag.
 */
#include "TestLines.h"

LedgerLine TestLines::service(qint64 customer, const QString &date, qint64 price, qint64 discount)
{
    LedgerLine l;
    l.customer = customer;
    l.date = date;
    l.text = QStringLiteral("정비");
    l.price = price;
    l.quantity = 1;
    l.discount = discount;
    l.computeAmounts();
    return l;
}

LedgerLine TestLines::payment(qint64 customer, const QString &date, qint64 amount,
                              PaymentMethod method, bool receipt)
{
    LedgerLine l;
    l.customer = customer;
    l.date = date;
    l.kind = LineKind::Payment;
    l.text = LedgerLine::paymentText();
    l.paid = amount;
    l.method = method;
    l.receiptIssued = receipt;
    return l;
}
