/*
 * Drives the ledger's service-line grid. LedgerLines holds the customer's lines as a table model,
 * and its reset, change and removal signals are copied onto the Grid's cells. The Grid's cell
 * events come back here and run column rules, which write the typed text into LedgerLines and
 * store the line at once through 정비내역저장_수정. Loading goes through fill, which reads the lines,
 * remembers the stored readings and adds one free row carrying a date. 금액합계 fills the day panels
 * from the lines dated m_currentLineDate, and 미수금관리 fills the due and balance panels from the
 * store's summary. m_cellCol, m_cellRow, m_untouched and m_editStartValue carry one cell's state
 * from cellEntered through editStarted to editEnded or leaveCell.
 */
#include "LedgerGrid.h"

#include "AppContext.h"
#include "CodeQuickPick.h"
#include "DateUtil.h"
#include "EntryDialogs.h"
#include "EntryGrid.h"
#include "Grid.h"
#include "GridStyle.h"
#include "LedgerFields.h"
#include "LedgerStore.h"
#include "LookupDialogs.h"
#include "NextServicePanel.h"
#include "NumberFormat.h"
#include "OdometerCheck.h"
#include "PartStore.h"
#include "Prompter.h"
#include "QuickPick.h"
#include "Session.h"
#include "StaleSave.h"
#include "Stores.h"
#include "TotalPanel.h"

#include <QLabel>
#include <QTableView>
#include <QTimer>

#include <utility>

namespace {

constexpr int kPanelWidth = 120; // the totals under the grid

const QString kPaymentHelp = QStringLiteral(" 입금은 F3 키를 누르세요!");
const QString kTextHelp = QStringLiteral("F1 : 정비목록검색창 또는 직접입력하세요!");
const QString kMechanicHelp = QStringLiteral("F1 : 정비담당검색창 또는 직접입력하세요!");
const QString kMethodHelp = QStringLiteral("결제방법 : 1 현금  2 카드  3 계좌이체  4 기타");

} // namespace

LedgerGrid::LedgerGrid(QWidget *parent, AppContext &context, LedgerStore &store)
    : QObject(parent)
    , m_context(context)
    , m_grid(new Grid(parent, QStringLiteral("vs3"), ColumnCount, kMinRows))
    , m_dayService(TotalPanel(parent, QStringLiteral("sp정비금액"), Qt::AlignRight, kPanelWidth))
    , m_dayPayment(TotalPanel(parent, QStringLiteral("sp입금액"), Qt::AlignRight, kPanelWidth))
    , m_due(TotalPanel(parent, QStringLiteral("sp현정비금액"), Qt::AlignRight, kPanelWidth))
    , m_balance(TotalPanel(parent, QStringLiteral("sp미수금"), Qt::AlignRight, kPanelWidth))
    , m_next(new NextServicePanel(parent, context.stores, context.session))
    , m_lines(new LedgerLines(store, this))
    , m_reminders(context.stores)
    , m_reloadTimer(new QTimer(this))
{
    m_grid->setHeaderTexts({QStringLiteral("정비일자"), QStringLiteral("정   비   내   용"),
                            QStringLiteral("정비단가"), QStringLiteral("EA"),
                            QStringLiteral("정비금액"), QStringLiteral("D/C"),
                            QStringLiteral("받을금액"), QStringLiteral("입금액"),
                            QStringLiteral("Km"), QStringLiteral("담당자")});
    // There is one width for each of the ten columns from Date to Mechanic. The array starts at 0
    // while the columns start at Date, hence the c - 1.
    const double widths[] = {8.75, 41.75, 10.5, 6.75, 10.12, 10.5, 10.75, 10.5, 7.5, 5.87};
    for (int c = Date; c <= Mechanic; ++c)
        m_grid->setColumnWidth(c, widths[c - 1]);
    m_grid->setColumnMaxLength(Date, 10);
    m_grid->setColumnMaxLength(Text, 50);
    m_grid->setColumnMaxLength(Mechanic, 10);
    for (int c : {Price, Amount, Discount, Due, Paid})
        m_grid->setNumberColumn(c, 14);
    m_grid->setNumberColumn(Quantity, 5);
    m_grid->setNumberColumn(Mileage, 6);
    // The columns from Customer to Spec are hidden, but presentAll still writes every column up to
    // ColumnCount into them.
    for (int c = Customer; c <= Spec; ++c)
        m_grid->setColumnHidden(c);
    // On a wide screen the line text gets the room.
    m_grid->setStretchColumn(Text);
    // Amount and amount due follow from price, quantity and discount.
    m_grid->lock(Amount, -1, Amount, -1);
    m_grid->lock(Due, -1, Due, -1);
    // The grid stays disabled until fill enables it, and clearLines disables it again;
    // reloadWhenIdle does nothing while it is disabled.
    m_grid->setEnabled(false);

    connect(m_grid, &Grid::cellEntered, this, &LedgerGrid::cellEntered);
    connect(m_grid, &Grid::editStarted, this, &LedgerGrid::editStarted);
    connect(m_grid, &Grid::editEnded, this, &LedgerGrid::editEnded);
    // The last argument of leaveCell is ignored, so nothing here ever holds the cursor in the cell
    // it is leaving.
    connect(m_grid, &Grid::leaveCell, this,
            [this](int col, int row, int newCol, int newRow, bool *) {
                leaveCell(col, row, newCol, newRow);
            });
    // Enter goes to moveOnEnter. Each key handler returns whether it took the key, so F1 is taken
    // only in the Text and Mechanic columns.
    auto *keys = new EntryGrid(m_grid, [this](int col, int row) { moveOnEnter(col, row); });
    keys->onKey(Qt::Key_F1, [this](int col, int) {
        if (col == Text)
            lookUpPart();
        else if (col == Mechanic)
            lookUpMechanic();
        return col == Text || col == Mechanic;
    });
    keys->onKey(Qt::Key_F3, [this](int, int) {
        recordPayment();
        return true;
    });
    keys->onKey(Qt::Key_F4, [this](int, int) {
        deleteLine();
        return true;
    });
    connect(m_grid, &Grid::gotFocus, this, [this] {
        if (m_grid->activeCol() == Text)
            m_context.session.setHelpLine(kTextHelp);
    });
    // The grid shows the lines: every change of the model reaches its cells.
    connect(m_lines, &QAbstractItemModel::modelReset, this, &LedgerGrid::presentAll);
    // Model rows and columns count from 0 and grid rows and columns count from 1, hence the + 1 on
    // both.
    connect(m_lines, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) {
                presentCells(from.row() + 1, from.column() + 1, to.row() + 1, to.column() + 1);
            });
    connect(m_lines, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex &, int first, int last) {
                // Rows are deleted from the last one up, so each deletion leaves the numbers of
                // the rows still to be deleted unchanged.
                for (int r = last; r >= first; --r)
                    m_grid->deleteRow(r + 1);
            });
    // QTimer repeats by default, so the timeout checks every 300 ms until the user is no longer
    // typing. fill and clearLines stop it.
    m_reloadTimer->setInterval(300);
    connect(m_reloadTimer, &QTimer::timeout, this, [this] {
        if (!isTyping())
            reload();
    });
    // All three dates start from the working date; m_workDateSeen is what lets newLineDate notice
    // a later change.
    resetDates();
}

void LedgerGrid::resetDates()
{
    m_defaultLineDate = m_context.session.workDate;
    m_currentLineDate = m_context.session.workDate;
    m_workDateSeen = m_context.session.workDate;
}

QString LedgerGrid::newLineDate()
{
    // A working date changed in the calendar while the ledger is open is the date of the
    // lines entered from now on, as if it had been typed.
    if (m_context.session.workDate != m_workDateSeen) {
        m_workDateSeen = m_context.session.workDate;
        // From now on, new lines take the new working date, just as if a date had been typed into
        // a date cell.
        m_defaultLineDate = m_workDateSeen;
    }
    return m_defaultLineDate;
}

// --- Loading --------------------------------------------------------------------------------

void LedgerGrid::데이타박기()
{
    load(false);
}

void LedgerGrid::입금데이타박기()
{
    load(true);
}

void LedgerGrid::load(bool afterPayment)
{
    // A return of 0 means the read failed and its message was already shown, so the cursor and the
    // panels are left as they were.
    const int freeRow = fill(afterPayment);
    if (freeRow == 0)
        return;
    m_grid->setFocus();
    m_grid->gotoCell(Text, freeRow);
    m_currentLineDate = m_lines->text(Date, freeRow);
    // The two branches refresh the same two panel groups and differ only in which comes first.
    if (afterPayment) {
        미수금관리();
        금액합계();
    } else {
        금액합계();
        미수금관리();
    }
}

int LedgerGrid::fill(bool afterPayment)
{
    const Session &session = m_context.session;
    // Stopping the timer keeps a reload that is still waiting from reading the lines a second
    // time.
    m_reloadTimer->stop();
    m_untouched = false;
    // The cell state is reset, so the next event is treated as entering a fresh cell.
    m_cellCol = m_cellRow = 0;
    m_grid->setEnabled(true);
    // A successful load resets the model, and the modelReset connection then redraws every row
    // through presentAll.
    if (!m_lines->load(m_customer)) {
        ShowMsg(m_context.prompter, m_lines->lastError(), QStringLiteral("정비내역"));
        return 0;
    }
    rememberReadings();
    m_next->showFor(m_customer);
    // Example: with two stored lines, freeRow is 3, and setText on row 3 grows the model by that
    // one row.
    const int freeRow = m_lines->lineCount() + 1;
    QString freeDate = session.workDate;
    // Only after a payment, and only when there are stored lines, does the free row follow
    // newLineDate. Otherwise it takes the working date as it is.
    if (afterPayment && freeRow > 1)
        freeDate = newLineDate();
    m_lines->setText(Date, freeRow, freeDate);
    m_currentLineDate = freeDate;
    return freeRow;
}

void LedgerGrid::presentAll()
{
    QList<QStringList> rows;
    rows.reserve(m_lines->lineCount());
    for (int r = 1; r <= m_lines->lineCount(); ++r) {
        QStringList texts;
        texts.reserve(ColumnCount);
        for (int c = Date; c <= ColumnCount; ++c)
            texts << m_lines->text(c, r);
        rows << texts;
    }
    // Every line has its row, however many there are, and room stays for new ones.
    m_grid->setMaxRows(std::max<int>(kMinRows, int(rows.size()) + 100));
    // Every row turns white first, so colourPaymentRows leaves green only on the rows that are
    // payments now.
    m_grid->setBackColor(Date, -1, Mechanic, -1, Qt::white);
    m_grid->setRows(rows);
    colourPaymentRows();
}

void LedgerGrid::presentCells(int firstRow, int firstCol, int lastRow, int lastCol)
{
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstCol; c <= lastCol; ++c) {
            const QString text = m_lines->text(c, r);
            // Only cells whose text differs are rewritten.
            if (m_grid->text(c, r) != text)
                m_grid->setText(c, r, text);
        }
    }
}

void LedgerGrid::reloadWhenIdle()
{
    if (!m_grid->isEnabled())
        return;
    if (isTyping())
        m_reloadTimer->start();
    else
        reload();
}

bool LedgerGrid::isTyping() const
{
    // With no cursor row, the user is not typing.
    const int row = m_grid->activeRow();
    const int col = m_grid->activeCol();
    if (row < 1)
        return false;
    // The user is typing when an edit is open and its text differs from the value the cell had
    // when it was entered.
    if (m_grid->editMode() && m_grid->text(col, row) != m_editStartValue)
        return true;
    // A row that has text but no line code yet is a new line being entered, and counts as typing
    // even between edits.
    return !m_lines->text(Text, row).isEmpty() && !isStored(row);
}

void LedgerGrid::reload()
{
    // The cursor stays on the line it was on, wherever that line now is; the keyboard stays
    // where the user has it.
    const int col = std::max(m_grid->activeCol(), int(Date));
    // When the cursor is on a row past the stored lines, line() returns an empty line with code 0,
    // so the search below is skipped.
    const qint64 line = m_lines->line(m_grid->activeRow()).lineCode;
    const bool editing = m_grid->editMode();
    const int freeRow = fill(false);
    if (freeRow == 0)
        return;
    int row = freeRow;
    // The line is found again by its code. If it is new or no longer stored, the cursor goes to
    // the free row.
    for (int r = 1; line != 0 && r < freeRow; ++r) {
        if (m_lines->line(r).lineCode == line) {
            row = r;
            break;
        }
    }
    // On the free row, the column is kept to Date or Text. Example: the cursor was on Paid of a
    // line deleted elsewhere, so it lands on Text of the free row.
    m_grid->gotoCell(row == freeRow ? std::min(col, int(Text)) : col, row);
    if (editing)
        m_grid->setEditMode(true);
    m_currentLineDate = m_lines->text(Date, row);
    금액합계();
    미수금관리();
}

void LedgerGrid::clearLines()
{
    // This is the same reset as in fill, plus forgetting the customer, emptying every panel and
    // dropping the remembered readings.
    m_reloadTimer->stop();
    m_untouched = false;
    m_cellCol = m_cellRow = 0;
    m_customer = 0;
    m_lines->clear();
    m_grid->setEnabled(false);
    m_dayService->clear();
    m_dayPayment->clear();
    m_due->clear();
    m_balance->clear();
    m_next->showFor(0);
    m_storedReadings.clear();
}

void LedgerGrid::colourPaymentRows()
{
    for (int r = 1; r <= m_lines->lineCount(); ++r) {
        if (m_lines->isPayment(r))
            m_grid->setBackColor(Date, r, Mechanic, r, GridStyle::green());
    }
}

// --- Totals ---------------------------------------------------------------------------------

void LedgerGrid::금액합계()
{
    // datedLines stops at the first row without a date, so rows below a gap are not counted.
    const DayTotals day = DayTotals::of(m_lines->datedLines(), m_currentLineDate);
    m_dayService->setText(FormatNumber(day.service));
    m_dayPayment->setText(FormatNumber(day.paid));
}

void LedgerGrid::미수금관리()
{
    // With no customer there is no summary to read.
    if (m_customer == 0)
        return;
    // The summary is kept in step with the stored lines by every write; this brings an
    // older store's summary up to date and shows it.
    const auto summary = m_lines->summary();
    if (!summary) {
        ShowMsg(m_context.prompter, m_lines->lastError(), QStringLiteral("고객미수금"));
        return;
    }
    m_balance->setText(FormatNumber(summary->balance));
    m_due->setText(FormatNumber(summary->due));
}

// --- Cell events ----------------------------------------------------------------------------

void LedgerGrid::cellEntered(int col, int row)
{
    // The grid grows before the cursor reaches its end. Example: with 1000 rows, entering row 999
    // raises the count to 1100.
    if (row >= m_grid->maxRows() - 1)
        m_grid->setMaxRows(m_grid->maxRows() + 100);
    m_cellCol = col;
    m_cellRow = row;
    // The cell counts as untouched until editStarted. If the cursor leaves it untouched, leaveCell
    // runs unchangedRules.
    m_untouched = true;
    // A held cursor covers only the Enter that ended the refused edit; entering any cell drops the
    // hold.
    m_holdCursor = false;
    startRules(col, row);
}

void LedgerGrid::editStarted(int col, int row)
{
    // When an edit starts in a cell other than the one last entered, that cell is first treated as
    // entered.
    if (col != m_cellCol || row != m_cellRow) {
        m_cellCol = col;
        m_cellRow = row;
        startRules(col, row);
    } else if (!m_untouched) {
        // Typing again into a cell whose edit has ended: the stored text is the start.
        m_editStartValue = m_lines->text(col, row);
        showHelp(col);
    }
    m_untouched = false;
}

void LedgerGrid::editEnded(int col, int row, bool changed)
{
    // On a payment row, the Mechanic cell is the payment method. A text naming no method is
    // refused: the cell shows the stored method again, and no rules run.
    if (changed && !m_quiet && col == Mechanic && m_lines->isPayment(row)
        && !PaymentMethods::fromText(m_grid->text(col, row))) {
        presentCells(row, col, row, col);
        ShowMsg(m_context.prompter,
                QStringLiteral("결제방법은 1 현금, 2 카드, 3 계좌이체, 4 기타 가운데 하나를 "
                               "입력하세요."),
                QStringLiteral("결제방법"));
        m_grid->setFocus();
        return;
    }
    // What was typed goes to the lines; a column that does not take it on this row shows
    // its value again.
    if (!changed || m_quiet || m_lines->takesTyping(col, row))
        m_lines->setText(col, row, m_grid->text(col, row));
    else
        presentCells(row, col, row, col);
    // A quiet end runs no rules and leaves m_untouched to endEditQuietly.
    if (m_quiet)
        return;
    m_untouched = false;
    if (changed)
        changedRules(col, row);
    else
        unchangedRules(col, row);
}

void LedgerGrid::leaveCell(int col, int row, int newCol, int newRow)
{
    // Leaving the entered cell without typing counts as an edit that ended with no change.
    if (m_untouched && col == m_cellCol && row == m_cellRow) {
        m_untouched = false;
        unchangedRules(col, row);
    }
    // Moving into a row's date or text cell makes that row's date the one the day totals show.
    if (newCol == Date || newCol == Text) {
        m_currentLineDate = m_lines->text(Date, newRow);
        금액합계();
    }
}

void LedgerGrid::startRules(int col, int row)
{
    // confirmChange and isTyping compare with this start value.
    m_editStartValue = m_lines->text(col, row);
    showHelp(col);
    if (col == Date || col == Text) {
        // A row is dated only if it is row 1 or the row above has text, so blank rows further down
        // stay undated. Example: entering row 6 while row 5 is empty sets no date.
        const bool lineAbove = row == 1 || !m_lines->text(Text, row - 1).isEmpty();
        if (lineAbove) {
            if (m_lines->text(Date, row).isEmpty())
                m_lines->setText(Date, row, newLineDate());
            m_currentLineDate = m_lines->text(Date, row);
            금액합계();
        }
    } else if (col == Price) {
        // On entering the price cell, an unset quantity becomes 1 and the amounts are worked out,
        // so the day totals already include this line.
        m_lines->prepareAmounts(row);
        금액합계();
    }
}

void LedgerGrid::showHelp(int col)
{
    switch (col) {
    case Text:
        m_context.session.setHelpLine(kTextHelp);
        break;
    case Paid:
        m_context.session.setHelpLine(kPaymentHelp);
        break;
    case Mechanic:
        // A payment's cell is its method.
        m_context.session.setHelpLine(m_lines->isPayment(m_cellRow) ? kMethodHelp : kMechanicHelp);
        break;
    default:
        m_context.session.setHelpLine(LedgerFields::generalHelp());
        break;
    }
}

bool LedgerGrid::confirmChange(int col, int row)
{
    // There is nothing to confirm when the cell started empty or at "0". On a no, the start value
    // is written back, and the rules that follow carry on with it.
    if (m_editStartValue.isEmpty() || m_editStartValue == QLatin1String("0"))
        return true;
    const bool yes = AskYesNo(m_context.prompter, QStringLiteral("자료를 수정할까요?"),
                              QStringLiteral("자료수정"));
    if (!yes)
        m_lines->setText(col, row, m_editStartValue);
    m_grid->setFocus();
    return yes;
}

void LedgerGrid::changedRules(int col, int row)
{
    // A value the row does not take was not kept (editEnded showed the old one again).
    if (!m_lines->takesTyping(col, row))
        return;
    const bool stored = isStored(row);
    switch (col) {
    case Date: {
        confirmChange(col, row);
        // An empty date, or one NormDate cannot read, becomes newLineDate. Whichever date results
        // also becomes the default date for later new lines.
        QString date = NormDate(m_lines->text(Date, row), QStringLiteral("."));
        if (date.isEmpty())
            date = newLineDate();
        m_lines->setText(Date, row, date);
        m_currentLineDate = m_defaultLineDate = date;
        // Only a stored line is rewritten here; a new line is first stored from its text cell.
        if (stored && !정비내역저장_수정(false, row))
            return;
        금액합계();
        m_grid->gotoCell(Text, row);
        break;
    }
    case Text:
        confirmChange(col, row);
        // A new row whose text was typed and taken back again holds nothing to store.
        if (stored || !m_lines->text(Text, row).isEmpty()) {
            if (!정비내역저장_수정(!stored, row))
                return;
        }
        금액합계();
        m_grid->gotoCell(Price, row);
        break;
    case Price:
    case Quantity:
    case Discount:
        confirmChange(col, row);
        // A new row keeps its typed amounts until it is stored; a stored row is recomputed and
        // written at once.
        if (stored) {
            // If the amounts no longer fit, the cell's start value returns and the amounts are
            // worked out from it again. Nothing is stored.
            if (!recompute(row)) {
                m_lines->setText(col, row, m_editStartValue);
                m_lines->recompute(row);
                break;
            }
            if (!정비내역저장_수정(false, row))
                return;
        }
        금액합계();
        // Price and Quantity move to Discount, and Discount moves to Mileage, except that Quantity
        // on a new row leaves the cursor where it is.
        if (col != Quantity || stored)
            m_grid->gotoCell(col == Discount ? Mileage : Discount, row);
        break;
    case Paid:
        confirmChange(col, row);
        if (stored && !정비내역저장_수정(false, row))
            return;
        금액합계();
        m_grid->gotoCell(Mileage, row);
        break;
    case Mileage:
    case Mechanic:
        confirmChange(col, row);
        if (stored && !정비내역저장_수정(false, row))
            return;
        if (col == Mileage)
            m_grid->gotoCell(Mechanic, row);
        break;
    default:
        break;
    }
}

void LedgerGrid::unchangedRules(int col, int row)
{
    if (col == Date) {
        금액합계();
    } else if (col == Price) {
        // Keeps the amounts worked out when the cell was entered.
        if (isStored(row) && !정비내역저장_수정(false, row))
            return;
        금액합계();
    }
}

// --- Keys -----------------------------------------------------------------------------------

void LedgerGrid::moveOnEnter(int col, int row)
{
    // The hold covers exactly one Enter: it is read and cleared in one step.
    if (std::exchange(m_holdCursor, false))
        return;
    switch (col) {
    case Date:
        m_grid->gotoCell(Text, row);
        break;
    case Text:
        // Enter in an empty text cell leaves the cursor there.
        if (!m_lines->text(Text, row).isEmpty())
            m_grid->gotoCell(Price, row);
        break;
    case Price:
    case Quantity:
    case Amount:
        m_grid->gotoCell(Discount, row);
        break;
    case Discount:
    case Due:
    case Paid:
        m_grid->gotoCell(Mileage, row);
        break;
    case Mileage:
        m_grid->gotoCell(Mechanic, row);
        break;
    case Mechanic:
        goToNextLine(row);
        break;
    default:
        break;
    }
}

void LedgerGrid::goToNextLine(int row)
{
    // The next row is dated only if it has no date yet.
    if (m_lines->text(Date, row + 1).isEmpty())
        m_lines->setText(Date, row + 1, newLineDate());
    m_grid->gotoCell(Text, row + 1);
}

void LedgerGrid::endEditQuietly()
{
    // With m_quiet set, the editEnded that setEditMode(false) triggers writes the cell without
    // running any column rules.
    m_quiet = true;
    m_grid->setEditMode(false);
    m_quiet = false;
    m_untouched = false;
}

void LedgerGrid::lookUpPart()
{
    // The row is read before the edit ends, since the look-up works on that row.
    const int row = m_grid->activeRow();
    endEditQuietly();
    const QString typed = m_lines->text(Text, row);
    const auto pickList = [this](const QString &prefix) -> std::optional<PartRecord> {
        if (!m_context.lookups)
            return std::nullopt;
        return m_context.lookups->pickPart({prefix}, m_grid->view());
    };
    // An empty text gives no catalogue matches. QuickPick also gets two fallbacks: the list dialog
    // opened with the typed text, or with nothing.
    const QList<PartRecord> matches = typed.isEmpty()
            ? QList<PartRecord>()
            : PartStore(m_context.stores.base(), PartTable::Catalogue)
                      .findByPrefix(typed)
                      .value_or(QList<PartRecord>());
    const auto choice = QuickPick<PartRecord>(
            matches, [](const PartRecord &part) { return part; }, [&] { return pickList(typed); },
            [&] { return pickList(QString()); });
    if (choice) {
        // A chosen part sets the name, price, part code and spec together.
        m_lines->setText(Text, row, choice->name);
        m_lines->setNumber(Price, row, choice->price);
        m_lines->setNumber(PartCode, row, choice->code);
        m_lines->setText(Spec, row, choice->spec);
    }
    m_grid->setFocus();
    // When nothing was typed and nothing was chosen, there is no line to store.
    if (m_lines->text(Text, row).isEmpty())
        return;
    // A line priced from the catalogue is stored with its amounts, not only once the
    // cursor has passed the price cell.
    m_lines->prepareAmounts(row);
    if (!정비내역저장_수정(!isStored(row), row))
        return;
    m_grid->gotoCell(Price, row);
}

void LedgerGrid::lookUpMechanic()
{
    const int row = m_grid->activeRow();
    if (m_lines->isPayment(row))
        return; // its cell is the method
    endEditQuietly();
    const QString typed = m_lines->text(Mechanic, row);
    const auto chosen = QuickPickCode(m_context, QStringLiteral("정비담당"), typed, m_grid->view());
    if (chosen)
        m_lines->setText(Mechanic, row, *chosen);
    m_grid->setFocus();
    // A mechanic is kept only on a stored line.
    if (isStored(row)) {
        if (!정비내역저장_수정(false, row))
            return;
    } else {
        // A mechanic picked for an unstored line is cleared again at once.
        m_lines->clearCells(row, Mechanic, Mechanic);
    }
    goToNextLine(row);
}

// --- Storing --------------------------------------------------------------------------------

bool LedgerGrid::isStored(int row) const
{
    return m_lines->isStored(row);
}

bool LedgerGrid::recompute(int row)
{
    if (m_lines->recompute(row))
        return true;
    ShowMsg(m_context.prompter,
            QStringLiteral("금액이 너무 큽니다.\n정비금액과 받을금액은 14자리를 넘을 수 없습니다."),
            QStringLiteral("입력확인"));
    return false;
}

bool LedgerGrid::정비내역저장_수정(bool isNew, int row)
{
    // A refused reading keeps the line out of the store.
    if (!readingAccepted(row)) {
        // The line stays as typed, unstored, with the cursor on the reading to correct (also
        // when the edit was ended by Enter, which would move on).
        m_grid->gotoCell(Mileage, row);
        m_holdCursor = true;
        return false;
    }
    // A line whose date cell is empty is stored with the working date.
    if (!m_lines->store(row, isNew, m_context.session.workDate)) {
        // The line was deleted elsewhere. The user is told, and the grid is read again from the
        // store.
        if (m_lines->lineGone()) {
            StaleSave::tellDeleted(m_context.prompter, QStringLiteral("이 정비내역을"));
            showStored();
        } else {
            writeFailed(m_lines->lastError());
        }
        return false;
    }
    const LedgerLine stored = m_lines->line(row);
    // Remembering the stored reading means readingAccepted does not ask about the same reading
    // again.
    m_storedReadings.insert(stored.lineCode, stored.mileage);
    m_next->showFor(m_customer);
    미수금관리();
    return true;
}

bool LedgerGrid::readingAccepted(int row)
{
    LedgerLine line = m_lines->line(row);
    // A line without a reading, or a payment, needs no check.
    if (line.mileage <= 0 || line.isPayment())
        return true;
    // The default of -1 never equals a positive reading, so a line whose code is not remembered is
    // always checked.
    if (line.lineCode != 0 && m_storedReadings.value(line.lineCode, -1) == line.mileage)
        return true;
    // The check gets a copy that carries the customer and a date, even when the row's date cell is
    // empty.
    line.customer = m_customer;
    if (line.date.isEmpty())
        line.date = m_context.session.workDate;
    return OdometerCheck::confirm(m_context.prompter, m_reminders, line);
}

void LedgerGrid::rememberReadings()
{
    // Readings are keyed by line code, as in 정비내역저장_수정.
    m_storedReadings.clear();
    for (int r = 1; r <= m_lines->lineCount(); ++r) {
        const LedgerLine line = m_lines->line(r);
        m_storedReadings.insert(line.lineCode, line.mileage);
    }
}

void LedgerGrid::writeFailed(const QString &error)
{
    ShowMsg(m_context.prompter, QStringLiteral("자료를 저장하지 못했습니다.\n") + error,
            QStringLiteral("자료 저장"));
    showStored();
}

void LedgerGrid::showStored()
{
    // The grid shows again what the store holds.
    const int col = m_grid->activeCol();
    const int row = m_grid->activeRow();
    // load(false) puts the cursor on the free row, and the next line moves it back to where it
    // was.
    load(false);
    m_grid->gotoCell(col, row);
}

// --- Payments and deleting ------------------------------------------------------------------

void LedgerGrid::recordPayment()
{
    if (m_customer == 0 || !m_context.entries)
        return;
    endEditQuietly();
    // The balance panel's text becomes the amount offered, and an unreadable text offers 0.
    const qint64 balance = ParseWholeNumber(m_balance->text(), 18).value_or(0);
    const auto payment = m_context.entries->askPayment(FormatNumber(balance), m_grid->view());
    m_grid->setFocus();
    if (!payment)
        return;
    const qint64 amount = ParseWholeNumber(payment->amount, 14).value_or(0);
    // An amount of 0, or one ParseWholeNumber cannot read within 14 digits, records nothing.
    if (amount == 0)
        return;
    const QString date = payment->date.isEmpty() ? m_context.session.workDate : payment->date;
    // Large cash payments need a cash receipt: asked once, and the payment is recorded
    // whatever the answer.
    PaymentTerms terms = payment->terms;
    if (PaymentMethods::asksForReceipt(terms.method, amount, terms.receiptIssued)) {
        terms.receiptIssued = AskYesNo(
                m_context.prompter,
                QStringLiteral("10만원 이상 현금 결제입니다. 현금영수증을 발급하셨습니까?"),
                QStringLiteral("현금영수증"));
        m_grid->setFocus();
    }
    // addPayment only writes to the store. 입금데이타박기 then reads the lines again so the payment row
    // appears, using the after-payment date rule.
    if (!m_lines->addPayment(date, amount, terms)) {
        ShowMsg(m_context.prompter,
                QStringLiteral("입금을 저장하지 못했습니다.\n") + m_lines->lastError(),
                QStringLiteral("입금"));
        return;
    }
    입금데이타박기();
}

void LedgerGrid::deleteLine()
{
    const int row = m_grid->activeRow();
    const int col = m_grid->activeCol();
    if (row < 1)
        return;
    endEditQuietly();
    // An unstored row is only emptied; there is nothing to ask and nothing to delete.
    if (!isStored(row)) {
        m_lines->clearCells(row, Date, ColumnCount);
        m_grid->gotoCell(Date, row);
        return;
    }
    if (EntryGrid::confirmDelete(m_grid, m_context.prompter, row, Date, Mechanic)) {
        if (!m_lines->remove(row)) {
            // On a failed delete, the row's background goes back to white before the grid is read
            // again.
            m_grid->setBackColor(Date, row, Mechanic, row, Qt::white);
            if (m_lines->lineGone()) {
                StaleSave::tellDeleted(m_context.prompter, QStringLiteral("이 정비내역을"));
                showStored();
            } else {
                writeFailed(m_lines->lastError());
            }
            return;
        }
        m_next->showFor(m_customer);
        금액합계();
        미수금관리();
    }
    m_grid->setFocus();
    m_untouched = false;
    m_grid->gotoCell(Price, row);
    m_grid->gotoCell(col, row);
}
