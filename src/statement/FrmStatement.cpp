/*
 * Builds the statement screen for one customer and one period, and ties its search, period and
 * button keys to the service-line store, the customer store and the report. The constructor
 * creates the widgets, lays them out and connects the buttons and store events. open() then fills
 * the search kinds, today's period, the working dates and the shop block from the shop's record. A
 * customer becomes current through search(), the lookup dialog or openFor(), and its code sits in
 * the read-only Text3 box that customer() reads. All five buttons commit grid edits first;
 * loading, printing and exporting then check the period through period().
 */
#include "FrmStatement.h"

#include "AppContext.h"
#include "DateBoxes.h"
#include "DateUtil.h"
#include "ExportToExcel.h"
#include "FieldKeys.h"
#include "FrmProgress.h"
#include "Grid.h"
#include "KindList.h"
#include "LookupDialogs.h"
#include "NumberFormat.h"
#include "Prompter.h"
#include "ScreenActivation.h"
#include "ScreenButton.h"
#include "SearchKeys.h"
#include "Session.h"
#include "ShopStore.h"
#include "StaleSave.h"
#include "StatementBoxes.h"
#include "StatementGrid.h"
#include "StatementReport.h"
#include "StoreEvents.h"
#include "Stores.h"
#include "WindowPlace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using B = StatementBoxes;

const QString kHelp = QStringLiteral("도움말 =  차량번호나 고객명 Enter : 고객 찾기  Alt+F : 조회  "
                                     "Alt+P : 출력");

// The input mask takes four, two and two digits separated by dots, and the object name follows the
// index (txtDate_0, txtDate_1).
QLineEdit *periodBox(QWidget *parent, int index)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("txtDate_%1").arg(index));
    box->setInputMask(QStringLiteral("9999.99.99"));
    box->setFixedWidth(96);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

} // namespace

FrmStatement::FrmStatement(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_store(context.stores)
    , m_customers(context.stores)
    , m_boxes(new StatementBoxes(this))
    , m_lines(new StatementGrid(this, context, m_store))
    , m_kind(new QComboBox(this))
    , m_searchText(new QLineEdit(this))
    , m_code(new QLineEdit(this))
    , m_from(periodBox(this, 0))
    , m_to(periodBox(this, 1))
    , m_copies(new QCheckBox(QStringLiteral("2부출력"), this))
    , m_load(ScreenButton(this, "cmd검색", "조회(&F)"))
    , m_new(ScreenButton(this, "cmd신규", "신규(&N)"))
    , m_print(ScreenButton(this, "cmd출력", "출력(&P)"))
    , m_export(ScreenButton(this, "btnExcel", "Excel변환(&E)"))
    , m_close(ScreenButton(this, "cmdexit", "닫기(&K)"))
    , m_report(context, this)
    , m_progress(new FrmProgress(this))
    , m_exportSetup(context.prompter)
{
    setObjectName(QStringLiteral("frm정비내역서"));
    setWindowTitle(QStringLiteral("정비내역서"));
    SetScreenPlace(this, ScreenPlace::fillWorkArea());
    m_kind->setObjectName(QStringLiteral("cbo1"));
    m_searchText->setObjectName(QStringLiteral("Text2"));
    m_code->setObjectName(QStringLiteral("Text3"));
    m_copies->setObjectName(QStringLiteral("sc출력수"));
    // Only the searches and the ledger choose the customer.
    m_code->setReadOnly(true);
    m_code->setFocusPolicy(Qt::NoFocus);
    m_code->setFixedWidth(80);
    m_code->setAlignment(Qt::AlignRight);
    m_code->setToolTip(QStringLiteral("고객코드"));
    // VAT applies by default until the user unticks the option.
    m_lines->vatOption()->setChecked(true);
    // The export reports through this screen's own progress window.
    m_exportSetup.progress = m_progress;

    // Through the filter, Enter in the kind list moves to the search text and Enter in the search
    // text runs search(). Enter and the arrow keys in the period boxes are passed on, and the
    // period boxes are checked when they lose the focus.
    for (QWidget *w : std::initializer_list<QWidget *> {m_kind, m_searchText, m_from, m_to})
        w->installEventFilter(this);
    FieldKeys::install(m_searchText, FieldKeys::SelectOnFocus);
    buildLayout();

    // Enter in the shop block's last box carries the keyboard into the grid, at the Text column of
    // row 1.
    connect(m_boxes, &StatementBoxes::leftLastBox, this, [this] {
        m_lines->grid()->setFocus();
        m_lines->grid()->gotoCell(StatementGrid::Text, 1);
    });
    connect(m_load, &QPushButton::clicked, this, &FrmStatement::loadLines);
    connect(m_new, &QPushButton::clicked, this, &FrmStatement::newStatement);
    connect(m_print, &QPushButton::clicked, this, &FrmStatement::print);
    connect(m_export, &QPushButton::clicked, this, &FrmStatement::exportLines);
    connect(m_close, &QPushButton::clicked, this, &FrmStatement::closeScreen);
    // Enter in the end of the period loads the lines; Esc closes, as 닫기 does, unasked.
    SearchKeys::install(
            this, m_to, [this] { m_load->click(); }, [this] { m_close->click(); });
    ScreenActivation::install(this, [this] { m_context.session.setHelpLine(kHelp); });
    // The customer and lines on screen follow what other windows store.
    StoreEvents &events = context.stores.events();
    // Only a change to the customer on screen is merged, and only into boxes the user has not
    // typed over; code 0 (no customer) never matches.
    connect(&events, &StoreEvents::customerChanged, this,
            [this](qint64 code, const QObject *origin) {
                if (code == customer() && code != 0) {
                    if (const auto record = m_customers.load(code))
                        m_boxes->mergeCustomer(*record);
                    tellChangedElsewhere(origin);
                }
            });
    // The grid is asked to reload for every changed code; the status-bar note is given only for
    // the customer shown.
    connect(&events, &StoreEvents::linesChanged, this, [this](qint64 code, const QObject *origin) {
        m_lines->reloadWhenIdle(code);
        if (code == customer() && code != 0)
            tellChangedElsewhere(origin);
    });

    // open() runs after every connection is made, and it returns early when a store does not open
    // or the shop has no row, leaving the shop block empty.
    open();
    // The keyboard starts where a vehicle number or name is typed.
    m_searchText->setFocus(Qt::OtherFocusReason);
}

// Only events whose origin is StoreEvents::elsewhere() put the note on the status bar; any other
// origin is passed over.
void FrmStatement::tellChangedElsewhere(const QObject *origin)
{
    if (origin == StoreEvents::elsewhere())
        StaleSave::tellChangedElsewhere(m_context.session);
}

// Builds four rows from top to bottom: search, customer code, period and buttons; the owner and
// shop frames side by side with equal stretch; the grid, which takes the spare height; and the
// totals row.
void FrmStatement::buildLayout()
{
    auto *search = new QHBoxLayout;
    auto *kindLabel = new QLabel(QStringLiteral("검색어"), this);
    kindLabel->setBuddy(m_kind);
    search->addWidget(kindLabel);
    search->addWidget(m_kind);
    search->addWidget(m_searchText, 1);
    auto *codeLabel = new QLabel(QStringLiteral("고객코드"), this);
    codeLabel->setBuddy(m_code);
    search->addWidget(codeLabel);
    search->addWidget(m_code);
    search->addSpacing(12);
    auto *periodLabel = new QLabel(QStringLiteral("기간(&D)"), this);
    periodLabel->setBuddy(m_from);
    search->addWidget(periodLabel);
    search->addWidget(m_from);
    search->addWidget(new QLabel(QStringLiteral("~"), this));
    search->addWidget(m_to);
    search->addSpacing(12);
    for (QPushButton *b : {m_load, m_new, m_print, m_export, m_close})
        search->addWidget(b);

    auto *blocks = new QHBoxLayout;
    blocks->addWidget(m_boxes->ownerFrame(), 1);
    blocks->addWidget(m_boxes->shopFrame(), 1);

    auto *totals = new QHBoxLayout;
    totals->addWidget(m_lines->vatOption());
    totals->addWidget(m_copies);
    totals->addStretch();
    // Each total panel gets a caption label whose buddy is the panel, after 8 pixels of space.
    const auto addPanel = [this, totals](const char *caption, QLabel *panel) {
        auto *label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(panel);
        totals->addSpacing(8);
        totals->addWidget(label);
        totals->addWidget(panel);
    };
    addPanel("소    계", m_lines->subtotalPanel());
    addPanel("VAT", m_lines->vatPanel());
    addPanel("합    계", m_lines->totalPanel());

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addLayout(blocks);
    layout->addWidget(m_lines->grid()->view(), 1);
    layout->addLayout(totals);

    // Keyboard order: the search, the period, the boxes, the grid, the check boxes.
    QList<QWidget *> order {m_kind, m_searchText, m_from, m_to};
    // Tab runs through all fourteen statement boxes in index order, so it goes from box 9 to box
    // 10, while Enter jumps from 9 to 11.
    for (int i = 0; i < B::BoxCount; ++i)
        order << m_boxes->box(i);
    order << m_lines->grid()->view() << m_lines->vatOption() << m_copies;
    // Each widget is chained to the one before it, starting at index 1 so that every neighbouring
    // pair is linked once.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

void FrmStatement::open()
{
    Stores &stores = m_context.stores;
    Prompter &prompter = m_context.prompter;
    KindList::fill(m_kind, SearchKinds::vehicleOrName());
    m_kind->setCurrentIndex(0);
    const QString today = TodayText();
    m_from->setText(today);
    m_to->setText(today);
    m_boxes->setWorkDates(m_context.session.workDate);
    if (!stores.openBase(prompter) || !stores.openMaintenance(prompter))
        return;
    // 사용자확인: the shop block from the shop's own record.
    ShopStore shop(stores, prompter);
    int rowCode = 0;
    const QStringList record = shop.load(&rowCode);
    // kNoRow means the shop has no stored record, so the shop boxes stay as they are.
    if (rowCode == ShopStore::kNoRow)
        return;
    const QStringList columns = ShopStore::columns();
    // A column name missing from columns() gives index -1, and QStringList::value then returns an
    // empty string, so that box is simply emptied.
    const auto column = [&](const char *name) {
        return record.value(columns.indexOf(QString::fromUtf8(name)));
    };
    m_boxes->setText(B::BusinessNumber, column("사업자번호"));
    m_boxes->setText(B::ShopName, column("사용자명"));
    m_boxes->setText(B::ShopAddress, column("주소"));
    // The shop keeps its repair-shop registration number with its record.
    m_boxes->setText(B::RepairShopNumber, column("정비업등록번호"));
}

// An empty Text3 converts to 0, the value that stands for no customer.
qint64 FrmStatement::customer() const
{
    return m_code->text().toLongLong();
}

// --- Keys of the search and the period -----------------------------------------------------

bool FrmStatement::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true for a handled key keeps it from the watched widget; every other event,
    // including unhandled keys, goes on to the base filter.
    auto *edit = qobject_cast<QLineEdit *>(watched);
    const bool periodField = edit && (edit == m_from || edit == m_to);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == m_kind && enter) {
            m_searchText->setFocus();
            return true;
        }
        if (watched == m_searchText && enter) {
            search();
            return true;
        }
        // In the period boxes, Enter and the Up and Down keys are handed to EnterToTab with the
        // key and consumed here.
        if (periodField && (enter || key == Qt::Key_Down || key == Qt::Key_Up)) {
            EnterToTab(edit, key);
            return true;
        }
    } else if (periodField && event->type() == QEvent::FocusIn) {
        // A bad date is rolled back to the text kept at focus-in. Selecting all is deferred with a
        // zero timer so it runs after the focus event has been fully handled.
        m_periodBefore = edit->text();
        QTimer::singleShot(0, edit, [edit] { SelectAllText(edit); });
    } else if (periodField && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Another window coming to the front is no leaving of the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            periodBoxLeft(edit);
    }
    return QWidget::eventFilter(watched, event);
}

// Normalises the box's date when it is left. When NormDate returns empty, the message is shown,
// the old text is put back and the focus returns to the box. m_checkingPeriod stops re-entry,
// because the message and the refocus move the focus again and would call this for the same box or
// the other one.
bool FrmStatement::periodBoxLeft(QLineEdit *box)
{
    if (m_checkingPeriod)
        return true;
    const QString date = NormDate(box->text());
    if (!date.isEmpty()) {
        box->setText(date);
        return true;
    }
    m_checkingPeriod = true;
    DateBoxes::showBadDate(m_context.prompter);
    box->setText(m_periodBefore);
    box->setFocus();
    QTimer::singleShot(0, box, [box] { SelectAllText(box); });
    m_checkingPeriod = false;
    return false;
}

// DateBoxes::take checks both boxes and may move the focus, so while it runs the flag makes the
// focus-out filter skip its own check.
bool FrmStatement::period(QString *from, QString *to)
{
    // Moving the keyboard back to a box is no leaving of the other one.
    m_checkingPeriod = true;
    const bool dates = DateBoxes::take(m_context.prompter, {m_from, m_to});
    m_checkingPeriod = false;
    if (!dates)
        return false;
    *from = m_from->text();
    *to = m_to->text();
    return true;
}

// --- Customer -------------------------------------------------------------------------------

void FrmStatement::showCustomer(const CustomerRecord &record)
{
    // The lines on screen belonged to the customer before.
    if (record.code != customer())
        m_lines->clearLines();
    m_boxes->setCustomer(record);
    m_code->setText(QString::number(record.code));
}

// Nothing happens for code 0 or for a code the store cannot load; otherwise the customer is shown
// and the keyboard goes to the grid's Text column, row 1.
void FrmStatement::openFor(qint64 code)
{
    if (code == 0)
        return;
    const auto record = m_customers.load(code);
    if (!record)
        return;
    showCustomer(*record);
    m_lines->grid()->setFocus();
    m_lines->grid()->gotoCell(StatementGrid::Text, 1);
}

// The outcome follows the size of the result: no match, exactly one, or several.
void FrmStatement::search()
{
    const SearchKind kind = KindList::current(m_kind);
    const QString text = m_searchText->text();
    const bool byVehicle = kind == SearchKind::Vehicle;
    const auto found = m_customers.search(kind, text, 2);
    // A null result is a store failure, distinct from an empty list, and it shows the store's last
    // error.
    if (!found) {
        ShowMsg(m_context.prompter, m_customers.lastError(), QStringLiteral("고객"));
        return;
    }
    // With no match, the user either types the customer in by hand, starting at the vehicle box,
    // or starts over with an empty search text and code.
    if (found->isEmpty()) {
        if (AskYesNo(m_context.prompter,
                     QStringLiteral("고객을 찾을수가 없습니다\n고객내역을 직접입력 할까요?"),
                     QStringLiteral("고객없슴"))) {
            m_boxes->box(B::Vehicle)->setFocus();
        } else {
            m_searchText->clear();
            m_code->clear();
            m_searchText->setFocus();
        }
        return;
    }
    if (found->size() == 1) {
        const CustomerRecord &record = found->first();
        showCustomer(record);
        // The search text becomes the found customer's vehicle or name, matching the kind that was
        // searched.
        m_searchText->setText(byVehicle ? record.vehicle() : record[CustomerRecord::Name]);
    } else {
        // Several matches open the customer lookup when the context has one. An empty or zero pick
        // leaves the earlier customer on screen. Either way the search text is refilled from the
        // boxes, so it shows the customer actually displayed.
        if (m_context.lookups) {
            const auto chosen
                    = m_context.lookups->pickCustomer({kind, text, LookupCaller::Statement}, this);
            if (chosen && *chosen != 0) {
                if (const auto record = m_customers.load(*chosen))
                    showCustomer(*record);
            }
        }
        m_searchText->setText(m_boxes->text(byVehicle ? B::Vehicle : B::Owner));
    }
    // Whatever the outcome with one or several matches, the keyboard moves on to the first period
    // box.
    m_from->setFocus();
}

// --- Buttons --------------------------------------------------------------------------------

void FrmStatement::loadLines()
{
    // Grid edits are committed first, and an invalid period stops the load; the load passes
    // customer() even when it is 0.
    m_lines->commitEdits();
    QString from;
    QString to;
    if (!period(&from, &to))
        return;
    m_lines->load(customer(), from, to);
}

void FrmStatement::newStatement()
{
    // A new statement starts from nothing: no customer, no lines, no totals. The shop block
    // and the period stay.
    m_lines->commitEdits();
    m_boxes->clearOwner();
    m_searchText->clear();
    m_code->clear();
    m_lines->clearLines();
    m_searchText->setFocus();
}

// Checks run in this order: the date boxes may be empty but not malformed, a customer must be
// chosen, the period must be valid, and the stored subtotal must be readable.
void FrmStatement::print()
{
    Prompter &prompter = m_context.prompter;
    m_lines->commitEdits();
    // The dates of the owner and shop blocks may be left open; a typed one must be a date.
    if (!DateBoxes::take(prompter, m_boxes->dateBoxes(), DateBoxes::Empty::Allowed))
        return;
    const qint64 code = customer();
    if (code == 0) {
        ShowMsg(prompter, QStringLiteral("출력할 고객이 없습니다.\n고객을 조회한 뒤 출력하세요."),
                QStringLiteral("출력"));
        m_searchText->setFocus();
        return;
    }
    StatementPrintout printout;
    if (!period(&printout.from, &printout.to))
        return;
    // The print-out lists the stored lines, so its totals are theirs.
    const auto stored = m_store.serviceSubtotal(code, printout.from, printout.to);
    if (!stored) {
        ShowMsg(prompter, QStringLiteral("정비내역을 읽지 못했습니다.\n") + m_store.lastError(),
                QStringLiteral("출력"));
        return;
    }
    const StatementTotals shown = m_lines->totals();
    // The printed totals use the stored subtotal with the VAT choice made on screen. When the
    // screen's subtotal differs (for example 10,000 shown against 9,000 stored), the user must
    // confirm before the stored figures print.
    printout.totals = StatementTotals::of(*stored, shown.vatApplied);
    if (printout.totals.subtotal != shown.subtotal
        && !AskYesNo(prompter,
                     QStringLiteral("화면의 소계(%1)가 이 기간에 저장된 정비내역의 소계(%2)와 "
                                    "다릅니다.\n출력물에는 저장된 정비내역과 그 합계가 "
                                    "인쇄됩니다.\n이대로 출력할까요?")
                             .arg(FormatNumber(double(shown.subtotal), QStringLiteral("#,##0")),
                                  FormatNumber(double(printout.totals.subtotal),
                                               QStringLiteral("#,##0"))),
                     QStringLiteral("출력"))) {
        return;
    }
    printout.customer = code;
    // All fourteen box texts go to the print-out in index order, as they are on screen.
    printout.boxes = m_boxes->texts();
    printout.twoCopies = m_copies->isChecked();
    // The report is set up again for each print and then run; any destination a caller set through
    // report() is left alone.
    StatementReport::setUp(m_report, printout);
    m_report.RunReport();
}

void FrmStatement::exportLines()
{
    m_lines->commitEdits();
    QString from;
    QString to;
    if (!period(&from, &to))
        return;
    // The sheet reads as the statement does: whose car, which period, which shop, then the
    // lines and the totals; the file says whose and when.
    const QString period = from + QStringLiteral(" ~ ") + to;
    ExcelSheetFrame frame;
    frame.leadRows << QStringList {windowTitle()} << m_boxes->exportRows()
                   << QStringList {QStringLiteral("기간"), period};
    const QString vehicle = m_boxes->text(B::Vehicle).trimmed();
    // For example, vehicle V and period F to T give 정비내역서_V_F-T; an empty vehicle drops both its
    // part and its underscore.
    frame.fileTitle = windowTitle() + QLatin1Char('_')
            + (vehicle.isEmpty() ? QString() : vehicle + QLatin1Char('_')) + from + QLatin1Char('-')
            + to;
    ExportToExcel(*m_lines->grid(), StatementGrid::Discount, m_lines->exportFooters(),
                  windowTitle(), QStringList(StatementGrid::ColumnCount), StatementGrid::Text,
                  m_exportSetup, frame);
}

void FrmStatement::closeScreen()
{
    m_lines->commitEdits();
    // The screen lives in a window of the main window's work area when it has one.
    QWidget *window = parentWidget() && !isWindow() ? parentWidget() : this;
    window->close();
}
