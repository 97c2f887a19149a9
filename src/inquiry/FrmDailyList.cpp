/*
 * Lists every service line of a period in date order. GridFill fills the grid from a reader that
 * InquiryService opens, and the count and total appear once the fill completes. list() stops any
 * running fill, empties the grid and starts a new reader that adds to a fresh DailyTally. listed()
 * reads that tally when GridFill reports it finished. print() hands the period to the report
 * runner under a progress window, which is the injected one or a FrmProgress made on first use.
 */
#include "FrmDailyList.h"

#include "AppContext.h"
#include "DateBoxes.h"
#include "DateUtil.h"
#include "FieldKeys.h"
#include "FrmProgress.h"
#include "Grid.h"
#include "GridFill.h"
#include "GridFit.h"
#include "InquiryPrints.h"
#include "NumberFormat.h"
#include "Prompter.h"
#include "ScreenActivation.h"
#include "ScreenButton.h"
#include "SearchKeys.h"
#include "Session.h"
#include "Stores.h"
#include "WindowPlace.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kHelp = QStringLiteral("도움말 =  Enter : 다음 칸  조회(&F) : 기간의 정비내역");
constexpr int kVisibleRows = 22;

} // namespace

// Qt numbers Monday as 1 and Sunday as 7. A Wednesday (3) moves back 2 days to its Monday, and a
// Monday stays itself.
QDate FrmDailyList::periodStart(const QDate &today)
{
    // The week runs from Monday to Sunday: a Sunday still lists the six days before it.
    return today.addDays(1 - today.dayOfWeek());
}

FrmDailyList::FrmDailyList(AppContext &context, const QDate &today, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_service(context.stores)
    , m_report(context, this)
    , m_from(new QLineEdit(this))
    , m_to(new QLineEdit(this))
    , m_grid(new Grid(this, QStringLiteral("spList"), 6, kMinRows))
    , m_fill(new GridFill(m_grid, this))
    , m_total(new QLabel(this))
    , m_dateButton(ScreenButton(this, "cmd검색일자", "검색일자(&Y)"))
    , m_view(ScreenButton(this, "cmdView", "조회(&F)", kEvenButtonWidth))
    , m_print(ScreenButton(this, "cmdPrint", "출력(&P)", kEvenButtonWidth))
    , m_close(ScreenButton(this, "cmdClose", "닫기(&K)", kEvenButtonWidth))
{
    setObjectName(QStringLiteral("Frm일자별정비현황"));
    setWindowTitle(QStringLiteral("일자별 정비현황"));
    SetScreenPlace(this, ScreenPlace::at(1080, 30));

    m_from->setObjectName(QStringLiteral("txtDate_0"));
    m_to->setObjectName(QStringLiteral("txtDate_1"));
    for (QLineEdit *date : {m_from, m_to}) {
        date->setMaxLength(10);
        date->setFixedWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("0000.00.00"))
                            + 16);
        FieldKeys::install(date, FieldKeys::MoveOnEnter);
        DateBoxes::selectOnFocus(date);
        DateBoxes::normalizeOnLeave(date);
    }
    // The default period is the Monday of today's week through today.
    m_from->setText(DateText(periodStart(today)));
    m_to->setText(DateText(today));
    m_total->setObjectName(QStringLiteral("lbl합계"));

    m_grid->setHeaderTexts({QStringLiteral("월일"), QStringLiteral("차량번호"),
                            QStringLiteral("자동차 정비내역"), QStringLiteral("비고/금액"),
                            QStringLiteral("의뢰인"), QStringLiteral("담당자")});
    const double widths[] = {10.5, 12.5, 28, 11, 12, 9};
    // Indexed by column minus one, because Column starts at Date = 1. The six widths match Date
    // through Mechanic.
    for (int c = Date; c <= Mechanic; ++c)
        m_grid->setColumnWidth(c, widths[c - 1]);
    m_grid->setNumberColumn(Amount);
    m_grid->lock(-1, -1, -1, -1);
    FitGridView(m_grid, kVisibleRows);

    auto *top = new QHBoxLayout;
    top->addWidget(m_dateButton);
    top->addWidget(m_from);
    top->addWidget(new QLabel(QStringLiteral("~"), this));
    top->addWidget(m_to);
    top->addStretch(1);
    for (QPushButton *b : {m_view, m_print, m_close})
        top->addWidget(b);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_total);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid->view(), 1);
    layout->addLayout(bottom);
    setTabOrder(m_from, m_to);
    setTabOrder(m_to, m_view);
    setTabOrder(m_view, m_print);
    setTabOrder(m_print, m_close);
    setTabOrder(m_close, m_grid->view());

    connect(m_view, &QPushButton::clicked, this, &FrmDailyList::list);
    // GridFill's own read errors go to the prompter under the "cmdView_Click" label.
    m_fill->reportErrors(&m_context.prompter, QStringLiteral("cmdView_Click"));
    connect(m_fill, &GridFill::finished, this, &FrmDailyList::listed);
    connect(m_print, &QPushButton::clicked, this, &FrmDailyList::print);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    SearchKeys::install(
            this, m_to, [this] { m_view->click(); }, [this] { m_close->click(); });
    m_from->setFocus(Qt::OtherFocusReason);

    m_open = context.stores.openBase(context.prompter)
            && context.stores.openMaintenance(context.prompter);
    ScreenActivation::install(this, [this] { m_context.session.setHelpLine(kHelp); });
}

// An injected progress window always wins. Otherwise one FrmProgress is made on the first call and
// reused.
Progress *FrmDailyList::progress()
{
    if (m_progress)
        return m_progress;
    if (!m_ownProgress)
        m_ownProgress = new FrmProgress(this);
    return m_ownProgress;
}

void FrmDailyList::list()
{
    if (!DateBoxes::take(m_context.prompter, {m_from, m_to}))
        return;
    // The running fill is stopped first, so the old reader no longer feeds the grid being emptied.
    m_fill->stop();
    m_grid->setRows({});
    // The grid holds no rows while nothing is listed. A failed reader restores kMinRows, and a
    // started fill is given kMinRows.
    m_grid->setMaxRows(0);
    m_total->clear();
    // m_open is checked only after clearing, so without stores the button just empties the screen.
    if (!m_open)
        return;
    // Each list gets a new tally, so the total of an earlier fill never mixes into this one.
    m_tally = std::make_shared<DailyTally>();
    auto reader = m_service.dailyReader(m_from->text(), m_to->text(), m_tally);
    if (!reader) {
        m_grid->setMaxRows(kMinRows);
        ShowError(m_context.prompter, 0, m_service.lastError(), QStringLiteral("cmdView_Click"),
                  objectName(), true);
        return;
    }
    m_fill->start(std::move(reader), kMinRows);
    m_grid->gotoCell(Date, 1);
}

void FrmDailyList::listed(bool complete)
{
    // A stopped fill shows no count or total, because they would not be the period's. Without a
    // tally, no list has started.
    if (!complete || !m_tally)
        return;
    // Zero rows means the period has no service lines, which is reported as a notice.
    if (m_fill->rows() == 0) {
        m_context.prompter.notice(QStringLiteral("조회할 자료가 없습니다...."));
        return;
    }
    // The row count and the tally's total, formatted with the "#,##0" pattern.
    m_total->setText(QStringLiteral("%1건   합계 %2")
                             .arg(m_fill->rows())
                             .arg(FormatNumber(double(m_tally->total), QStringLiteral("#,##0"))));
}

void FrmDailyList::print()
{
    // Printing checks the dates itself and does not need a list first.
    if (!DateBoxes::take(m_context.prompter, {m_from, m_to}))
        return;
    Progress *shown = progress();
    shown->SetFormMode(QStringLiteral("출력할 자료를 만들고 있습니다..."), 100);
    // A failed print says why (the report component shows its error).
    InquiryPrints::run(m_report, InquiryPrints::dailyList(m_from->text(), m_to->text()));
    // The progress window closes whether or not the print succeeded.
    shown->Finish();
}
