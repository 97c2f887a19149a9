/*
 * Defines the fixed grid of each of the six inquiry tabs: headers, widths, summed columns, break
 * levels innermost first with their subtotal labels, colours and borders, and the look of the
 * total row. headersFor adapts the first two headers of the customer day and line tabs to the
 * search kind.
 */
#include "InquiryLayout.h"

#include "GridStyle.h"

namespace {

// The customer columns are headed by their kinds' labels.
const QString kName = SearchKinds::label(SearchKind::Name);
const QString kVehicle = SearchKinds::label(SearchKind::Vehicle);
const QString kCompany = SearchKinds::label(SearchKind::Company);
const QString kAmount = QStringLiteral("정비금액");
const QString kDiscount = QStringLiteral("D/C");
const QString kDue = QStringLiteral("받을금액");
const QString kPaid = QStringLiteral("입금액");
const QString kBalance = QStringLiteral("미수금");
const QString kServiceDate = QStringLiteral("정비일자");
const QString kDate = QStringLiteral("일자");
const QString kText = QStringLiteral("정비내역");

// Builds one break level from 1-based key and own column lists; the label is UTF-8 text.
InquiryLevel level(QList<int> keys, QList<int> own, const char *label, int labelColumn,
                   const QColor &colour, int borderFirst, int borderLast, bool above = false)
{
    InquiryLevel l;
    l.keyColumns = std::move(keys);
    l.ownColumns = std::move(own);
    l.label = QString::fromUtf8(label);
    l.labelColumn = labelColumn;
    l.colour = colour;
    l.borderFirst = borderFirst;
    l.borderLast = borderLast;
    l.borderAbove = above;
    return l;
}

} // namespace

QStringList InquiryLayout::headersFor(InquiryTab tab, SearchKind kind)
{
    // The whole layout is built only for its headers; in tabs 1 and 2 they start with the name,
    // then the vehicle, and are swapped when searching by vehicle.
    QStringList headers = of(tab).headers;
    if ((tab == InquiryTab::CustomerDays || tab == InquiryTab::CustomerLines)
        && kind == SearchKind::Vehicle) {
        headers[0] = kVehicle;
        headers[1] = kName;
    }
    return headers;
}

InquiryLayout InquiryLayout::of(InquiryTab tab)
{
    const QColor green = GridStyle::green();
    const QColor yellow = GridStyle::yellow();
    const QColor peach = GridStyle::peach();
    const QColor blue = GridStyle::blue();
    InquiryLayout t;
    switch (tab) {
    // No break levels, so the rows end with the total row alone; with totalBorderFirst at 0 that
    // row gets no border.
    case InquiryTab::Receivables:
        t.gridName = QStringLiteral("vs0");
        t.headers = {kName, kVehicle, kAmount, kDiscount, kDue, kPaid, kBalance};
        t.widths = {20, 16, 15, 12, 15, 15, 15};
        t.amountColumns = {3, 4, 5, 6, 7};
        t.totalColour = yellow;
        break;
    case InquiryTab::CustomerDays:
        t.gridName = QStringLiteral("vs1");
        t.headers = {kName, kVehicle, kServiceDate, kAmount, kDiscount, kDue, kPaid};
        t.widths = {18, 16, 16, 15, 12, 15, 15};
        t.amountColumns = {4, 5, 6, 7};
        // A subtotal per name and vehicle pair, labelled in the date column 3, with a border over
        // columns 1 and 2.
        t.levels = {level({1, 2}, {1, 2}, "<고객별소계>", 3, green, 1, 2)};
        t.totalColour = yellow;
        break;
    case InquiryTab::CustomerLines:
        t.gridName = QStringLiteral("vs2");
        t.headers = {kName, kVehicle, kServiceDate, kText, kAmount, kDiscount, kDue};
        t.widths = {15, 13, 14, 28, 13, 11, 13};
        t.amountColumns = {5, 6, 7};
        // Innermost the day within a customer, where only the date is blanked when repeated; its
        // subtotal also borders the date cell of the row above.
        t.levels = {level({1, 2, 3}, {3}, "<일자별소계>", 3, green, 3, 3, true),
                    level({1, 2}, {1, 2}, "<고객별소계>", 3, yellow, 1, 3)};
        t.totalColour = peach;
        t.totalBorderFirst = 1;
        t.totalBorderLast = 3;
        break;
    case InquiryTab::CompanyReceivables:
        t.gridName = QStringLiteral("vs3");
        t.headers = {kCompany, kName, kVehicle, kAmount, kDiscount, kDue, kPaid, kBalance};
        t.widths = {18, 14, 13, 13, 11, 13, 13, 13};
        t.amountColumns = {4, 5, 6, 7, 8};
        // With the label in column 2, the subtotal colour runs from column 2 to the last column.
        t.levels = {level({1}, {1}, "<합계>", 2, green, 1, 1)};
        t.totalColour = yellow;
        break;
    case InquiryTab::CompanyDays:
        t.gridName = QStringLiteral("vs4");
        t.headers = {kCompany, kName, kVehicle, kDate, kAmount, kDiscount, kDue, kPaid};
        t.widths = {18, 13, 13, 14, 13, 11, 13, 13};
        t.amountColumns = {5, 6, 7, 8};
        // The customer keys include the company, so a customer met under another company starts a
        // new group.
        t.levels = {level({1, 2, 3}, {2, 3}, "<고객별소계>", 4, green, 2, 3),
                    level({1}, {1}, "<회사별소계>", 4, yellow, 1, 3)};
        t.totalColour = peach;
        t.totalBorderFirst = 1;
        t.totalBorderLast = 8;
        t.totalBorderAbove = true;
        break;
    case InquiryTab::CompanyLines:
        t.gridName = QStringLiteral("vs5");
        t.headers = {kCompany, kName, kVehicle, kDate, kText, kAmount, kDiscount, kDue};
        t.widths = {14, 12, 12, 14, 24, 12, 10, 12};
        t.amountColumns = {6, 7, 8};
        // Day, customer and company, innermost first; every subtotal is labelled in the date
        // column 4.
        t.levels = {level({1, 2, 3, 4}, {4}, "<일자별소계>", 4, green, 4, 4, true),
                    level({1, 2, 3}, {2, 3}, "<고객별소계>", 4, yellow, 2, 4),
                    level({1}, {1}, "<회사별소계>", 4, peach, 1, 4)};
        t.totalColour = blue;
        t.totalBorderFirst = 1;
        t.totalBorderLast = 8;
        t.totalBorderAbove = true;
        break;
    }
    return t;
}
