/*
 * Converts a line's kind to and from its stored text, checks that every amount fits its column,
 * derives 금액 and 판매금액 from price, quantity and discount, and adds up one day's lines.
 */
#include "LedgerLine.h"

#include <cstdlib>

QString LedgerLine::kindText(LineKind kind)
{
    return kind == LineKind::Payment ? QStringLiteral("2") : QStringLiteral("1");
}

LineKind LedgerLine::kindOf(const QString &stored)
{
    return stored == QLatin1String("2") ? LineKind::Payment : LineKind::Service;
}

bool LedgerLine::amountsFit() const
{
    for (const qint64 v : {price, amount, discount, due, paid}) {
        if (v > kMaxAmount || v < -kMaxAmount)
            return false;
    }
    // Quantity is held to five digits and mileage to six, either sign.
    return quantity <= 99999 && quantity >= -99999 && mileage <= 999999 && mileage >= -999999;
}

bool LedgerLine::computeAmounts()
{
    qint64 newAmount = 0;
    qint64 newDue = 0;
    // Overflow is tested before the range, so a product beyond qint64 cannot wrap into a value
    // that passes; 1,000,000 × 100 = 100,000,000 fits.
    const bool fits = !__builtin_mul_overflow(price, quantity, &newAmount)
            && !__builtin_sub_overflow(newAmount, discount, &newDue)
            && std::abs(newAmount) <= kMaxAmount && std::abs(newDue) <= kMaxAmount;
    if (!fits)
        return false;
    amount = newAmount;
    due = newDue;
    return true;
}

DayTotals DayTotals::of(const QList<LedgerLine> &lines, const QString &date)
{
    DayTotals totals;
    for (const LedgerLine &line : lines) {
        // Dates are compared as exact text.
        if (line.date != date)
            continue;
        totals.service += line.due;
        totals.paid += line.paid;
    }
    return totals;
}
