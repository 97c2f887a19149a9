/*
 * A Qt table model over a grid whose text lives in m_text, one string list per row that may be
 * shorter than the column count, with lock, colour and border settings held in three GridLayer
 * objects. Views read through data(), which picks each role's answer from the column's GridColumn
 * type. Block operations first normalise the block to the grid, then write the layer through
 * layerBlock so that -1 keeps meaning all, then report through emitBlockChanged, which between
 * beginChanges and endChanges only widens one held block. Resizes and whole refills truncate the
 * layers, and large old contents are handed to disposeLater.
 */
#include "GridModel.h"

#include <QBrush>
#include <QCoreApplication>
#include <QLocale>
#include <QTimer>

#include <cmath>
#include <memory>

namespace {
// Returned by column() for any index outside m_columns, so callers always get a reference: a
// default Text column with no header.
const GridColumn &plainColumn()
{
    static const GridColumn column;
    return column;
}

const QLocale &numberLocale()
{
    // The C locale omits group separators by default; resetting the options turns them on, so
    // 1234567 shows as "1,234,567" whatever the user's locale.
    static const QLocale locale = [] {
        QLocale l(QLocale::C);
        l.setNumberOptions(QLocale::DefaultNumberOptions); // with thousands separators
        return l;
    }();
    return locale;
}

// The normalised block, keeping "all" where the caller said all, so that a whole column
// stays one entry and also covers rows added later.
GridBlock layerBlock(const GridBlock &given, GridBlock normalised)
{
    // Example: given cols -1 on a 5-column grid, normalise makes 0..4, but this puts -1 back so
    // the layer stores a reach of kEvery. One negative end is enough, as in normalise.
    if (given.col1 < 0 || given.col2 < 0)
        normalised.col1 = normalised.col2 = -1;
    if (given.row1 < 0 || given.row2 < 0)
        normalised.row1 = normalised.row2 = -1;
    return normalised;
}

// Rows a grid must have before what it held is freed later rather than at once.
constexpr int kLargeGrid = 1000;

// What a large grid held (the text of 100 000 rows, their markings) is freed once the window
// is idle, so that a refill shows its first rows without waiting for the old ones to go.
template<typename T>
void disposeLater(QObject *context, T &&old)
{
    // Without an application there is no event loop to fire the timer.
    if (!QCoreApplication::instance())
        return; // freed here, as old goes out of scope
    // The container is moved into a shared holder that the lambda captures; reset() frees it when
    // the zero timer fires. If the context object is destroyed first, the discarded lambda frees
    // it then.
    auto holder = std::make_shared<std::decay_t<T>>(std::forward<T>(old));
    QTimer::singleShot(0, context, [holder]() mutable { holder.reset(); });
}

bool coversAll(const GridBlock &b)
{
    // Only a block with all four ends negative counts; an explicit 0..last range does not.
    return b.col1 < 0 && b.col2 < 0 && b.row1 < 0 && b.row2 < 0;
}

// Drops every comma and whitespace character anywhere, then one leading '+': " +1,234 " becomes
// "1234".
QString stripNumber(const QString &text)
{
    QString s;
    s.reserve(text.size());
    for (const QChar ch : text) {
        if (ch != QLatin1Char(',') && !ch.isSpace())
            s += ch;
    }
    if (s.startsWith(QLatin1Char('+')))
        s.remove(0, 1);
    return s;
}
} // namespace

GridModel::GridModel(QObject *parent)
    : QAbstractTableModel(parent)
{ }

int GridModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: no item has children.
    return parent.isValid() ? 0 : m_rowCount;
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_colCount;
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int r = index.row();
    const int c = index.column();
    const GridColumn &col = column(c);
    switch (role) {
    case Qt::DisplayRole:
        // Check cells show no text; their state comes from CheckStateRole.
        if (col.type == GridCellType::Check)
            return {};
        return shown(c, text(r, c));
    case Qt::EditRole:
        return text(r, c);
    case Qt::TextAlignmentRole:
        if (col.type == GridCellType::Number)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (col.type == GridCellType::Check)
            return int(Qt::AlignCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole: {
        const QColor color = background(r, c);
        return color.isValid() ? QVariant(QBrush(color)) : QVariant();
    }
    case Qt::CheckStateRole:
        if (col.type != GridCellType::Check)
            return {};
        // Only the exact text "1" is checked; empty or any other text is unchecked.
        return text(r, c) == QLatin1String("1") ? Qt::Checked : Qt::Unchecked;
    case BorderRole:
        return int(border(r, c));
    case LockedRole:
        return isLocked(r, c);
    case CellTypeRole:
        return int(col.type);
    default:
        return {};
    }
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Returns true for any valid index in these roles, whether or not setText changed or accepted
    // the cell.
    if (!index.isValid() || (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    setText(index.row(), index.column(), value.toString());
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (isEditable(index.row(), index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Row headers are 1-based: section 0 shows 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    return column(section).header;
}

void GridModel::resize(int rows, int cols)
{
    rows = qMax(0, rows);
    cols = qMax(0, cols);
    // Columns are handled before rows, each inside its begin/end pair so views see the count
    // change while it happens.
    if (cols != m_colCount) {
        if (cols > m_colCount) {
            beginInsertColumns({}, m_colCount, cols - 1);
            m_colCount = cols;
            m_columns.resize(cols);
            endInsertColumns();
        } else {
            beginRemoveColumns({}, cols, m_colCount - 1);
            m_colCount = cols;
            m_columns.resize(cols);
            // Cutting long row lists keeps old text from showing again if the columns come back.
            for (QStringList &row : m_text) {
                if (row.size() > cols)
                    row.resize(cols);
            }
            endRemoveColumns();
        }
    }
    if (rows != m_rowCount) {
        if (rows > m_rowCount) {
            beginInsertRows({}, m_rowCount, rows - 1);
            m_rowCount = rows;
            // New rows are empty lists and hold no strings.
            m_text.resize(rows);
            endInsertRows();
        } else {
            beginRemoveRows({}, rows, m_rowCount - 1);
            m_rowCount = rows;
            m_text.resize(rows);
            endRemoveRows();
        }
    }
    // Settings beyond the new size are dropped so returning rows and columns come back unmarked.
    m_locks.truncate(m_rowCount, m_colCount);
    m_colors.truncate(m_rowCount, m_colCount);
    m_borders.truncate(m_rowCount, m_colCount);
}

QString GridModel::text(int row, int col) const
{
    // Gives a non-null empty string for out-of-range cells, cells past a row's list and the null
    // padding that list resizes create.
    if (row < 0 || row >= m_rowCount || col < 0 || col >= m_colCount)
        return QStringLiteral("");
    const QStringList &cells = m_text.at(row);
    if (col >= cells.size() || cells.at(col).isNull())
        return QStringLiteral("");
    return cells.at(col);
}

void GridModel::setText(int row, int col, const QString &text)
{
    if (row < 0 || row >= m_rowCount || col < 0 || col >= m_colCount)
        return;
    QStringList &cells = m_text[row];
    if (col >= cells.size()) {
        // Writing empty text past the list's end would change nothing, so the list is not grown.
        if (text.isEmpty())
            return;
        cells.resize(col + 1);
    }
    // Unchanged text emits no signal.
    if (cells.at(col) == text)
        return;
    cells[col] = text;
    const QModelIndex i = index(row, col);
    // CheckStateRole is listed because check columns derive their state from the text.
    emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole, Qt::CheckStateRole});
}

void GridModel::setAllText(QList<QStringList> rows)
{
    beginResetModel();
    // The row count only grows here; growing inside the reset needs no insert signals.
    if (rows.size() > m_rowCount)
        m_rowCount = int(rows.size());
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (rows.at(r).size() > m_colCount)
            rows[r].resize(m_colCount);
    }
    // Padding with empty lists is what empties every row the new lists do not reach; e.g. a 10-row
    // grid given 4 lists keeps 10 rows, 6 of them blank.
    rows.resize(m_rowCount);
    QList<QStringList> old = std::exchange(m_text, std::move(rows));
    // Only a previous text of at least kLargeGrid rows is freed later; smaller ones go when old
    // leaves scope.
    if (old.size() >= kLargeGrid)
        disposeLater(this, std::move(old));
    m_locks.truncate(m_rowCount, m_colCount);
    m_colors.truncate(m_rowCount, m_colCount);
    m_borders.truncate(m_rowCount, m_colCount);
    endResetModel();
}

void GridModel::setTextRows(int firstRow, QList<QStringList> rows)
{
    // With no columns there is no cell to report in the change signal.
    if (firstRow < 0 || rows.isEmpty() || m_colCount == 0)
        return;
    const int last = firstRow + int(rows.size()) - 1;
    // Example: 10 rows, firstRow 8, 5 lists: last is 12, rows 10 to 12 are inserted first so the
    // indexes exist for dataChanged. A firstRow past the end also inserts the empty rows between.
    if (last >= m_rowCount) {
        beginInsertRows({}, m_rowCount, last);
        m_rowCount = last + 1;
        m_text.resize(m_rowCount);
        endInsertRows();
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QStringList &cells = rows[i];
        if (cells.size() > m_colCount)
            cells.resize(m_colCount);
        // Each list replaces its whole row, so cells past a shorter list become empty.
        m_text[firstRow + i] = std::move(cells);
    }
    emit dataChanged(index(firstRow, 0), index(last, m_colCount - 1),
                     {Qt::DisplayRole, Qt::EditRole, Qt::CheckStateRole});
}

void GridModel::setRowText(int row, int firstCol, const QStringList &texts)
{
    if (row < 0 || row >= m_rowCount || firstCol < 0 || firstCol >= m_colCount || texts.isEmpty())
        return;
    // Texts past the last column are dropped: 5 columns, firstCol 3 and 4 texts write only columns
    // 3 and 4.
    const int lastCol = qMin(m_colCount - 1, firstCol + int(texts.size()) - 1);
    QStringList &cells = m_text[row];
    if (cells.size() <= lastCol)
        cells.resize(lastCol + 1);
    for (int c = firstCol; c <= lastCol; ++c)
        cells[c] = texts.at(c - firstCol);
    emit dataChanged(index(row, firstCol), index(row, lastCol),
                     {Qt::DisplayRole, Qt::EditRole, Qt::CheckStateRole});
}

void GridModel::clearText(const GridBlock &block)
{
    const GridBlock b = normalise(block);
    // An empty grid, or a block lying wholly past the grid's end, normalises to row2 < row1 or
    // col2 < col1.
    if (b.row2 < b.row1 || b.col2 < b.col1)
        return;
    for (int r = b.row1; r <= b.row2; ++r) {
        QStringList &cells = m_text[r];
        if (cells.isEmpty())
            continue;
        // A block from column 0 through the list's last entry frees the whole list instead of
        // emptying each string.
        if (b.col1 == 0 && b.col2 >= cells.size() - 1) {
            cells.clear();
            continue;
        }
        for (int c = b.col1; c <= b.col2 && c < cells.size(); ++c)
            cells[c].clear();
    }
    emitBlockChanged(b, {Qt::DisplayRole, Qt::EditRole, Qt::CheckStateRole});
}

void GridModel::removeRowShift(int row)
{
    if (row < 0 || row >= m_rowCount)
        return;
    // Removing and appending keeps m_text at m_rowCount entries; the layers shift their own rows
    // to match.
    m_text.removeAt(row);
    m_text.append(QStringList());
    m_locks.removeRow(row);
    m_colors.removeRow(row);
    m_borders.removeRow(row);
    // The rows keep their places in the view; only their contents change.
    emit dataChanged(index(row, 0), index(m_rowCount - 1, m_colCount - 1));
}

// Scans from the bottom, so cost grows with trailing empty rows; 0 rows gives -1.
int GridModel::lastDataRow() const
{
    for (int r = m_rowCount - 1; r >= 0; --r) {
        for (const QString &cell : m_text.at(r)) {
            if (!cell.isEmpty())
                return r;
        }
    }
    return -1;
}

void GridModel::setLocked(const GridBlock &block, bool locked)
{
    const GridBlock n = normalise(block);
    if (n.row2 < n.row1 || n.col2 < n.col1)
        return;
    // The old layer is swapped for an empty one and freed later; an all-grid setting would clear
    // it anyway, this only moves the freeing off this call.
    if (coversAll(block) && m_rowCount >= kLargeGrid)
        disposeLater(this, std::exchange(m_locks, {}));
    // The layer gets the block with -1 kept; the signal uses the clamped block n.
    m_locks.set(layerBlock(block, n), m_rowCount, m_colCount, locked);
    emitBlockChanged(n, {LockedRole});
}

bool GridModel::isLocked(int row, int col) const
{
    return m_locks.at(row, col).value_or(false);
}

void GridModel::setBackground(const GridBlock &block, const QColor &color)
{
    const GridBlock n = normalise(block);
    if (n.row2 < n.row1 || n.col2 < n.col1)
        return;
    // Invalid colours, white and transparent black (rgba 0) all store 0, the no-marking value;
    // because it is stored rather than erased, it wins over older colours under the same cells.
    const QRgb value = (!color.isValid() || color == QColor(Qt::white)) ? 0 : color.rgba();
    if (coversAll(block) && m_rowCount >= kLargeGrid)
        disposeLater(this, std::exchange(m_colors, {}));
    m_colors.set(layerBlock(block, n), m_rowCount, m_colCount, value);
    emitBlockChanged(n, {Qt::BackgroundRole});
}

QColor GridModel::background(int row, int col) const
{
    const QRgb value = m_colors.at(row, col).value_or(0);
    // 0 becomes an invalid QColor, so data() returns no brush.
    return value ? QColor::fromRgba(value) : QColor();
}

void GridModel::setBorder(const GridBlock &block, Qt::Edges edges)
{
    const GridBlock n = normalise(block);
    if (n.row2 < n.row1 || n.col2 < n.col1)
        return;
    if (coversAll(block) && m_rowCount >= kLargeGrid)
        disposeLater(this, std::exchange(m_borders, {}));
    m_borders.set(layerBlock(block, n), m_rowCount, m_colCount, int(edges));
    emitBlockChanged(n, {BorderRole});
}

Qt::Edges GridModel::border(int row, int col) const
{
    return Qt::Edges(m_borders.at(row, col).value_or(0));
}

const GridColumn &GridModel::column(int col) const
{
    return col >= 0 && col < m_columns.size() ? m_columns.at(col) : plainColumn();
}

void GridModel::setColumn(int col, const GridColumn &column)
{
    if (col < 0 || col >= m_colCount)
        return;
    // Compared before the assignment, so headerDataChanged fires only for a different header.
    const bool headerChanged = m_columns.at(col).header != column.header;
    m_columns[col] = column;
    if (headerChanged)
        emit headerDataChanged(Qt::Horizontal, col, col);
    // The new type or decimals can change every cell's display; with no rows there is no valid
    // index to report.
    if (m_rowCount > 0)
        emit dataChanged(index(0, col), index(m_rowCount - 1, col));
}

bool GridModel::isEditable(int row, int col) const
{
    return column(col).type != GridCellType::Check && !isLocked(row, col);
}

QString GridModel::normalised(int col, const QString &typed) const
{
    // Only Number columns are rewritten.
    const GridColumn &c = column(col);
    if (c.type != GridCellType::Number)
        return typed;
    const QString s = stripNumber(typed);
    // A lone sign or point counts as empty.
    if (s.isEmpty() || s == QLatin1String("-") || s == QLatin1String("."))
        return QStringLiteral("");
    bool ok = false;
    const qint64 whole = s.toLongLong(&ok);
    // "+1,234" and "007" become "1234" and "7".
    if (ok)
        return QString::number(whole);
    const double value = s.toDouble(&ok);
    // Unparseable input is kept stripped: "1,2a" gives "12a".
    if (!ok)
        return s;
    // "1,234.5" gives "1234.50" with 2 decimals, "1234.5" with none.
    return c.decimals > 0 ? QString::number(value, 'f', c.decimals)
                          : QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString GridModel::shown(int col, const QString &text) const
{
    const GridColumn &c = column(col);
    if (c.type != GridCellType::Number || text.isEmpty())
        return text;
    const QString s = stripNumber(text);
    bool ok = false;
    const qint64 whole = s.toLongLong(&ok);
    // "1234567" shows as "1,234,567".
    if (ok && c.decimals == 0)
        return numberLocale().toString(whole);
    const double value = s.toDouble(&ok);
    // Unparseable text is shown as stored, not stripped.
    if (!ok)
        return text;
    // With 2 decimals, "12" and "1234.5" show as "12.00" and "1,234.50".
    if (c.decimals > 0)
        return numberLocale().toString(value, 'f', c.decimals);
    // Whole-number columns holding a fraction still show it: "1234.5" shows "1,234.5".
    return numberLocale().toString(value, 'f', QLocale::FloatingPointShortest);
}

GridBlock GridModel::normalise(GridBlock b) const
{
    // Example on 4 columns and 10 rows: {col1 5, row1 -1, col2 2, row2 3} becomes rows 0..9,
    // columns swapped to 2..5 then clamped to 2..3.
    if (b.col1 < 0 || b.col2 < 0) {
        b.col1 = 0;
        b.col2 = m_colCount - 1;
    }
    if (b.row1 < 0 || b.row2 < 0) {
        b.row1 = 0;
        b.row2 = m_rowCount - 1;
    }
    if (b.col1 > b.col2)
        std::swap(b.col1, b.col2);
    if (b.row1 > b.row2)
        std::swap(b.row1, b.row2);
    b.col1 = qMax(0, b.col1);
    b.row1 = qMax(0, b.row1);
    b.col2 = qMin(b.col2, m_colCount - 1);
    // Clamping can leave row2 < row1, for a start past the end or an empty grid, which callers
    // take as nothing to do.
    b.row2 = qMin(b.row2, m_rowCount - 1);
    return b;
}

void GridModel::emitBlockChanged(const GridBlock &b, const QList<int> &roles)
{
    if (b.row2 < b.row1 || b.col2 < b.col1)
        return;
    // While holding, blocks merge into their bounding block: cells at row 2 column 1 and row 5
    // column 3 report rows 2..5 by columns 1..3, twelve cells.
    if (m_holding > 0) {
        // m_held starts with row2 -1 below row1 0, meaning nothing held yet.
        if (m_held.row2 < m_held.row1) {
            m_held = b;
        } else {
            m_held = {qMin(m_held.col1, b.col1), qMin(m_held.row1, b.row1),
                      qMax(m_held.col2, b.col2), qMax(m_held.row2, b.row2)};
        }
        for (int role : roles) {
            // Roles are collected without duplicates.
            if (!m_heldRoles.contains(role))
                m_heldRoles << role;
        }
        return;
    }
    emit dataChanged(index(b.row1, b.col1), index(b.row2, b.col2), roles);
}

void GridModel::beginChanges()
{
    // Calls nest; only the outermost resets the held block and roles.
    if (m_holding++ == 0) {
        m_held = {0, 0, -1, -1};
        m_heldRoles.clear();
    }
}

void GridModel::endChanges()
{
    // An unmatched endChanges is ignored, and only the outermost one emits.
    if (m_holding == 0 || --m_holding > 0)
        return;
    const GridBlock held = std::exchange(m_held, GridBlock {0, 0, -1, -1});
    // Rows may have gone meanwhile.
    const GridBlock inside {held.col1, held.row1, qMin(held.col2, m_colCount - 1),
                            qMin(held.row2, m_rowCount - 1)};
    // m_holding is now 0, so this emits at once; an empty hold or a block now past the grid emits
    // nothing.
    emitBlockChanged(inside, std::exchange(m_heldRoles, {}));
}
