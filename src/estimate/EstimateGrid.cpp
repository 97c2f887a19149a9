/*
 * Builds the estimate grid's seven columns and moves rows between the grid and EstimateRow values.
 * It watches cell edits: a new quantity recomputes the row's amount from price × quantity and
 * refuses an overflowing result, and a typed amount is taken as it stands. Each change to an
 * amount emits amountsChanged for the screen's totals. Enter moves across a row and then down to
 * the next one.
 */
#include "EstimateGrid.h"

#include "EntryGrid.h"
#include "Grid.h"
#include "NumberFormat.h"
#include "Prompter.h"

EstimateGrid::EstimateGrid(QWidget *parent, Prompter &prompter)
    : QObject(parent)
    , m_prompter(prompter)
    , m_grid(new Grid(parent, QStringLiteral("objSpread"), Remark, kRows))
{
    m_grid->setHeaderTexts({QStringLiteral("부  품  명"), QStringLiteral("규      격"),
                            QStringLiteral("단위"), QStringLiteral("단      가"),
                            QStringLiteral("수량"), QStringLiteral("금      액"),
                            QStringLiteral("비      고")});
    // Indexed by c − 1 because the columns are numbered from Name = 1; seven widths, one for each
    // column from Name to Remark.
    const double widths[] = {28.5, 15.25, 5.75, 11.75, 4.62, 11.75, 13.12};
    for (int c = Name; c <= Remark; ++c)
        m_grid->setColumnWidth(c, widths[c - 1]);
    m_grid->setColumnMaxLength(Name, EstimateRow::kMaxTextLength);
    m_grid->setColumnMaxLength(Spec, EstimateRow::kMaxTextLength);
    // A negative price or amount is a discount row.
    m_grid->setNumberColumn(Price, 10, 0, true);
    m_grid->setNumberColumn(Quantity, 8, 0, false);
    m_grid->setNumberColumn(Amount, 10, 0, true);

    connect(m_grid, &Grid::editStarted, this, &EstimateGrid::onEditStarted);
    connect(m_grid, &Grid::editEnded, this, &EstimateGrid::onEditEnded);
    connect(m_grid, &Grid::leaveCell, this, &EstimateGrid::onLeaveCell);
    // Enter in a cell is handed to moveOnEnter instead of the grid's default move.
    new EntryGrid(m_grid, [this](int col, int row) { moveOnEnter(col, row); });
}

QList<EstimateRow> EstimateGrid::rows() const
{
    QList<EstimateRow> out;
    // An empty or unreadable number cell counts as 0.
    const auto number = [this](int col, int row) {
        return EstimateRow::cellNumber(m_grid->text(col, row)).value_or(0);
    };
    for (int r = 1; r <= m_grid->maxRows(); ++r) {
        EstimateRow row;
        row.row = r;
        row.name = m_grid->text(Name, r);
        row.spec = m_grid->text(Spec, r);
        row.unit = m_grid->text(Unit, r);
        row.price = number(Price, r);
        row.quantity = number(Quantity, r);
        row.amount = number(Amount, r);
        row.remark = m_grid->text(Remark, r);
        // Empty rows are skipped, but each kept row keeps its grid row number, so setRows can put
        // it back in the same place.
        if (!row.isEmpty())
            out << row;
    }
    return out;
}

void EstimateGrid::setRows(const QList<EstimateRow> &rows)
{
    clear();
    for (const EstimateRow &r : rows) {
        // Rows numbered outside 1..maxRows are dropped without notice.
        if (r.row < 1 || r.row > m_grid->maxRows())
            continue;
        m_grid->setRowText(r.row,
                           {r.name, r.spec, r.unit, Grid::numberText(r.price),
                            Grid::numberText(r.quantity), Grid::numberText(r.amount), r.remark});
    }
    // Emitted once, after every row is written, rather than once per row.
    emit amountsChanged();
}

void EstimateGrid::clear()
{
    m_grid->clear(Name, -1, Remark, -1);
}

void EstimateGrid::commitEdit()
{
    if (m_grid->editMode())
        m_grid->setEditMode(false);
}

void EstimateGrid::onEditStarted(int col, int row)
{
    // Remembered so computeAmount can restore the quantity when the new amount is refused.
    m_editStartText = m_grid->text(col, row);
}

void EstimateGrid::onEditEnded(int col, int row, bool changed)
{
    if (!changed)
        return;
    // Only a new quantity recomputes the amount: a changed price leaves the amount as it stands
    // until the quantity is entered again.
    if (col == Quantity)
        computeAmount(row);
    else if (col == Amount)
        emit amountsChanged();
}

void EstimateGrid::computeAmount(int row)
{
    // The cells accept only numbers of their size, so both always read.
    const qint64 price = EstimateRow::cellNumber(m_grid->text(Price, row)).value_or(0);
    const qint64 quantity = EstimateRow::cellNumber(m_grid->text(Quantity, row)).value_or(0);
    const auto amount = EstimateRow::amountOf(price, quantity);
    // An empty result is treated as an amount too large for one row, as the message says; nothing
    // is cut to fit.
    if (!amount) {
        // Refused rather than cut: the quantity goes back to what it was.
        m_grid->setText(Quantity, row, m_editStartText);
        ShowMsg(m_prompter,
                QStringLiteral("금액이 너무 큽니다.\n한 줄의 금액은 %1원을 넘을 수 없습니다.")
                        .arg(FormatNumber(double(EstimateRow::kMaxAmount),
                                          QStringLiteral("#,##0"))),
                QStringLiteral("견적서 작성"));
        return;
    }
    // Written as plain digits, such as 12000 for a price of 3000 and a quantity of 4.
    m_grid->setText(Amount, row, QString::number(*amount));
    emit amountsChanged();
}

void EstimateGrid::onLeaveCell(int col, int, int, int, bool *)
{
    // An amount typed straight into its cell counts as soon as the cursor moves on.
    if (col == Amount)
        emit amountsChanged();
}

// At the Remark cell of the last row, Enter stays where it is.
void EstimateGrid::moveOnEnter(int col, int row)
{
    // Enter walks along the row, then to the first cell of the next one.
    if (col < Remark)
        m_grid->gotoCell(col + 1, row);
    else if (row < m_grid->maxRows())
        m_grid->gotoCell(Name, row + 1);
}
