#pragma once

#include "LedgerLine.h"

// Ledger lines for the money tests: a service line of one unit with its amounts worked out,
// and a payment by a method.
namespace TestLines {

LedgerLine service(qint64 customer, const QString &date, qint64 price, qint64 discount = 0);
LedgerLine payment(qint64 customer, const QString &date, qint64 amount,
                   PaymentMethod method = PaymentMethod::Cash, bool receipt = false);

} // namespace TestLines
