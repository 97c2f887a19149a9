/*
 * Shows a customer's maintenance lines for a period in the grid and keeps the subtotal, VAT and
 * total panels, and the stored status of each line, in step with it. load fills the rows from the
 * store and caches each line's status by its hidden code. Status edits reach the store through
 * storeStatus when an edit ends or the cell is left, checked against that cache. Quantity edits,
 * parts picked on Enter and F4 deletions recompute the panels through 합계. Picks and deletions set
 * m_ownRows, which keeps reloadWhenIdle from reloading over them until the next load.
 */
#include "StatementGrid.h"

#include "AppContext.h"
#include "EntryGrid.h"
#include "Grid.h"
#include "GridFit.h"
#include "GridStyle.h"
#include "LookupDialogs.h"
#include "NumberFormat.h"
#include "Prompter.h"
#include "Session.h"
#include "StatementStore.h"
#include "TotalPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTableView>
#include <QTimer>

namespace {

constexpr int kPanelWidth = 130; // the totals under the grid

const QString kHelp = QStringLiteral("도움말 =  상태 : A 또는 1  Enter : 다음 칸, 빈 정비내용에서 "
                                     "정비부품조회  F4 : 삭제");
const QString kStatusHelp = QStringLiteral("도움말 =  상태에는 A 또는 1만 입력합니다");

// Lower-case 'a' passes too; editEnded turns every value other than "1" into "A", so it is stored
// upper-case.
bool isStatusKey(QChar ch)
{
    return ch == QLatin1Char('A') || ch == QLatin1Char('a') || ch == QLatin1Char('1');
}

} // namespace

StatementGrid::StatementGrid(QWidget *parent, AppContext &context, StatementStore &store)
    : QObject(parent)
    , m_context(context)
    , m_store(store)
    , m_grid(new Grid(parent, QStringLiteral("vs2"), ColumnCount, kMinRows))
    , m_subtotal(TotalPanel(parent, QStringLiteral("sp소계"), Qt::AlignRight, kPanelWidth))
    , m_vat(TotalPanel(parent, QStringLiteral("sp부가세"), Qt::AlignRight, kPanelWidth))
    , m_total(TotalPanel(parent, QStringLiteral("sp합계"), Qt::AlignRight, kPanelWidth))
    , m_vatOption(new QCheckBox(QStringLiteral("부가세적용"), parent))
    , m_reloadTimer(new QTimer(this))
{
    // The timer repeats, but only reloadWhenIdle starts it, and only while an edit is open; the
    // first tick after the edit ends stops it.
    m_reloadTimer->setInterval(300);
    connect(m_reloadTimer, &QTimer::timeout, this, [this] {
        // While the edit stays open the tick does nothing and the timer fires again 300 ms later;
        // m_loadedCustomer is read at that moment, so a cleared grid (customer 0) reloads nothing.
        if (!m_grid->editMode())
            reloadWhenIdle(m_loadedCustomer);
    });
    m_vatOption->setObjectName(QStringLiteral("sc부가세"));
    m_grid->setHeaderTexts({QStringLiteral("정비내용"), QStringLiteral("상태"),
                            QStringLiteral("수량"), QStringLiteral("단가"), QStringLiteral("계"),
                            QStringLiteral("공임비"), QStringLiteral("정비코드"),
                            QStringLiteral("할인")});
    // widths[c - 1] serves the columns Text (1) to Amount (5), so 40 is the description's width;
    // Discount is column 8, past the hidden ones, and is set on its own.
    const double widths[] = {40, 4.5, 6.5, 11.5, 12.5};
    for (int c = Text; c <= Amount; ++c)
        m_grid->setColumnWidth(c, widths[c - 1]);
    m_grid->setColumnWidth(Discount, 11.5);
    for (int c : {Quantity, Price, Amount, Labour, Discount})
        m_grid->setNumberColumn(c, 14);
    m_grid->setColumnHidden(Labour);
    m_grid->setColumnHidden(LineCode);
    m_grid->setColumnMaxLength(Status, 1);
    m_grid->setStretchColumn(Text);
    // The status is the only column typed into; everything else comes from the ledger.
    m_grid->lock(-1, -1, -1, -1);
    m_grid->unlock(Status, -1, Status, -1);
    FitGridView(m_grid, kMinRows, 3, Text);

    connect(m_grid, &Grid::editStarted, this, &StatementGrid::editStarted);
    connect(m_grid, &Grid::editEnded, this,
            [this](int col, int row, bool) { editEnded(col, row); });
    // Leaving the status cell stores it even when no edit ended there; storeStatus skips a value
    // equal to the cached one, so this call and editEnded never write the same status twice.
    connect(m_grid, &Grid::leaveCell, this, [this](int col, int row, int, int, bool *) {
        if (col == Status)
            storeStatus(row);
    });
    auto *keys = new EntryGrid(m_grid, [this](int col, int row) { moveOnEnter(col, row); });
    keys->onKey(Qt::Key_F4, [this](int, int) {
        deleteActiveRow();
        return true;
    });
    connect(m_grid, &Grid::keyPress, this, [this](QChar ch, bool *swallowed) {
        // Outside the status column every key passes; in it anything but A, a or 1 is swallowed
        // with a beep and the status help line.
        if (m_grid->activeCol() != Status || isStatusKey(ch))
            return;
        *swallowed = true;
        m_context.prompter.beep();
        m_context.session.setHelpLine(kStatusHelp);
    });
    connect(m_grid, &Grid::gotFocus, this, [this] { m_context.session.setHelpLine(kHelp); });
    connect(m_vatOption, &QCheckBox::clicked, this, &StatementGrid::합계);
}

// --- Loading and totals ---------------------------------------------------------------------

bool StatementGrid::load(qint64 customer, const QString &from, const QString &to)
{
    // clearLines resets the cache, m_ownRows and the panels first; the customer and period are
    // then recorded even if the read fails, so a later reloadWhenIdle for that customer reads
    // again.
    clearLines();
    m_loadedCustomer = customer;
    m_loadedFrom = from;
    m_loadedTo = to;
    if (customer != 0) {
        const auto lines = m_store.serviceLines(customer, from, to);
        if (!lines) {
            ShowMsg(m_context.prompter,
                    QStringLiteral("정비내역을 읽지 못했습니다.\n") + m_store.lastError(),
                    QStringLiteral("조회"));
            return false;
        }
        QList<QStringList> rows;
        rows.reserve(lines->size());
        for (const StatementLine &l : *lines) {
            rows << QStringList {l.text,
                                 l.status,
                                 Grid::numberText(l.quantity),
                                 Grid::numberText(l.price),
                                 Grid::numberText(l.amount),
                                 QString(),
                                 QString::number(l.lineCode),
                                 Grid::numberText(l.discount)};
            m_storedStatus.insert(l.lineCode, l.status);
        }
        // Every line has its row and one free row stays below them.
        m_grid->setMaxRows(std::max<int>(kMinRows, int(rows.size()) + 1));
        m_grid->setRows(rows);
    }
    합계();
    m_grid->setFocus();
    // The first free row: with 5 lines the cursor lands on row 6.
    m_grid->gotoCell(Text, m_grid->dataRowCount() + 1);
    return true;
}

void StatementGrid::reloadWhenIdle(qint64 customer)
{
    m_reloadTimer->stop();
    // Reloading would lose rows the user picked or deleted (m_ownRows), so such a grid is left
    // alone; a customer other than the loaded one is ignored.
    if (customer == 0 || customer != m_loadedCustomer || m_ownRows)
        return;
    if (m_grid->editMode()) {
        m_reloadTimer->start();
        return;
    }
    // load moves the focus to the grid and the cursor to the free row, so both are noted first.
    const bool focused = m_grid->hasFocus();
    const int col = m_grid->activeCol();
    const int row = m_grid->activeRow();
    QWidget *keyboard = QApplication::focusWidget();
    if (!load(customer, m_loadedFrom, m_loadedTo))
        return;
    // The old cell is clamped to the new rows: the cursor on row 12 with 8 lines after the reload
    // goes to row 9; column and row are at least 1.
    m_grid->gotoCell(std::max(col, 1), std::min(std::max(row, 1), m_grid->dataRowCount() + 1));
    // Only when the grid lacked the keyboard is it handed back to the widget that had it.
    if (!focused && keyboard)
        keyboard->setFocus(Qt::OtherFocusReason);
}

void StatementGrid::clearLines()
{
    m_loadedCustomer = 0;
    m_ownRows = false;
    m_reloadTimer->stop();
    m_grid->setMaxRows(kMinRows);
    m_grid->setRows({});
    m_grid->setBackColor(Text, -1, Discount, -1, Qt::white);
    // Only lines picked here take a typed quantity.
    m_grid->lock(Quantity, -1, Quantity, -1);
    m_storedStatus.clear();
    m_subtotal->clear();
    m_vat->clear();
    m_total->clear();
}

StatementTotals StatementGrid::totals() const
{
    // Each row adds two amounts, 계 less 할인 and 공임비: 10,000 with 1,000 off and no labour gives
    // 9,000 and 0.
    QList<qint64> amounts;
    const int rows = m_grid->dataRowCount();
    for (int r = 1; r <= rows; ++r)
        amounts << number(Amount, r) - number(Discount, r) << number(Labour, r);
    return StatementTotals::of(amounts, m_vatOption->isChecked());
}

QList<QStringList> StatementGrid::exportFooters() const
{
    // Unlike totals, 계 and 할인 are summed apart and 공임비 is left out.
    qint64 amounts = 0;
    qint64 discounts = 0;
    const int rows = m_grid->dataRowCount();
    for (int r = 1; r <= rows; ++r) {
        amounts += number(Amount, r);
        discounts += number(Discount, r);
    }
    const auto row = [](int col, const QString &text) {
        QStringList footer(ColumnCount);
        footer[col - 1] = text;
        return footer;
    };
    QStringList sums = row(Text, QStringLiteral("금액/할인 합계"));
    sums[Amount - 1] = FormatNumber(double(amounts));
    sums[Discount - 1] = FormatNumber(double(discounts));
    QList<QStringList> out {sums};
    const QList<QPair<QString, QLabel *>> panels = {{QStringLiteral("소    계"), m_subtotal},
                                                    {QStringLiteral("VAT"), m_vat},
                                                    {QStringLiteral("합    계"), m_total}};
    // The panel rows copy the panels' shown text, so they carry what 합계 last wrote (an empty VAT
    // when not applied), labelled in the 단가 column with the value under 계.
    for (const auto &[label, panel] : panels) {
        QStringList footer = row(Price, label);
        footer[Amount - 1] = panel->text();
        out << footer;
    }
    return out;
}

void StatementGrid::합계()
{
    const StatementTotals t = totals();
    m_subtotal->setText(FormatNumber(double(t.subtotal)));
    m_vat->setText(t.vatApplied ? FormatNumber(double(t.vat)) : QString());
    m_total->setText(FormatNumber(double(t.total)));
}

qint64 StatementGrid::number(int col, int row) const
{
    // A cell that holds no number counts 0.
    return ParseWholeNumber(m_grid->text(col, row)).value_or(0);
}

// --- The status column ----------------------------------------------------------------------

void StatementGrid::editStarted(int col, int row)
{
    if (col == Quantity)
        m_quantityBefore = m_grid->text(Quantity, row);
    // A line's status starts over from "A" whenever it is edited.
    if (col == Status && !m_grid->text(Text, row).isEmpty())
        m_grid->setText(Status, row, QStringLiteral("A"));
}

void StatementGrid::editEnded(int col, int row)
{
    if (col == Quantity) {
        quantityEnded(row);
        return;
    }
    if (col != Status)
        return;
    // A row without a description carries no status.
    if (m_grid->text(Text, row).isEmpty()) {
        m_grid->setText(Status, row, QString());
        return;
    }
    // The keys let only "A" and "1" in; an emptied (or pasted) cell is "A" again.
    if (m_grid->text(Status, row) != QLatin1String("1"))
        m_grid->setText(Status, row, QStringLiteral("A"));
    storeStatus(row);
}

void StatementGrid::quantityEnded(int row)
{
    const auto quantity = ParseWholeNumber(m_grid->text(Quantity, row));
    // Nothing, a non-number, 0 or a negative number puts back the text from before the edit, with
    // a beep.
    if (!quantity || *quantity < 1) {
        m_context.prompter.beep();
        m_grid->setText(Quantity, row, m_quantityBefore);
        return;
    }
    m_grid->setText(Quantity, row, Grid::numberText(*quantity));
    // 계 is recomputed from the price cell: quantity 3 at 12,000 gives 36,000.
    m_grid->setText(Amount, row, Grid::numberText(*quantity * number(Price, row)));
    합계();
}

void StatementGrid::storeStatus(int row)
{
    // A picked row's hidden code cell holds no number, counts 0 and is skipped.
    const qint64 code = number(LineCode, row);
    // Rows typed by hand are not stored, and an unchanged status is not written again.
    if (code == 0 || !m_storedStatus.contains(code))
        return;
    const QString status = m_grid->text(Status, row);
    if (m_storedStatus.value(code) == status)
        return;
    // On a failed write the cell returns to the cached value and the cache stays as it was.
    if (!m_store.setStatus(code, status)) {
        // The screen keeps showing what the print-out will show.
        m_grid->setText(Status, row, m_storedStatus.value(code));
        ShowMsg(m_context.prompter,
                QStringLiteral("상태를 저장하지 못했습니다.\n") + m_store.lastError(),
                QStringLiteral("상태"));
        return;
    }
    m_storedStatus.insert(code, status.left(1));
}

void StatementGrid::commitEdits()
{
    // The edit is closed first so the cell holds its final text when it is stored; row 0 means no
    // active line.
    m_grid->setEditMode(false);
    if (m_grid->activeRow() > 0)
        storeStatus(m_grid->activeRow());
}

// --- Keys -----------------------------------------------------------------------------------

void StatementGrid::moveOnEnter(int col, int row)
{
    switch (col) {
    // A filled description jumps to 단가, past 상태 and 수량; an empty one opens the part pick-list.
    case Text:
        if (m_grid->text(Text, row).isEmpty())
            pickPart(row);
        else
            m_grid->gotoCell(Price, row);
        break;
    case Status:
    case Quantity:
        m_grid->gotoCell(col + 1, row);
        break;
    default:
        // The labour column is hidden: from the price on, Enter goes to the next line.
        if (row >= m_grid->maxRows())
            m_grid->setMaxRows(m_grid->maxRows() + 1);
        m_grid->gotoCell(Text, row + 1);
        break;
    }
}

void StatementGrid::pickPart(int row)
{
    if (!m_context.lookups)
        return;
    const auto part = m_context.lookups->pickPart({QString()}, m_grid->view());
    m_grid->setFocus();
    // A closed list or a part without a name leaves the row empty and the cursor on its
    // description.
    if (!part || part->name.isEmpty()) {
        m_grid->gotoCell(Text, row);
        return;
    }
    // The line is the screen's own: it is not stored, so it carries no key.
    m_ownRows = true;
    m_grid->setText(Text, row, part->name);
    m_grid->setText(Status, row, QStringLiteral("A"));
    // The line starts at quantity 1 with 계 equal to the price, and only this row's quantity cell
    // is opened for typing; no line code is set, so storeStatus skips it.
    m_grid->setText(Quantity, row, QStringLiteral("1"));
    m_grid->unlock(Quantity, row, Quantity, row);
    m_grid->setText(Price, row, Grid::numberText(part->price));
    m_grid->setText(Amount, row, Grid::numberText(part->price));
    합계();
    m_grid->gotoCell(Price, row);
}

void StatementGrid::deleteActiveRow()
{
    const int row = m_grid->activeRow();
    const int col = m_grid->activeCol();
    if (row < 1 || m_grid->text(Text, row).isEmpty())
        return;
    // A typed status is stored before the question, while the row still exists.
    commitEdits();
    if (EntryGrid::confirmDelete(m_grid, m_context.prompter, row, Text, Discount)) {
        m_grid->clear(Text, row, Discount, row);
        m_grid->setBackColor(Text, row, Discount, row, Qt::white);
        m_ownRows = true;
        m_grid->deleteRow(row);
        // The totals follow the lines the statement still shows.
        합계();
    }
    m_grid->setFocus();
    // The cursor returns to the same column and row number whether or not the line was deleted.
    m_grid->gotoCell(col, row);
}
