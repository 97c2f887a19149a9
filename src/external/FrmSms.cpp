/*
 * Builds and runs the SMS list screen. The constructor lays out the filter options, two date
 * fields, a grid ticked through TickedList and the action buttons, and fills the list the first
 * time the screen is activated. search empties the list, checks the period when the filter needs
 * one, then fills rows from ExpiryStore contacts for filters 0 to 3, or for the engine-oil filter
 * from the first active service rule mentioning 엔진오일 and its ServiceReminders due dates. transfer
 * and saveCsv hand the grid to SmsLink, which reads only ticked rows; choosing another filter
 * empties the list and retitles the remark column.
 */
#include "FrmSms.h"

#include "AppContext.h"
#include "DateBoxes.h"
#include "DateUtil.h"
#include "FieldKeys.h"
#include "FrmProgress.h"
#include "Grid.h"
#include "GridFit.h"
#include "Prompter.h"
#include "ScreenActivation.h"
#include "ScreenButton.h"
#include "SearchKeys.h"
#include "ServiceReminders.h"
#include "ServiceRuleStore.h"
#include "Session.h"
#include "Stores.h"
#include "WindowPlace.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Used both as the widget's object name and as the form name in every error this screen reports.
const QString kFormName = QStringLiteral("FrmSMS");
const QString kHelp
        = QStringLiteral("도움말 =  Space : 선택  Shift+클릭 : 여러 줄  Ctrl+A : 전체 선택");
// The grid never has fewer rows than this, however few rows a search finds.
constexpr int kMinRows = 30;
constexpr int kVisibleRows = 18;

// Indexed by filter number; the order must match remarkHeader's cases, kEngineOilFilter and the
// ContactFilter values 0 to 3 that search passes on.
const char *const kFilterCaptions[FrmSms::kFilters]
        = {"전  체", "검사만기", "보험만기", "검사,보험만기", "엔진오일교환"};

} // namespace

// Filter 0 and any number outside 1 to 4 get "비 고"; filter 0 leaves the column empty.
QString FrmSms::remarkHeader(int filter)
{
    switch (filter) {
    case 1:
        return QStringLiteral("검사만기일");
    case 2:
        return QStringLiteral("보험만기일");
    case 3:
        return QStringLiteral("만기일");
    case 4:
        return QStringLiteral("교환예상일");
    default:
        return QStringLiteral("비 고");
    }
}

FrmSms::FrmSms(AppContext &context, ProcessLauncher &launcher, const QDate &today, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_store(context.stores)
    , m_link(context, launcher)
    , m_from(new QLineEdit(this))
    , m_to(new QLineEdit(this))
    , m_search(ScreenButton(this, QStringLiteral("btnSearch"), QStringLiteral("조회(&F)"),
                            kEvenButtonWidth))
    , m_sms(ScreenButton(this, QStringLiteral("btnTrans_0"), QStringLiteral("문자전송"),
                         kEvenButtonWidth))
    , m_fax(ScreenButton(this, QStringLiteral("btnTrans_1"), QStringLiteral("팩스/음성"),
                         kEvenButtonWidth))
    , m_csv(ScreenButton(this, QStringLiteral("btnCsv"), QStringLiteral("CSV 저장(&V)"),
                         kEvenButtonWidth))
    , m_exit(ScreenButton(this, QStringLiteral("btnExit"), QStringLiteral("종료(&X)"),
                          kEvenButtonWidth))
    , m_grid(new Grid(this, QStringLiteral("grdList"), Remark, kMinRows))
    , m_ticks(new TickedList(this, m_grid, Tick, Remark))
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("문자 전송(SMS)"));
    SetScreenPlace(this, ScreenPlace::centredAtTop());

    // Only user clicks reach filterChosen; setChecked on the first option below does not emit
    // clicked, so it clears nothing.
    for (int i = 0; i < kFilters; ++i) {
        auto *option = new QRadioButton(QString::fromUtf8(kFilterCaptions[i]), this);
        option->setObjectName(QStringLiteral("optFilter_%1").arg(i));
        connect(option, &QRadioButton::clicked, this, &FrmSms::filterChosen);
        m_filters << option;
    }
    m_filters.first()->setChecked(true);

    m_from->setObjectName(QStringLiteral("txtDate_0"));
    m_to->setObjectName(QStringLiteral("txtDate_1"));
    for (QLineEdit *date : {m_from, m_to}) {
        date->setMaxLength(10);
        // Both fields start on today, so the first search of a filter with a period covers a
        // single day.
        date->setText(DateText(today));
        // Wide enough for a date written as "0000.00.00", plus 16 pixels of margin.
        date->setFixedWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("0000.00.00"))
                            + 16);
        FieldKeys::install(date, FieldKeys::MoveOnEnter);
        DateBoxes::selectOnFocus(date);
        // The date fields hand Ctrl+A on to "전체 선택" as well.
        m_ticks->handOnCtrlA(date);
    }
    // A box "전체 선택" clears holds "0" on this list.
    m_ticks->setClearedText(QStringLiteral("0"));
    m_ticks->setBlockClicks(true);

    m_grid->setHeaderTexts({QStringLiteral("선택"), QStringLiteral("차번호(고객명)"),
                            QStringLiteral("전화 번호"), remarkHeader(0)});
    // Column numbers start at Tick = 1, so widths[c - 1] gives Tick 4.75 and Remark 12.75.
    const double widths[] = {4.75, 20.12, 12.87, 12.75};
    for (int c = Tick; c <= Remark; ++c)
        m_grid->setColumnWidth(c, widths[c - 1]);
    m_grid->lock(Name, -1, Remark, -1);
    buildLayout();

    // The wait cursor is restored after search returns, on each of its early returns as well.
    connect(m_search, &QPushButton::clicked, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        search();
        QApplication::restoreOverrideCursor();
    });
    connect(m_sms, &QPushButton::clicked, this, [this] { transfer(SmsLink::Sms); });
    connect(m_fax, &QPushButton::clicked, this, [this] { transfer(SmsLink::FaxVoice); });
    connect(m_csv, &QPushButton::clicked, this, &FrmSms::saveCsv);
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
    SearchKeys::install(
            this, m_to, [this] { m_search->click(); }, [this] { m_exit->click(); });
    // Every focus change in the application arrives here; focusChanged itself keeps only moves out
    // of this screen's date fields.
    connect(qApp, &QApplication::focusChanged, this, &FrmSms::focusChanged);

    // When the base store fails to open, search is disabled and search() returns after emptying
    // the list.
    m_open = context.stores.openBase(context.prompter);
    m_search->setEnabled(m_open);
    // The screen starts on the filter, the first of its choices.
    m_filters.first()->setFocus(Qt::OtherFocusReason);
    // The list of every customer is there when the screen first shows.
    ScreenActivation::install(this, [this, first = true]() mutable {
        m_context.session.setHelpLine(kHelp);
        if (std::exchange(first, false)) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            search();
            QApplication::restoreOverrideCursor();
        }
    });
}

void FrmSms::buildLayout()
{
    auto *frame = new QGroupBox(QStringLiteral("전송조건 검색"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *options = new QHBoxLayout(frame);
    for (QRadioButton *option : std::as_const(m_filters))
        options->addWidget(option);
    options->addSpacing(12);
    options->addWidget(m_from);
    options->addWidget(new QLabel(QStringLiteral("-"), frame));
    options->addWidget(m_to);
    options->addStretch(1);
    options->addWidget(m_search);

    auto *note = new QLabel(
            QStringLiteral("- 전송시 자동으로 휴대폰번호만 걸러줍니다. 일반전화번호는 제외됩니다."),
            this);
    note->setObjectName(QStringLiteral("Label2"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_sms);
    buttons->addWidget(m_fax);
    buttons->addWidget(m_csv);
    buttons->addStretch(1);
    buttons->addWidget(m_exit);

    // Sizes the grid view to show kVisibleRows rows.
    FitGridView(m_grid, kVisibleRows, 2, Name);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(m_ticks->makeRow(this));
    // Stretch 1 gives the grid all extra height when the screen grows.
    layout->addWidget(m_grid->view(), 1);
    layout->addWidget(note);
    layout->addLayout(buttons);

    // Each setTabOrder links previous to next, giving Tab the order first filter, dates, search,
    // all box, grid, senders, CSV, exit.
    QWidget *previous = m_filters.first();
    for (QWidget *next :
         std::initializer_list<QWidget *> {m_from, m_to, m_search, m_ticks->allBox(),
                                           m_grid->view(), m_sms, m_fax, m_csv, m_exit}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

// An injected Progress wins; otherwise one FrmProgress is made on first use and reused by every
// later search.
Progress *FrmSms::progress()
{
    if (m_progress)
        return m_progress;
    if (!m_ownProgress)
        m_ownProgress = new FrmProgress(this);
    return m_ownProgress;
}

// Returns 0 when no option is checked, which makes the list behave as 전  체.
int FrmSms::currentFilter() const
{
    for (int i = 0; i < m_filters.size(); ++i) {
        if (m_filters.at(i)->isChecked())
            return i;
    }
    return 0;
}

// Resets rows, row count and ticks together, so no tick survives into a new list; the grid goes
// back to kMinRows empty rows.
void FrmSms::clearList()
{
    m_grid->setRows({});
    m_grid->setMaxRows(kMinRows);
    m_ticks->clear();
}

// A new filter empties the list rather than searching again; choosing filter 4, for instance,
// titles the remark column 교환예상일.
void FrmSms::filterChosen()
{
    clearList();
    m_grid->setHeaderText(Remark, remarkHeader(currentFilter()));
}

// While the flag is set focusChanged ignores every focus move, so focus changes during the check
// cannot start a nested check.
bool FrmSms::checkDate(QLineEdit *field)
{
    m_checkingDate = true;
    const bool date = DateBoxes::take(m_context.prompter, {field});
    m_checkingDate = false;
    return date;
}

void FrmSms::focusChanged(QWidget *old, QWidget *now)
{
    // Leaving a date field checks it; closing the screen does not.
    if (m_checkingDate || (old != m_from && old != m_to) || !now || now == m_exit
        || !isAncestorOf(now)) {
        return;
    }
    // Reached only when focus moves from a date field to another widget of this screen other than
    // exit, e.g. Tab from the first date to the second checks the first.
    checkDate(static_cast<QLineEdit *>(old));
}

// Every search starts from an empty list, so a failed check or store error leaves the grid empty
// rather than stale.
void FrmSms::search()
{
    clearList();
    if (!m_open)
        return;
    const int filter = currentFilter();
    // The period matters only to the filters that have one.
    if (filter != 0 && (!checkDate(m_from) || !checkDate(m_to)))
        return;
    const QString from = m_from->text();
    const QString to = m_to->text();
    // The engine-oil filter builds its rows elsewhere and shows no progress here; nullopt means a
    // message was already shown.
    if (filter == kEngineOilFilter) {
        const auto rows = engineOilRows(from, to);
        if (!rows)
            return;
        m_grid->setRows(*rows);
        m_ticks->setRows(int(rows->size()));
        // 12 rows found still give a 30-row grid; 45 rows give 45.
        m_grid->setMaxRows(qMax(kMinRows, int(rows->size())));
        return;
    }
    // The engine-oil value 4 has returned above, so qBound only keeps the value passed to
    // ContactFilter within 0 to 3.
    const auto found = m_store.contacts(ContactFilter(qBound(0, filter, 3)), from, to);
    if (!found) {
        ShowError(m_context.prompter, 0, m_store.lastError(), QStringLiteral("ListRefresh"),
                  kFormName, true);
        return;
    }
    // The progress runs over the found rows, one step per row, and is finished after the grid
    // holds them.
    Progress *shown = progress();
    shown->SetFormMode(QStringLiteral("자료 검색중..."), int(found->size()));
    QList<QStringList> rows;
    rows.reserve(found->size());
    for (const ContactRow &c : *found) {
        // The name is "vehicle(name)" or the vehicle alone; the number is the mobile one when it
        // starts with "01", else the home one.
        const QString name = SmsLink::listName(c.vehicle, c.name);
        const QString number = SmsLink::listNumber(c.mobile, c.homePhone);
        QString remark;
        switch (filter) {
        case 1:
            remark = c.inspectionExpiry;
            break;
        case 2:
            remark = c.insuranceExpiry;
            break;
        case 3:
            // Text comparison against the period's bounds: the inspection date is shown when it
            // lies within them, otherwise the insurance date, each with its prefix.
            remark = c.inspectionExpiry >= from && c.inspectionExpiry <= to
                    ? QStringLiteral("검사:") + c.inspectionExpiry
                    : QStringLiteral("보험:") + c.insuranceExpiry;
            break;
        default:
            break;
        }
        // The tick column starts empty, so no row counts as ticked until TickedList ticks it.
        rows << QStringList {QString(), name, number, remark};
        shown->ProgInc();
    }
    m_grid->setRows(rows);
    // TickedList learns how many rows hold data, which its all box and count work over.
    m_ticks->setRows(int(rows.size()));
    m_grid->setMaxRows(qMax(kMinRows, int(rows.size())));
    shown->Finish();
}

std::optional<QList<QStringList>> FrmSms::engineOilRows(const QString &from, const QString &to)
{
    // The lines are in the maintenance store, which this screen does not open otherwise.
    if (!m_context.stores.openMaintenance(m_context.prompter))
        return std::nullopt;
    const QString word = QStringLiteral("엔진오일");
    ServiceRuleStore rules(m_context.stores.base());
    const auto active = rules.active();
    if (!active) {
        ShowError(m_context.prompter, 0, rules.lastError(), QStringLiteral("ListRefresh"),
                  kFormName, true);
        return std::nullopt;
    }
    // The first active rule whose name or words contain 엔진오일 is used; later matches are ignored.
    const auto rule = std::find_if(active->begin(), active->end(), [&](const ServiceRule &r) {
        return r.name.contains(word) || r.words().contains(word);
    });
    if (rule == active->end()) {
        ShowMsg(m_context.prompter,
                QStringLiteral("정비주기에 엔진오일이 없습니다.\n"
                               "기초자료 등록의 정비주기 등록에서 넣으세요."),
                QStringLiteral("문자 전송(SMS)"));
        return std::nullopt;
    }
    ServiceReminders reminders(m_context.stores);
    reminders.setProgress(progress());
    // Due dates are asked for the period and the rule's code, with today's date as the reference
    // day.
    auto due = reminders.due({from, to, rule->code, QString(), QString(), QDate::currentDate()});
    if (!due) {
        ShowError(m_context.prompter, 0, reminders.lastError(), QStringLiteral("ListRefresh"),
                  kFormName, true);
        return std::nullopt;
    }
    // In the order of the other filters' lists.
    std::stable_sort(due->begin(), due->end(), [](const DueService &a, const DueService &b) {
        return a.vehicle != b.vehicle ? a.vehicle < b.vehicle : a.name < b.name;
    });
    QList<QStringList> rows;
    rows.reserve(due->size());
    for (const DueService &d : std::as_const(*due))
        rows << QStringList {QString(), SmsLink::listName(d.vehicle, d.name),
                             SmsLink::listNumber(d.mobile, d.homePhone), d.due};
    return rows;
}

void FrmSms::setTicked(int row, bool ticked)
{
    // The tick's text, colour and count are kept together by TickedList.
    m_ticks->setTicked(row, ticked);
}

void FrmSms::toggle(int row)
{
    m_ticks->toggle(row);
}

bool FrmSms::transfer(int kind)
{
    // SmsLink reads the tick column as text and takes only rows whose tick text is "1".
    return m_link.TransFromSpread(*m_grid, Tick, Name, Number, kind);
}

bool FrmSms::saveCsv()
{
    // Nothing ticked stops here with a message, before any file name is made.
    if (m_ticks->tickedCount() == 0) {
        ShowMsg(m_context.prompter, QStringLiteral("저장할 자료를 선택하지 않았습니다."),
                QStringLiteral("SMS"));
        return false;
    }
    // saveCsvIn returns "" after any failure message, so m_lastCsv being empty is the result.
    m_lastCsv = m_link.saveCsvIn(m_csvFolder, *m_grid, Tick, Name, Number);
    return !m_lastCsv.isEmpty();
}
