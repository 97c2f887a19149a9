#pragma once

#include "InquiryGrid.h"
#include "InquiryLayout.h"

#include <QList>
#include <QStringList>

#include <array>

// Writes the rows of a tab's statement into grid rows with its control breaks: when a row's
// key differs from the row before, the groups of that level and of every level inside it are
// closed, innermost first, each with a coloured subtotal row; a key shows only on the first
// row of its group; after the last row every open group is closed and the grand total row
// follows. Sums are exact whole won.
class InquiryBreaks
{
public:
    static constexpr int kMaxAmounts = 5;
    using Amounts = std::array<qint64, kMaxAmounts>;

    explicit InquiryBreaks(const InquiryLayout &layout);

    // One row of the statement: the texts of columns 1..n (an amount cell may be "" for an
    // empty sum) and the amounts, in the order of the layout's amount columns.
    void add(QStringList cells, const Amounts &amounts);
    // Closes the open groups and writes the total row (once, after the last row). Without
    // any row the grid stays empty.
    InquiryGrid finish();

    // The rows written so far (a long fill shows the first of them early).
    const InquiryGrid &grid() const { return m_grid; }

private:
    void close(int level);
    void addBorder(int row, int first, int last, bool above);
    QStringList sumRow(const QString &label, int labelColumn, const Amounts &sums) const;

    InquiryLayout m_layout;
    int m_columns;
    int m_levels;
    InquiryGrid m_grid;
    QList<int> m_keyColumns; // every column some level compares, 0-based
    QStringList m_previous; // those columns of the last row, before its keys were blanked
    bool m_first = true;
    QList<Amounts> m_sums; // one per level, then the grand sums
    QList<bool> m_fresh; // the next row starts the level's group
};
