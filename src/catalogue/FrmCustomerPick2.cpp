/*
 * Lists the customers matching a query and hands back, as text, the value of the searched column
 * from the picked row. load checks the search word, opens the store and fills the grid from the
 * store's value reader. pick maps the query's search kind to a grid column, and reject clears the
 * choice, so a window closed without a pick yields nothing.
 */
#include "FrmCustomerPick2.h"

#include "AppContext.h"
#include "DataAccess.h"
#include "Grid.h"
#include "GridFill.h"
#include "GridFit.h"
#include "Prompter.h"
#include "Stores.h"
#include "WindowPlace.h"

#include <QPushButton>

namespace {
constexpr int kRows = 2000;
constexpr int kVisibleRows = 18;
} // namespace

FrmCustomerPick2::FrmCustomerPick2(AppContext &context, const CustomerQuery &query, QWidget *parent)
    : PickWindow(parent, QStringLiteral("frm고객조회2"), QStringLiteral("고객조회"),
                 QStringLiteral("vs1"), 4, kRows)
    , m_context(context)
    , m_store(context.stores)
    , m_query(query)
    , m_ok(new QPushButton(QStringLiteral("선택(&S)"), this))
    , m_exit(new QPushButton(QStringLiteral("닫기(&K)"), this))
{
    Grid *list = grid();
    list->setHeaderTexts({QStringLiteral("고객명"), QStringLiteral("차량번호"),
                          QStringLiteral("소속회사"), QStringLiteral("차   종")});
    // Widths for Name, Vehicle, Company and Model in grid column order, counted from 1.
    const double widths[] = {14.62, 10.75, 23.75, 16.62};
    for (int c = Name; c <= Model; ++c)
        list->setColumnWidth(c, widths[c - 1]);
    FitGridView(list, kVisibleRows, 6);

    m_ok->setObjectName(QStringLiteral("cmdok"));
    m_exit->setObjectName(QStringLiteral("cmdexit"));
    layOut({m_ok, m_exit});
    listFill()->reportErrors(&context.prompter, QStringLiteral("조건검색"));
    pickWith(m_ok, m_exit);

    PlaceWindow(this, parent, 300, 2385);
}

bool FrmCustomerPick2::load()
{
    if (!SearchWordFits(m_context.prompter, m_query.text)
        || !m_context.stores.openBase(m_context.prompter))
        return false;
    // A failed read is reported, but load still returns true.
    if (!showRows(m_store.valueReader(m_query.kind, m_query.text), kRows)) {
        ShowError(m_context.prompter, 0, m_store.lastError(), QStringLiteral("조건검색"),
                  objectName(), true);
    }
    // The cursor starts on the first row's name cell.
    grid()->gotoCell(Name, 1);
    grid()->setFocus();
    return true;
}

void FrmCustomerPick2::pick(int row)
{
    int column = 0;
    // Vehicle, Name and Company each map to their own column; the phone kinds return before
    // accept, so the window stays open and m_choice keeps its old value.
    switch (m_query.kind) {
    case SearchKind::Vehicle:
        column = Vehicle;
        break;
    case SearchKind::Name:
        column = Name;
        break;
    case SearchKind::Company:
        column = Company;
        break;
    case SearchKind::HomePhone:
    case SearchKind::WorkPhone:
    case SearchKind::Mobile:
        return;
    }
    // An empty row hands back nothing.
    const QString value = grid()->text(column, row);
    // An empty cell clears the choice but still closes the window as accepted.
    if (value.isEmpty())
        m_choice.reset();
    else
        m_choice = value;
    accept();
}

void FrmCustomerPick2::reject()
{
    // The choice is cleared before the base reject, so choice() reads nullopt after any way out
    // other than a pick.
    m_choice.reset();
    QDialog::reject();
}
