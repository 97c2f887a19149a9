/*
 * Lists the customers matching a CustomerQuery in a grid and hands back the chosen row's customer
 * code. PickWindow supplies the grid, the fill and the pick buttons. load checks the search word
 * and opens the store, then fills the grid from the store's customer reader. pick reads the hidden
 * code column of the chosen row. Printing is possible only after setListPrinter has handed in a
 * printer.
 */
#include "FrmCustomerPick.h"

#include "AppContext.h"
#include "DataAccess.h"
#include "Grid.h"
#include "GridFill.h"
#include "GridFit.h"
#include "ListReports.h"
#include "Prompter.h"
#include "Stores.h"
#include "WindowPlace.h"

#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The most rows the grid holds; load passes the same cap to showRows.
constexpr int kRows = 2000;
// FitGridView sizes the view to show this many rows.
constexpr int kVisibleRows = 18;

} // namespace

FrmCustomerPick::FrmCustomerPick(AppContext &context, const CustomerQuery &query, QWidget *parent)
    : PickWindow(parent, QStringLiteral("frm고객조회"), QStringLiteral("고객조회"),
                 QStringLiteral("vs1"), Code, kRows)
    , m_context(context)
    , m_store(context.stores)
    , m_query(query)
    , m_ok(new QPushButton(QStringLiteral("선택(&S)"), this))
    , m_exit(new QPushButton(QStringLiteral("닫기(&K)"), this))
    , m_print(new QPushButton(QStringLiteral("출력(&P)"), this))
{
    Grid *list = grid();
    list->setHeaderTexts({QStringLiteral("고객명"), QStringLiteral("차량번호"),
                          QStringLiteral("차   종"), QStringLiteral("고객코드")});
    // Widths are indexed from column 1: Name 14.12, Vehicle 10.75, Model 16.87; Code gets none
    // since it is hidden.
    const double widths[] = {14.12, 10.75, 16.87};
    for (int c = Name; c <= Model; ++c)
        list->setColumnWidth(c, widths[c - 1]);
    // The hidden code column holds the value pick returns.
    list->setColumnHidden(Code);
    FitGridView(list, kVisibleRows, 6);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame고객"));
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(4, 4, 4, 4);
    frameLayout->addWidget(list->view());

    m_ok->setObjectName(QStringLiteral("cmdok"));
    m_exit->setObjectName(QStringLiteral("cmdexit"));
    m_print->setObjectName(QStringLiteral("cmdp5"));
    // Printing goes through the report engine; without it the button stays off.
    m_print->setEnabled(false);
    layOut({m_ok, m_exit, m_print}, frame);
    listFill()->reportErrors(&context.prompter, QStringLiteral("조건검색"));
    pickWith(m_ok, m_exit);
    connect(m_print, &QPushButton::clicked, this, &FrmCustomerPick::printList);

    PlaceWindow(this, parent, 180, 1965);
}

void FrmCustomerPick::setListPrinter(ListPrinter printer)
{
    // A null printer turns the button off again.
    m_printer = std::move(printer);
    m_print->setEnabled(bool(m_printer));
}

bool FrmCustomerPick::load()
{
    // The search word is checked before the store is opened; if either fails, nothing is listed
    // and load returns false.
    if (!SearchWordFits(m_context.prompter, m_query.text)
        || !m_context.stores.openBase(m_context.prompter))
        return false;
    // A failed read is reported, but load still returns true.
    if (!showRows(m_store.customerReader(m_query.kind, m_query.text), kRows)) {
        ShowError(m_context.prompter, 0, m_store.lastError(), QStringLiteral("조건검색"),
                  objectName(), true);
    }
    grid()->gotoCell(1, 1);
    grid()->setFocus();
    return true;
}

void FrmCustomerPick::pick(int row)
{
    const QString code = grid()->text(Code, row);
    // An empty code gives 0, and so does text that toLongLong cannot read.
    m_choice = code.isEmpty() ? 0 : code.toLongLong();
    accept();
}

void FrmCustomerPick::printList()
{
    // The search word is checked again because the query text goes into the report.
    if (!m_printer || !SearchWordFits(m_context.prompter, m_query.text))
        return;
    // The wait cursor lasts only while the printer call runs.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_printer(m_context, this, ListReports::customerList(m_query.kind, m_query.text));
    QApplication::restoreOverrideCursor();
}
