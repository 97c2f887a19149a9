/*
 * Runs the estimate screen: four header fields, the EstimateGrid rows, and the total in figures
 * and in words, with buttons to start anew, load, save, print and move the rows into a customer's
 * maintenance ledger. estimate() gathers the screen into an Estimate and showEstimate() writes one
 * back; the buttons end any open cell edit first and then work from that snapshot. m_code and
 * m_version identify the kept estimate and the version it was read at, so a save can be refused as
 * stale. m_ledgerDate and m_ledgerCustomer record an earlier move into the ledger.
 */
#include "FrmEstimate.h"

#include "AmountInWords.h"
#include "AppContext.h"
#include "CustomerStore.h"
#include "DateBoxes.h"
#include "DateUtil.h"
#include "EntryDialogs.h"
#include "EstimateGrid.h"
#include "FieldKeys.h"
#include "Grid.h"
#include "GridFit.h"
#include "NumberFormat.h"
#include "Prompter.h"
#include "ScreenActivation.h"
#include "ScreenButton.h"
#include "SearchKeys.h"
#include "Session.h"
#include "StaleSave.h"
#include "Stores.h"
#include "TotalPanel.h"
#include "WindowPlace.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("견적서 작성");
const QString kHelp
        = QStringLiteral("도움말 =  Enter : 다음 칸   수량을 입력하면 금액이 계산됩니다");
const QString kNoRows = QStringLiteral("자료를 입력하여 주십시오.");
// Rows shown without scrolling; FitGridView sizes the grid view to this many.
constexpr int kVisibleRows = 16;
// A shop of many customers takes a moment to look a vehicle number up: once per pause in
// the typing, not once per key.
constexpr int kVehicleLookupDelayMs = 250;

// Indexed by the field number, so the order must follow CustomerName, Date, Vehicle, Model, as
// buildLayout and fieldKey assume.
const char *const kLabels[] = {"고객이름", "견적일자", "차량번호", "차      종"};

QString figures(qint64 total)
{
    // Used on the screen and on the paper, so both show the same figures.
    return FormatNumber(double(total), QStringLiteral("###,###,###"));
}

QString words(qint64 total)
{
    // The total is passed to AmountInWords as its decimal digits.
    return AmountInWords(QString::number(total));
}

QLabel *fieldLabel(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(76);
    return label;
}

} // namespace

FrmEstimate::FrmEstimate(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_store(context.stores)
    , m_report(context, this)
    , m_rows(new EstimateGrid(this, context.prompter))
    , m_total(TotalPanel(this, QStringLiteral("objTotal"), Qt::AlignRight))
    , m_words(TotalPanel(this, QStringLiteral("sp한글"), Qt::AlignLeft))
    , m_new(ScreenButton(this, "objNewBut", "신규(&N)", kEvenButtonWidth))
    , m_open(ScreenButton(this, "objLoadBut", "불러오기(&O)", kEvenButtonWidth))
    , m_save(ScreenButton(this, "objSaveBut", "저장(&S)", kEvenButtonWidth))
    , m_ledger(ScreenButton(this, "objLedgerBut", "정비내역으로(&L)", kEvenButtonWidth))
    , m_print(ScreenButton(this, "objPrnBut", "출력(&P)", kEvenButtonWidth))
    , m_exit(ScreenButton(this, "objExitBut", "닫기(&X)", kEvenButtonWidth))
    , m_vehicleTyped(new QTimer(this))
{
    setObjectName(QStringLiteral("frm견적서"));
    setWindowTitle(kCaption);
    SetScreenPlace(this, ScreenPlace::at(315, 225));
    for (int i = 0; i < FieldCount; ++i) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("objInData_%1").arg(i));
        // eventFilter picks out the four fields for their keys and focus changes.
        edit->installEventFilter(this);
        if (i == Date)
            DateBoxes::selectOnFocus(edit);
        else
            FieldKeys::install(edit, FieldKeys::SelectOnFocus);
        m_fields << edit;
    }
    // Ten characters, the length of a "yyyy.mm.dd" date.
    m_fields[Date]->setMaxLength(10);
    m_total->setText(QStringLiteral("0"));
    buildLayout();

    connect(m_rows, &EstimateGrid::amountsChanged, this, &FrmEstimate::recomputeTotals);
    m_vehicleTyped->setSingleShot(true);
    m_vehicleTyped->setInterval(kVehicleLookupDelayMs);
    connect(m_vehicleTyped, &QTimer::timeout, this, &FrmEstimate::refreshLedgerButton);
    // Each keystroke restarts the single-shot timer, so the customer lookup runs once, 250 ms
    // after the last key.
    connect(m_fields[Vehicle], &QLineEdit::textChanged, m_vehicleTyped,
            qOverload<>(&QTimer::start));
    connect(m_new, &QPushButton::clicked, this, &FrmEstimate::newEstimate);
    connect(m_open, &QPushButton::clicked, this, &FrmEstimate::open);
    connect(m_save, &QPushButton::clicked, this, &FrmEstimate::save);
    connect(m_ledger, &QPushButton::clicked, this, &FrmEstimate::toLedger);
    connect(m_print, &QPushButton::clicked, this, &FrmEstimate::print);
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
    // No search row: the fields move on with Enter.
    SearchKeys::install(this, nullptr, nullptr, [this] { m_exit->click(); });

    // The work table and the kept estimates are in the base store; without it the screen
    // can still be typed into, but nothing can be printed or kept.
    m_storeOpen = context.stores.openBase(context.prompter);
    // Open, save and print all need the base store; the ledger button follows m_storeOpen in
    // refreshLedgerButton.
    for (QPushButton *b : {m_open, m_save, m_print})
        b->setEnabled(m_storeOpen);
    // Settles the ledger button before anything is typed; an empty vehicle number leaves it
    // disabled.
    refreshLedgerButton();
    // The screen opens in the customer's name, which dates the estimate on the working date.
    m_fields[CustomerName]->setFocus();
    // Runs each time the screen becomes active again.
    ScreenActivation::install(this, [this] {
        m_context.session.setHelpLine(kHelp);
        // A customer may have been registered meanwhile.
        refreshLedgerButton();
    });
}

void FrmEstimate::buildLayout()
{
    auto *header = new QGridLayout;
    header->setHorizontalSpacing(6);
    header->setVerticalSpacing(4);
    for (int i = 0; i < FieldCount; ++i) {
        QLabel *label = fieldLabel(this, QString::fromUtf8(kLabels[i]));
        label->setBuddy(m_fields[i]);
        // Two fields per grid row: i = 0 and 1 go on row 0, i = 2 and 3 on row 1. Labels sit in
        // columns 0 and 2 and the edits in columns 1 and 3, which take the stretch.
        const int row = i / 2;
        const int col = (i % 2) * 2;
        header->addWidget(label, row, col);
        header->addWidget(m_fields[i], row, col + 1);
    }
    header->setColumnStretch(1, 3);
    header->setColumnStretch(3, 2);

    Grid *grid = m_rows->grid();
    grid->setRowHeadersVisible(true);
    FitGridView(grid, kVisibleRows, 2);

    auto *totals = new QHBoxLayout;
    QLabel *totalLabel = fieldLabel(this, QStringLiteral("견적금액"));
    totalLabel->setBuddy(m_total);
    m_total->setMinimumWidth(150);
    totals->addWidget(totalLabel);
    totals->addWidget(m_total);
    totals->addWidget(m_words, 1);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_new, m_open, m_save, m_ledger})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(m_print);
    buttons->addWidget(m_exit);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(grid->view(), 1);
    layout->addLayout(totals);
    layout->addLayout(buttons);

    // Keyboard order: the header fields, the rows, then the buttons as they stand.
    QWidget *previous = m_fields[CustomerName];
    for (QWidget *next : std::initializer_list<QWidget *> {
                 m_fields[Date], m_fields[Vehicle], m_fields[Model], grid->view(), m_new, m_open,
                 m_save, m_ledger, m_print, m_exit}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

// --- Header fields ---------------------------------------------------------------------------

bool FrmEstimate::eventFilter(QObject *watched, QEvent *event)
{
    const int index = m_fields.indexOf(qobject_cast<QLineEdit *>(watched));
    // For any other object, qobject_cast yields null, indexOf gives −1, and the event goes to the
    // base class.
    if (index < 0)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl and Alt combinations go through untouched, so button mnemonics such as Alt+N still
        // work.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        return fieldKey(index, key->key());
    }
    case QEvent::FocusIn:
        fieldFocused(index);
        break;
    case QEvent::FocusOut: {
        // A message box taking the focus is no leaving of the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Only a real departure from the date field tidies its text; focus lost to another window
        // or a popup does not.
        if (index == Date && reason != Qt::ActiveWindowFocusReason
            && reason != Qt::PopupFocusReason) {
            dateLeft();
        }
        // Leaving the vehicle number settles the ledger button at once.
        if (index == Vehicle && m_vehicleTyped->isActive())
            refreshLedgerButton();
        break;
    }
    default:
        break;
    }
    // The field still gets every event it did not consume here.
    return false;
}

bool FrmEstimate::fieldKey(int index, int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the date field writes it in the "." form and falls back to the working date
        // when empty.
        if (index == Date) {
            normaliseDate();
            if (m_fields[Date]->text().isEmpty())
                m_fields[Date]->setText(m_context.session.workDate);
        }
        // Enter in the last field, Model, moves into the grid.
        if (index + 1 < FieldCount)
            m_fields[index + 1]->setFocus();
        else
            m_rows->grid()->setFocus();
        return true;
    // The arrows run the other way round here: up to the next field, down to the one
    // before.
    case Qt::Key_Up:
        // Up works from CustomerName to Vehicle; on Model the key is left to the field itself.
        if (index <= Vehicle) {
            m_fields[index + 1]->setFocus();
            return true;
        }
        return false;
    case Qt::Key_Down:
        // Down works from Date to Model; on CustomerName the key is left to the field itself.
        if (index >= Date) {
            m_fields[index - 1]->setFocus();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Any field taking focus, including the customer name at start-up, fills an empty date.
void FrmEstimate::fieldFocused(int)
{
    // The estimate is dated on the working date unless another date was typed: a date the
    // user typed is never overwritten.
    if (m_fields[Date]->text().isEmpty())
        m_fields[Date]->setText(m_context.session.workDate);
}

void FrmEstimate::normaliseDate()
{
    QLineEdit *date = m_fields[Date];
    if (!date->text().isEmpty())
        date->setText(NormDate(date->text(), QStringLiteral(".")));
}

void FrmEstimate::dateLeft()
{
    // A text that is no date stays as typed, for the print to refuse: emptied, it would
    // quietly become the working date.
    QLineEdit *date = m_fields[Date];
    // An empty NormDate result means the text is not a date.
    const QString normal = NormDate(date->text());
    if (!normal.isEmpty())
        date->setText(normal);
}

bool FrmEstimate::takeDate()
{
    QLineEdit *date = m_fields[Date];
    // A blank or all-space date takes the working date before DateBoxes::take checks it; a false
    // return stops the print or save.
    if (date->text().trimmed().isEmpty())
        date->setText(m_context.session.workDate);
    return DateBoxes::take(m_context.prompter, {date});
}

// --- Totals ----------------------------------------------------------------------------------

Estimate FrmEstimate::estimate() const
{
    // The ledger mark and the version go with the snapshot, so a save carries them back to the
    // store.
    Estimate e;
    e.code = m_code;
    e.version = m_version;
    e.customerName = m_fields[CustomerName]->text();
    e.date = m_fields[Date]->text();
    e.vehicle = m_fields[Vehicle]->text();
    e.model = m_fields[Model]->text();
    e.rows = m_rows->rows();
    e.ledgerDate = m_ledgerDate;
    e.ledgerCustomer = m_ledgerCustomer;
    return e;
}

void FrmEstimate::showEstimate(const Estimate &estimate)
{
    m_code = estimate.code;
    m_version = estimate.version;
    m_fields[CustomerName]->setText(estimate.customerName);
    m_fields[Date]->setText(estimate.date);
    m_fields[Vehicle]->setText(estimate.vehicle);
    m_fields[Model]->setText(estimate.model);
    m_ledgerDate = estimate.ledgerDate;
    m_ledgerCustomer = estimate.ledgerCustomer;
    m_rows->setRows(estimate.rows);
    m_rows->grid()->gotoCell(EstimateGrid::Name, 1);
    recomputeTotals();
}

void FrmEstimate::recomputeTotals()
{
    // The total of every row on the screen, including rows the print would leave out.
    const qint64 total = estimate().total();
    m_total->setText(figures(total));
    m_words->setText(words(total));
}

void FrmEstimate::finishEditing()
{
    // The open edit is ended first, so the cell being typed counts in the total.
    m_rows->commitEdit();
    recomputeTotals();
}

// --- Buttons ---------------------------------------------------------------------------------

void FrmEstimate::newEstimate()
{
    for (QLineEdit *f : m_fields)
        f->clear();
    m_rows->clear();
    m_rows->grid()->gotoCell(EstimateGrid::Name, 1);
    // A code of 0 marks an estimate that has never been saved; save() assigns the real code.
    m_code = 0;
    m_version = 0;
    m_ledgerDate.clear();
    m_ledgerCustomer = 0;
    // Reset to the same "0" the constructor shows.
    m_total->setText(QStringLiteral("0"));
    // Nothing has been computed yet.
    m_words->clear();
    m_fields[CustomerName]->setFocus();
}

void FrmEstimate::print()
{
    finishEditing();
    // The date is settled before the snapshot, so the printed date is the checked one.
    if (!takeDate())
        return;
    const Estimate typed = estimate();
    Estimate printed = typed;
    printed.rows = typed.printedRows();
    // Rows below the first one without a name stay off the paper; the user decides whether
    // to print without them.
    if (!printed.rows.isEmpty() && typed.hasRowsAfterPrinted()
        && !AskYesNo(m_context.prompter,
                     QStringLiteral("%1번째 줄의 부품명이 비어 있어 그 아래 줄은 출력되지 "
                                    "않습니다.\n출력할까요?")
                             .arg(printed.rows.size() + 1),
                     QStringLiteral("견적서 출력"))) {
        return;
    }
    // The report's rows go through the base store's work table, which is filled before the empty
    // check.
    if (!m_store.fillWorkTable(printed.rows)) {
        ShowError(m_context.prompter, 0, m_store.lastError(), QStringLiteral("objPrnBut_Click"),
                  objectName(), true);
        return;
    }
    if (printed.rows.isEmpty()) {
        ShowMsg(m_context.prompter, kNoRows);
        return;
    }
    // The figures and words of the rows printed, so that the paper adds up; with no rows
    // left out they are those of objTotal and sp한글.
    const qint64 total = printed.total();
    m_report.setTemplate(QStringLiteral("견적서"));
    m_report.setValue(QStringLiteral("차번호"), typed.vehicle);
    m_report.setValue(QStringLiteral("차량명"), typed.model);
    m_report.setValue(QStringLiteral("고객명"), typed.customerName);
    m_report.setValue(QStringLiteral("견적일자"), typed.date);
    m_report.setValue(QStringLiteral("견적금액"), figures(total));
    m_report.setValue(QStringLiteral("합계금액"), words(total));
    // The report opens in a preview, not straight on the printer.
    m_report.SetDestination(ReportRunner::ToPreview);
    m_report.RunReport();
}

void FrmEstimate::save()
{
    finishEditing();
    Estimate e = estimate();
    if (e.rows.isEmpty()) {
        ShowMsg(m_context.prompter, kNoRows);
        return;
    }
    if (!takeDate())
        return;
    // Read again because takeDate may have filled in the working date after the snapshot was
    // taken.
    e.date = m_fields[Date]->text();
    const qint64 code = m_store.save(e);
    // A 0 code with a Stale outcome means the kept estimate changed after this screen read it;
    // staleSave lets the user decide what to do.
    if (code == 0 && m_store.lastOutcome() == RowVersion::Outcome::Stale) {
        staleSave();
        return;
    }
    if (code == 0) {
        ShowError(m_context.prompter, 0, m_store.lastError(), QStringLiteral("objSaveBut_Click"),
                  objectName(), true);
        return;
    }
    m_code = code;
    // The new version is kept so the next save from this screen is not refused.
    m_version = m_store.savedVersion();
    m_context.prompter.notice(QStringLiteral("견적서를 저장하였습니다."));
}

void FrmEstimate::staleSave()
{
    // Reads the newer estimate under the same code.
    const auto kept = m_store.load(m_code);
    if (!kept) {
        // Deleted right after the save was refused: the next save keeps it anew.
        if (m_store.lastError().isEmpty())
            StaleSave::tellDeleted(m_context.prompter, QStringLiteral("이 견적서를"));
        else
            ShowError(m_context.prompter, 0, m_store.lastError(),
                      QStringLiteral("objSaveBut_Click"), objectName(), true);
        return;
    }
    if (StaleSave::askReload(m_context.prompter, QStringLiteral("이 견적서를"))) {
        showEstimate(*kept);
        return;
    }
    // What is on the screen stays; saving again puts it over the newer estimate.
    m_version = kept->version;
    m_ledgerDate = kept->ledgerDate;
    m_ledgerCustomer = kept->ledgerCustomer;
}

void FrmEstimate::open()
{
    // Without the entry dialogs or the base store there is nothing to pick from.
    if (!m_context.entries || !m_storeOpen)
        return;
    m_rows->commitEdit();
    // The picker starts from the vehicle number typed on the screen.
    const auto code = m_context.entries->pickEstimate(m_fields[Vehicle]->text().trimmed(), this);
    if (!code)
        return;
    const auto kept = m_store.load(*code);
    if (!kept) {
        if (m_store.lastError().isEmpty())
            ShowMsg(m_context.prompter, QStringLiteral("저장된 견적서가 없습니다."));
        else
            ShowError(m_context.prompter, 0, m_store.lastError(),
                      QStringLiteral("objLoadBut_Click"), objectName(), true);
        return;
    }
    showEstimate(*kept);
    m_rows->grid()->setFocus();
}

void FrmEstimate::refreshLedgerButton()
{
    // Stops a pending lookup, so a direct call is not followed by a second one.
    m_vehicleTyped->stop();
    const QString vehicle = m_fields[Vehicle]->text().trimmed();
    // soleCustomer gives 0 unless exactly one customer has this vehicle number, as toLedger's
    // message says.
    m_ledger->setEnabled(m_storeOpen && !vehicle.isEmpty() && m_store.soleCustomer(vehicle) != 0);
}

void FrmEstimate::toLedger()
{
    finishEditing();
    Stores &stores = m_context.stores;
    Prompter &prompter = m_context.prompter;
    const Estimate e = estimate();
    const qint64 customer = m_store.soleCustomer(e.vehicle.trimmed());
    if (customer == 0) {
        ShowMsg(prompter,
                QStringLiteral("차량번호가 %1인 고객이 한 사람일 때만 정비내역으로 "
                               "옮길 수 있습니다.")
                        .arg(e.vehicle.trimmed()));
        // The button may have been enabled before that customer changed, so it is settled again.
        refreshLedgerButton();
        return;
    }
    // The ledger lines take the working date, not the estimate's date.
    const QString date = m_context.session.workDate;
    const QList<LedgerLine> lines = e.ledgerLines(customer, date);
    if (lines.isEmpty()) {
        ShowMsg(prompter, kNoRows);
        return;
    }
    // The maintenance store is opened before any customer is read or any line is written.
    if (!stores.openMaintenance(prompter))
        return;
    CustomerStore customers(stores);
    // Its rows went to a ledger before: adding them again is rarely meant, so Enter says No.
    if (!m_ledgerDate.isEmpty()) {
        // If the earlier customer can no longer be loaded, the message names them by code.
        const auto earlier = customers.load(m_ledgerCustomer);
        const QString whom = earlier
                ? QStringLiteral("%1 %2").arg((*earlier)[CustomerRecord::Name], earlier->vehicle())
                : QStringLiteral("고객코드 %1").arg(m_ledgerCustomer);
        // The false argument makes No the default, so Enter declines.
        if (!AskYesNo(prompter,
                      QStringLiteral("이미 정비내역으로 옮긴 견적입니다 (%1, %2).\n"
                                     "다시 옮기시겠습니까?")
                              .arg(m_ledgerDate, whom.trimmed()),
                      QStringLiteral("정비내역 등록"), false)) {
            return;
        }
    }
    const auto record = customers.load(customer);
    const QString name = record ? (*record)[CustomerRecord::Name] : QString();
    QString question;
    if (e.hasRowsAfterPrinted()) {
        question = QStringLiteral("%1번째 줄의 부품명이 비어 있어 그 아래 줄은 옮기지 "
                                  "않습니다.\n")
                           .arg(lines.size() + 1);
    }
    question += QStringLiteral("%1 고객(%2)의 정비내역에 %3 일자로 %4건을 등록할까요?")
                        .arg(name, e.vehicle.trimmed(), date)
                        .arg(lines.size());
    if (!AskYesNo(prompter, question, QStringLiteral("정비내역 등록")))
        return;
    // m_code is 0 for an estimate that was never saved.
    if (!m_store.moveToLedger(m_code, lines, date, customer)) {
        ShowError(prompter, 0, m_store.lastError(), QStringLiteral("objLedgerBut_Click"),
                  objectName(), true);
        return;
    }
    // Remembered on the screen too: an estimate kept later carries the mark (and the kept
    // one's version moved on with it).
    if (m_code != 0)
        ++m_version;
    // With the mark set, a second move asks first.
    m_ledgerDate = date;
    m_ledgerCustomer = customer;
    prompter.notice(QStringLiteral("정비내역에 %1건을 등록하였습니다.").arg(lines.size()));
}
