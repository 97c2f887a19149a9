/*
 * Joins a GridModel, which holds cell texts, colours, locks, borders and column settings, to a
 * GridView that shows it, turning the 1-based public addressing (row 0 the header, -1 all) into
 * the model's 0-based indices. Every view signal is relayed as a Grid signal. Widths are kept in
 * characters in m_widthChars and turned into pixels again when the header text or the column count
 * changes. Calls that rewrite cells under an open editor either drop the edit or copy the new text
 * into it through syncEditor, and size changes put the cursor back through keepCursor, which
 * clamps it.
 */
#include "Grid.h"

#include "Cursor.h"
#include "GridStyle.h"
#include "GridView.h"
#include "TextUtil.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>

namespace {
// 1-based to 0-based, keeping -1 (all). Row 0 (the header) is no block row.
int toIndex(int value)
{
    // Examples: 1 gives 0, 5 gives 4, 0 gives 0 like row 1, and any negative value, such as -3,
    // gives -1.
    return value < 0 ? -1 : qMax(0, value - 1);
}

// One character of the grid's width unit, a little wider than a digit so that a date of ten
// characters fits the 8.75 units the screens give it.
constexpr double CharUnitFactor = 1.15;
constexpr int CellPadding = 6;
// Dynamic property on the view holding a pointer back to its Grid, read by Grid::of().
constexpr const char *OwnerProperty = "torvikGrid";
} // namespace

Grid::Grid(QWidget *parent, const QString &name, int cols, int rows)
    : QObject(parent)
    , m_model(new GridModel(this))
    , m_view(new GridView(m_model, parent))
{
    m_view->setProperty(OwnerProperty, QVariant::fromValue(static_cast<QObject *>(this)));
    setObjectName(name);
    m_view->setObjectName(name);
    m_model->resize(rows, cols);
    // A minimum section size of 1 lets setRowHeight() set heights below the header's default
    // minimum.
    m_view->verticalHeader()->setMinimumSectionSize(1);
    m_view->horizontalHeader()->setMinimumSectionSize(1);
    // -1 sets the default height of every data row, 0 the fixed height of the header row.
    setRowHeight(-1, GridStyle::rowHeight);
    setRowHeight(0, GridStyle::headerHeight);

    // Each view signal is relayed as the Grid signal with the same arguments; the view's
    // cellDoubleClicked becomes doubleClicked.
    connect(m_view, &GridView::cellClicked, this, &Grid::cellClicked);
    connect(m_view, &GridView::cellEntered, this, &Grid::cellEntered);
    connect(m_view, &GridView::cellDoubleClicked, this, &Grid::doubleClicked);
    connect(m_view, &GridView::leaveCell, this, &Grid::leaveCell);
    connect(m_view, &GridView::editStarted, this, &Grid::editStarted);
    connect(m_view, &GridView::editEnded, this, &Grid::editEnded);
    connect(m_view, &GridView::keyDown, this, &Grid::keyDown);
    connect(m_view, &GridView::keyPress, this, &Grid::keyPress);
    connect(m_view, &GridView::gotFocus, this, &Grid::gotFocus);
    connect(m_view, &GridView::textChanged, this, &Grid::textChanged);
    connect(m_view, &GridView::checkClicked, this, &Grid::checkClicked);

    keepCursor(1, 1);
}

// m_view is a QPointer, so once the window has deleted the view, data() is null and the delete
// does nothing.
Grid::~Grid()
{
    // The view goes with the grid, unless its window has already taken it down.
    delete m_view.data();
}

QTableView *Grid::view() const
{
    return m_view;
}

// Example: 1500 gives "1500" (the view adds the separators), 0 gives a null string, which leaves
// the cell empty.
QString Grid::numberText(qint64 value)
{
    return value == 0 ? QString() : QString::number(value);
}

Grid *Grid::of(const QWidget *view)
{
    return view ? qobject_cast<Grid *>(view->property(OwnerProperty).value<QObject *>()) : nullptr;
}

// --- Size ----------------------------------------------------------------------------

int Grid::maxCols() const
{
    return m_model->columnCount();
}

void Grid::setMaxCols(int cols)
{
    // The active cell is read before the resize so it can be put back clamped: a cursor in column
    // 8 lands in column 5 when cols is 5. Recorded widths are applied again to the columns that
    // remain.
    const int col = activeCol();
    const int row = activeRow();
    if (m_view->isEditing() && m_view->editIndex().column() >= cols)
        m_view->dropEdit();
    m_model->resize(maxRows(), cols);
    for (auto it = m_widthChars.cbegin(); it != m_widthChars.cend(); ++it) {
        if (it.key() < cols)
            applyWidth(it.key());
    }
    keepCursor(col, row);
}

int Grid::maxRows() const
{
    return m_model->rowCount();
}

void Grid::setMaxRows(int rows)
{
    const int col = activeCol();
    const int row = activeRow();
    // An edit in a row that goes away is dropped; a cursor on row 50 comes back on row 20 when
    // rows is 20.
    if (m_view->isEditing() && m_view->editIndex().row() >= rows)
        m_view->dropEdit();
    m_model->resize(rows, maxCols());
    keepCursor(col, row);
}

int Grid::dataRowCount() const
{
    // lastDataRow() is the 0-based index of the last row with text; when that is index 9 the
    // result is 10.
    return m_model->lastDataRow() + 1;
}

// --- Active cell -----------------------------------------------------------------------

int Grid::activeCol() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.column() + 1 : 0;
}

int Grid::activeRow() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

bool Grid::gotoCell(int col, int row)
{
    if (maxCols() < 1 || maxRows() < 1)
        return false;
    // Out-of-range targets are clamped: gotoCell(0, 999) on 5 columns and 20 rows goes to (1, 20).
    // moveTo takes the 0-based row first and decides the result.
    col = qBound(1, col, maxCols());
    row = qBound(1, row, maxRows());
    return m_view->moveTo(row - 1, col - 1);
}

bool Grid::editMode() const
{
    return m_view->isEditing();
}

void Grid::setEditMode(bool on)
{
    if (on)
        m_view->startEdit();
    else
        m_view->endEdit(true);
}

void Grid::setFocus()
{
    m_view->setFocus(Qt::OtherFocusReason);
}

bool Grid::hasFocus() const
{
    const QWidget *focus = QApplication::focusWidget();
    // Any focused descendant of the view counts as well, not just the view itself.
    return focus && (focus == m_view || m_view->isAncestorOf(focus));
}

void Grid::setEnabled(bool enabled)
{
    // The edit ends while the view is still enabled, so the typed text is stored and editEnded
    // fires first.
    if (!enabled)
        m_view->endEdit(true);
    m_view->setEnabled(enabled);
}

bool Grid::isEnabled() const
{
    return m_view->isEnabled();
}

// --- Cell text ---------------------------------------------------------------------------

QString Grid::text(int col, int row) const
{
    // Row 0 reads the column's header; a header never set is null and comes back as "", keeping
    // the rule that no read gives a null string.
    if (row == 0) {
        const QString header = m_model->column(col - 1).header;
        return header.isNull() ? QStringLiteral("") : header;
    }
    if (m_view->isEditing(row - 1, col - 1))
        return m_view->editorText();
    return m_model->text(row - 1, col - 1);
}

void Grid::setText(int col, int row, const QString &text)
{
    if (row == 0) {
        setHeaderText(col, text);
        return;
    }
    if (m_view->isEditing(row - 1, col - 1))
        m_view->setEditorText(text);
    m_model->setText(row - 1, col - 1, text);
}

void Grid::setRowText(int row, const QStringList &texts, int firstCol)
{
    if (row < 1 || row > maxRows() || firstCol < 1)
        return;
    m_model->setRowText(row - 1, firstCol - 1, texts);
    // Only an editor inside the written stretch is refreshed: row 3 with four texts from column 2
    // covers columns 2 to 5 of row 3.
    syncEditor(block(firstCol, row, firstCol + int(texts.size()) - 1, row));
}

QString Grid::activeText() const
{
    return text(activeCol(), activeRow());
}

void Grid::setActiveText(const QString &text)
{
    if (activeRow() > 0)
        setText(activeCol(), activeRow(), text);
}

double Grid::value(int col, int row) const
{
    QString t = text(col, row);
    // Thousands separators are dropped before parsing: "1,234.5" gives 1234.5, while "" or "abc"
    // gives 0.
    t.remove(QLatin1Char(','));
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

// --- Blocks ------------------------------------------------------------------------------

GridBlock Grid::block(int col1, int row1, int col2, int row2) const
{
    GridBlock b;
    // A negative col1 or col2 leaves the columns untouched, so the block spans all columns as the
    // -1 rule says; rows likewise. Example: block(5, -1, 5, -1) is column index 4 on every row.
    if (col1 >= 0 && col2 >= 0) {
        b.col1 = toIndex(col1);
        b.col2 = toIndex(col2);
    }
    if (row1 >= 0 && row2 >= 0) {
        b.row1 = toIndex(row1);
        b.row2 = toIndex(row2);
    }
    return b;
}

void Grid::lock(int col1, int row1, int col2, int row2, bool locked)
{
    m_model->setLocked(block(col1, row1, col2, row2), locked);
}

bool Grid::isLocked(int col, int row) const
{
    return m_model->isLocked(row - 1, col - 1);
}

void Grid::clear(int col1, int row1, int col2, int row2)
{
    const GridBlock b = block(col1, row1, col2, row2);
    m_model->clearText(b);
    syncEditor(b);
}

void Grid::setBackColor(int col1, int row1, int col2, int row2, const QColor &color)
{
    m_model->setBackground(block(col1, row1, col2, row2), color);
}

QColor Grid::backColor(int col, int row) const
{
    const QColor color = m_model->background(row - 1, col - 1);
    return color.isValid() ? color : GridStyle::cell();
}

void Grid::setBorder(int col1, int row1, int col2, int row2, bool on, Qt::Edges edges)
{
    // Turning off passes no edges at all, clearing every edge whatever edges says.
    m_model->setBorder(block(col1, row1, col2, row2), on ? edges : Qt::Edges());
}

bool Grid::hasBorder(int col, int row) const
{
    return m_model->border(row - 1, col - 1) != Qt::Edges();
}

void Grid::beginChanges()
{
    m_model->beginChanges();
}

void Grid::endChanges()
{
    m_model->endChanges();
}

void Grid::syncEditor(const GridBlock &b)
{
    const QModelIndex editing = m_view->editIndex();
    if (!editing.isValid())
        return;
    // Either corner order works through qMin/qMax, and a negative col1 or row1 stands for all.
    // Example: editing row index 4, column index 2, with a block of columns 3 to 0 on row 4, puts
    // the model's new text into the editor.
    const bool inCols = b.col1 < 0
            || (editing.column() >= qMin(b.col1, b.col2)
                && editing.column() <= qMax(b.col1, b.col2));
    const bool inRows = b.row1 < 0
            || (editing.row() >= qMin(b.row1, b.row2) && editing.row() <= qMax(b.row1, b.row2));
    if (inCols && inRows)
        m_view->setEditorText(m_model->text(editing.row(), editing.column()));
}

// --- Rows --------------------------------------------------------------------------------

void Grid::deleteRow(int row)
{
    // Row 0 or below means the active row; in a grid with no cells that is 0 and the call returns.
    if (row <= 0)
        row = activeRow();
    if (row < 1 || row > maxRows())
        return;
    // The edit is dropped without events before the rows shift, so no editor stays over a row
    // whose text has moved.
    m_view->dropEdit();
    m_model->removeRowShift(row - 1);
}

// --- Binding -----------------------------------------------------------------------------

void Grid::setRows(QList<QStringList> rows)
{
    const int col = activeCol();
    const int row = activeRow();
    const int count = int(rows.size());
    // Example: a cursor on row 50 before a refill with 10 rows comes back on row 11, clamped
    // further to maxRows().
    m_model->setAllText(std::move(rows));
    // A refilled grid shows its first rows and scrolls only as far as its cursor needs; a
    // cursor below a shorter list comes up to the row after it. A short list is never left
    // hidden above the rows the view was on.
    keepCursor(col, qMin(row, count + 1));
    m_view->scrollToTop();
    m_view->scrollTo(m_view->currentIndex());
}

void Grid::setRowsAt(int firstRow, QList<QStringList> rows)
{
    if (firstRow >= 1)
        m_model->setTextRows(firstRow - 1, std::move(rows));
}

void Grid::setDataFields(const QStringList &fields)
{
    m_fields = fields;
}

void Grid::bind(const Cursor &cursor)
{
    // source maps each grid column to a result column, -1 when unbound: without field names column
    // c takes result column c, with names fields[c] is looked up and an empty name stays unbound.
    // Rows end at lastBound, the last bound column, and setRows() empties the columns after it.
    // Example: fields {"code", "", "name"} gives rows of three texts, the middle one empty.
    const int cols = maxCols();
    QList<int> source(cols, -1);
    int lastBound = -1;
    for (int c = 0; c < cols; ++c) {
        if (m_fields.isEmpty())
            source[c] = c < cursor.columns().size() ? c : -1;
        else if (c < m_fields.size() && !m_fields.at(c).isEmpty())
            source[c] = cursor.columnIndex(m_fields.at(c));
        if (source[c] >= 0)
            lastBound = c;
    }
    QList<QStringList> rows;
    rows.reserve(cursor.recordCount());
    for (const QVariantList &record : cursor.rows()) {
        QStringList row;
        row.reserve(lastBound + 1);
        for (int c = 0; c <= lastBound; ++c)
            row << (source[c] >= 0 ? NullToStr(record.value(source[c])) : QString());
        rows << row;
    }
    setRows(rows);
}

// --- Columns and look ----------------------------------------------------------------------

void Grid::setHeaderTexts(const QStringList &texts)
{
    // Texts beyond the last column are ignored.
    for (int i = 0; i < texts.size() && i < maxCols(); ++i)
        setHeaderText(i + 1, texts.at(i));
}

void Grid::setHeaderText(int col, const QString &text)
{
    if (col < 1 || col > maxCols())
        return;
    // The column settings are read, changed and stored back whole; a column with a recorded width
    // is refitted because the new header may need more room.
    GridColumn c = m_model->column(col - 1);
    c.header = text;
    m_model->setColumn(col - 1, c);
    if (m_widthChars.contains(col - 1))
        applyWidth(col - 1);
}

void Grid::setColumnWidth(int col, double chars)
{
    // -1 means every column; 0 gives an empty range and changes nothing. The width is recorded so
    // later header or column-count changes can recompute the pixels.
    const int first = col < 0 ? 0 : col - 1;
    const int last = col < 0 ? maxCols() - 1 : col - 1;
    for (int c = qMax(0, first); c <= last && c < maxCols(); ++c) {
        m_widthChars.insert(c, chars);
        applyWidth(c);
    }
}

void Grid::applyWidth(int col)
{
    const double chars = m_widthChars.value(col);
    const QFontMetricsF cell(m_view->font());
    const QFontMetricsF header(m_view->horizontalHeader()->font());
    // Example: a '0' of 8 px gives a unit of 9.2 px, so 8.75 units give qRound(80.5) = 81 px plus
    // 6, 87 px; a header whose longest line is 40 px needs 40 + 12 = 52 px, so the column gets 87
    // px.
    const double unit = cell.horizontalAdvance(QLatin1Char('0')) * CharUnitFactor;
    double headerWidth = 0;
    for (const QString &line : m_model->column(col).header.split(QLatin1Char('\n')))
        headerWidth = qMax(headerWidth, header.horizontalAdvance(line));
    const int width
            = qMax(qRound(chars * unit) + CellPadding, qRound(headerWidth) + 2 * CellPadding);
    m_view->setColumnWidth(col, width);
}

void Grid::setColumnHidden(int col, bool hidden)
{
    const int first = col < 0 ? 0 : col - 1;
    const int last = col < 0 ? maxCols() - 1 : col - 1;
    for (int c = qMax(0, first); c <= last && c < maxCols(); ++c)
        m_view->setColumnHidden(c, hidden);
}

bool Grid::isColumnHidden(int col) const
{
    return m_view->isColumnHidden(col - 1);
}

void Grid::updateColumn(int col, const GridColumn &column)
{
    m_model->setColumn(col, column);
}

template<typename Change>
void Grid::changeColumns(int col, Change change)
{
    const int first = col < 0 ? 0 : col - 1;
    const int last = col < 0 ? maxCols() - 1 : col - 1;
    for (int c = qMax(0, first); c <= last && c < maxCols(); ++c) {
        GridColumn column = m_model->column(c);
        change(column);
        updateColumn(c, column);
    }
}

void Grid::setColumnType(int col, GridCellType type)
{
    changeColumns(col, [type](GridColumn &column) { column.type = type; });
}

void Grid::setNumberColumn(int col, int maxDigits, int decimals, bool negative)
{
    changeColumns(col, [=](GridColumn &column) {
        column.type = GridCellType::Number;
        column.maxDigits = maxDigits;
        column.decimals = decimals;
        column.negative = negative;
    });
}

void Grid::setColumnMaxLength(int col, int length)
{
    changeColumns(col, [length](GridColumn &column) { column.maxLength = length; });
}

void Grid::setStretchColumn(int col)
{
    QHeaderView *header = m_view->horizontalHeader();
    // Last-section stretching is switched off so only the chosen column takes the spare width; an
    // out-of-range col does nothing but that switch-off.
    header->setStretchLastSection(false);
    if (col >= 1 && col <= maxCols())
        header->setSectionResizeMode(col - 1, QHeaderView::Stretch);
}

void Grid::setRowHeight(int row, double points)
{
    const int px = pixels(points);
    if (row == 0)
        m_view->horizontalHeader()->setFixedHeight(px);
    else if (row < 0)
        m_view->verticalHeader()->setDefaultSectionSize(px);
    else if (row <= maxRows())
        m_view->verticalHeader()->resizeSection(row - 1, px);
}

void Grid::setRowHeadersVisible(bool visible)
{
    m_view->verticalHeader()->setVisible(visible);
}

int Grid::pixels(double points) const
{
    // Points to pixels at the view's vertical DPI: 12 points at 96 DPI give 16 px; never below 1.
    return qMax(1, qRound(points * m_view->logicalDpiY() / 72.0));
}

void Grid::keepCursor(int col, int row)
{
    // A grid with no rows or columns has no cell for the cursor. placeCursor takes the 0-based row
    // first, and the clamp turns an old row 0 into row 1.
    if (maxCols() < 1 || maxRows() < 1)
        return;
    m_view->placeCursor(qBound(1, row, maxRows()) - 1, qBound(1, col, maxCols()) - 1);
}
