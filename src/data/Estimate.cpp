/*
 * Works out an estimate's row amounts and turns its rows into service lines. A row's amount is
 * checked against the amount column's limit, the printed rows are the unbroken run from grid row
 * 1, and only those become ledger lines.
 */
#include "Estimate.h"

#include "NumberFormat.h"

bool EstimateRow::isEmpty() const
{
    return name.isEmpty() && spec.isEmpty() && unit.isEmpty() && price == 0 && quantity == 0
            && amount == 0 && remark.isEmpty();
}

std::optional<qint64> EstimateRow::amountOf(qint64 price, qint64 quantity)
{
    qint64 amount = 0;
    // A product that overflows qint64 is refused, as well as one beyond ±kMaxAmount.
    if (__builtin_mul_overflow(price, quantity, &amount) || amount > kMaxAmount
        || amount < -kMaxAmount) {
        return std::nullopt;
    }
    return amount;
}

std::optional<qint64> EstimateRow::cellNumber(const QString &text)
{
    if (text.trimmed().isEmpty())
        return 0;
    return ParseWholeNumber(text);
}

qint64 Estimate::total() const
{
    qint64 sum = 0;
    for (const EstimateRow &r : rows)
        sum += r.amount;
    return sum;
}

QList<EstimateRow> Estimate::printedRows() const
{
    QList<EstimateRow> out;
    int next = 1;
    for (const EstimateRow &r : rows) {
        // Stops at the first gap in the grid rows or the first nameless row: rows 1, 2 and 4 print
        // only rows 1 and 2.
        if (r.row != next || r.name.isEmpty())
            break;
        out << r;
        ++next;
    }
    return out;
}

bool Estimate::hasRowsAfterPrinted() const
{
    const int printed = int(printedRows().size());
    for (const EstimateRow &r : rows) {
        if (r.row > printed && !r.isEmpty())
            return true;
    }
    return false;
}

QList<LedgerLine> Estimate::ledgerLines(qint64 customer, const QString &date) const
{
    QList<LedgerLine> lines;
    for (const EstimateRow &r : printedRows()) {
        LedgerLine line;
        line.customer = customer;
        line.date = date;
        line.kind = LineKind::Service;
        line.text = r.name;
        line.spec = r.spec;
        const auto computed = EstimateRow::amountOf(r.price, r.quantity);
        // Price 10,000 × 3 with an amount of 25,000 becomes 25,000 × 1; a quantity of more than
        // five digits does too.
        const bool keepsQuantity
                = computed && *computed == r.amount && r.quantity <= 99999 && r.quantity >= -99999;
        line.price = keepsQuantity ? r.price : r.amount;
        line.quantity = keepsQuantity ? r.quantity : 1;
        line.amount = r.amount;
        line.due = r.amount;
        lines << line;
    }
    return lines;
}
