/*
 * The dashboard screen shows today's and this month's totals, receivables by age, two lists of
 * owing customers, a monthly chart and this week's due services. refresh() reads the quick figures
 * in a chain that stops at the first failed read, then queues fillSlowLists once to run after the
 * paint. Both skip work while the screen is behind another subwindow and set m_stale instead; the
 * activation hook refreshes once the screen comes forward. Figure labels are kept by name in
 * m_figures, and each list keeps its customers in row order so a double click can open that
 * customer's ledger.
 */
#include "FrmDashboard.h"

#include "AgeGroups.h"
#include "AppContext.h"
#include "DashboardChart.h"
#include "DateUtil.h"
#include "Grid.h"
#include "GridFit.h"
#include "NumberFormat.h"
#include "Prompter.h"
#include "ScreenActivation.h"
#include "ScreenButton.h"
#include "Screens.h"
#include "ServiceReminders.h"
#include "Session.h"
#include "Stores.h"
#include "WaitCursor.h"
#include "WindowPlace.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("현황판");
const QString kDueTitle = QStringLiteral("이번 주 정비 예정");
const QString kHelp = QStringLiteral("도움말 =  미수 고객을 두 번 누르면 고객정비내역이 열립니다");

QString won(qint64 value)
{
    return FormatNumber(value, QStringLiteral("#,##0"));
}

// Both customer lists share this grid layout of four columns.
Grid *balanceGrid(QWidget *parent, const QString &name)
{
    auto *grid = new Grid(parent, name, 4, FrmDashboard::kListRows);
    grid->setHeaderTexts({QStringLiteral("차량번호"), QStringLiteral("고객명"),
                          QStringLiteral("미수금"), QStringLiteral("경과일")});
    const double widths[] = {11, 10, 12, 6};
    // The widths array starts at index 0 while the columns run from Vehicle to Days, hence c - 1.
    for (int c = FrmDashboard::Vehicle; c <= FrmDashboard::Days; ++c)
        grid->setColumnWidth(c, widths[c - 1]);
    grid->setNumberColumn(FrmDashboard::Owed);
    grid->setNumberColumn(FrmDashboard::Days);
    grid->lock(-1, -1, -1, -1);
    grid->setStretchColumn(FrmDashboard::Name);
    // Fewer rows than are filled fit 1366×768; a larger window shows them all.
    FitGridView(grid, 5, 2, FrmDashboard::Name);
    return grid;
}

// The label sits above the body, and the body takes any extra height.
QWidget *titled(QWidget *parent, QLabel *label, QWidget *body)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(body, 1);
    return box;
}

} // namespace

FrmDashboard::FrmDashboard(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_store(context.stores)
    , m_day(new QLabel(this))
    , m_chart(new DashboardChart(this))
    , m_largest(balanceGrid(this, QStringLiteral("vs미수금액순")))
    , m_oldest(balanceGrid(this, QStringLiteral("vs미수기간순")))
    , m_due(new Grid(this, QStringLiteral("vs정비예정"), 5, kListRows))
    , m_refresh(ScreenButton(this, "cmdRefresh", "새로고침(&R)", kEvenButtonWidth))
    , m_close(ScreenButton(this, "cmdClose", "닫기(&K)", kEvenButtonWidth))
{
    setObjectName(QStringLiteral("frm현황판"));
    setWindowTitle(kTitle);
    SetScreenPlace(this, ScreenPlace::fillWorkArea());
    m_day->setObjectName(QStringLiteral("lbl기준일"));

    // Each name is "heading|caption". The text after '|' is the row caption, and the name with '|'
    // and blanks removed is the figure key. "미수금|30일 이내" gives the caption "30일 이내" and the key
    // "미수금30일이내", the key refresh() builds.
    const auto group = [this](const QString &title, const QStringList &names) {
        auto *box = new QGroupBox(title, this);
        auto *form = new QFormLayout(box);
        form->setLabelAlignment(Qt::AlignLeft);
        for (const QString &name : names) {
            // Without '|', indexOf gives -1 and the whole name becomes the caption.
            const QString caption = name.mid(name.indexOf(QLatin1Char('|')) + 1);
            form->addRow(
                    caption,
                    addFigure(QString(name).remove(QLatin1Char('|')).remove(QLatin1Char(' '))));
        }
        return box;
    };
    // The total comes first, then one row per age group.
    QStringList ageNames = {QStringLiteral("미수금|합계")};
    for (int g = 0; g < ReceivableAges::kGroups; ++g)
        ageNames << QStringLiteral("미수금|") + AgeGroupName(g);
    auto *figures = new QHBoxLayout;
    figures->addWidget(group(QStringLiteral("오늘"),
                             {QStringLiteral("오늘|정비금액"), QStringLiteral("오늘|받을금액"),
                              QStringLiteral("오늘|입금액")}));
    figures->addWidget(group(QStringLiteral("이번 달"),
                             {QStringLiteral("이번달|정비금액"), QStringLiteral("이번달|받을금액"),
                              QStringLiteral("이번달|입금액")}));
    figures->addWidget(group(QStringLiteral("미수금 (가장 오래된 미수 정비부터 경과일)"), ageNames),
                       1);

    m_due->setHeaderTexts({QStringLiteral("예정일"), QStringLiteral("차량번호"),
                           QStringLiteral("고객명"), QStringLiteral("정비항목"),
                           QStringLiteral("휴대폰")});
    const double dueWidths[] = {10, 11, 10, 14, 13};
    // Same offset as in balanceGrid: widths start at 0 and the columns at DueDate.
    for (int c = DueDate; c <= DueMobile; ++c)
        m_due->setColumnWidth(c, dueWidths[c - 1]);
    m_due->lock(-1, -1, -1, -1);
    m_due->setStretchColumn(DueItem);
    FitGridView(m_due, 3, 2, DueItem);

    auto *top = new QHBoxLayout;
    auto *title = new QLabel(kTitle, this);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    title->setFont(big);
    top->addWidget(title);
    top->addSpacing(16);
    top->addWidget(m_day);
    top->addStretch(1);
    top->addWidget(m_refresh);
    top->addWidget(m_close);

    auto *lists = new QVBoxLayout;
    const auto label = [this](const QString &text, const QString &name) {
        auto *l = new QLabel(text, this);
        l->setObjectName(name);
        return l;
    };
    lists->addWidget(titled(
            this, label(QStringLiteral("미수금이 많은 고객"), QStringLiteral("lbl미수금액순")),
            m_largest->view()));
    lists->addWidget(titled(
            this, label(QStringLiteral("미수 기간이 긴 고객"), QStringLiteral("lbl미수기간순")),
            m_oldest->view()));
    auto *middle = new QHBoxLayout;
    middle->addWidget(m_chart, 3);
    middle->addLayout(lists, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(figures);
    layout->addLayout(middle, 3);
    m_dueTitle = label(kDueTitle, QStringLiteral("lbl정비예정"));
    layout->addWidget(titled(this, m_dueTitle, m_due->view()), 1);

    connect(m_refresh, &QPushButton::clicked, this, &FrmDashboard::refresh);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // Grid rows reach openLedger counted from 1; the column argument is not used.
    connect(m_largest, &Grid::doubleClicked, this,
            [this](int, int row) { openLedger(m_largestCustomers, row); });
    connect(m_oldest, &Grid::doubleClicked, this,
            [this](int, int row) { openLedger(m_oldestCustomers, row); });

    // Both stores must open, and the second is not tried if the first fails. Without them, refresh
    // and fillSlowLists return at once and the screen stays empty.
    m_open = context.stores.openBase(context.prompter)
            && context.stores.openMaintenance(context.prompter);
    ScreenActivation::install(this, [this] {
        m_context.session.setHelpLine(kHelp);
        // The flag is cleared before refreshing, so a refresh that finds the screen behind again
        // can set it anew.
        if (std::exchange(m_stale, false))
            refresh();
    });
    refresh();
}

bool FrmDashboard::inFront() const
{
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    // Counts as in front outside a subwindow, in a subwindow without a work area, or when it is
    // the work area's active subwindow.
    return !sub || !sub->mdiArea() || sub->mdiArea()->activeSubWindow() == sub;
}

void FrmDashboard::otherScreenClosed()
{
    // Read again at once when in front; otherwise when it next comes to the front, so that
    // closing screens over it costs nothing.
    QTimer::singleShot(0, this, [this] {
        if (inFront())
            refresh();
        else
            m_stale = true;
    });
}

QLabel *FrmDashboard::addFigure(const QString &name)
{
    auto *label = new QLabel(this);
    label->setObjectName(QStringLiteral("lbl") + name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Wide enough for a count and an amount, the widest text refresh() writes.
    label->setMinimumWidth(
            label->fontMetrics().horizontalAdvance(QStringLiteral("00,000명  0,000,000,000")));
    // Stored under the name without the "lbl" prefix.
    m_figures.insert(name, label);
    return label;
}

QString FrmDashboard::figure(const QString &name) const
{
    const QLabel *label = m_figures.value(name);
    return label ? label->text() : QString();
}

QDate FrmDashboard::shownDay() const
{
    // The working date, as the other screens take it for "today".
    const QDate work = DateFromText(m_context.session.workDate);
    // An empty or unreadable working date falls back to the system date.
    return work.isValid() ? work : QDate::currentDate();
}

void FrmDashboard::failed(const QString &error)
{
    ShowMsg(m_context.prompter, QStringLiteral("현황판 자료를 읽지 못했습니다.\n") + error, kTitle);
}

void FrmDashboard::refresh()
{
    if (!m_open)
        return;
    WaitCursor wait;
    const QDate day = shownDay();
    const QString today = DateText(day);
    m_day->setText(QStringLiteral("기준일 %1").arg(today));
    // Each read runs only if the one before gave a value. The first failure leaves every later
    // optional empty, so the single check on oldest reports the failing read's lastError().
    const auto daily = m_store.period(today, today);
    // For a date text such as "2026.03.15", left(8) keeps "2026.03.", giving "2026.03.01".
    const auto monthly
            = daily ? m_store.period(today.left(8) + QStringLiteral("01"), today) : std::nullopt;
    const auto ages = monthly ? m_store.ages(day) : std::nullopt;
    const auto largest = ages ? m_store.largest(day, kListRows) : std::nullopt;
    const auto oldest = largest ? m_store.oldest(day, kListRows) : std::nullopt;
    if (!oldest) {
        failed(m_store.lastError());
        return;
    }
    const QList<std::pair<QString, const PeriodTotals *>> periods
            = {{QStringLiteral("오늘"), &*daily}, {QStringLiteral("이번달"), &*monthly}};
    for (const auto &[name, totals] : periods) {
        m_figures.value(name + QStringLiteral("정비금액"))->setText(won(totals->amount));
        m_figures.value(name + QStringLiteral("받을금액"))->setText(won(totals->due));
        m_figures.value(name + QStringLiteral("입금액"))->setText(won(totals->paid));
    }
    // The total customer count is the sum of the age groups' counts.
    int owing = 0;
    for (int g = 0; g < ReceivableAges::kGroups; ++g) {
        owing += ages->customers[g];
        // The key drops the blanks, matching what group() made in the constructor.
        m_figures.value(QStringLiteral("미수금") + AgeGroupName(g).remove(QLatin1Char(' ')))
                ->setText(QStringLiteral("%1명  %2")
                                  .arg(ages->customers[g])
                                  .arg(won(ages->amount[g])));
    }
    m_figures.value(QStringLiteral("미수금합계"))
            ->setText(QStringLiteral("%1명  %2").arg(owing).arg(won(ages->total())));
    showBalances(m_largest, *largest, m_largestCustomers);
    showBalances(m_oldest, *oldest, m_oldestCustomers);

    // The slow lists come after the paint, once however often refresh() is called meanwhile.
    m_complete = false;
    // Only the first call queues the timer; calls before it runs add none. fillSlowLists clears
    // the flag again.
    if (!std::exchange(m_slowPending, true))
        QTimer::singleShot(0, this, &FrmDashboard::fillSlowLists);
}

void FrmDashboard::fillSlowLists()
{
    // Cleared first, so a refresh during or after this run queues a new one.
    m_slowPending = false;
    if (!m_open)
        return;
    // Behind another screen (the ledger opened over it at start) they wait until it is seen.
    if (!inFront()) {
        m_stale = true;
        return;
    }
    WaitCursor wait;
    const QDate day = shownDay();
    const auto months = m_store.months(day);
    if (!months) {
        failed(m_store.lastError());
        return;
    }
    m_chart->setMonths(*months);
    // This week, Monday to Sunday.
    const QDate monday = day.addDays(1 - day.dayOfWeek());
    ServiceReminders reminders(m_context.stores);
    const auto due = reminders.due(
            {DateText(monday), DateText(monday.addDays(6)), 0, QString(), QString(), day});
    // Said under the list rather than in a message at every refresh.
    m_dueTitle->setText(due ? kDueTitle
                            : kDueTitle + QStringLiteral(" - 읽지 못했습니다: ")
                                        + reminders.lastError());
    QList<QStringList> rows;
    // A failed read shows an empty list, with the reason only in the title above it.
    for (const DueService &s : due.value_or(QList<DueService>()))
        rows << QStringList {s.due, s.vehicle, s.name, s.service, s.mobile};
    m_due->setRows(rows);
    // The grid keeps at least kListRows rows and grows when more services are due.
    m_due->setMaxRows(std::max<int>(kListRows, rows.size()));
    m_complete = true;
}

void FrmDashboard::showBalances(Grid *grid, const QList<Balance> &balances,
                                QList<qint64> &customers)
{
    QList<QStringList> rows;
    // Rebuilt in row order, so grid row n belongs to customers[n - 1].
    customers.clear();
    for (const Balance &b : balances) {
        rows << QStringList {b.vehicle, b.name, won(b.balance),
                             b.days >= 0 ? QString::number(b.days) : QString()};
        customers << b.customer;
    }
    grid->setRows(rows);
    grid->setMaxRows(std::max<int>(kListRows, rows.size()));
}

void FrmDashboard::openLedger(const QList<qint64> &customers, int row)
{
    // Rows past the filled ones, row 0, or a missing screens object open nothing.
    if (row < 1 || row > customers.size() || !m_context.screens)
        return;
    m_context.screens->openLedger(customers.at(row - 1), this);
}
