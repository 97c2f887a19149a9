/*
 * The ledger screen, where a customer is searched, shown, entered, saved or deleted next to their
 * service lines, bankbook printing and printouts. The constructor builds the widgets, hands them
 * to LedgerFields, LedgerGrid, LedgerBankbook and LedgerPrintouts, connects buttons, keys and
 * store events, and calls open() last. setCustomer is where the current customer code reaches the
 * session, the grid and the printouts. m_customerLoaded says the fields show a stored customer,
 * which decides whether save updates or inserts and whether changes from other windows are merged.
 * Saves compare with the version loaded and handle a conflict or a deleted customer.
 */
#include "FrmLedger.h"

#include "AppContext.h"
#include "ChangeUndo.h"
#include "CodeQuickPick.h"
#include "DataAccess.h"
#include "EntryDialogs.h"
#include "FieldKeys.h"
#include "Grid.h"
#include "KindList.h"
#include "LedgerBankbook.h"
#include "LedgerFields.h"
#include "LedgerPrintouts.h"
#include "LookupDialogs.h"
#include "MemoStore.h"
#include "NextServicePanel.h"
#include "PasswordConfirm.h"
#include "PostalStore.h"
#include "Prompter.h"
#include "QuickPick.h"
#include "ScreenButton.h"
#include "Session.h"
#include "Settings.h"
#include "StaleSave.h"
#include "StoreEvents.h"
#include "Stores.h"
#include "WindowPlace.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using F = CustomerRecord;

// The code category behind each field with a code look-up.
QString categoryOf(int field)
{
    // Only these five fields have a code category; any other field gets an empty one.
    switch (field) {
    case F::VehicleRegion:
        return QStringLiteral("차량지역");
    case F::Model:
        return QStringLiteral("차종");
    case F::Colour:
        return QStringLiteral("차량색상");
    case F::Insurer:
        return QStringLiteral("보험회사");
    case F::Company:
        return QStringLiteral("소속회사");
    default:
        return QString();
    }
}

} // namespace

FrmLedger::FrmLedger(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_customers(context.stores)
    , m_store(context.stores)
    , m_fields(new LedgerFields(this, context.session))
    , m_lines(new LedgerGrid(this, context, m_store))
    , m_kind(new QComboBox(this))
    , m_searchWord(new QLineEdit(this))
    , m_searchButton(ScreenButton(this, "cmd검색", "조회(&F)"))
    , m_wordButton(ScreenButton(this, "vaBtn1", "검색어(&W)"))
    , m_new(ScreenButton(this, "cmd신규", "신규(&N)"))
    , m_save(ScreenButton(this, "cmd저장", "저장(&S)"))
    , m_delete(ScreenButton(this, "cmd삭제", "삭제(&D)"))
    , m_exit(ScreenButton(this, "cmd종료", "종료(&X)"))
    , m_memo(ScreenButton(this, "cmd메모", "메모장(&M)"))
    , m_statement(ScreenButton(this, "cmd내역서", "내역서(&P)"))
    , m_receipt(ScreenButton(this, "cmd영수증", "영수증(&K)"))
    , m_history(ScreenButton(this, "cmd이력서", "이력서(&R)"))
    , m_amountOption(new QCheckBox(QStringLiteral("금액"), this))
    , m_coverOption(new QCheckBox(QStringLiteral("표지"), this))
    , m_bankbook(ScreenButton(this, "cmd통장", "통장출력"))
    , m_bankbookMargin(ScreenButton(this, "btnTJMargin", "통장여백(&Y)"))
{
    // The same form name that BankbookRun passes with the errors it reports.
    setObjectName(QStringLiteral("frm정비내역"));
    setWindowTitle(QStringLiteral("고객정비내역 등록"));
    SetScreenPlace(this, ScreenPlace::fillWorkArea());
    m_kind->setObjectName(QStringLiteral("cbo1"));
    m_searchWord->setObjectName(QStringLiteral("Text2"));
    m_amountOption->setObjectName(QStringLiteral("Chk금액"));
    m_coverOption->setObjectName(QStringLiteral("chk표지"));
    KindList::fill(m_kind, SearchKinds::ledger());
    // A resident number's back part is taken only where the shop has said it may keep one.
    m_fields->setResidentBackPart(
            context.settings.value(QStringLiteral("voz"), QStringLiteral("고객"),
                                   QStringLiteral("주민번호뒷자리"), QStringLiteral("0"))
            == QLatin1String("1"));
    m_kind->installEventFilter(this);
    m_searchWord->installEventFilter(this);
    FieldKeys::install(m_searchWord, FieldKeys::SelectOnFocus);
    // The next vehicle is looked up from anywhere on the screen, so that it never lands in
    // the new line of the customer on screen.
    m_searchWord->setToolTip(
            QStringLiteral("Ctrl+F : 어디서든 이 칸으로 와서 다음 차량번호를 찾습니다"));
    auto *find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    // The shortcut works only while the focus is somewhere inside this screen.
    find->setContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, this, [this] {
        m_lines->grid()->setEditMode(false);
        m_searchWord->setFocus(Qt::ShortcutFocusReason);
    });
    m_fields->setSaveButton(m_save);
    // In a text box Ctrl+Z takes back typing; elsewhere it undoes the last stored change.
    auto *undo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
    undo->setContext(Qt::WidgetWithChildrenShortcut);
    connect(undo, &QShortcut::activated, this, &FrmLedger::undoLastChange);
    // The time the screen opened, handed to ChangeUndo with every undo.
    m_openedAt = QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));

    buildLayout();
    // The bankbook options and printing.
    createBankbookPart();
    // The receipt panel and the hand-over to the maintenance statement.
    m_printouts = new LedgerPrintouts(this, context, m_receipt, m_statement);
    m_printouts->setHistoryButton(m_history);
    // The grid keeps the function keys for itself; F11 is handed on from there as well.
    connect(m_lines->grid(), &Grid::keyDown, this,
            [this](int key, Qt::KeyboardModifiers, bool *consumed) {
                // Every key but F11 is left to the grid.
                if (key != Qt::Key_F11)
                    return;
                *consumed = true;
                m_printouts->printHistory();
            });

    connect(m_searchButton, &QPushButton::clicked, this, &FrmLedger::search);
    // A focus on the kind list also sets it back to the first kind, through the event filter.
    connect(m_wordButton, &QPushButton::clicked, m_kind, [this] { m_kind->setFocus(); });
    connect(m_new, &QPushButton::clicked, this, &FrmLedger::newCustomer);
    connect(m_save, &QPushButton::clicked, this, &FrmLedger::save);
    connect(m_delete, &QPushButton::clicked, this, &FrmLedger::deleteCustomer);
    connect(m_exit, &QPushButton::clicked, this, &FrmLedger::exitScreen);
    connect(m_memo, &QPushButton::clicked, this, &FrmLedger::openMemo);
    connect(m_fields, &LedgerFields::lookupRequested, this, &FrmLedger::lookUp);

    // What other windows store about the customer on screen shows here at once.
    m_customers.setOrigin(this);
    // Both stores mark what this screen stores with it as the origin, so the change handlers below
    // can skip this screen's own events.
    m_store.setOrigin(this);
    StoreEvents &events = context.stores.events();
    connect(&events, &StoreEvents::customerChanged, this, &FrmLedger::storedCustomerChanged);
    connect(&events, &StoreEvents::linesChanged, this, &FrmLedger::storedLinesChanged);

    // This comes last, because open() calls setCustomer, which uses m_printouts created above.
    open();
}

void FrmLedger::buildLayout()
{
    auto *top = new QHBoxLayout;
    top->addWidget(m_wordButton);
    top->addWidget(m_kind);
    top->addWidget(m_searchWord, 1);
    top->addWidget(m_searchButton);
    top->addSpacing(16);
    for (QPushButton *b :
         {m_new, m_save, m_delete, m_memo, m_receipt, m_statement, m_history, m_exit})
        top->addWidget(b);

    auto *record = new QGridLayout;
    record->setHorizontalSpacing(8);
    record->setVerticalSpacing(4);
    m_fields->addTo(record);
    record->setColumnStretch(6, 1);

    auto *bankbook = new QHBoxLayout;
    bankbook->addWidget(m_amountOption);
    bankbook->addWidget(m_coverOption);
    bankbook->addWidget(m_bankbook);
    bankbook->addWidget(m_bankbookMargin);
    auto *f12 = new QLabel(QStringLiteral("F12 : 통장 시작 위치 초기화"), this);
    // createBankbookPart finds this label by the name "Label1", so buildLayout has to run before
    // it.
    f12->setObjectName(QStringLiteral("Label1"));
    f12->setEnabled(false);
    bankbook->addWidget(f12);
    bankbook->addStretch();
    bankbook->addWidget(m_lines->nextServicePanel());

    auto *totals = new QHBoxLayout;
    const auto addPanel = [this, totals](const char *caption, QLabel *panel) {
        auto *label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(panel);
        totals->addWidget(label);
        totals->addWidget(panel);
    };
    addPanel("당일정비금액", m_lines->dayServicePanel());
    addPanel("당일입금액", m_lines->dayPaymentPanel());
    totals->addStretch();
    addPanel("총정비금액", m_lines->duePanel());
    addPanel("현미수금액", m_lines->balancePanel());

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(record);
    layout->addLayout(bankbook);
    layout->addWidget(m_lines->grid()->view(), 1);
    layout->addLayout(totals);

    // Keyboard order: the search, the customer fields, the grid.
    QWidget *previous = m_kind;
    setTabOrder(m_kind, m_searchWord);
    previous = m_searchWord;
    for (int i = 0; i < F::FieldCount; ++i) {
        setTabOrder(previous, m_fields->field(i));
        previous = m_fields->field(i);
    }
    setTabOrder(previous, m_lines->grid()->view());
    resize(1000, 680);
}

void FrmLedger::createBankbookPart()
{
    m_bankbookPart = new LedgerBankbook(
            m_context, this,
            {m_amountOption, m_coverOption, m_bankbook, m_bankbookMargin,
             findChild<QLabel *>(QStringLiteral("Label1"))},
            m_lines->grid(), [this]() -> qint64 { return m_customerLoaded ? m_customer : 0; });
}

void FrmLedger::open()
{
    Stores &stores = m_context.stores;
    Prompter &prompter = m_context.prompter;
    // When a store fails to open, the screen stays as built and the stores after it are not
    // opened.
    if (!stores.openBase(prompter) || !stores.openPostal(prompter)
        || !stores.openMaintenance(prompter)) {
        return;
    }
    setCustomer(0);
    m_kind->setCurrentIndex(0);
    m_lines->resetDates();
    m_delete->setEnabled(false);
    // The amount option starts from the settings, and resetBankbookOptions later checks it
    // whatever the setting was.
    m_amountOption->setChecked(m_context.settings.amountOption());
}

// --- Keys of the search controls ------------------------------------------------------------

bool FrmLedger::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_kind && event->type() == QEvent::FocusIn) {
        // Every focus on the kind list starts from the first kind again.
        m_kind->setCurrentIndex(0);
    } else if (watched == m_searchWord && event->type() == QEvent::FocusIn) {
        m_context.session.setHelpLine(QStringLiteral("차량번호 숫자 4자리를 입력하세요!"));
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Enter is eaten in both controls: in the kind list it moves on to the word, and in the
        // word it starts the search.
        if (watched == m_kind && enter) {
            m_searchWord->setFocus();
            return true;
        }
        if (watched == m_searchWord && enter) {
            search();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- Search, new, save, delete --------------------------------------------------------------

void FrmLedger::showCustomer(const CustomerRecord &record)
{
    m_fields->setRecord(record);
    // The fields get the record before the code reaches the session, the grid and the printouts.
    setCustomer(record.code);
}

// m_customerLoaded is left to the callers.
void FrmLedger::setCustomer(qint64 code)
{
    m_customer = code;
    // The one process-wide trace of the customer on screen, for the windows opened from it.
    m_context.session.curCustomerCode = code;
    m_lines->setCustomer(code);
    m_printouts->setCustomer(code);
}

bool FrmLedger::pickCustomer(SearchKind kind, const QString &word)
{
    if (!m_context.lookups)
        return false;
    const auto chosen = m_context.lookups->pickCustomer({kind, word, LookupCaller::Ledger}, this);
    // A list closed without a choice returns false and leaves the customer as it was; without the
    // look-up dialogs nothing opens at all.
    if (!chosen)
        return false;
    setCustomer(*chosen);
    // A chosen 0 sets no customer and loads no record.
    if (*chosen != 0) {
        if (const auto record = m_customers.load(*chosen))
            showCustomer(*record);
    }
    return true;
}

void FrmLedger::openCustomer(qint64 customer)
{
    const auto record = m_customers.load(customer);
    // A load that fails without an error text means the customer was not found.
    if (!record) {
        const QString error = m_customers.lastError();
        ShowMsg(m_context.prompter,
                error.isEmpty() ? QStringLiteral("고객을 찾을수가 없습니다") : error,
                QStringLiteral("고객"));
        return;
    }
    // Cleared until showFound's loadLines sets it again.
    m_customerLoaded = false;
    showCustomer(*record);
    showFound(true);
}

void FrmLedger::showFound(bool resetBankbook)
{
    // The grid is filled and the customer marked loaded first; then the memo opens if there is
    // one.
    loadLines();
    메모장검색();
    m_context.session.setHelpLine(QStringLiteral("F1..정비목록검색창 또는 직접입력하세요!"));
    if (resetBankbook)
        resetBankbookOptions();
}

void FrmLedger::search()
{
    // Until a customer is loaded again, save inserts and store events are ignored.
    m_customerLoaded = false;
    const QString word = m_searchWord->text();
    const SearchKind kind = KindList::current(m_kind);
    if (word.isEmpty()) {
        // An empty word opens the customer list with nothing typed.
        pickCustomer(kind, word);
    } else {
        // At most two rows are asked for, enough to tell none, one and several apart. No row asks
        // whether to register a new customer, one row is shown, and two open the list on the word.
        const auto found = m_customers.search(kind, word, 2);
        if (!found) {
            ShowMsg(m_context.prompter, m_customers.lastError(), QStringLiteral("고객"));
            return;
        }
        if (found->isEmpty()) {
            const bool create
                    = AskYesNo(m_context.prompter,
                               QStringLiteral("고객을 찾을수가 없습니다\n신규로 등록 할까요?"),
                               QStringLiteral("고객없슴"));
            // The customer on screen is cleared whatever the answer.
            setCustomer(0);
            m_lines->clearLines();
            if (create) {
                newCustomer();
            } else {
                m_searchWord->clear();
                m_searchWord->setFocus();
            }
            return;
        }
        if (found->size() == 1)
            showCustomer(found->first());
        else
            pickCustomer(kind, word);
    }
    // A pick that ends on no customer, such as a closed list with none on screen before, leaves
    // the form ready for a new customer.
    if (m_customer == 0) {
        m_fields->clear();
        newCustomer();
        return;
    }
    // The bankbook options go back to their defaults only after a search by a typed word, not
    // after a pick from an empty word.
    showFound(!word.isEmpty());
}

void FrmLedger::loadLines()
{
    // Loading a customer empties the search word and makes delete possible.
    m_searchWord->clear();
    m_customerLoaded = true;
    m_delete->setEnabled(true);
    m_lines->데이타박기();
}

void FrmLedger::resetBankbookOptions()
{
    m_coverOption->setChecked(false);
    m_amountOption->setChecked(true);
    m_bankbook->setText(QStringLiteral("통장출력"));
}

void FrmLedger::newCustomer()
{
    setCustomer(0);
    m_fields->clear();
    m_lines->clearLines();
    m_customerLoaded = false;
    m_save->setEnabled(true);
    m_searchWord->clear();
    m_fields->focusField(F::Name);
}

void FrmLedger::save()
{
    Prompter &prompter = m_context.prompter;
    // Dates typed without Enter are normalised too, so that only dates are stored.
    m_fields->normaliseDates();
    // A loaded customer is updated; anything else is inserted.
    const bool updating = m_customerLoaded;
    CustomerRecord record = m_fields->record().cut(updating ? &m_fields->loaded() : nullptr);
    // The record needs a name or both the vehicle's region and number, so a region without a
    // number and without a name is refused.
    const bool vehicle = !record[F::VehicleRegion].trimmed().isEmpty()
            && !record[F::VehicleNumber].trimmed().isEmpty();
    if (!vehicle && record[F::Name].trimmed().isEmpty()) {
        ShowMsg(prompter, QStringLiteral("필수정보가 입력되지 않았습니다!"),
                QStringLiteral("입력확인"));
        m_fields->focusField(F::Name);
        return;
    }
    // Customers without a vehicle number are no duplicates of each other.
    if (!record.vehicle().isEmpty()
        && m_customers.isDuplicateVehicle(record.vehicle(), updating ? m_customer : 0)) {
        const bool keep = prompter.question(
                QStringLiteral("이미 등록된 차량 번호입니다.이대로 저장하시겠습니까?"),
                prompter.applicationTitle(), false);
        if (!keep) {
            m_fields->focusField(F::VehicleRegion);
            return;
        }
    }
    if (updating) {
        record.code = m_customer;
        if (!saveChanges(record))
            return;
        prompter.notice(QStringLiteral("고객정보가 수정되었습니다...."));
        loadLines();
        return;
    }
    // insert gives 0 when the record was not stored.
    const qint64 code = m_customers.insert(record);
    if (code == 0) {
        ShowMsg(prompter,
                QStringLiteral("고객정보를 저장하지 못했습니다.\n") + m_customers.lastError(),
                QStringLiteral("저장"));
        return;
    }
    record.code = code;
    // The new code goes on screen with the record, and loadLines marks it loaded, so the next save
    // is an update.
    setCustomer(code);
    m_fields->setRecord(record);
    prompter.notice(QStringLiteral("고객정보가 저장되었습니다...."));
    loadLines();
}

bool FrmLedger::saveChanges(const CustomerRecord &typed)
{
    Prompter &prompter = m_context.prompter;
    // update compares with the version loaded into the fields.
    switch (m_customers.update(typed, m_fields->loaded())) {
    case CustomerStore::UpdateResult::Updated:
        break;
    case CustomerStore::UpdateResult::Conflict:
        // On a conflict the stored record is read. Reloading replaces what was typed, and
        // declining keeps the typing and rebases it on the stored version; either way nothing is
        // saved now.
        if (const auto stored = m_customers.load(typed.code)) {
            if (StaleSave::askReload(prompter, QStringLiteral("이 고객 정보를")))
                m_fields->setRecord(*stored);
            else
                m_fields->rebase(*stored);
            return false;
        }
        // A failed read with an error text counts as a failed save; with no text the customer is
        // gone.
        if (!m_customers.lastError().isEmpty())
            return failedSave();
        // Deleted right after the save was refused.
        [[fallthrough]];
    case CustomerStore::UpdateResult::Missing:
        customerDeleted();
        return false;
    case CustomerStore::UpdateResult::Failed:
        return failedSave();
    }
    // The screen shows what is stored now, with the version the next save compares with.
    const auto now = m_customers.load(typed.code);
    if (now) {
        m_fields->setRecord(*now);
    } else {
        CustomerRecord saved = typed;
        saved.version = m_fields->loaded().version + 1;
        m_fields->setRecord(saved);
    }
    return true;
}

bool FrmLedger::failedSave()
{
    ShowMsg(m_context.prompter,
            QStringLiteral("고객정보를 저장하지 못했습니다.\n") + m_customers.lastError(),
            QStringLiteral("저장"));
    // Returns false so that callers can return it directly.
    return false;
}

void FrmLedger::customerDeleted()
{
    StaleSave::tellDeleted(m_context.prompter, QStringLiteral("이 고객을"));
    newCustomer();
}

void FrmLedger::storedCustomerChanged(qint64 customer, const QObject *origin)
{
    // Events this screen caused, events while no stored customer is on screen, and events about
    // other customers are ignored.
    if (origin == this || !m_customerLoaded || customer != m_customer)
        return;
    if (const auto stored = m_customers.load(customer))
        m_fields->mergeStored(*stored);
    tellChangedElsewhere(origin);
}

void FrmLedger::undoLastChange()
{
    const QString title = QStringLiteral("되돌리기");
    m_lines->grid()->setEditMode(false);
    ChangeUndo undo(m_context.stores, m_openedAt);
    undo.setOrigin(this);
    // The last change is asked for with the customer code on screen, which is 0 when none is.
    const auto action = undo.last(m_customer);
    if (!action) {
        ShowMsg(m_context.prompter,
                undo.lastError().isEmpty() ? QStringLiteral("되돌릴 변경이 없습니다.")
                                           : undo.lastError(),
                title);
        return;
    }
    // Nothing is undone until the user agrees; the description names the change.
    if (!m_context.prompter.question(
                QStringLiteral("마지막 변경(%1)을 되돌릴까요?").arg(action->description()), title,
                true)) {
        return;
    }
    switch (undo.undo(*action)) {
    case ChangeUndo::Outcome::Undone:
        break;
    case ChangeUndo::Outcome::ChangedSince:
        ShowMsg(m_context.prompter,
                QStringLiteral("그 뒤에 이 자료가 다시 바뀌어 되돌리지 않았습니다."), title);
        return;
    case ChangeUndo::Outcome::Failed:
        ShowMsg(m_context.prompter, undo.lastError(), title);
        return;
    }
    // The customer it was about comes on screen with their lines as they are now.
    if (const auto record = m_customers.load(action->customer)) {
        showCustomer(*record);
        loadLines();
    }
}

void FrmLedger::storedLinesChanged(qint64 customer, const QObject *origin)
{
    // The same filter as for the customer record.
    if (origin == this || !m_customerLoaded || customer != m_customer)
        return;
    m_lines->reloadWhenIdle();
    tellChangedElsewhere(origin);
}

void FrmLedger::tellChangedElsewhere(const QObject *origin)
{
    // Only an origin equal to StoreEvents::elsewhere() brings the session notice; other origins
    // update the screen without it.
    if (origin == StoreEvents::elsewhere())
        StaleSave::tellChangedElsewhere(m_context.session);
}

void FrmLedger::deleteCustomer()
{
    Session &session = m_context.session;
    Prompter &prompter = m_context.prompter;
    // With no customer on screen, the button does nothing.
    if (m_customer == 0)
        return;
    const QString name = m_fields->field(F::Name)->text();
    if (!AskYesNo(prompter,
                  QStringLiteral("현재 선택하신 고객 = ") + name
                          + QStringLiteral(" 을(를) 삭제하시면\n정비내역 모든것을 삭제하게됩니다, "
                                           "삭제할까요?"),
                  QStringLiteral("자료 삭제"),
                  // Erasing a customer with every line is not what Enter should do.
                  false)) {
        return;
    }
    // A yes still needs the password check before anything is removed.
    if (!PasswordConfirm::confirmed(prompter, session))
        return;
    if (!m_customers.remove(m_customer)) {
        ShowMsg(prompter, QStringLiteral("고객을 삭제하지 못했습니다.\n") + m_customers.lastError(),
                QStringLiteral("자료 삭제"));
        return;
    }
    // After a removal the screen is empty, no customer is loaded, and delete stays off until one
    // is.
    m_fields->clear();
    m_lines->clearLines();
    setCustomer(0);
    m_customerLoaded = false;
    m_delete->setEnabled(false);
    m_kind->setFocus();
}

void FrmLedger::exitScreen()
{
    if (AskYesNo(m_context.prompter, QStringLiteral("정비내역 등록을 종료하시겠습니까?"),
                 QStringLiteral("나가기"))) {
        setCustomer(0);
        m_customerLoaded = false;
        // The screen lives in a window of the main window's work area when it has one.
        QWidget *window = parentWidget() && !isWindow() ? parentWidget() : this;
        window->close();
        return;
    }
    Grid *grid = m_lines->grid();
    // Declining goes back to the grid in edit mode, or to the kind list when the grid is disabled.
    if (grid->isEnabled()) {
        grid->setFocus();
        grid->setEditMode(true);
    } else {
        m_kind->setFocus();
    }
}

void FrmLedger::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The shop starts by typing the vehicle number.
    if (!std::exchange(m_shown, true))
        m_searchWord->setFocus();
}

void FrmLedger::closeEvent(QCloseEvent *event)
{
    // Closing clears the session's customer trace and puts back the general help line.
    setCustomer(0);
    m_context.session.setHelpLine(LedgerFields::generalHelp());
    QWidget::closeEvent(event);
}

// --- Memo -----------------------------------------------------------------------------------

void FrmLedger::openMemo()
{
    // The memo opens only for a loaded customer; otherwise the focus goes to the search word.
    if (!m_customerLoaded || m_customer == 0) {
        m_searchWord->setFocus();
        return;
    }
    showMemo();
}

void FrmLedger::메모장검색()
{
    MemoStore memos(m_context.stores.base());
    // After a load, the memo opens by itself only when the customer has one.
    if (!memos.hasMemo(m_customer))
        return;
    showMemo();
}

void FrmLedger::showMemo()
{
    // Without the entry dialogs no memo opens, but the grid still gets the focus.
    if (m_context.entries)
        m_context.entries->editMemo(m_customer, this);
    m_lines->grid()->setFocus();
}

// --- Look-ups of the fields -----------------------------------------------------------------

void FrmLedger::lookUp(int field)
{
    // The address and the postal code use the postal search; every other field uses the code
    // look-up.
    if (field == F::Address || field == F::PostalCode)
        lookUpAddress(field);
    else
        lookUpCode(field);
}

void FrmLedger::lookUpCode(int field)
{
    const QString category = categoryOf(field);
    QLineEdit *edit = m_fields->field(field);
    const QString typed = edit->text();
    // A search word that does not fit keeps the focus in the field and looks nothing up.
    if (!SearchWordFits(m_context.prompter, typed)) {
        edit->setFocus();
        return;
    }
    const auto chosen = QuickPickCode(m_context, category, typed, this);
    if (chosen)
        edit->setText(*chosen);
    // With a value, the focus moves to the next field in field order; an empty field keeps the
    // focus.
    if (!edit->text().isEmpty())
        m_fields->focusField(field + 1);
    else
        edit->setFocus();
}

void FrmLedger::lookUpAddress(int field)
{
    QLineEdit *address = m_fields->field(F::Address);
    QLineEdit *postal = m_fields->field(F::PostalCode);
    const QString typed = m_fields->field(field)->text().trimmed();
    // Too long a word leaves both fields as typed.
    if (!SearchWordFits(m_context.prompter, typed)) {
        m_fields->field(field)->setFocus();
        return;
    }
    const QList<AddressChoice> rows
            = PostalStore(m_context.stores, m_context.prompter)
                      .search(field == F::Address ? PostalStore::By::Town
                                                  : PostalStore::By::PostalCode,
                              typed);
    // No match empties both fields; several open the address list on the address text.
    const auto chosen = QuickPick<AddressChoice>(
            rows, [](const AddressChoice &row) { return row; },
            [&]() -> std::optional<AddressChoice> {
                if (!m_context.lookups)
                    return std::nullopt;
                // The list shows the rows found here, by the field's text and kind.
                return m_context.lookups->pickAddress(
                        {typed, LookupCaller::Ledger, field == F::PostalCode}, this);
            },
            [] { return AddressChoice(); });
    // A list closed without a choice leaves both fields as they were.
    if (chosen) {
        postal->setText(chosen->postalCode);
        address->setText(chosen->address);
    }
    // The user goes on typing the house number at the end of the address.
    address->setFocus();
    // Queued after the focus change, so that the cursor ends up after the text with nothing
    // selected, whatever the focus-in did.
    QTimer::singleShot(0, address, [address] {
        address->deselect();
        address->end(false);
    });
}
