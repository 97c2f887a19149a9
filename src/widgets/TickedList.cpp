/*
 * Keeps a grid's tick column in step with a ticked count, the row colours and the "전체 선택" box.
 * Every way of ticking ends in toggle, setTicked, onCheckClicked or allClicked: box clicks, cell
 * and double clicks, keys and Ctrl+A. A row counts as ticked only while its tick cell reads "1".
 * setRows must follow each filling of the grid, because rows past the stored count are ignored or
 * kept empty.
 */
#include "TickedList.h"

#include "Grid.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>

namespace {

QColor tickColour()
{
    return QColor(224, 255, 224);
}

} // namespace

TickedList::TickedList(QWidget *screen, Grid *grid, int tickCol, int marked)
    : QObject(screen)
    , m_grid(grid)
    , m_tickCol(tickCol)
    , m_marked(marked)
    , m_all(new QCheckBox(QStringLiteral("전체 선택"), screen))
    , m_count(new QLabel(QStringLiteral("0"), screen))
{
    m_all->setObjectName(QStringLiteral("ChkAll"));
    m_count->setObjectName(QStringLiteral("lblCountRec"));
    // The label is made wide enough for six digits, so the row does not shift as the count grows.
    m_count->setMinimumWidth(m_count->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
    m_grid->setColumnType(m_tickCol, GridCellType::Check);

    connect(m_all, &QCheckBox::clicked, this, &TickedList::allClicked);
    connect(m_grid, &Grid::checkClicked, this, &TickedList::onCheckClicked);
    connect(m_grid, &Grid::cellClicked, this, &TickedList::onCellClicked);
    connect(m_grid, &Grid::doubleClicked, this, [this](int col, int row) {
        // The tick column's own double click is two clicks on the check box.
        if (col != m_tickCol)
            toggle(row);
    });
    connect(m_grid, &Grid::keyDown, this, &TickedList::onKeyDown);
    auto *all = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_A), screen);
    all->setContext(Qt::WidgetWithChildrenShortcut);
    connect(all, &QShortcut::activated, m_all, &QCheckBox::click);
}

QHBoxLayout *TickedList::makeRow(QWidget *screen)
{
    auto *row = new QHBoxLayout;
    row->addWidget(m_all);
    row->addStretch(1);
    row->addWidget(new QLabel(QStringLiteral("선택수:"), screen));
    row->addWidget(m_count);
    return row;
}

void TickedList::handOnCtrlA(QWidget *field)
{
    field->installEventFilter(this);
}

bool TickedList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The press is consumed so the field does not use Ctrl+A itself; other modifiers held with
        // Ctrl do not stop it.
        if (key->key() == Qt::Key_A && (key->modifiers() & Qt::ControlModifier)) {
            m_all->click();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TickedList::clear()
{
    m_grid->setBackColor(m_tickCol, -1, m_marked, -1, Qt::white);
    // Tick texts already in the grid are not cleared. With no rows, setTicked and the select-all
    // loop skip every row until setRows is called.
    m_rows = 0;
    m_ticked = 0;
    m_anchor = 0;
    m_all->setChecked(false);
    showCount();
}

bool TickedList::isTicked(int row) const
{
    return m_grid->text(m_tickCol, row) == QLatin1String("1");
}

void TickedList::setTicked(int row, bool ticked)
{
    // The count moves only when the state changes, so ticking an already ticked row changes
    // nothing.
    if (row < 1 || row > m_rows)
        return;
    const bool was = isTicked(row);
    m_grid->setText(m_tickCol, row, ticked ? QStringLiteral("1") : QString());
    if (was != ticked) {
        m_ticked += ticked ? 1 : -1;
        showTick(row);
        showCount();
    }
}

void TickedList::toggle(int row)
{
    setTicked(row, !isTicked(row));
}

void TickedList::showTick(int row)
{
    m_grid->setBackColor(m_tickCol, row, m_marked, row,
                         isTicked(row) ? tickColour() : QColor(Qt::white));
}

void TickedList::showCount()
{
    m_count->setText(QString::number(m_ticked));
}

void TickedList::onCheckClicked(int col, int row)
{
    if (col != m_tickCol)
        return;
    // The grid has toggled the box already; a box below the list stays empty.
    if (row > m_rows) {
        m_grid->setText(m_tickCol, row, QString());
        return;
    }
    // The cell already holds the new state, so a tick adds one and an untick takes one away.
    m_ticked += isTicked(row) ? 1 : -1;
    showTick(row);
    showCount();
}

void TickedList::onCellClicked(int col, int row)
{
    // Only a Shift+click with block clicks on spans rows. Any other click, a missing anchor, the
    // anchor's own row or a row past the list just makes the clicked row the new anchor.
    const bool block = m_blockClicks && (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
    if (!block || m_anchor < 1 || m_anchor == row || row > m_rows) {
        m_anchor = row;
        return;
    }
    // The grid toggles the clicked row's box itself when the click is on it.
    const int first = qMin(m_anchor, row);
    const int last = qMax(m_anchor, row);
    for (int r = first; r <= last; ++r) {
        // Example: with the anchor on row 3, a Shift+click on row 6 in the tick column toggles
        // rows 3, 4 and 5 here and leaves row 6 to the grid.
        if (r != row || col != m_tickCol)
            toggle(r);
    }
    m_anchor = row;
}

void TickedList::onKeyDown(int key, Qt::KeyboardModifiers modifiers, bool *consumed)
{
    const int row = m_grid->activeRow();
    if (key == Qt::Key_A && (modifiers & Qt::ControlModifier)) {
        *consumed = true;
        m_all->click();
    } else if (key == Qt::Key_Return
               || (key == Qt::Key_Space && m_grid->activeCol() != m_tickCol)) {
        *consumed = true;
        // Space in the tick column is left to the grid; Enter anywhere, or Space in another
        // column, toggles the active row and makes it the anchor.
        toggle(row);
        m_anchor = row;
    }
}

void TickedList::allClicked()
{
    const bool on = m_all->isChecked();
    for (int row = 1; row <= m_rows; ++row) {
        // Only rows whose state differs are rewritten; an unticked box gets the text set by
        // setClearedText.
        if (isTicked(row) != on)
            m_grid->setText(m_tickCol, row, on ? QStringLiteral("1") : m_cleared);
    }
    // Example: with 5 rows, checking sets the count to 5 and unchecking sets it to 0, whatever was
    // ticked before.
    m_ticked = on ? m_rows : 0;
    if (m_rows > 0)
        m_grid->setBackColor(m_tickCol, 1, m_marked, m_rows, on ? tickColour() : QColor(Qt::white));
    showCount();
}
