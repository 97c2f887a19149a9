#pragma once

#include <QHash>
#include <QVarLengthArray>

#include <limits>
#include <optional>

// A rectangle of cells, 0-based; -1 in a column or row means all of them.
struct GridBlock
{
    int col1 = -1;
    int row1 = -1;
    int col2 = -1;
    int row2 = -1;
};

// One cell attribute (lock, colour, border) stored sparsely. A block may name single
// cells, whole rows, whole columns or the whole grid; each setting carries a sequence
// number and the latest setting that covers a cell wins, exactly as if every cell of the
// block had been set one by one. A whole column of a 100 000-row grid is one entry, and so
// is the part of one row a block covers (a marked subtotal row).
template<typename T>
class GridLayer
{
public:
    bool isEmpty() const
    {
        return !m_all && m_cols.isEmpty() && m_rows.isEmpty() && m_cells.isEmpty()
                && m_spans.isEmpty();
    }

    std::optional<T> at(int row, int col) const
    {
        if (isEmpty())
            return std::nullopt;
        const Entry *best = m_all && row < m_all->rows && col < m_all->cols ? &*m_all : nullptr;
        auto consider = [&best](const Entry *e) {
            if (e && (!best || e->seq > best->seq))
                best = e;
        };
        if (!m_cols.isEmpty()) {
            const Entry *e = find(m_cols, col);
            consider(e && row < e->rows ? e : nullptr);
        }
        if (!m_rows.isEmpty()) {
            const Entry *e = find(m_rows, row);
            consider(e && col < e->cols ? e : nullptr);
        }
        if (!m_cells.isEmpty())
            consider(find(m_cells, key(row, col)));
        if (!m_spans.isEmpty()) {
            const auto spans = m_spans.constFind(row);
            if (spans != m_spans.cend()) {
                for (const Span &span : *spans) {
                    if (col >= span.col1 && col <= span.col2)
                        consider(&span.entry);
                }
            }
        }
        if (!best)
            return std::nullopt;
        return best->value;
    }

    // block must be normalised: -1 or a valid range with col1 <= col2, row1 <= row2.
    void set(const GridBlock &b, int rowCount, int colCount, const T &value)
    {
        // A range that spans the whole grid is stored as "all", which keeps it small; unlike
        // -1 it reaches only as far as the grid did, not into rows or columns added later.
        // It is not, where that would put out of reach a setting of -1 under it.
        bool allRows = b.row1 < 0 || (b.row1 == 0 && b.row2 >= rowCount - 1);
        bool allCols = b.col1 < 0 || (b.col1 == 0 && b.col2 >= colCount - 1);
        if (allRows && b.row1 >= 0 && coversEvery(b, true))
            allRows = false;
        if (allCols && b.col1 >= 0 && coversEvery(b, false))
            allCols = false;
        const Entry e {value, ++m_seq, b.row1 < 0 ? kEvery : rowCount,
                       b.col1 < 0 ? kEvery : colCount};
        if (allRows && allCols) {
            m_all = e;
            m_cols.clear();
            m_rows.clear();
            m_cells.clear();
            m_spans.clear();
        } else if (allRows) {
            for (int c = b.col1; c <= b.col2; ++c)
                m_cols.insert(c, e);
        } else if (allCols) {
            for (int r = b.row1; r <= b.row2; ++r)
                m_rows.insert(r, e);
        } else if (b.col1 == b.col2) {
            for (int r = b.row1; r <= b.row2; ++r)
                m_cells.insert(key(r, b.col1), e);
        } else {
            for (int r = b.row1; r <= b.row2; ++r) {
                Spans &spans = m_spans[r];
                // A span the new one covers can never win again.
                spans.removeIf(
                        [&b](const Span &old) { return old.col1 >= b.col1 && old.col2 <= b.col2; });
                spans.append(Span {b.col1, b.col2, e});
            }
        }
    }

    // The rows below `row` move up by one; the settings of `row` itself are gone.
    void removeRow(int row)
    {
        // An empty row comes in at the end: settings up to the grid's old end end a row
        // earlier.
        const auto shorten = [row](Entry &e) {
            if (e.rows != kEvery && row < e.rows)
                --e.rows;
        };
        if (m_all)
            shorten(*m_all);
        for (Entry &e : m_cols)
            shorten(e);
        if (!m_rows.isEmpty()) {
            QHash<int, Entry> moved;
            moved.reserve(m_rows.size());
            for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
                if (it.key() != row)
                    moved.insert(it.key() > row ? it.key() - 1 : it.key(), it.value());
            }
            m_rows = std::move(moved);
        }
        if (!m_spans.isEmpty()) {
            QHash<int, Spans> moved;
            moved.reserve(m_spans.size());
            for (auto it = m_spans.cbegin(); it != m_spans.cend(); ++it) {
                if (it.key() != row)
                    moved.insert(it.key() > row ? it.key() - 1 : it.key(), it.value());
            }
            m_spans = std::move(moved);
        }
        if (!m_cells.isEmpty()) {
            QHash<quint64, Entry> moved;
            moved.reserve(m_cells.size());
            for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
                const int r = int(it.key() >> 32);
                const int c = int(it.key() & 0xffffffffu);
                if (r != row)
                    moved.insert(key(r > row ? r - 1 : r, c), it.value());
            }
            m_cells = std::move(moved);
        }
    }

    // Drops what lies beyond a grid shrunk to rows x cols.
    void truncate(int rows, int cols)
    {
        // Rows and columns that come back later come back empty.
        const auto clamp = [rows, cols](Entry &e) {
            if (e.rows != kEvery)
                e.rows = qMin(e.rows, rows);
            if (e.cols != kEvery)
                e.cols = qMin(e.cols, cols);
        };
        if (m_all)
            clamp(*m_all);
        for (Entry &e : m_cols)
            clamp(e);
        for (Entry &e : m_rows)
            clamp(e);
        m_cols.removeIf([cols](const auto &it) { return it.key() >= cols; });
        m_rows.removeIf([rows](const auto &it) { return it.key() >= rows; });
        m_cells.removeIf([rows, cols](const auto &it) {
            return int(it.key() >> 32) >= rows || int(it.key() & 0xffffffffu) >= cols;
        });
        m_spans.removeIf([rows](const auto &it) { return it.key() >= rows; });
        for (Spans &spans : m_spans) {
            spans.removeIf([cols](const Span &span) { return span.col1 >= cols; });
            for (Span &span : spans)
                span.col2 = qMin(span.col2, cols - 1);
        }
    }

private:
    static constexpr int kEvery = std::numeric_limits<int>::max();
    struct Entry
    {
        T value;
        quint64 seq;
        // How far a setting of all rows or all columns reaches: kEvery for -1.
        int rows = kEvery;
        int cols = kEvery;
    };
    // Columns col1 to col2 of one row.
    struct Span
    {
        int col1;
        int col2;
        Entry entry;
    };

    // Whether block lies over a setting of -1 rows (rows true) or -1 columns that a setting
    // of all rows (all columns) would replace.
    bool coversEvery(const GridBlock &b, bool rows) const
    {
        const auto every = [rows](const Entry &e) {
            return (rows ? e.rows : e.cols) == kEvery;
        };
        if (m_all && every(*m_all))
            return true;
        const QHash<int, Entry> &lines = rows ? m_cols : m_rows;
        const int first = rows ? b.col1 : b.row1;
        const int last = rows ? b.col2 : b.row2;
        for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
            if ((first < 0 || (it.key() >= first && it.key() <= last)) && every(it.value()))
                return true;
        }
        return false;
    }

    static quint64 key(int row, int col) { return (quint64(quint32(row)) << 32) | quint32(col); }
    template<typename K>
    static const Entry *find(const QHash<K, Entry> &hash, K k)
    {
        const auto it = hash.constFind(k);
        return it == hash.cend() ? nullptr : &it.value();
    }

    std::optional<Entry> m_all;
    QHash<int, Entry> m_cols;
    QHash<int, Entry> m_rows;
    QHash<quint64, Entry> m_cells;
    // Row -> parts of it; most rows have one, kept without an allocation of its own.
    using Spans = QVarLengthArray<Span, 1>;
    QHash<int, Spans> m_spans;
    quint64 m_seq = 0;
};
