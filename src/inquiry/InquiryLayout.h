#pragma once

#include "InquiryGrid.h"

#include <QColor>
#include <QList>
#include <QStringList>

// One level of control breaks of an inquiry tab. A group ends where a row's key columns
// differ from the row before; its subtotal row then carries the label and the group's sums.
struct InquiryLevel
{
    QList<int> keyColumns; // compared, with the columns of the levels outside it
    QList<int> ownColumns; // shown on the group's first row only
    QString label;
    int labelColumn = 1;
    QColor colour; // the subtotal row from the label column to the last column
    int borderFirst = 0; // border cells of the subtotal row, 0 = none
    int borderLast = 0;
    bool borderAbove = false; // the same cells of the row above too
};

// The grid of an inquiry tab: its columns, the amount columns that are summed, the break
// levels (innermost first) and the look of the grand-total row.
struct InquiryLayout
{
    QString gridName; // vs0 .. vs5
    QStringList headers;
    QList<double> widths; // in characters
    QList<int> amountColumns;
    QList<InquiryLevel> levels;
    QColor totalColour; // the total row, over all columns
    int totalBorderFirst = 0;
    int totalBorderLast = 0;
    bool totalBorderAbove = false;

    int columns() const { return int(headers.size()); }

    static InquiryLayout of(InquiryTab tab);
    // Tabs 1 and 2 show 차량번호 first when searching by vehicle, 고객명 first otherwise.
    static QStringList headersFor(InquiryTab tab, SearchKind kind);
    static QString totalLabel() { return QStringLiteral("<총계>"); }
};
