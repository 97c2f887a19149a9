#pragma once

#include "SearchKind.h"

#include <QColor>
#include <QList>
#include <QStringList>

// The six questions of the customer and company inquiry, in the order of its tabs.
enum class InquiryTab {
    Receivables = 0, // 미수고객조회
    CustomerDays, // 일자별집계
    CustomerLines, // 일자별내역
    CompanyReceivables, // 회사별미수현황
    CompanyDays, // 회사별/일자별집계
    CompanyLines, // 회사별/일자별내역
};

// What a tab searches for, as its boxes stand: the kind (차량번호 or 고객명 in tabs 0 to 2,
// 소속회사 in tabs 3 to 5), the search or company box and the period.
struct InquirySearch
{
    SearchKind kind = SearchKind::Vehicle;
    QString text;
    QString from;
    QString to;
};

// A block of cells of one grid row: columns col1 to col2, 1-based.
struct InquiryCells
{
    int row = 0;
    int col1 = 0;
    int col2 = 0;

    bool operator==(const InquiryCells &) const = default;
};

// A filled tab: the grid rows from row 1 on, with the subtotal and total rows in their
// places, the cells to colour and to give a border, and the grand sums.
struct InquiryGrid
{
    struct Colour
    {
        InquiryCells cells;
        QColor colour;
    };

    QList<QStringList> rows; // columns 1..n of grid rows 1, 2, …
    QList<Colour> colours;
    QList<InquiryCells> borders;
    QList<qint64> totals; // one per amount column, in column order
    int records = 0; // rows of the statement (the grid rows without the subtotals)
    // False for a fill stopped half-way: the rows so far, without the total row.
    bool complete = true;
};
