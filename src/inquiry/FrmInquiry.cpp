/*
 * A six-tab inquiry screen. Each InquiryPage holds a search and a period, and this window fills
 * the page through InquiryService on the window's own thread, paints the rows, and prints the
 * tab's report or one customer's vehicle history. After a complete fill, m_shown remembers the tab
 * and search shown. Store events from other windows or PCs then tell InquiryRefresh, which calls
 * refresh() only while readyToRefresh() holds. m_busy marks a running fill and blocks closing and
 * refreshing. Switching tabs forgets the remembered search and resets the new page.
 */
#include "FrmInquiry.h"

#include "AppContext.h"
#include "BusyInput.h"
#include "CustomerStore.h"
#include "DataAccess.h"
#include "FrmProgress.h"
#include "Grid.h"
#include "InquiryPage.h"
#include "InquiryPrints.h"
#include "InquiryRefresh.h"
#include "KindList.h"
#include "LookupDialogs.h"
#include "Prompter.h"
#include "QuickPick.h"
#include "ScreenActivation.h"
#include "SearchKeys.h"
#include "Session.h"
#include "StoreEvents.h"
#include "Stores.h"
#include "VehicleHistory.h"
#include "WaitCursor.h"
#include "WindowPlace.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTime>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kHelp = QStringLiteral("도움말 =  Enter : 검색/다음 칸  Esc : 나가기");
const QString kFilling = QStringLiteral("자료를 조회하고 있습니다...");
const QString kStopped
        = QStringLiteral("조회를 멈추었습니다. 합계 없이 여기까지 읽은 자료만 보입니다.");
const QString kPrinting = QStringLiteral("출력할 자료를 만들고 있습니다...");
// A fill that runs longer than this shows the progress window.
constexpr qint64 kProgressAfterMs = 300;
// How often a running fill lets the window repaint.
constexpr qint64 kRepaintMs = 50;

// Both tables are indexed by the InquiryTab value, in the order the constructor adds the tabs.
// kProcedures supplies the name shown in a fill's error report.
const char *const kTitles[] = {"미수고객조회",   "일자별집계",        "일자별내역",
                               "회사별미수현황", "회사별/일자별집계", "회사별/일자별내역"};
const char *const kProcedures[] = {"고객별미수금",     "고객별정비매출",     "고객별정비내역",
                                   "소속회사별미수금", "소속회사별정비매출", "소속회사별정비내역"};

} // namespace

FrmInquiry::FrmInquiry(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_service(context.stores)
    , m_report(context, this)
    , m_history(context, this)
    , m_tabs(new QTabWidget(this))
    , m_refresh(
              new InquiryRefresh([this] { return readyToRefresh(); }, [this] { refresh(); }, this))
{
    setObjectName(QStringLiteral("frm고객별정비내역"));
    setWindowTitle(QStringLiteral("고객/소속회사별 정비내역조회"));
    SetScreenPlace(this, ScreenPlace::at(600, 30));
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    // The loop index doubles as the InquiryTab value. The lambdas capture it by value, so each
    // page's signals reach its own tab.
    for (int i = 0; i < 6; ++i) {
        auto *page = new InquiryPage(InquiryTab(i), context.session, m_tabs);
        m_pages << page;
        m_tabs->addTab(page, QString::fromUtf8(kTitles[i]));
        connect(page, &InquiryPage::runRequested, this, [this, i] { fill(InquiryTab(i)); });
        connect(page, &InquiryPage::searchEntered, this, [this, page] { searchEntered(page); });
        connect(page, &InquiryPage::printRequested, this, [this, i] { print(InquiryTab(i)); });
        connect(page, &InquiryPage::historyRequested, this,
                [this, i] { printHistory(InquiryTab(i)); });
        connect(page, &InquiryPage::closeRequested, this, &QWidget::close);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    connect(m_tabs, &QTabWidget::currentChanged, this, &FrmInquiry::tabChanged);

    // Without its stores the screen stays empty: nothing can be looked up.
    m_open = context.stores.openBase(context.prompter)
            && context.stores.openMaintenance(context.prompter);
    ScreenActivation::install(this, [this] { m_context.session.setHelpLine(kHelp); });
    // The rows follow what other windows and other PCs store.
    StoreEvents &events = context.stores.events();
    connect(&events, &StoreEvents::customerChanged, this,
            [this](qint64, const QObject *origin) { storedElsewhere(origin); });
    connect(&events, &StoreEvents::linesChanged, this,
            [this](qint64, const QObject *origin) { storedElsewhere(origin); });
    // The pages' boxes start their searches themselves.
    SearchKeys::install(this, nullptr, nullptr, [this] { askClose(); });
    // Focus starts in the first tab's kind list.
    page(InquiryTab::Receivables)->kindList()->setFocus(Qt::OtherFocusReason);
}

Progress *FrmInquiry::progress()
{
    if (m_progress)
        return m_progress;
    // The own window is created once, parented to this screen, and reused by fills and prints.
    if (!m_ownProgress) {
        auto *window = new FrmProgress(this);
        m_ownProgress = window;
    }
    return m_ownProgress;
}

void FrmInquiry::setRefreshIdleMs(int ms)
{
    m_refresh->setIdleMs(ms);
}

bool FrmInquiry::refreshPending() const
{
    return m_refresh->pending();
}

void FrmInquiry::storedElsewhere(const QObject *origin)
{
    if (!m_shown)
        return;
    // The flag is sticky: one change from another PC is enough for the next refresh to say so,
    // even if later changes are local.
    m_changedByOtherPc = m_changedByOtherPc || origin == StoreEvents::elsewhere();
    // changed() only records the change. InquiryRefresh decides when refresh() runs, asking
    // readyToRefresh() first.
    m_refresh->changed();
}

// Nothing is refreshed while a fill runs, while the window is hidden, while no complete fill is
// remembered, or while another tab is showing. A QLineEdit holding the focus also holds the
// refresh back until the focus leaves it.
bool FrmInquiry::readyToRefresh() const
{
    // Not while a fill runs, nor while the user has the keyboard in a search or date box:
    // what is typed there is the next question, not this one.
    return !m_busy && isVisible() && m_shown && m_tabs->currentIndex() == int(m_shown->first)
            && !qobject_cast<QLineEdit *>(QApplication::focusWidget());
}

void FrmInquiry::refresh()
{
    if (!m_shown)
        return;
    // The tab and search are copied out because showRows() resets m_shown first.
    const auto [tab, search] = *m_shown;
    // again = true keeps the current rows on screen until the new ones are read, then restores the
    // cursor, scroll and focus.
    showRows(tab, search, true);
    if (m_changedByOtherPc) {
        m_changedByOtherPc = false;
        m_context.session.setHelpLine(
                QStringLiteral("다른 컴퓨터에서 자료를 바꾸어 다시 조회했습니다 (%1)")
                        .arg(QTime::currentTime().toString(QStringLiteral("hh:mm"))));
    }
}

void FrmInquiry::tabChanged(int index)
{
    // Forgetting the shown search stops a pending refresh from re-reading a tab that is no longer
    // in front.
    m_shown.reset();
    m_refresh->forget();
    if (index >= 0 && index < m_pages.size())
        m_pages.at(index)->reset();
}

void FrmInquiry::closeEvent(QCloseEvent *event)
{
    // Closing is refused while a fill runs, because the fill is still executing inside this
    // window's calls.
    if (m_busy) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void FrmInquiry::askClose()
{
    if (AskYesNo(m_context.prompter, QStringLiteral("정비내역 조회를 종료하시겠습니까?"),
                 QStringLiteral("나가기"))) {
        close();
    }
}

void FrmInquiry::fill(InquiryTab tab)
{
    if (!m_open)
        return;
    // The period must be filled in here (Refused), unlike for printing.
    InquiryPage *p = page(tab);
    // An empty period would find nothing.
    if (!p->takeDates(m_context.prompter, DateBoxes::Empty::Refused))
        return;
    // The grid is cleared before the search word is checked, so a refused word still leaves an
    // empty grid.
    p->clearGrid();
    m_context.session.setHelpLine(kHelp);
    const InquirySearch search = p->search();
    if (!SearchWordFits(m_context.prompter, search.text))
        return;
    // Only the per-customer day and line tabs relabel their headers by the search kind.
    if (tab == InquiryTab::CustomerDays || tab == InquiryTab::CustomerLines)
        p->setHeadersFor(search.kind);
    showRows(tab, search, false);
}

void FrmInquiry::showRows(InquiryTab tab, const InquirySearch &search, bool again)
{
    InquiryPage *p = page(tab);
    // m_shown is set again only by a complete fill. A failed or stopped fill leaves nothing for a
    // refresh to repeat.
    m_shown.reset();
    m_refresh->forget();
    // Read again, the rows come back under the cursor and scroll position they had.
    Grid *grid = p->grid();
    // The cursor, scroll position and focused widget are saved for a re-read, which restores them
    // after painting.
    const int col = grid->activeCol();
    const int row = grid->activeRow();
    const int scrolled = grid->view()->verticalScrollBar()->value();
    QWidget *keyboard = QApplication::focusWidget();

    // The fill runs on the window's thread; meanwhile the window shows the first rows at
    // once, repaints now and then and, when it takes a while, shows the progress window.
    // Keys and clicks wait out the fill, except Esc, which stops it.
    std::optional<InquiryGrid> result;
    {
        WaitCursor wait;
        BusyInput input;
        m_busy = true;
        QElapsedTimer clock;
        clock.start();
        qint64 repainted = 0;
        bool firstShown = false;
        Progress *shown = nullptr;
        // The service calls this with the rows read so far, and returning false stops the fill.
        // The first call paints the first screen, unless this is a re-read.
        const auto watch = [&](const InquiryGrid &sofar) {
            // Read again, the rows on screen stay until the new ones are all there.
            if (!firstShown && !again) {
                firstShown = true;
                p->paintFirst(sofar, InquiryService::kFirstScreen);
                // The grid, the only part that changed, is painted at once: what the window
                // has still to do (freeing the rows of an earlier fill among it) waits for
                // the next repaint.
                p->grid()->view()->repaint();
                emit rowsShown(tab, InquiryService::kFirstScreen, false);
                // An Esc typed before the first rows stops here.
                QCoreApplication::processEvents();
                repainted = clock.elapsed();
            }
            // The progress window appears only once a fill has run kProgressAfterMs. A fill that
            // ends in 200 ms never shows it.
            if (!shown && clock.elapsed() >= kProgressAfterMs) {
                shown = progress();
                shown->SetFormMode(kFilling, 100);
            }
            if (shown)
                shown->ProgInc();
            // Events are processed at most every kRepaintMs. Between those calls, watch only steps
            // the progress bar.
            if (clock.elapsed() - repainted >= kRepaintMs) {
                QCoreApplication::processEvents();
                repainted = clock.elapsed();
            }
            // stopAsked() turns true once Esc reaches BusyInput during one of the processEvents
            // calls.
            return !input.stopAsked();
        };
        result = m_service.fill(tab, search, watch);
        if (shown)
            shown->Finish();
        // m_busy is cleared before the wait cursor and BusyInput end at the closing brace.
        m_busy = false;
    }
    // A failed fill reports the error under the tab's name from kProcedures, and the grid keeps
    // what the fill left on it.
    if (!result) {
        ShowError(m_context.prompter, 0, m_service.lastError(),
                  QString::fromUtf8(kProcedures[int(tab)]), objectName(), true);
        return;
    }
    if (again) {
        const int rows = int(result->rows.size());
        const bool complete = result->complete;
        p->clearGrid();
        p->paint(std::move(*result));
        // The saved cell is clamped to the new row count. A cursor on row 40 of a re-read with 25
        // rows lands on row 25. With no rows it lands on row 1, and the column is at least 1.
        grid->gotoCell(std::max(col, 1), std::clamp(row, 1, std::max(rows, 1)));
        grid->view()->verticalScrollBar()->setValue(scrolled);
        if (keyboard)
            keyboard->setFocus(Qt::OtherFocusReason);
        // A stopped re-read is not remembered, so no further automatic refresh follows until the
        // user fills again.
        if (complete)
            m_shown = {tab, search};
        else
            m_context.session.setHelpLine(kStopped);
        emit rowsShown(tab, rows, complete);
        return;
    }
    // A stopped fill keeps its rows and puts the cursor on the first cell, but is not remembered
    // for refresh.
    if (!result->complete) {
        // Stopped: the rows so far stay, without a total that would not be the period's.
        const int rows = int(result->rows.size());
        p->paint(std::move(*result));
        m_context.session.setHelpLine(kStopped);
        p->grid()->setFocus();
        p->grid()->gotoCell(1, 1);
        emit rowsShown(tab, rows, false);
        return;
    }
    QLineEdit *box = p->searchBox();
    // The emptiness test uses records rather than rows.size().
    if (result->records == 0) {
        p->clearGrid();
        m_context.prompter.notice(QStringLiteral("조회할 자료가 없습니다...."));
        box->clear();
        box->setFocus(Qt::OtherFocusReason);
        return;
    }
    // One customer found: the box shows the whole name or vehicle number.
    if (tab == InquiryTab::Receivables && result->records == 1)
        box->setText(result->rows.first().at(search.kind == SearchKind::Name ? 0 : 1));
    const int rows = int(result->rows.size());
    p->paint(std::move(*result));
    p->grid()->setFocus();
    p->grid()->gotoCell(1, 1);
    // The search is remembered so that changes stored elsewhere re-read it.
    m_shown = {tab, search};
    emit rowsShown(tab, rows, true);
}

void FrmInquiry::searchEntered(InquiryPage *p)
{
    QLineEdit *box = p->searchBox();
    if (!SearchWordFits(m_context.prompter, box->text())) {
        box->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A page that searches companies always uses the company kind. Other pages take the kind
    // chosen in their kind list.
    const SearchKind kind
            = p->searchesCompany() ? SearchKind::Company : KindList::current(p->kindList());
    // The typed word is resolved to one full value in the box. On no value, the box is left empty
    // with the focus on it.
    고객검색조건2(box->text(), box, kind);
    // The company receivables tab fills at once. The other tabs move on to the period first.
    if (p->tab() == InquiryTab::CompanyReceivables)
        fill(p->tab());
    else
        p->fromBox()->setFocus(Qt::OtherFocusReason);
}

void FrmInquiry::고객검색조건2(const QString &text, QLineEdit *box, SearchKind kind)
{
    // The limit of 2 is enough to tell no match, one match and several matches apart.
    const auto matches = m_service.lookUp(kind, text, 2);
    if (!matches) {
        ShowError(m_context.prompter, 0, m_service.lastError(), QStringLiteral("고객검색조건2"),
                  objectName(), true);
        return;
    }
    // The second lambda opens the customer picker with the kind and the typed text, giving nothing
    // when no lookups are set. The third shows the no-data message and gives nothing.
    const auto chosen = QuickPick<QString>(
            *matches, [](const QString &value) -> std::optional<QString> { return value; },
            [&]() -> std::optional<QString> {
                if (!m_context.lookups)
                    return std::nullopt;
                return m_context.lookups->pickCustomerValue({kind, text}, this);
            },
            [&]() -> std::optional<QString> {
                ShowMsg(m_context.prompter, QStringLiteral("검색할자료가 없습니다!"),
                        QStringLiteral("자료없슴"));
                return std::nullopt;
            });
    // No choice clears the box.
    box->setText(chosen.value_or(QString()));
    if (box->text().isEmpty())
        box->setFocus(Qt::OtherFocusReason);
}

void FrmInquiry::print(InquiryTab tab)
{
    // An empty date leaves that end of the printed period open.
    if (!page(tab)->takeDates(m_context.prompter, DateBoxes::Empty::Allowed))
        return;
    // Printing lets either date stay empty (Allowed), and it does not need a fill first.
    const InquirySearch search = page(tab)->search();
    if (!SearchWordFits(m_context.prompter, search.text))
        return;
    const InquiryPrint request = InquiryPrints::request(tab, search);
    Progress *shown = progress();
    shown->SetFormMode(kPrinting, 100);
    // A failed print says why (the report component shows its error).
    InquiryPrints::run(m_report, request);
    // The progress window closes whether or not the report ran.
    shown->Finish();
}

bool FrmInquiry::printHistory(InquiryTab tab)
{
    const QString title = QStringLiteral("차량정비이력서");
    const InquirySearch search = page(tab)->search();
    if (!SearchWordFits(m_context.prompter, search.text))
        return false;
    qint64 customer = 0;
    // An empty search word always goes to the customer picker.
    bool choose = search.text.isEmpty();
    if (!choose) {
        CustomerStore customers(m_context.stores);
        // Two results are enough to know whether the word names one customer. With several, the
        // first code is kept only until the picker's choice replaces it.
        const auto found = customers.search(search.kind, search.text, 2);
        if (!found) {
            ShowMsg(m_context.prompter, customers.lastError(), title);
            return false;
        }
        if (found->isEmpty()) {
            ShowMsg(m_context.prompter, QStringLiteral("고객을 찾을 수 없습니다."), title);
            return false;
        }
        choose = found->size() > 1;
        customer = found->first().code;
    }
    if (choose) {
        if (!m_context.lookups)
            return false;
        const auto chosen = m_context.lookups->pickCustomer(
                {search.kind, search.text, LookupCaller::Ledger}, this);
        // A cancelled pick and a chosen code of 0 both end without a report.
        if (!chosen || *chosen == 0)
            return false;
        customer = *chosen;
    }
    QString error;
    if (!VehicleHistory::prepare(m_history, m_context.stores, customer, &error)) {
        ShowMsg(m_context.prompter, error, title);
        return false;
    }
    // The result is whatever RunReport answers, after prepare has filled the history report for
    // the customer.
    return m_history.RunReport();
}
