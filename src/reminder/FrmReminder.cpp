/*
 * Lists the services falling due in a date range, filtered by service, vehicle and name, and lets
 * ticked rows be sent by SMS or fax, saved as CSV, or printed as address labels or letters. The
 * constructor builds the widgets and opens both stores. Each activation refreshes the service
 * list, and the first one also runs a search. search reads through ServiceReminders::due with a
 * batch callback that shows the first batch at once and collects the rest. Grid row r always
 * matches m_found[r − 1], which markOverdue, ticked and the printing rely on. Transfers and CSV
 * read the ticks and the hidden name and number columns of the grid itself.
 */
#include "FrmReminder.h"

#include "AppContext.h"
#include "DateBoxes.h"
#include "DateUtil.h"
#include "FieldKeys.h"
#include "FrmProgress.h"
#include "Grid.h"
#include "GridFit.h"
#include "InputMode.h"
#include "LikePattern.h"
#include "NumberFormat.h"
#include "Prompter.h"
#include "ScreenActivation.h"
#include "ScreenButton.h"
#include "SearchKeys.h"
#include "ServiceNotice.h"
#include "ServiceRuleStore.h"
#include "Session.h"
#include "Settings.h"
#include "Stores.h"
#include "WindowPlace.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QVBoxLayout>

#include <limits>

namespace {

const QString kFormName = QStringLiteral("frm정비알림");
const QString kTitle = QStringLiteral("정비 알림");
const QString kHelp = QStringLiteral(
        "도움말 =  Space : 선택  Ctrl+A : 전체 선택  시작일을 비우면 지난 것을 모두 봅니다");
// The grid keeps at least this many rows, even for a shorter list.
constexpr int kMinRows = 30;
constexpr int kVisibleRows = 18;

// A zero or negative reading shows as an empty cell rather than "0".
QString kmText(qint64 km)
{
    return km > 0 ? FormatNumber(km, QStringLiteral("#,##0")) : QString();
}

} // namespace

FrmReminder::FrmReminder(AppContext &context, ProcessLauncher &launcher, const QDate &today,
                         QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_today(today)
    , m_reminders(context.stores)
    , m_link(context, launcher)
    , m_printout(context)
    , m_from(new QLineEdit(this))
    , m_to(new QLineEdit(this))
    , m_service(new QComboBox(this))
    , m_vehicle(new QLineEdit(this))
    , m_name(new QLineEdit(this))
    , m_search(ScreenButton(this, "btnSearch", "조회(&F)"))
    , m_grid(new Grid(this, QStringLiteral("grdList"), ColumnCount, kMinRows))
    , m_ticks(new TickedList(this, m_grid, Tick, Due))
    , m_sms(ScreenButton(this, "btnTrans_0", "문자전송"))
    , m_fax(ScreenButton(this, "btnTrans_1", "팩스/음성"))
    , m_csv(ScreenButton(this, "btnCsv", "CSV 저장(&V)"))
    , m_labels(ScreenButton(this, "btnLabel", "주소 라벨(&L)"))
    , m_letters(ScreenButton(this, "btnLetter", "안내장(&N)"))
    , m_pdf(new QCheckBox(QStringLiteral("PDF로 저장"), this))
    , m_exit(ScreenButton(this, "btnExit", "종료(&X)"))
{
    setObjectName(kFormName);
    setWindowTitle(kTitle);
    SetScreenPlace(this, ScreenPlace::centredAtTop());

    m_from->setObjectName(QStringLiteral("txtDate_0"));
    m_to->setObjectName(QStringLiteral("txtDate_1"));
    // Everything overdue, and what falls due in the next days.
    m_to->setText(DateText(today.addDays(kDaysAhead)));
    m_from->setPlaceholderText(QStringLiteral("지난 것 모두"));
    for (QLineEdit *date : {m_from, m_to}) {
        date->setMaxLength(10);
        // Wide enough for the start field's placeholder, plus 24 pixels.
        date->setFixedWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("지난 것 모두"))
                            + 24);
        FieldKeys::install(date, FieldKeys::MoveOnEnter);
        DateBoxes::selectOnFocus(date);
    }
    m_service->setObjectName(QStringLiteral("cbo정비항목"));
    m_vehicle->setObjectName(QStringLiteral("txt차량번호"));
    m_name->setObjectName(QStringLiteral("txt고객명"));
    for (QLineEdit *box : {m_vehicle, m_name}) {
        box->setMaxLength(20);
        FieldKeys::install(box, FieldKeys::Both);
    }
    SetHangulMode(m_name, true);
    m_pdf->setObjectName(QStringLiteral("chkPdf"));

    m_grid->setHeaderTexts({QStringLiteral("선택"), QStringLiteral("고객명"),
                            QStringLiteral("차량번호"), QStringLiteral("휴대폰"),
                            QStringLiteral("정비항목"), QStringLiteral("최근정비일"),
                            QStringLiteral("최근 Km"), QStringLiteral("오늘 예상 Km"),
                            QStringLiteral("다음 정비일"), QStringLiteral("지남/남음")});
    // One width per visible column, from Tick to Days in order.
    const double widths[] = {4.75, 10, 12, 13, 12, 10, 9, 10, 10, 9.5};
    for (int c = Tick; c <= Days; ++c)
        m_grid->setColumnWidth(c, widths[c - 1]);
    // These hidden columns carry the name and number that transfer and saveCsv read from the grid.
    m_grid->setColumnHidden(SmsName);
    m_grid->setColumnHidden(SmsNumber);
    m_grid->lock(Customer, -1, ColumnCount, -1);
    buildLayout();

    // A wait cursor is shown for the whole search, which can read many records.
    connect(m_search, &QPushButton::clicked, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        search();
        QApplication::restoreOverrideCursor();
    });
    connect(m_sms, &QPushButton::clicked, this, [this] { transfer(SmsLink::Sms); });
    connect(m_fax, &QPushButton::clicked, this, [this] { transfer(SmsLink::FaxVoice); });
    connect(m_csv, &QPushButton::clicked, this, &FrmReminder::saveCsv);
    connect(m_labels, &QPushButton::clicked, this, &FrmReminder::printLabels);
    connect(m_letters, &QPushButton::clicked, this, &FrmReminder::printLetters);
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
    SearchKeys::install(
            this, m_name, [this] { m_search->click(); }, [this] { m_exit->click(); });
    // Ctrl+A in any filter box reaches the tick list's select-all, as the help line says.
    for (QLineEdit *box : {m_from, m_to, m_vehicle, m_name})
        m_ticks->handOnCtrlA(box);

    // Both stores must open. Otherwise the search button stays disabled, and search and
    // fillServices return at once.
    m_open = context.stores.openBase(context.prompter)
            && context.stores.openMaintenance(context.prompter);
    m_search->setEnabled(m_open);
    // first is captured by value and mutable. exchange returns true only on the first activation,
    // so the automatic search runs once, while the help line and the service list are renewed on
    // every activation.
    ScreenActivation::install(this, [this, first = true]() mutable {
        m_context.session.setHelpLine(kHelp);
        fillServices();
        if (std::exchange(first, false)) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            search();
            QApplication::restoreOverrideCursor();
        }
    });
}

void FrmReminder::buildLayout()
{
    auto *frame = new QGroupBox(QStringLiteral("알림 조건"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *row = new QHBoxLayout(frame);
    // The label gets the box as buddy, so mnemonics such as &D move the focus into the box.
    const auto add = [this, row](const char *caption, QWidget *box) {
        auto *label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(box);
        row->addWidget(label);
        row->addWidget(box);
    };
    add("다음 정비일(&D)", m_from);
    row->addWidget(new QLabel(QStringLiteral("-"), frame));
    row->addWidget(m_to);
    row->addSpacing(12);
    add("정비항목(&J)", m_service);
    row->addSpacing(12);
    add("차량번호(&C)", m_vehicle);
    add("고객명(&G)", m_name);
    row->addStretch(1);
    row->addWidget(m_search);

    auto *note = new QLabel(
            QStringLiteral("- 다음 정비일은 정비주기 등록의 km와 개월 중 먼저 닿는 날입니다. "
                           "km는 그 차량의 지난 주행거리로 하루 운행거리를 어림합니다."),
            this);
    note->setObjectName(QStringLiteral("Label2"));
    note->setWordWrap(true);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_sms, m_fax, m_csv, m_labels, m_letters})
        buttons->addWidget(b);
    buttons->addWidget(m_pdf);
    buttons->addStretch(1);
    buttons->addWidget(m_exit);

    FitGridView(m_grid, kVisibleRows, 4, Customer);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(m_ticks->makeRow(this));
    layout->addWidget(m_grid->view(), 1);
    layout->addWidget(note);
    layout->addLayout(buttons);

    // The tab order runs left to right through the filters, then the tick box, the grid, the
    // action buttons and exit.
    QWidget *previous = m_from;
    for (QWidget *next : std::initializer_list<QWidget *> {
                 m_to, m_service, m_vehicle, m_name, m_search, m_ticks->allBox(), m_grid->view(),
                 m_sms, m_fax, m_csv, m_labels, m_letters, m_pdf, m_exit}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

void FrmReminder::fillServices()
{
    if (!m_open)
        return;
    // The intervals may have changed on their own screen since the last time.
    const qint64 chosen = m_service->currentData().toLongLong();
    ServiceRuleStore rules(m_context.stores.base());
    const auto active = rules.active();
    m_service->clear();
    // 전체 carries 0, which the due query takes as every service.
    m_service->addItem(QStringLiteral("전체"), qint64(0));
    // If the rules cannot be read, only 전체 is offered.
    if (!active)
        return;
    for (const ServiceRule &r : *active)
        m_service->addItem(r.name, r.code);
    m_service->setCurrentIndex(std::max(0, m_service->findData(chosen)));
}

Progress *FrmReminder::progress()
{
    // A progress set from outside takes precedence; otherwise one FrmProgress is made on first use
    // and reused.
    if (m_progress)
        return m_progress;
    if (!m_ownProgress)
        m_ownProgress = new FrmProgress(this);
    return m_ownProgress;
}

QString FrmReminder::daysText(qint64 daysLeft)
{
    // For example, −3 gives "3일 지남", 0 gives "오늘" and 5 gives "5일 남음".
    if (daysLeft < 0)
        return QStringLiteral("%1일 지남").arg(-daysLeft);
    if (daysLeft == 0)
        return QStringLiteral("오늘");
    return QStringLiteral("%1일 남음").arg(daysLeft);
}

void FrmReminder::clearList()
{
    m_found.clear();
    m_grid->setRows({});
    m_grid->setMaxRows(kMinRows);
    // Resets the overdue colouring of the previous list.
    m_grid->setBackColor(Tick, -1, ColumnCount, -1, Qt::white);
    m_ticks->clear();
}

void FrmReminder::search()
{
    clearList();
    if (!m_open)
        return;
    // The start date may be empty (everything overdue); the end date is required.
    if (!DateBoxes::take(m_context.prompter, {m_from}, DateBoxes::Empty::Allowed)
        || !DateBoxes::take(m_context.prompter, {m_to}))
        return;
    if (!m_from->text().isEmpty() && m_from->text() > m_to->text()) {
        ShowMsg(m_context.prompter, QStringLiteral("시작일이 끝날보다 늦습니다."), kTitle);
        m_from->setFocus();
        return;
    }
    const QString vehicle = m_vehicle->text().trimmed();
    const QString name = m_name->text().trimmed();
    // The progress is set only for the duration of the due call and cleared right after it.
    m_reminders.setProgress(progress());
    // A long list shows its first rows while the rest is read; the rest goes into the grid in
    // one piece at the end, which spares the view a new layout for every batch.
    QList<QStringList> rest;
    // The rows of one due date share the text of their days.
    qint64 days = std::numeric_limits<qint64>::min();
    QString daysShown;
    const auto show = [&](const QList<DueService> &batch) {
        QList<QStringList> rows;
        rows.reserve(batch.size());
        for (const DueService &d : batch) {
            // daysText runs again only when daysLeft changes from the previous row, so a run of
            // rows with the same due distance shares one text.
            if (d.daysLeft != days) {
                days = d.daysLeft;
                daysShown = daysText(days);
            }
            rows << rowTexts(d, daysShown);
        }
        // Once the first batch has been shown, m_found is no longer empty and later batches only
        // collect. A first batch that is empty leaves m_found empty, so the next batch is treated
        // as the first.
        if (!m_found.isEmpty()) {
            rest << rows;
            return true;
        }
        m_found = batch;
        m_grid->setRowsAt(1, std::move(rows));
        m_ticks->setRows(int(m_found.size()));
        markOverdue(1);
        // Lets the first rows paint while the reading goes on, with user input held back so no
        // click acts on a half-filled list.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    };
    auto due = m_reminders.due({m_from->text(), m_to->text(), m_service->currentData().toLongLong(),
                                vehicle, name, m_today},
                               show);
    m_reminders.setProgress(nullptr);
    // A failure discards the first batch already shown, so no partial list stays on screen.
    if (!due) {
        clearList();
        ShowMsg(m_context.prompter,
                QStringLiteral("정비 알림을 찾지 못했습니다.\n") + m_reminders.lastError(), kTitle);
        return;
    }
    // The rest starts under the first batch; for example, a first batch of 50 rows puts the rest
    // from row 51. m_found then takes the full result.
    const int firstRest = int(m_found.size()) + 1;
    m_found = std::move(*due);
    m_grid->setRowsAt(firstRest, std::move(rest));
    markOverdue(firstRest);
    // The grid grows to the full list, but never below kMinRows.
    m_grid->setMaxRows(std::max<int>(kMinRows, int(m_found.size())));
    m_ticks->setRows(int(m_found.size()));
}

void FrmReminder::markOverdue(int fromRow)
{
    // Overdue services stand out. The list runs by due date, so they come in runs: one
    // colouring each.
    int row = fromRow;
    // row is a 1-based grid row, and last is the 1-based end of an overdue run. For example,
    // daysLeft −5, −2, 0, 3 from row 1 colours rows 1 to 2 in one call, then skips rows 3 and 4.
    while (row <= m_found.size()) {
        if (m_found.at(row - 1).daysLeft >= 0) {
            ++row;
            continue;
        }
        int last = row;
        while (last < m_found.size() && m_found.at(last).daysLeft < 0)
            ++last;
        m_grid->setBackColor(Days, row, Days, last, QColor(255, 228, 228));
        row = last + 1;
    }
}

QStringList FrmReminder::rowTexts(const DueService &d, const QString &days)
{
    // The order follows the grid's columns: an empty tick cell first, and the hidden SMS name and
    // number last.
    return {QString(),
            d.name,
            d.vehicle,
            d.mobile,
            d.service,
            d.lastDate,
            kmText(d.lastKm),
            d.todayKm ? kmText(*d.todayKm) : QString(),
            d.due,
            days,
            SmsLink::listName(d.vehicle, d.name),
            SmsLink::listNumber(d.mobile, d.homePhone)};
}

// Grid row r + 1 holds m_found[r], so the ticks map straight onto the found services.
QList<DueService> FrmReminder::ticked() const
{
    QList<DueService> out;
    for (int r = 0; r < m_found.size(); ++r) {
        if (m_ticks->isTicked(r + 1))
            out << m_found.at(r);
    }
    return out;
}

void FrmReminder::setTicked(int row, bool ticked)
{
    m_ticks->setTicked(row, ticked);
}

bool FrmReminder::anyTicked(const QString &title)
{
    // Every print action needs at least one ticked row; otherwise a message under the action's
    // title.
    if (m_ticks->tickedCount() > 0)
        return true;
    ShowMsg(m_context.prompter, QStringLiteral("선택한 자료가 없습니다."), title);
    return false;
}

bool FrmReminder::withAddresses(QList<DueService> &services)
{
    // Fills the services' customer data in place. On failure a message is shown and nothing is
    // printed.
    if (m_reminders.fillCustomers(services))
        return true;
    ShowMsg(m_context.prompter,
            QStringLiteral("주소를 읽지 못했습니다.\n") + m_reminders.lastError(), kTitle);
    return false;
}

bool FrmReminder::transfer(int kind)
{
    return m_link.TransFromSpread(*m_grid, Tick, SmsName, SmsNumber, kind);
}

bool FrmReminder::saveCsv()
{
    // An empty path from saveCsvIn gives false.
    return !m_link.saveCsvIn(m_csvFolder, *m_grid, Tick, SmsName, SmsNumber).isEmpty();
}

bool FrmReminder::printLabels()
{
    if (!anyTicked(QStringLiteral("라벨인쇄")))
        return false;
    // One label per customer, however many of its services are due.
    QList<DueService> services = ticked();
    if (!withAddresses(services))
        return false;
    QList<ExpiryCustomer> customers;
    QSet<qint64> seen;
    // The set keeps the first service of each customer, so labels follow the list order with no
    // duplicates.
    for (const DueService &d : std::as_const(services)) {
        if (!seen.contains(d.customer)) {
            seen.insert(d.customer);
            customers << ServiceNotice::addressee(d);
        }
    }
    return m_printout.printLabels(customers, m_pdf->isChecked());
}

bool FrmReminder::printLetters()
{
    if (!anyTicked(QStringLiteral("안내장인쇄")))
        return false;
    QList<DueService> services = ticked();
    if (!withAddresses(services))
        return false;
    QList<ReportRequest> letters;
    for (const DueService &d : std::as_const(services))
        letters << ServiceNotice::request(d);
    // The local progress is used only when none was set from outside. The pointer is cleared after
    // printing, so the printout does not keep it once the local object is gone.
    FrmProgress shown(this);
    m_printout.setProgress(m_progress ? m_progress : &shown);
    const bool ok
            = m_printout.printLetters(letters, m_pdf->isChecked(), QStringLiteral("정비안내장"));
    m_printout.setProgress(nullptr);
    return ok;
}
