/*
 * Turns one tab's statement rows into grid rows with control breaks, as its InquiryLayout sets
 * them. add compares each row's keys with the last row's, closes the groups that changed and
 * blanks repeated keys. close writes a subtotal row and rolls its sums one level outward. finish
 * closes the rest and writes the total row.
 */
#include "InquiryBreaks.h"

InquiryBreaks::InquiryBreaks(const InquiryLayout &layout)
    : m_layout(layout)
    , m_columns(layout.columns())
    , m_levels(int(layout.levels.size()))
    , m_sums(m_levels + 1, Amounts {})
    , m_fresh(m_levels, true)
{
    Q_ASSERT(layout.amountColumns.size() <= kMaxAmounts);
    for (const InquiryLevel &level : layout.levels) {
        for (int col : level.keyColumns) {
            // Layout columns are 1-based; they are stored 0-based, each once, though inner levels
            // repeat the key columns of outer ones.
            if (!m_keyColumns.contains(col - 1))
                m_keyColumns << col - 1;
        }
    }
    m_previous.resize(m_columns);
}

void InquiryBreaks::add(QStringList cells, const Amounts &amounts)
{
    cells.resize(m_columns);
    if (!m_first) {
        // The outermost level whose key changed closes with every level inside it.
        int changed = -1;
        // Levels run innermost first, so the search starts at the outermost. In the company lines
        // tab, a new date under the same company and customer stops at level 0 and closes only the
        // day; a new company stops at level 2 and closes all three.
        for (int level = m_levels - 1; level >= 0 && changed < 0; --level) {
            for (int col : m_layout.levels.at(level).keyColumns) {
                if (cells.at(col - 1) != m_previous.at(col - 1)) {
                    changed = level;
                    break;
                }
            }
        }
        for (int level = 0; level <= changed; ++level)
            close(level);
    }
    m_first = false;
    // Only the compared columns are kept, so that blanking the row's keys copies nothing.
    for (int col : std::as_const(m_keyColumns))
        m_previous[col] = cells.at(col);
    // A fresh level keeps its own columns on this row; on later rows of the group they repeat the
    // first row and are blanked.
    for (int level = 0; level < m_levels; ++level) {
        if (m_fresh.at(level)) {
            m_fresh[level] = false;
            continue;
        }
        for (int col : m_layout.levels.at(level).ownColumns)
            cells[col - 1].clear();
    }
    // Amounts go to the innermost sums only; close carries them outward. Without levels, as in the
    // receivables tab, m_sums has a single entry, which is the grand sum itself.
    Amounts &sums = m_sums[0];
    for (int i = 0; i < kMaxAmounts; ++i)
        sums[i] += amounts[i];
    m_grid.rows.append(std::move(cells));
    ++m_grid.records;
}

void InquiryBreaks::close(int level)
{
    const InquiryLevel &l = m_layout.levels.at(level);
    // The 1-based number of the row about to be appended.
    const int row = int(m_grid.rows.size()) + 1;
    m_grid.rows.append(sumRow(l.label, l.labelColumn, m_sums.at(level)));
    m_grid.colours.append({{row, l.labelColumn, m_columns}, l.colour});
    addBorder(row, l.borderFirst, l.borderLast, l.borderAbove);
    Amounts &outer = m_sums[level + 1];
    Amounts &inner = m_sums[level];
    for (int i = 0; i < kMaxAmounts; ++i) {
        outer[i] += inner[i];
        inner[i] = 0;
    }
    m_fresh[level] = true;
}

void InquiryBreaks::addBorder(int row, int first, int last, bool above)
{
    if (first <= 0)
        return;
    if (above && row > 1)
        m_grid.borders.append({row - 1, first, last});
    m_grid.borders.append({row, first, last});
}

QStringList InquiryBreaks::sumRow(const QString &label, int labelColumn, const Amounts &sums) const
{
    QStringList row(m_columns);
    row[labelColumn - 1] = label;
    for (int i = 0; i < m_layout.amountColumns.size(); ++i)
        row[m_layout.amountColumns.at(i) - 1] = QString::number(sums[i]);
    return row;
}

InquiryGrid InquiryBreaks::finish()
{
    // An empty statement gets no subtotal or total row, and its totals stay empty.
    if (m_grid.records == 0)
        return m_grid;
    for (int level = 0; level < m_levels; ++level)
        close(level);
    const Amounts &grand = m_sums.at(m_levels);
    const int row = int(m_grid.rows.size()) + 1;
    m_grid.rows.append(sumRow(InquiryLayout::totalLabel(), 1, grand));
    m_grid.colours.append({{row, 1, m_columns}, m_layout.totalColour});
    addBorder(row, m_layout.totalBorderFirst, m_layout.totalBorderLast, m_layout.totalBorderAbove);
    m_grid.totals.clear();
    for (int i = 0; i < m_layout.amountColumns.size(); ++i)
        m_grid.totals << grand[i];
    return m_grid;
}
