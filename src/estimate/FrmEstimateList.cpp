/*
 * Lists the kept estimates in a pick window and hands back the key of the one chosen. load checks
 * the search word and opens the base store before the first search; search then fills the grid
 * from EstimateStore::list, one row per estimate, with the hidden Code column holding the key that
 * pick and deleteActiveRow read back. Enter in the search field runs search through the event
 * filter, F4 on the grid deletes the active row, and accept is called only when the picked row has
 * a code.
 */
#include "FrmEstimateList.h"

#include "AppContext.h"
#include "DataAccess.h"
#include "FieldKeys.h"
#include "Grid.h"
#include "GridFit.h"
#include "GridStyle.h"
#include "Prompter.h"
#include "ScreenButton.h"
#include "Stores.h"
#include "WindowPlace.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The grid holds at least this many rows; search raises the maximum when a result is longer.
constexpr int kRows = 200;
constexpr int kVisibleRows = 15;

} // namespace

FrmEstimateList::FrmEstimateList(AppContext &context, const QString &search, QWidget *parent)
    : PickWindow(parent, QStringLiteral("frm견적서목록"), QStringLiteral("견적서 불러오기"),
                 QStringLiteral("vs견적서"), Code, kRows)
    , m_context(context)
    , m_store(context.stores)
    , m_search(new QLineEdit(search, this))
    , m_find(ScreenButton(this, "cmd검색", "조회(&F)", kEvenButtonWidth))
    , m_ok(ScreenButton(this, "cmdok", "불러오기(&O)", kEvenButtonWidth))
    , m_delete(ScreenButton(this, "cmd삭제", "삭제(&D)", kEvenButtonWidth))
    , m_exit(ScreenButton(this, "cmdexit", "닫기(&X)", kEvenButtonWidth))
{
    m_search->setObjectName(QStringLiteral("txt검색"));
    m_search->installEventFilter(this);
    FieldKeys::install(m_search, FieldKeys::SelectOnFocus);
    auto *label = new QLabel(QStringLiteral("차량번호/고객명(&W)"), this);
    label->setBuddy(m_search);

    Grid *list = grid();
    list->setHeaderTexts({QStringLiteral("견적일자"), QStringLiteral("차량번호"),
                          QStringLiteral("고객명"), QStringLiteral("차   종"),
                          QStringLiteral("견적금액"), QStringLiteral("견적코드")});
    // Columns start at 1 (Date = 1) and the array at 0, so column c takes widths[c - 1]: Date 10,
    // Vehicle 13, CustomerName 12, Model 14, Total 13; Code gets no width and is hidden.
    const double widths[] = {10, 13, 12, 14, 13};
    for (int c = Date; c <= Total; ++c)
        list->setColumnWidth(c, widths[c - 1]);
    list->setNumberColumn(Total, 14, 0, true);
    list->setColumnHidden(Code);
    FitGridView(list, kVisibleRows, 4);

    auto *top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(m_search, 1);
    top->addWidget(m_find);
    layOut({m_ok, m_delete, m_exit}, nullptr, top);
    setTabOrder(m_search, m_find);
    setTabOrder(m_find, list->view());

    pickWith(m_ok, m_exit);
    // F4 is marked consumed so the grid does not also handle it, then deletes the active row.
    connect(list, &Grid::keyDown, this, [this](int key, Qt::KeyboardModifiers, bool *consumed) {
        if (key == Qt::Key_F4) {
            *consumed = true;
            deleteActiveRow();
        }
    });
    connect(m_find, &QPushButton::clicked, this, &FrmEstimateList::search);
    connect(m_delete, &QPushButton::clicked, this, &FrmEstimateList::deleteActiveRow);

    PlaceWindow(this, parent, 600, 600);
}

bool FrmEstimateList::load()
{
    // The search word is checked before the store is opened; either failure returns false with the
    // list still empty.
    if (!SearchWordFits(m_context.prompter, m_search->text())
        || !m_context.stores.openBase(m_context.prompter))
        return false;
    search();
    return true;
}

void FrmEstimateList::search()
{
    if (!SearchWordFits(m_context.prompter, m_search->text()))
        return;
    // An empty result means the query failed: the error is shown and the grid keeps the rows it
    // had.
    const auto entries = m_store.list(m_search->text());
    if (!entries) {
        ShowError(m_context.prompter, 0, m_store.lastError(), QStringLiteral("조건검색"),
                  objectName(), true);
        return;
    }
    QList<QStringList> rows;
    rows.reserve(entries->size());
    for (const EstimateListEntry &e : *entries) {
        // Cells follow the Column order, Date to Code; the hidden code is what pick and
        // deleteActiveRow read back.
        rows << QStringList {e.date,
                             e.vehicle,
                             e.customerName,
                             e.model,
                             QString::number(e.total),
                             QString::number(e.code)};
    }
    grid()->setRows(rows);
    // For example, 350 estimates raise the maximum to 350, while 12 keep it at 200.
    grid()->setMaxRows(qMax(kRows, int(rows.size())));
    grid()->gotoCell(Date, 1);
    grid()->setFocus();
}

void FrmEstimateList::pick(int row)
{
    // Rows beyond the listed estimates have no code.
    const QString code = grid()->text(Code, row);
    // An empty row is no estimate: the list stays open.
    if (code.isEmpty())
        return;
    m_choice = code.toLongLong();
    accept();
}

void FrmEstimateList::deleteActiveRow()
{
    const int row = grid()->activeRow();
    const QString code = grid()->text(Code, row);
    if (code.isEmpty())
        return;
    // The row, Date to Total, is red while the question is open and white again after either
    // answer, so the user sees which estimate is meant.
    grid()->setBackColor(Date, row, Total, row, GridStyle::red());
    const bool yes
            = AskYesNo(m_context.prompter, QStringLiteral("현재 선택하신 견적서를 삭제할까요?"),
                       QStringLiteral("자료 삭제"));
    grid()->setBackColor(Date, row, Total, row, Qt::white);
    if (yes) {
        // The grid row goes only after the store removed the estimate; on failure it stays and the
        // error is shown.
        if (!m_store.remove(code.toLongLong())) {
            ShowError(m_context.prompter, 0, m_store.lastError(), QStringLiteral("cmd삭제_Click"),
                      objectName(), true);
        } else {
            grid()->deleteRow(row);
        }
    }
    grid()->setFocus();
}

bool FrmEstimateList::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the search field runs the search and is consumed there, so it goes no further.
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            search();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
