#include "StatementTotals.h"

qint64 StatementTotals::vatOf(qint64 subtotal)
{
    // Quotient and remainder instead of a division in floating point: exact for every
    // amount, and no overflow at the ends of the range.
    qint64 vat = subtotal / 10;
    const qint64 rest = subtotal % 10;
    if (rest >= 5)
        ++vat;
    else if (rest <= -5)
        --vat;
    return vat;
}

StatementTotals StatementTotals::of(qint64 subtotal, bool applyVat)
{
    StatementTotals t;
    t.subtotal = subtotal;
    t.vatApplied = applyVat;
    t.vat = applyVat ? vatOf(subtotal) : 0;
    t.total = subtotal + t.vat;
    return t;
}

StatementTotals StatementTotals::of(const QList<qint64> &amounts, bool applyVat)
{
    qint64 subtotal = 0;
    for (qint64 amount : amounts)
        subtotal += amount;
    return of(subtotal, applyVat);
}
