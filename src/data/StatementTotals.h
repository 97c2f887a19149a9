#pragma once

#include <QList>
#include <QtGlobal>

// The money at the foot of a maintenance statement: the subtotal of its lines, the VAT when
// the shop applies it, and the total. Whole won throughout.
struct StatementTotals
{
    qint64 subtotal = 0;
    qint64 vat = 0; // 0 when VAT is not applied
    qint64 total = 0;
    bool vatApplied = false;

    // VAT is a tenth of the subtotal, rounded half away from zero to the won: 12,345 gives
    // 1,235 and -12,345 gives -1,235. The one place the rate and the rounding live.
    static qint64 vatOf(qint64 subtotal);
    // The totals of a subtotal; total = subtotal + vatOf(subtotal) when VAT applies.
    static StatementTotals of(qint64 subtotal, bool applyVat);
    // The totals of the amounts of a statement's lines.
    static StatementTotals of(const QList<qint64> &amounts, bool applyVat);

    bool operator==(const StatementTotals &) const = default;
};
