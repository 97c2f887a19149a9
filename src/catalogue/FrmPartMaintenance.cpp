/*
 * Shows a parts list in an editable grid and writes each change to the part store as soon as a
 * cell edit ends. The store is opened once in the constructor. On each activation the screen
 * refills through showRows, which hands a store reader to GridFill, and onFilled then sizes the
 * grid and puts the cursor on the first free row. Grid signals drive the edits: onEditStarted
 * records the row's code, onEditEnded picks insert or update through storeRow, and onKeyDown moves
 * the cursor on Enter and deletes on F4. The setup's costFirst flag swaps the two price columns
 * consistently in the headers, in rowRecord and in showPart.
 */
#include "FrmPartMaintenance.h"

#include "AppContext.h"
#include "Grid.h"
#include "GridFill.h"
#include "GridFit.h"
#include "GridStyle.h"
#include "InputMode.h"
#include "LikePattern.h"
#include "Prompter.h"
#include "ScreenActivation.h"
#include "Session.h"
#include "StaleSave.h"
#include "Stores.h"
#include "WindowPlace.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Rows the grid starts with and the least it is set to after a complete fill; it is also handed to
// GridFill::start with each reader.
constexpr int kRows = 500;
// Empty rows kept below the list, so that new items can always be typed in.
constexpr int kSpareRows = 100;
// Rows the view is sized to show at once by FitGridView.
constexpr int kVisibleRows = 20;

const QString kHelp = QStringLiteral("도움말 =  Enter : 다음 칸  F4 : 삭제");

} // namespace

FrmPartMaintenance::FrmPartMaintenance(AppContext &context, const PartMaintenanceSetup &setup,
                                       QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_setup(setup)
    , m_store(context.stores.base(), setup.table)
    , m_grid(new Grid(this, QStringLiteral("vs2"), 7, kRows))
    , m_find(new QLineEdit(this))
    , m_print(new QPushButton(QStringLiteral("출력(&P)"), this))
    , m_close(new QPushButton(QStringLiteral("닫기(&K)"), this))
{
    setObjectName(setup.objectName);
    setWindowTitle(setup.caption);
    SetScreenPlace(this, ScreenPlace::at(1080, 30));

    const QString sell = QStringLiteral("판매단가");
    const QString cost = QStringLiteral("매입단가");
    // With costFirst the cost heading takes FirstPrice and the sell heading SecondPrice; rowRecord
    // and showPart swap the same two columns, so each cell still reaches the right field of the
    // record.
    m_grid->setHeaderTexts({QStringLiteral("부품명"), QStringLiteral("규격"),
                            QStringLiteral("단위"), setup.costFirst ? cost : sell,
                            setup.costFirst ? sell : cost, QStringLiteral("부품코드")});
    m_grid->setColumnMaxLength(Name, PartStore::kNameLength);
    m_grid->setColumnMaxLength(Spec, PartStore::kSpecLength);
    m_grid->setColumnMaxLength(Unit, PartStore::kUnitLength);
    m_grid->setNumberColumn(FirstPrice, 14, 0, true);
    m_grid->setNumberColumn(SecondPrice, 14, 0, true);
    // setup.widths is indexed from 0 for Name (column 1), so Name uses widths[0]; a column past
    // the end of that list gets the width 10.
    for (int c = Name; c <= SecondPrice; ++c)
        m_grid->setColumnWidth(c, setup.widths.value(c - 1, 10));
    // Code and Version live in hidden cells: rowRecord reads them back to know which item a row
    // holds and at which version it was listed.
    m_grid->setColumnHidden(Code);
    m_grid->setColumnHidden(Version);

    m_print->setObjectName(QStringLiteral("cmdp5"));
    m_close->setObjectName(QStringLiteral("cmdexit"));
    // Printing goes through the report engine; without it the button stays off.
    m_print->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {m_print, m_close}) {
        button->setAutoDefault(false);
        button->setMinimumWidth(96);
        buttons->addWidget(button);
    }
    // Finding an item among thousands: the list narrows to the names containing the word.
    m_find->setObjectName(QStringLiteral("txt찾기"));
    m_find->setPlaceholderText(QStringLiteral("부품명에 들어 있는 글자 (Ctrl+F)"));
    m_find->setClearButtonEnabled(true);
    // It searches at every key, so it holds no more than can be searched for (a longer
    // pasted text is cut there) instead of saying so at every key.
    m_find->setMaxLength(LikePattern::kMaxWordLength);
    SetHangulMode(m_find, true);
    auto *findLabel = new QLabel(QStringLiteral("찾기(&F)"), this);
    findLabel->setBuddy(m_find);
    auto *findRow = new QHBoxLayout;
    findRow->addWidget(findLabel);
    findRow->addWidget(m_find, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(findRow);
    layout->addWidget(m_grid->view(), 1);
    layout->addLayout(buttons);
    setTabOrder(m_find, m_grid->view());
    setTabOrder(m_grid->view(), m_print);
    setTabOrder(m_print, m_close);
    // A wider window gives the room to the names.
    FitGridView(m_grid, kVisibleRows, 5, Name);

    // Before the screen's own handlers: a key or an edit first completes the list.
    m_fill = new GridFill(m_grid, this);
    m_fill->reportErrors(&context.prompter, QStringLiteral("시작_데이타연결"));
    connect(m_fill, &GridFill::finished, this, &FrmPartMaintenance::onFilled);
    connect(m_grid, &Grid::editStarted, this, &FrmPartMaintenance::onEditStarted);
    connect(m_grid, &Grid::editEnded, this, &FrmPartMaintenance::onEditEnded);
    connect(m_grid, &Grid::keyDown, this, &FrmPartMaintenance::onKeyDown);
    connect(m_print, &QPushButton::clicked, this, &FrmPartMaintenance::printList);
    connect(m_close, &QPushButton::clicked, this, &FrmPartMaintenance::askClose);
    // Each change of the search text relists without taking the focus, so typing continues in the
    // find box.
    connect(m_find, &QLineEdit::textChanged, this, [this] { showRows(false); });
    // The filter lets eventFilter see Enter, Down and Escape in the find box before the line edit
    // does.
    m_find->installEventFilter(this);
    auto *findKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    // The shortcut works while the focus is anywhere inside this window, the grid included.
    findKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(findKey, &QShortcut::activated, this, [this] {
        // Edit mode is left before the focus moves to the find box; selecting the text lets the
        // next key replace the old word.
        m_grid->setEditMode(false);
        m_find->setFocus(Qt::ShortcutFocusReason);
        m_find->selectAll();
    });

    // m_open also gates showRows: with a closed store neither the list nor the grid is used.
    m_open = context.stores.openBase(context.prompter);
    // Without the store nothing typed could be kept: the grid stays off.
    m_grid->setEnabled(m_open);
    // Each activation of the screen rereads the list and puts this screen's key help on the
    // session's help line.
    ScreenActivation::install(this, [this] {
        fill();
        m_context.session.setHelpLine(kHelp);
    });
}

void FrmPartMaintenance::setListPrinter(ListPrinter printer)
{
    // An empty printer turns the button back off, and printList returns early without one.
    m_printer = std::move(printer);
    m_print->setEnabled(bool(m_printer));
}

void FrmPartMaintenance::fill()
{
    // Refills with the grid taking the focus once the list is complete, unlike the relisting done
    // while the find box is typed in.
    showRows(true);
}

bool FrmPartMaintenance::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses in the find box are handled here; everything else goes on to the default
    // filter.
    if (watched == m_find && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            // Into the list, on its first item.
            m_grid->setFocus();
            // Row 1 is the first list row, so the cursor lands on the top item's name whether or
            // not the list is narrowed.
            m_grid->gotoCell(Name, 1);
            return true;
        case Qt::Key_Escape:
            // Escape first empties a non-empty box, which relists everything through textChanged;
            // on an empty box the key is passed on.
            if (!m_find->text().isEmpty()) {
                m_find->clear();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmPartMaintenance::showRows(bool focusGrid)
{
    if (!m_open)
        return;
    // The trimmed find text is the search word; with it empty the reader gives the whole list.
    auto reader = m_store.listReader(m_find->text().trimmed(), m_setup.costFirst);
    if (!reader) {
        ShowError(m_context.prompter, m_store.lastErrorCode(), m_store.lastError(),
                  QStringLiteral("시작_데이타연결"), m_setup.objectName, true);
        return;
    }
    // Kept for onFilled, which runs only after the fill has finished.
    m_focusAfterFill = focusGrid;
    m_fill->start(std::move(reader), kRows);
}

void FrmPartMaintenance::onFilled(bool complete)
{
    // A stopped list keeps the cursor where it is: its end is not the first free row.
    if (!complete)
        return;
    // Worked: 450 items give maxRows max(500, 550) = 550 and the cursor on row 451's name; 120
    // items keep 500 rows with the cursor on row 121.
    const int n = m_fill->rows();
    m_grid->setMaxRows(qMax(kRows, n + kSpareRows));
    m_grid->gotoCell(Name, n + 1);
    if (m_focusAfterFill)
        m_grid->setFocus();
}

PartRecord FrmPartMaintenance::rowRecord(int row) const
{
    PartRecord part;
    // A row without a stored item has an empty Code cell, which converts to code 0.
    part.code = m_grid->text(Code, row).toLongLong();
    part.name = m_grid->text(Name, row);
    part.spec = m_grid->text(Spec, row);
    part.unit = m_grid->text(Unit, row);
    // An empty price cell is stored as 0.
    const qint64 first = PartStore::priceFromText(m_grid->text(FirstPrice, row));
    const qint64 second = PartStore::priceFromText(m_grid->text(SecondPrice, row));
    // Undoes the column swap: with costFirst FirstPrice holds the cost, otherwise the price.
    part.price = m_setup.costFirst ? second : first;
    part.cost = m_setup.costFirst ? first : second;
    // The version the row was listed or last saved at; a Stale outcome from update tells that the
    // stored item has moved on since.
    part.version = m_grid->text(Version, row).toLongLong();
    return part;
}

void FrmPartMaintenance::showPart(int row, const PartRecord &part, int keepCol)
{
    // The same swap as rowRecord, so reading the row back gives the part shown.
    const QString first = QString::number(m_setup.costFirst ? part.cost : part.price);
    const QString second = QString::number(m_setup.costFirst ? part.price : part.cost);
    const QStringList texts {part.name,
                             part.spec,
                             part.unit,
                             first,
                             second,
                             QString::number(part.code),
                             QString::number(part.version)};
    // texts starts at Name, hence the c - Name index; keepCol 0 matches no column, so every cell
    // is written.
    for (int c = Name; c <= Version; ++c) {
        if (c != keepCol)
            m_grid->setText(c, row, texts.at(c - Name));
    }
}

bool FrmPartMaintenance::storeRow(bool isNew, int row, int col)
{
    PartRecord part = rowRecord(row);
    // A new item gets its code from insert, where 0 means the insert failed.
    if (isNew) {
        const qint64 code = m_store.insert(part);
        if (code == 0) {
            ShowError(m_context.prompter, m_store.lastErrorCode(), m_store.lastError(),
                      QStringLiteral("부품저장_수정"), m_setup.objectName, true);
            return false;
        }
        // The row now holds the item: a filled Code makes later edits updates, and its Version
        // starts at 0.
        m_grid->setText(Code, row, QString::number(code));
        m_grid->setText(Version, row, QStringLiteral("0"));
        // Keeps free rows below the last item: with 500 rows, an insert on row 499 grows the grid
        // to 600.
        if (row + 1 >= m_grid->maxRows())
            m_grid->setMaxRows(m_grid->maxRows() + kSpareRows);
        return true;
    }
    RowVersion::Outcome outcome = m_store.update(part);
    std::optional<PartRecord> stored;
    // A stale save is checked against the item as stored now; a failed load with no error text
    // means the item is gone, one with an error text means the store failed.
    if (outcome == RowVersion::Outcome::Stale) {
        stored = m_store.load(part.code);
        if (!stored)
            outcome = m_store.lastError().isEmpty() ? RowVersion::Outcome::Gone
                                                    : RowVersion::Outcome::Failed;
    }
    switch (outcome) {
    case RowVersion::Outcome::Saved:
        // The hidden version moves on by one, so the next save from this row carries it.
        m_grid->setText(Version, row, QString::number(part.version + 1));
        return true;
    case RowVersion::Outcome::Failed:
        ShowError(m_context.prompter, m_store.lastErrorCode(), m_store.lastError(),
                  QStringLiteral("부품저장_수정"), m_setup.objectName, true);
        return false;
    case RowVersion::Outcome::Gone:
        StaleSave::tellDeleted(m_context.prompter, QStringLiteral("이 부품을"));
        // The deleted item leaves the grid by relisting the whole screen from the store.
        showRows(true);
        return false;
    case RowVersion::Outcome::Stale:
        // Kept typing stays in its cell over the newer item and is stored by its next edit.
        showPart(row, *stored,
                 StaleSave::askReload(m_context.prompter, QStringLiteral("이 부품을")) ? 0 : col);
        return false;
    }
    return false;
}

void FrmPartMaintenance::onEditStarted(int, int row)
{
    // Read when the edit starts, so onEditEnded can tell whether the row already held an item
    // before this edit.
    m_editCode = m_grid->text(Code, row);
}

void FrmPartMaintenance::onEditEnded(int col, int row, bool changed)
{
    if (!changed)
        return;
    const bool stored = !m_editCode.isEmpty();
    // Name on a row without an item inserts, and rowRecord takes every cell of the row, so spec,
    // unit and prices typed before the name go in with it; Name on a stored row updates.
    switch (col) {
    case Name:
        // A record comes into being when a row without one gets its name.
        storeRow(!stored, row, col);
        break;
    case Spec:
    case Unit:
    case FirstPrice:
        // Other cells of a row without an item stay unsaved until its name is typed.
        if (stored) {
            storeRow(false, row, col);
            moveTo(col + 1, row);
        }
        break;
    case SecondPrice:
        if (stored) {
            storeRow(false, row, col);
            moveTo(Name, row + 1);
        }
        break;
    default:
        break;
    }
}

void FrmPartMaintenance::onKeyDown(int key, Qt::KeyboardModifiers, bool *consumed)
{
    // F4 is consumed even on a row without an item, where deleteActiveRow does nothing.
    if (key == Qt::Key_F4) {
        *consumed = true;
        deleteActiveRow();
        return;
    }
    if (key != Qt::Key_Return)
        return;
    *consumed = true;
    const int col = m_grid->activeCol();
    const int row = m_grid->activeRow();
    switch (col) {
    case Name:
        // Enter on an empty name leaves edit mode with the cursor where it is, so no empty item is
        // started.
        if (m_grid->text(Name, row).isEmpty())
            m_grid->setEditMode(false);
        else
            moveTo(Spec, row);
        break;
    case Spec:
    case Unit:
    case FirstPrice:
        moveTo(col + 1, row);
        break;
    // SecondPrice and the hidden columns send the cursor to the next row's name.
    default:
        moveTo(Name, row + 1);
        break;
    }
}

void FrmPartMaintenance::moveTo(int col, int row)
{
    // Grows by kSpareRows only when row passes the last row: with 500 rows, moving to row 501
    // gives 600.
    if (row > m_grid->maxRows())
        m_grid->setMaxRows(m_grid->maxRows() + kSpareRows);
    m_grid->gotoCell(col, row);
}

void FrmPartMaintenance::deleteActiveRow()
{
    const int row = m_grid->activeRow();
    const QString code = m_grid->text(Code, row);
    // A row without an item has nothing to delete.
    if (code.isEmpty())
        return;
    // The row is red only while the question is open; both outcomes set it back to white.
    m_grid->setBackColor(Name, row, SecondPrice, row, GridStyle::red());
    bool deleted = false;
    if (AskYesNo(m_context.prompter, QStringLiteral("현재 선택하신 부품내역을 삭제하시겠습니까?"),
                 QStringLiteral("자료 삭제"))) {
        deleted = m_store.remove(code.toLongLong());
        if (!deleted) {
            ShowError(m_context.prompter, m_store.lastErrorCode(), m_store.lastError(),
                      QStringLiteral("vs2_KeyDown"), m_setup.objectName, true);
        }
    }
    if (deleted) {
        m_grid->clear(Name, row, SecondPrice, row);
        m_grid->setBackColor(Name, row, SecondPrice, row, Qt::white);
        m_grid->deleteRow(row);
    } else {
        m_grid->setBackColor(Name, row, SecondPrice, row, Qt::white);
    }
    // The grid gets the focus back whether or not anything was deleted.
    m_grid->setFocus();
}

void FrmPartMaintenance::printList()
{
    if (!m_printer)
        return;
    // The wait cursor covers only the printer call, which gets the context, this window and the
    // setup's report.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_printer(m_context, this, m_setup.report);
    QApplication::restoreOverrideCursor();
}

void FrmPartMaintenance::askClose()
{
    if (AskYesNo(m_context.prompter, QStringLiteral("부품등록을 종료하시겠습니까?"),
                 QStringLiteral("나가기"))) {
        close();
    }
}
