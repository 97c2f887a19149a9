/*
 * Exercises the ledger screen (FrmLedger) through its fields, grid, keys and the shop's scripted
 * prompter and dialogs. The Ledger fixture seeds parts, mechanics, regions and a postal code, then
 * opens the screen on a fresh TestShop. Each look-up, payment and memo window is answered by
 * callbacks set on the fixture. The tests cover the customer search and save rules, line entry
 * with its stored amounts and balance panels, payments and their method, deletion and undo. They
 * also cover changes made elsewhere or by a second Stores standing in for another PC,
 * resident-number handling, field look-ups, odometer checks and the next-service panel. The store
 * contents are read back with SQL or the stores after each step.
 */
#include "CustomerStore.h"
#include "DateUtil.h"
#include "ExpiryStore.h"
#include "FrmLedger.h"
#include "Grid.h"
#include "LedgerFields.h"
#include "LedgerStore.h"
#include "LikePattern.h"
#include "MemoStore.h"
#include "NumberFormat.h"
#include "ScriptedDialogs.h"
#include "ScriptedPrompter.h"
#include "ServiceRuleStore.h"
#include "Stores.h"
#include "TestShop.h"
#include "TextUtil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

using F = CustomerRecord;
using G = LedgerGrid;

const QString kToday = QStringLiteral("2005.12.31"); // TestShop's working date

// A service line of today: one of price, or without an amount when price is 0.
LedgerLine serviceLine(qint64 customer, const QString &text, qint64 price)
{
    // Price 0 leaves quantity and amounts unset, so the line is text only. A price gets quantity 1
    // and computeAmounts fills the derived amounts.
    LedgerLine line;
    line.customer = customer;
    line.date = kToday;
    line.text = text;
    if (price != 0) {
        line.price = price;
        line.quantity = 1;
        line.computeAmounts();
    }
    return line;
}

// A ledger screen on a fresh shop, its look-ups, payment window and memo window answered
// by the test.
struct Ledger
{
    Ledger()
    {
        // The callbacks capture this, so memoOpened, suggestions and payment are read and written
        // when a window opens, not when they are set. Tests set payment just before pressing F3.
        lookups.onMemo = [this](qint64) {
            ++memoOpened;
        };
        // Every payment window records the amount it offered. An empty payment answers it as
        // closed without an entry.
        lookups.onPayment = [this](const QString &suggestion) {
            suggestions << suggestion;
            return payment;
        };
        // The password the delete-customer test types; "1234" is right and "12" is wrong.
        shop.session().loginPassword = QStringLiteral("1234");
        Database &base = shop.base();
        // These part names decide the F1 matches in the tests. "엔진" matches one part, while "에어"
        // matches both 에어필터 and 에어컨필터.
        for (const auto &[name, price] : QList<QPair<QString, int>> {{"엔진오일 교환", 35000},
                                                                     {"에어필터", 12000},
                                                                     {"에어컨필터", 15000},
                                                                     {"브레이크패드", 45000}}) {
            base.exec(
                    "INSERT INTO 정비부품 (부품명, 규격, 단위, 판매단가) VALUES (?, '4L', 'EA', ?)",
                    {name, price});
        }
        // "김" matches one mechanic and "박" matches two, which is what mechanicLookup relies on.
        for (const char *mechanic : {"김정비", "박기사", "박반장"})
            base.exec("INSERT INTO 기타참조 (name, gubun) VALUES (?, '정비담당')",
                      {QString::fromUtf8(mechanic)});
        for (const char *region : {"서울", "경기"})
            base.exec("INSERT INTO 기타참조 (name, gubun) VALUES (?, '차량지역')",
                      {QString::fromUtf8(region)});
        // The postal row that fieldLookups finds by "역삼".
        shop.stores().postal().exec("INSERT INTO 우편번호 (우편번호, 시도, 구군, 동면, 번지) "
                                    "VALUES ('135-080', '서울특별시', "
                                    "'강남구', '역삼동', '1~100')");
        // The screen opens only after all reference data exists.
        open();
    }

    // A shop with a legal reason to keep the back parts says so in the settings.
    void collectResidentBackParts()
    {
        // Replaces the screen made by the constructor with a new one opened after the setting is
        // written; the old screen is destroyed by the unique_ptr.
        shop.settings().setValue("voz", "고객", "주민번호뒷자리", "1");
        open();
    }

    void open()
    {
        // screen is declared after shop, so it is destroyed before the shop whose context it uses.
        screen = std::make_unique<FrmLedger>(shop.context());
        screen->show();
        if (!QTest::qWaitForWindowActive(screen.get()))
            qWarning("the ledger did not become active");
    }

    qint64 addCustomer(const QString &name, const QString &region, const QString &number)
    {
        CustomerRecord r;
        r[F::Name] = name;
        r[F::VehicleRegion] = region;
        r[F::VehicleNumber] = number;
        // Inserted through CustomerStore directly, not through the screen, so the screen does not
        // see the customer until a search.
        return CustomerStore(shop.stores()).insert(r);
    }

    Grid *grid() const { return screen->lines()->grid(); }
    QTableView *view() const { return grid()->view(); }
    QLineEdit *field(int i) const { return screen->fields()->field(i); }
    QLineEdit *word() const { return screen->findChild<QLineEdit *>("Text2"); }
    QString panel(const char *name) const
    {
        return screen->findChild<QLabel *>(QString::fromUtf8(name))->text();
    }
    QString cell(int col, int row) const { return grid()->text(col, row); }

    static void key(int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); }
    static void type(const QString &text) { typeText(QApplication::focusWidget(), text); }

    // kind is the cbo1 index; 0 is the vehicle-number search.
    void searchFor(const QString &text, int kind = 0)
    {
        screen->findChild<QComboBox *>("cbo1")->setCurrentIndex(kind);
        word()->setFocus();
        word()->setText(text);
        key(Qt::Key_Return);
    }
    // Types into the active cell of the grid and presses Enter.
    void enter(const QString &text)
    {
        type(text);
        key(Qt::Key_Return);
    }

    int lineCount(qint64 customer)
    {
        return shop.maintenance()
                .scalar("SELECT count(*) FROM 정비내역 WHERE 고객코드 = ?", {customer})
                .toInt();
    }
    ReceivableSummary summary(qint64 customer)
    {
        return LedgerStore(shop.stores()).storedSummary(customer).value_or(ReceivableSummary {});
    }

    // The look-ups opened, without the memo and payment windows.
    QList<ScriptedDialogs::Opened> lookupsOpened() const
    {
        QList<ScriptedDialogs::Opened> out;
        // Memo and payment windows also go through the same dialogs object, so they are dropped
        // here to leave only the look-ups.
        for (const ScriptedDialogs::Opened &o : lookups.opened()) {
            if (o.which != QLatin1String("memo") && o.which != QLatin1String("payment"))
                out << o;
        }
        return out;
    }
    QStringList lookupKinds() const
    {
        QStringList out;
        for (const ScriptedDialogs::Opened &o : lookupsOpened())
            out << o.which;
        return out;
    }

    TestShop shop;
    // A reference into the shop's scripted dialogs; it depends on shop being declared, and so
    // built, first.
    ScriptedDialogs &lookups = shop.dialogs();
    std::unique_ptr<FrmLedger> screen;
    QStringList suggestions;
    std::optional<PaymentEntry> payment;
    int memoOpened = 0;
};

} // namespace

class TestLedgerScreen : public QObject
{
    Q_OBJECT
private slots:
    void controlsAndLaterButtons();
    void serviceVisitFromSearchToBalance();
    void searchOutcomes_data();
    void searchOutcomes();
    void lookupClosedKeepsTheCustomerOnScreen();
    void requiredDataAndDuplicateVehicle_data();
    void requiredDataAndDuplicateVehicle();
    void savedFieldsAreCut();
    void changesOfOtherWindowsShowAndStay();
    void saveOverAnotherPcsSave_data();
    void saveOverAnotherPcsSave();
    void linesAddedElsewhereShowWhenTheUserStopsTyping();
    void linesAddedOnAnotherPcShow();
    void altSSavesWhatWasTyped();
    void residentNumberParts();
    void residentNumberBackPartOffByDefault();
    void deleteCustomerAsksForThePassword_data();
    void deleteCustomerAsksForThePassword();
    void answeringNoKeepsTheOldValue();
    void discountTotals();
    void paymentAmountOnAServiceLineIsDropped();
    void deleteLineWithF4();
    void paymentSuggestionZeroAndNegative();
    void paymentMethodAndCashReceipt_data();
    void paymentMethodAndCashReceipt();
    void paymentKeepsItsMethodWhenEdited();
    void partsPickListForSeveralMatches();
    void mechanicLookup();
    void everyLineIsShownAndQuotesAreData();
    void tooLargeAmountIsRefused();
    void failedWriteShowsWhatIsStored();
    void memoOpensAfterSearch();
    void fieldLookups();
    void exitAsks();
    void vehicleNumberForms_data();
    void vehicleNumberForms();
    void newLinesFollowTheWorkingDate();
    void ctrlFGoesToTheSearchWord();
    void ctrlZPutsBackTheLastSlip();
    void addressLookupLeavesTheCursorAtTheEnd();
    void postalCodeLookupListsTheCodesRows();
    void tooLongWordIsRefused_data();
    void tooLongWordIsRefused();
    void residentNumberBackPartIsMasked();
    void odometerQuestions_data();
    void odometerQuestions();
    void nextServicesOfTheCustomer();
    void residentNumberKeptAsStored_data();
    void residentNumberKeptAsStored();
};

void TestLedgerScreen::controlsAndLaterButtons()
{
    Ledger l;
    // The object name and title are checked as the rest of the program looks them up.
    QCOMPARE(l.screen->objectName(), QStringLiteral("frm정비내역"));
    QCOMPARE(l.screen->windowTitle(), QStringLiteral("고객정비내역 등록"));
    // One line edit, Text1_0 to Text1_{FieldCount−1}, for each customer field.
    for (int i = 0; i < F::FieldCount; ++i)
        QVERIFY(l.screen->findChild<QLineEdit *>(QStringLiteral("Text1_%1").arg(i)));
    QCOMPARE(l.screen->findChild<QComboBox *>("cbo1")->count(), 5);
    QCOMPARE(l.screen->findChild<QComboBox *>("cbo1")->itemText(0), QStringLiteral("차량번호"));
    // Shown in their places, but their print-outs are not built yet.
    // The bankbook, the receipt and the statement work.
    for (const char *name :
         {"Chk금액", "chk표지", "cmd통장", "btnTJMargin", "Label1", "cmd영수증", "cmd내역서"})
        QVERIFY2(l.screen->findChild<QWidget *>(QString::fromUtf8(name))->isEnabled(), name);
    // Delete and the grid stay off until a customer is loaded, and the search word has the focus.
    QVERIFY(!l.screen->findChild<QPushButton *>("cmd삭제")->isEnabled());
    QVERIFY(!l.grid()->isEnabled());
    QVERIFY(l.word()->hasFocus());
    QCOMPARE(l.grid()->text(G::Text, 0), QStringLiteral("정   비   내   용"));
    // The columns from Customer to Spec hold stored keys and are hidden.
    for (int c = G::Customer; c <= G::Spec; ++c)
        QVERIFY(l.grid()->isColumnHidden(c));
}

void TestLedgerScreen::serviceVisitFromSearchToBalance()
{
    Ledger l;
    const qint64 code = l.addCustomer("홍길동", "서울", "12가3456");
    l.addCustomer("김철수", "경기", "34나7890");

    // A vehicle-number fragment found once fills the customer and loads the lines.
    l.searchFor("3456");
    QCOMPARE(l.field(F::Name)->text(), QStringLiteral("홍길동"));
    QCOMPARE(l.field(F::VehicleRegion)->text(), QStringLiteral("서울"));
    QCOMPARE(l.field(F::VehicleNumber)->text(), QStringLiteral("12가3456"));
    QCOMPARE(l.shop.session().curCustomerCode, code);
    QVERIFY(l.grid()->isEnabled());
    QVERIFY(l.screen->findChild<QPushButton *>("cmd삭제")->isEnabled());
    QCOMPARE(l.grid()->activeCol(), int(G::Text));
    QCOMPARE(l.grid()->activeRow(), 1);
    // The new row already carries the working date, kToday.
    QCOMPARE(l.cell(G::Date, 1), kToday);
    QVERIFY(l.lookupsOpened().isEmpty());

    // F1 on a prefix matching one part fills name and price and stores the line.
    l.type("엔진");
    l.key(Qt::Key_F1);
    QVERIFY(l.lookupsOpened().isEmpty());
    QCOMPARE(l.cell(G::Text, 1), QStringLiteral("엔진오일 교환"));
    QCOMPARE(l.lineCount(code), 1);
    QCOMPARE(l.grid()->activeCol(), int(G::Price));
    QCOMPARE(l.cell(G::Quantity, 1), QStringLiteral("1"));
    QCOMPARE(l.cell(G::Amount, 1), QStringLiteral("35000"));
    QCOMPARE(l.summary(code).due, 35000); // stored with its amounts at once
    QCOMPARE(l.panel("sp현정비금액"), QStringLiteral("35,000"));

    // Quantity 2: the line's amounts follow and are stored.
    l.grid()->gotoCell(G::Quantity, 1);
    // Changing a stored line's quantity asks first. The one Yes queued here is also the only
    // question of the whole test, as checked at the end.
    l.shop.prompter().answerYes(); // "자료를 수정할까요?" for the quantity of 1
    l.enter("2");
    // 2 × 35,000 = 70,000; after the 5,000 discount 65,000 is due, and the three panels follow the
    // stored summary.
    QCOMPARE(l.cell(G::Amount, 1), QStringLiteral("70000"));
    QCOMPARE(l.grid()->activeCol(), int(G::Discount));
    l.enter("5000");
    QCOMPARE(l.cell(G::Due, 1), QStringLiteral("65000"));
    QCOMPARE(l.grid()->activeCol(), int(G::Mileage));
    QCOMPARE(l.summary(code), (ReceivableSummary {70000, 5000, 65000, 0, 65000}));
    QCOMPARE(l.panel("sp미수금"), QStringLiteral("65,000"));
    QCOMPARE(l.panel("sp현정비금액"), QStringLiteral("65,000"));
    QCOMPARE(l.panel("sp정비금액"), QStringLiteral("65,000"));

    // F3: the balance is offered; confirming it pays the customer up.
    l.payment = PaymentEntry {kToday, QStringLiteral("65,000"), {}};
    // F3 offers the balance, 65,000. The accepted payment becomes row 2, is coloured as a payment
    // row, and brings the balance to 0, shown as an empty 미수금.
    l.key(Qt::Key_F3);
    QCOMPARE(l.suggestions, QStringList({"65,000"}));
    QCOMPARE(l.cell(G::Text, 2), QStringLiteral("< 입금 >"));
    QCOMPARE(l.cell(G::Paid, 2), QStringLiteral("65000"));
    QCOMPARE(l.grid()->backColor(G::Date, 2), QColor(192, 255, 192));
    QCOMPARE(l.summary(code).balance, 0);
    QCOMPARE(l.panel("sp미수금"), QString());
    QCOMPARE(l.panel("sp입금액"), QStringLiteral("65,000"));
    QCOMPARE(l.grid()->activeRow(), 3);
    l.payment.reset();
    // The window is closed this time. With nothing owed the offer is an empty string, and no line
    // is added.
    l.key(Qt::Key_F3);
    QCOMPARE(l.suggestions.last(), QString()); // nothing owed, nothing offered
    QCOMPARE(l.lineCount(code), 2);
    QCOMPARE(l.shop.prompter().texts(), QStringList({"자료를 수정할까요?"}));
    // Nothing the screen read is left open to hold off the next commit.
    QCOMPARE(l.shop.lockedStores(), QStringList());
}

void TestLedgerScreen::searchOutcomes_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("expected"); // "new", "cleared", "lookup"
    // "9999" matches nobody and asks to register. "3456" matches both customers, and an empty word
    // also goes to the look-up.
    QTest::newRow("none, register") << "9999" << true << "new";
    QTest::newRow("none, not now") << "9999" << false << "cleared";
    QTest::newRow("several") << "3456" << false << "lookup";
    QTest::newRow("empty word") << "" << false << "lookup";
}

void TestLedgerScreen::searchOutcomes()
{
    QFETCH(QString, word);
    QFETCH(bool, answer);
    QFETCH(QString, expected);
    Ledger l;
    l.addCustomer("홍길동", "서울", "12가3456");
    const qint64 second = l.addCustomer("홍길순", "경기", "56다3456");
    // The look-up picks the second customer, so the screen must show 홍길순.
    l.lookups.onCustomer = [second](const CustomerQuery &) {
        return std::optional<qint64>(second);
    };
    // Exactly one answer is queued, Yes or No, by giving the other a count of zero.
    l.shop.prompter().answerYes(answer ? 1 : 0);
    l.shop.prompter().answerNo(answer ? 0 : 1);
    l.searchFor(word);
    if (expected == "lookup") {
        QCOMPARE(l.lookupKinds(), QStringList({"customer"}));
        QCOMPARE(l.lookupsOpened().first().searchText, word);
        QCOMPARE(l.lookupsOpened().first().caller, std::optional(LookupCaller::Ledger));
        QCOMPARE(l.lookupsOpened().first().category, QStringLiteral("차량번호"));
        QCOMPARE(l.field(F::Name)->text(), QStringLiteral("홍길순"));
        QVERIFY(l.grid()->isEnabled());
        return;
    }
    QCOMPARE(l.shop.prompter().texts(),
             QStringList({QStringLiteral("고객을 찾을수가 없습니다\n신규로 등록 할까요?")}));
    QCOMPARE(l.shop.prompter().shown().first().title, QStringLiteral("고객없슴"));
    QCOMPARE(l.shop.session().curCustomerCode, 0);
    QVERIFY(!l.grid()->isEnabled());
    // Yes starts a new customer with the focus in the name. No goes back to the search word.
    // Either way the word is cleared and the grid stays off.
    if (expected == "new")
        QTRY_VERIFY(l.field(F::Name)->hasFocus());
    else
        QTRY_VERIFY(l.word()->hasFocus());
    QCOMPARE(l.word()->text(), QString());
}

void TestLedgerScreen::lookupClosedKeepsTheCustomerOnScreen()
{
    Ledger l;
    const qint64 code = l.addCustomer("홍길동", "서울", "12가3456");
    l.addCustomer("홍길순", "경기", "56다3456");
    l.searchFor("12가");
    QCOMPARE(l.shop.session().curCustomerCode, code);
    // A line stored behind the screen's back; it shows only if the customer is loaded again.
    LedgerStore(l.shop.stores()).insertLine(serviceLine(code, "새 줄", 0));
    // Several matches, the look-up closed without a choice: the same customer comes back.
    l.searchFor("3456");
    QCOMPARE(l.lookupKinds(), QStringList({"customer"}));
    QCOMPARE(l.field(F::Name)->text(), QStringLiteral("홍길동"));
    QCOMPARE(l.cell(G::Text, 1), QStringLiteral("새 줄"));
    QVERIFY(l.grid()->isEnabled());

    // Without a customer on screen the fields are cleared and the grid stays disabled.
    l.screen->newCustomer();
    l.field(F::Name)->setText("남은 글자");
    l.searchFor("");
    QCOMPARE(l.field(F::Name)->text(), QString());
    QVERIFY(!l.grid()->isEnabled());
}

void TestLedgerScreen::requiredDataAndDuplicateVehicle_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("answer"); // to the duplicate question: "", "yes", "no"
    QTest::addColumn<bool>("stored");
    // A customer needs a name or a whole vehicle (region and number). A region alone, or spaces
    // for a name, is refused.
    QTest::newRow("name only") << "이름만"
                               << ""
                               << ""
                               << "" << true;
    QTest::newRow("vehicle only") << ""
                                  << "부산"
                                  << "11가1111"
                                  << "" << true;
    QTest::newRow("half a vehicle") << ""
                                    << "부산"
                                    << ""
                                    << "" << false;
    QTest::newRow("spaces are no name") << "   "
                                        << ""
                                        << ""
                                        << "" << false;
    // 12가3456 in 서울 is already registered, so these rows must answer the duplicate question.
    QTest::newRow("duplicate kept") << "새 고객"
                                    << "서울"
                                    << "12가3456"
                                    << "yes" << true;
    QTest::newRow("duplicate refused") << "새 고객"
                                       << "서울"
                                       << "12가3456"
                                       << "no" << false;
}

void TestLedgerScreen::requiredDataAndDuplicateVehicle()
{
    QFETCH(QString, name);
    QFETCH(QString, region);
    QFETCH(QString, number);
    QFETCH(QString, answer);
    QFETCH(bool, stored);
    Ledger l;
    l.addCustomer("홍길동", "서울", "12가3456");
    // A customer without a vehicle, so that empty numbers are never counted as duplicates.
    l.addCustomer("", "", ""); // no vehicle: never a duplicate of another
    l.screen->newCustomer();
    l.field(F::Name)->setText(name);
    l.field(F::VehicleRegion)->setText(region);
    l.field(F::VehicleNumber)->setText(number);
    if (answer == "yes")
        l.shop.prompter().answerYes();
    if (answer == "no")
        l.shop.prompter().answerNo();
    l.screen->save();
    const int customers = l.shop.base().scalar("SELECT count(*) FROM 고객").toInt();
    // Two customers exist before the save, so a stored one makes three.
    QCOMPARE(customers, stored ? 3 : 2);
    if (!answer.isEmpty()) {
        const auto &asked = l.shop.prompter().shown().first();
        QCOMPARE(asked.text,
                 QStringLiteral("이미 등록된 차량 번호입니다.이대로 저장하시겠습니까?"));
        // No is the default, so two Enters cannot store a duplicate by accident; the question
        // comes without a beep.
        QVERIFY(!asked.defaultYes);
        QCOMPARE(l.shop.prompter().beeps(), 0);
    } else if (!stored) {
        QCOMPARE(l.shop.prompter().texts(), QStringList({"필수정보가 입력되지 않았습니다!"}));
        QCOMPARE(l.shop.prompter().shown().first().title, QStringLiteral("입력확인"));
    }
    if (stored) {
        QCOMPARE(l.shop.prompter().shown().last().text,
                 QStringLiteral("고객정보가 저장되었습니다...."));
        QVERIFY(l.screen->customerLoaded());
        QVERIFY(l.grid()->isEnabled());
        const qint64 code = l.shop.session().curCustomerCode;
        QCOMPARE(l.shop.base().scalar("SELECT line FROM 통장 WHERE Code = ?", {code}).toInt(), 0);
    }
}

void TestLedgerScreen::savedFieldsAreCut()
{
    Ledger l;
    l.screen->newCustomer();
    // Six characters, one more than the five kept for the name.
    l.field(F::Name)->setText("남궁민수연희");
    l.field(F::Address)->setText(QString(40, QChar(u'가')));
    l.field(F::InsuranceExpiry)->setText("051231"); // saved without pressing Enter
    l.screen->save();
    const qint64 code = l.shop.session().curCustomerCode;
    QVERIFY(code > 0);
    const auto stored = CustomerStore(l.shop.stores()).load(code).value();
    QCOMPARE(stored[F::Name], QStringLiteral("남궁민수연"));
    // Forty characters are more than the address field keeps; what is stored measures 70 by
    // ByteLen.
    QCOMPARE(ByteLen(stored[F::Address]), 70);
    // The short date form is expanded on save even though Enter never left the field.
    QCOMPARE(stored[F::InsuranceExpiry], QStringLiteral("2005.12.31"));
    // After saving, the screen shows the cut value, not the typed one.
    QCOMPARE(l.field(F::Name)->text(), stored[F::Name]); // the screen shows what is stored

    // Changing the loaded customer updates it.
    l.field(F::Remarks)->setText("O'Brien 단골");
    l.screen->save();
    QCOMPARE(l.shop.prompter().shown().last().text,
             QStringLiteral("고객정보가 수정되었습니다...."));
    QCOMPARE(CustomerStore(l.shop.stores()).load(code).value()[F::Remarks],
             QStringLiteral("O'Brien 단골"));
    // The second save updates the same customer instead of adding another.
    QCOMPARE(l.shop.base().scalar("SELECT count(*) FROM 고객").toInt(), 1);
}

void TestLedgerScreen::changesOfOtherWindowsShowAndStay()
{
    // 보험만기 renewed in the expiry change screen while the customer is on the ledger, then
    // the remarks edited there and saved: the renewal stays.
    Ledger l;
    const qint64 code = l.addCustomer("홍길동", "서울", "12가3456");
    l.searchFor("12가3456");
    QCOMPARE(l.shop.session().curCustomerCode, code);
    l.field(F::Address)->setText("역삼동 1"); // typed, not saved yet
    // The expiry screen's change appears on the ledger at once, while the unsaved address typed
    // here is left alone.
    QCOMPARE(ExpiryStore(l.shop.stores()).setExpiry(code, ExpiryKind::Insurance, "2027.01.01"),
             ExpiryStore::UpdateResult::Updated);
    QCOMPARE(l.field(F::InsuranceExpiry)->text(), QStringLiteral("2027.01.01"));
    QCOMPARE(l.field(F::Address)->text(), QStringLiteral("역삼동 1"));

    l.field(F::Remarks)->setText("단골");
    // The save merges the two: the renewal from the other window and the address and remarks typed
    // here are all kept.
    l.screen->save();
    const CustomerRecord stored = CustomerStore(l.shop.stores()).load(code).value();
    QCOMPARE(stored[F::InsuranceExpiry], QStringLiteral("2027.01.01"));
    QCOMPARE(stored[F::Remarks], QStringLiteral("단골"));
    QCOMPARE(stored[F::Address], QStringLiteral("역삼동 1"));
    QCOMPARE(l.shop.prompter().shown().last().text,
             QStringLiteral("고객정보가 수정되었습니다...."));
}

void TestLedgerScreen::saveOverAnotherPcsSave_data()
{
    QTest::addColumn<QString>("otherPc"); // what the other PC does meanwhile
    QTest::addColumn<bool>("reload"); // the answer to the question
    QTest::newRow("changed, reload") << "change" << true;
    QTest::newRow("changed, keep the typing") << "change" << false;
    QTest::newRow("deleted") << "delete" << false;
}

// The customer is on the ledger of this PC with typing under way when another PC saves or
// deletes it: the save here writes nothing and says why.
void TestLedgerScreen::saveOverAnotherPcsSave()
{
    QFETCH(QString, otherPc);
    QFETCH(bool, reload);
    Ledger l;
    const qint64 code = l.addCustomer("홍길동", "서울", "12가3456");
    l.searchFor("12가3456");
    l.field(F::InsuranceExpiry)->setText("2026.06.30");
    l.field(F::Remarks)->setText("단골");

    ScriptedPrompter prompter;
    // A second Stores on the same paths and server stands for another PC, with a prompter of its
    // own.
    Stores other(l.shop.stores().paths(), l.shop.stores().server());
    QVERIFY(other.openBase(prompter) && other.openMaintenance(prompter));
    CustomerStore there(other);
    if (otherPc == QStringLiteral("delete")) {
        QVERIFY(there.remove(code));
    } else {
        const CustomerRecord loaded = there.load(code).value();
        CustomerRecord changed = loaded;
        changed[F::InsuranceExpiry] = "2027.01.01";
        changed[F::Model] = "쏘나타";
        // The other PC's update is checked against the record it loaded, and it succeeds because
        // nobody changed the record in between.
        QCOMPARE(there.update(changed, loaded), CustomerStore::UpdateResult::Updated);
    }
    // On the server the notice of the change may come first: typing stays as it is.
    QTest::qWait(200);
    QCOMPARE(l.field(F::InsuranceExpiry)->text(), QStringLiteral("2026.06.30"));

    l.shop.prompter().clear();
    if (reload)
        l.shop.prompter().answerYes();
    else
        l.shop.prompter().answerNo();
    // The save finds the record changed or gone and writes nothing. It shows one message or
    // question.
    l.screen->save();
    const auto &shown = l.shop.prompter().shown();
    QCOMPARE(shown.size(), 1);
    if (otherPc == QStringLiteral("delete")) {
        QCOMPARE(shown.first().kind, ScriptedPrompter::Kind::Message);
        QCOMPARE(shown.first().text, QStringLiteral("다른 컴퓨터에서 이 고객을 삭제했습니다."));
        // A deleted customer is let go: the screen is cleared instead of the record being written
        // again.
        QVERIFY(!CustomerStore(l.shop.stores()).load(code));
        QCOMPARE(l.field(F::Remarks)->text(), QString()); // the screen let it go
        QCOMPARE(l.field(F::Name)->text(), QString());
        return;
    }
    QCOMPARE(shown.first().kind, ScriptedPrompter::Kind::Question);
    QCOMPARE(shown.first().text,
             QStringLiteral("다른 컴퓨터에서 이 고객 정보를 먼저 고쳤습니다. 다시 불러올까요?"));
    // Nothing of the typing was written.
    CustomerRecord stored = CustomerStore(l.shop.stores()).load(code).value();
    QCOMPARE(stored[F::InsuranceExpiry], QStringLiteral("2027.01.01"));
    QCOMPARE(stored[F::Remarks], QString());
    // Either way the other PC's change shows where nothing was typed.
    QCOMPARE(l.field(F::Model)->text(), QStringLiteral("쏘나타"));
    // Yes reloads, so the typed expiry and remarks are replaced by what is stored.
    if (reload) {
        QCOMPARE(l.field(F::InsuranceExpiry)->text(), QStringLiteral("2027.01.01"));
        QCOMPARE(l.field(F::Remarks)->text(), QString());
        return;
    }
    // No keeps the typing on screen, now measured against the newer record.
    QCOMPARE(l.field(F::InsuranceExpiry)->text(), QStringLiteral("2026.06.30"));
    QCOMPARE(l.field(F::Remarks)->text(), QStringLiteral("단골"));
    // Saving again puts the kept typing over the newer record, the other change kept.
    l.shop.prompter().clear();
    // This second save passes, since the screen's base is now the other PC's version.
    l.screen->save();
    QCOMPARE(l.shop.prompter().texts(), QStringList {"고객정보가 수정되었습니다...."});
    stored = CustomerStore(l.shop.stores()).load(code).value();
    QCOMPARE(stored[F::InsuranceExpiry], QStringLiteral("2026.06.30"));
    QCOMPARE(stored[F::Remarks], QStringLiteral("단골"));
    QCOMPARE(stored[F::Model], QStringLiteral("쏘나타"));
}

void TestLedgerScreen::linesAddedElsewhereShowWhenTheUserStopsTyping()
{
    // 견적서 → 정비내역으로 adds lines through a store of its own.
    Ledger l;
    const qint64 code = l.addCustomer("홍길동", "서울", "12가3456");
    LedgerStore(l.shop.stores()).insertLine(serviceLine(code, "엔진오일 교환", 35000));
    l.searchFor("12가3456");
    // One stored line, so the new-line row is 2.
    QCOMPARE(l.panel("sp정비금액"), QStringLiteral("35,000"));
    QCOMPARE(l.grid()->activeRow(), 2);

    // Typing into the new row: the reload waits.
    l.grid()->gotoCell(G::Text, 2);
    l.type("에어");
    // The cell is in edit mode, so lines added by another store must not reload the grid under the
    // typing.
    QVERIFY(l.grid()->editMode());
    LedgerStore(l.shop.stores())
            .insertLines({serviceLine(code, "견적 1", 10000), serviceLine(code, "견적 2", 20000)});
    QCOMPARE(l.cell(G::Text, 3), QString());
    QCOMPARE(l.panel("sp정비금액"), QStringLiteral("35,000"));

    // Esc drops the typed text: the new lines come in and the totals follow.
    l.key(Qt::Key_Escape);
    QTRY_COMPARE(l.cell(G::Text, 3), QStringLiteral("견적 2"));
    QCOMPARE(l.cell(G::Text, 2), QStringLiteral("견적 1"));
    // 35,000 + 10,000 + 20,000 = 65,000.
    QCOMPARE(l.panel("sp정비금액"), QStringLiteral("65,000"));
    QCOMPARE(l.panel("sp현정비금액"), QStringLiteral("65,000"));
    QCOMPARE(l.grid()->activeRow(), 4); // still on the new row, after the lines
    QVERIFY(l.grid()->hasFocus());
}

void TestLedgerScreen::linesAddedOnAnotherPcShow()
{
    Ledger l;
    // Change notices between programs only come on a server. On a data folder only one program
    // works at a time.
    if (!l.shop.onServer())
        QSKIP("one program works on a data folder at a time");
    const qint64 code = l.addCustomer("홍길동", "서울", "12가3456");
    l.searchFor("12가3456");
    QString help;
    // Catches the help-line text, which names the change made elsewhere.
    l.shop.session().helpLineSink = [&help](const QString &text) {
        help = text;
    };
    // Another PC: a program of its own on the same server data.
    ScriptedPrompter prompter;
    Stores other(l.shop.stores().paths(), l.shop.stores().server());
    QVERIFY(other.openBase(prompter) && other.openMaintenance(prompter));
    // Returns the new line's code, which is never 0 on success.
    QVERIFY(LedgerStore(other).insertLine(serviceLine(code, "엔진오일 교환", 35000)) != 0);
    QTRY_COMPARE(l.cell(G::Text, 1), QStringLiteral("엔진오일 교환"));
    QCOMPARE(l.panel("sp현정비금액"), QStringLiteral("35,000"));
    QVERIFY2(help.startsWith(QStringLiteral("다른 컴퓨터에서 이 고객의 자료를 바꾸었습니다 (")),
             qPrintable(help));
    // Its change of the customer record shows too.
    CustomerStore customers(other);
    auto record = customers.load(code);
    QVERIFY(record);
    CustomerRecord changed = *record;
    changed[F::Model] = QStringLiteral("쏘나타");
    QCOMPARE(customers.update(changed, *record), CustomerStore::UpdateResult::Updated);
    // A customer record changed on the other PC reaches the screen's fields too.
    QTRY_COMPARE(l.field(F::Model)->text(), QStringLiteral("쏘나타"));
}

// Alt+S is 저장's alone: it stores what was typed with the keyboard still in the field. No two
// controls of the screen share an Alt key, which would only move the focus between them.
void TestLedgerScreen::altSSavesWhatWasTyped()
{
    Ledger l;
    const qint64 code = l.addCustomer("홍길동", "서울", "12가3456");
    l.searchFor("3456");
    QMap<QString, QString> keys;
    // Gathers each mnemonic from buttons and from labels with a buddy, the two kinds that react to
    // Alt. Any key seen twice fails with both texts.
    for (QWidget *w : l.screen->findChildren<QWidget *>()) {
        QString text;
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            text = button->text();
        else if (auto *label = qobject_cast<QLabel *>(w); label && label->buddy())
            text = label->text();
        const QString key = QKeySequence::mnemonic(text).toString();
        if (key.isEmpty())
            continue;
        QVERIFY2(!keys.contains(key), qPrintable(keys.value(key) + " / " + text));
        keys.insert(key, text);
    }
    QCOMPARE(keys.value("Alt+S"), QStringLiteral("저장(&S)"));
    QCOMPARE(l.screen->findChild<QPushButton *>("btnTJMargin")->text(),
             QStringLiteral("통장여백(&Y)"));

    l.field(F::Remarks)->setFocus();
    l.type("단골");
    // Alt+S is pressed while the focus stays in the remarks field; what was typed there must still
    // be saved.
    QTest::keyClick(l.field(F::Remarks), Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(CustomerStore(l.shop.stores()).load(code).value()[F::Remarks],
                 QStringLiteral("단골"));
    QCOMPARE(l.shop.prompter().texts().last(), QStringLiteral("고객정보가 수정되었습니다...."));
}

void TestLedgerScreen::residentNumberParts()
{
    Ledger l;
    l.collectResidentBackParts();
    l.screen->newCustomer();
    l.field(F::ResidentFirst)->setFocus();
    // Six digits fill the first part and the focus moves on by itself. Seven digits then move it
    // to the registration date.
    l.type("750312");
    QTRY_VERIFY(l.field(F::ResidentSecond)->hasFocus());
    l.type("1234567");
    QTRY_VERIFY(l.field(F::Registered)->hasFocus());
    // Entering the empty registration date fills in today.
    QCOMPARE(l.field(F::Registered)->text(), TodayText()); // an empty date gets today
    QCOMPARE(l.field(F::ResidentFirst)->text(), QStringLiteral("750312"));
    QCOMPARE(l.field(F::ResidentSecond)->text(), QStringLiteral("1234567"));
    l.field(F::Name)->setText("주민");
    l.screen->save();
    const qint64 code = l.shop.session().curCustomerCode;
    // The two parts are stored joined by a dash.
    QCOMPARE(
            l.shop.base().scalar("SELECT 주민번호 FROM 고객 WHERE 고객코드 = ?", {code}).toString(),
            QStringLiteral("750312-1234567"));

    // Five characters are no first part: leaving the field clears both parts.
    l.field(F::ResidentFirst)->setFocus();
    // Five digits fail the first part's length, and leaving the field empties both parts.
    l.field(F::ResidentFirst)->setText("75031");
    l.key(Qt::Key_Return);
    QCOMPARE(l.field(F::ResidentFirst)->text(), QString());
    QCOMPARE(l.field(F::ResidentSecond)->text(), QString());
}

// Without the setting the back part is not taken: the field is off and says why, the
// keyboard passes it by, and a number typed is kept as its front part; one stored before
// stays as it is, masked.
void TestLedgerScreen::residentNumberBackPartOffByDefault()
{
    Ledger l;
    QLineEdit *back = l.field(F::ResidentSecond);
    // Without the setting the back part is disabled. Its tooltip names the setting that turns it
    // on.
    QVERIFY(!back->isEnabled());
    QCOMPARE(back->toolTip(), LedgerFields::residentBackPartOff());
    QVERIFY(back->toolTip().contains(QStringLiteral("주민번호뒷자리")));

    l.screen->newCustomer();
    l.field(F::ResidentFirst)->setFocus();
    l.type("750312");
    // With the back part off, six digits jump straight to the registration date. Up and Enter move
    // across the disabled field both ways.
    QTRY_VERIFY(l.field(F::Registered)->hasFocus());
    l.key(Qt::Key_Up);
    QVERIFY(l.field(F::ResidentFirst)->hasFocus());
    l.key(Qt::Key_Return);
    QVERIFY(l.field(F::Registered)->hasFocus());
    l.field(F::Name)->setText("주민");
    l.screen->save();
    const qint64 code = l.shop.session().curCustomerCode;
    QCOMPARE(
            l.shop.base().scalar("SELECT 주민번호 FROM 고객 WHERE 고객코드 = ?", {code}).toString(),
            QStringLiteral("750312"));

    const qint64 older = l.addCustomer("홍길동", "서울", "12가3456");
    l.shop.base().exec("UPDATE 고객 SET 주민번호 = '750312-1234567' WHERE 고객코드 = ?", {older});
    l.searchFor("3456");
    // A full number stored before is shown masked, and saving other changes keeps it whole.
    QCOMPARE(back->displayText(), QStringLiteral("*******"));
    l.field(F::Remarks)->setText("방문");
    l.screen->save();
    QCOMPARE(l.shop.base()
                     .scalar("SELECT 주민번호 FROM 고객 WHERE 고객코드 = ?", {older})
                     .toString(),
             QStringLiteral("750312-1234567"));
}

void TestLedgerScreen::deleteCustomerAsksForThePassword_data()
{
    QTest::addColumn<QString>("typed"); // "<cancel>" for the cancel button
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QString>("message");
    // "1234" matches the password set in the fixture; "12" does not, and cancel stops without a
    // message.
    QTest::newRow("right") << "1234" << true << "";
    QTest::newRow("wrong") << "12" << false << "비밀 번호가 일치하지 않습니다.";
    QTest::newRow("cancel") << "<cancel>" << false << "";
}

void TestLedgerScreen::deleteCustomerAsksForThePassword()
{
    QFETCH(QString, typed);
    QFETCH(bool, deleted);
    QFETCH(QString, message);
    Ledger l;
    const qint64 code = l.addCustomer("홍길동", "서울", "12가3456");
    // A line and a memo are made so the test can show that the delete takes the lines but leaves
    // the memo.
    LedgerStore(l.shop.stores()).insertLine(serviceLine(code, "엔진오일", 1000));
    MemoStore(l.shop.base()).save(code, "단골", false);
    l.searchFor("3456");
    l.shop.prompter().clear();
    // Yes answers the first question; the password input is scripted separately.
    l.shop.prompter().answerYes();
    if (typed == "<cancel>")
        l.shop.prompter().cancelInput();
    else
        l.shop.prompter().answerInput(typed);
    l.screen->deleteCustomer();
    const auto &shown = l.shop.prompter().shown();
    QCOMPARE(shown.at(0).text,
             QStringLiteral("현재 선택하신 고객 = 홍길동 을(를) 삭제하시면\n"
                            "정비내역 모든것을 삭제하게됩니다, 삭제할까요?"));
    QCOMPARE(shown.at(0).title, QStringLiteral("자료 삭제"));
    // Two Enters must not erase a customer with all its lines: No is this question's default.
    QVERIFY(!shown.at(0).defaultYes);
    QCOMPARE(shown.at(1).text, QStringLiteral("비밀번호를 입력하세요 : "));
    QCOMPARE(shown.at(1).title, QStringLiteral("자료삭제확인"));
    // The wrong password adds a third message, the mismatch notice.
    QCOMPARE(shown.size(), message.isEmpty() ? 2 : 3);
    if (!message.isEmpty())
        QCOMPARE(shown.at(2).text, message);
    QCOMPARE(l.shop.base().scalar("SELECT count(*) FROM 고객").toInt(), deleted ? 0 : 1);
    QCOMPARE(l.lineCount(code), deleted ? 0 : 1);
    QCOMPARE(l.shop.base().scalar("SELECT count(*) FROM 메모장").toInt(), 1); // the memo stays
    // A deleted customer clears the screen, the session's customer and Delete. Otherwise all stay
    // as they were.
    QCOMPARE(l.shop.session().curCustomerCode, deleted ? 0 : code);
    QCOMPARE(l.field(F::Name)->text().isEmpty(), deleted);
    QCOMPARE(l.screen->findChild<QPushButton *>("cmd삭제")->isEnabled(), !deleted);
}

void TestLedgerScreen::answeringNoKeepsTheOldValue()
{
    Ledger l;
    const qint64 code = l.addCustomer("홍길동", "서울", "12가3456");
    LedgerStore(l.shop.stores()).insertLine(serviceLine(code, "엔진오일", 30000));
    l.searchFor("3456");
    l.grid()->gotoCell(G::Price, 1);
    // No to "자료를 수정할까요?" leaves the grid, the stored price and the summary at 30,000.
    l.shop.prompter().answerNo();
    l.enter("99000");
    QCOMPARE(l.shop.prompter().texts(), QStringList({"자료를 수정할까요?"}));
    QCOMPARE(l.shop.prompter().shown().first().title, QStringLiteral("자료수정"));
    QCOMPARE(l.cell(G::Price, 1), QStringLiteral("30000"));
    QCOMPARE(l.shop.maintenance().scalar("SELECT 판매단가 FROM 정비내역").toInt(), 30000);
    QCOMPARE(l.summary(code).due, 30000);
}

void TestLedgerScreen::discountTotals()
{
    Ledger l;
    const qint64 code = l.addCustomer("홍길동", "서울", "12가3456");
    l.searchFor("3456");
    // A text typed freely is stored on Enter, quantity 1 is set, and the focus moves to the price.
    l.enter("판금 수리"); // a text typed freely is stored on Enter
    QCOMPARE(l.lineCount(code), 1);
    QCOMPARE(l.grid()->activeCol(), int(G::Price));
    QCOMPARE(l.cell(G::Quantity, 1), QStringLiteral("1"));
    l.enter("30000");
    QCOMPARE(l.grid()->activeCol(), int(G::Discount));
    l.enter("5000");
    QCOMPARE(l.cell(G::Amount, 1), QStringLiteral("30000"));
    // 30,000 − 5,000 = 25,000, with no question asked since every value goes into a new line.
    QCOMPARE(l.cell(G::Due, 1), QStringLiteral("25000"));
    QCOMPARE(l.summary(code), (ReceivableSummary {30000, 5000, 25000, 0, 25000}));
    QCOMPARE(l.panel("sp현정비금액"), QStringLiteral("25,000"));
    QCOMPARE(l.panel("sp정비금액"), QStringLiteral("25,000"));
    QVERIFY(l.shop.prompter().shown().isEmpty());
}

void TestLedgerScreen::paymentAmountOnAServiceLineIsDropped()
{
    Ledger l;
    const qint64 code = l.addCustomer("홍길동", "서울", "12가3456");
    l.searchFor("3456");
    l.enter("세차");
    l.grid()->gotoCell(G::Paid, 1);
    // A service line has no paid amount, so the typed 10,000 is dropped.
    l.enter("10000");
    QCOMPARE(l.cell(G::Paid, 1), QString());
    // Nor on a row that is not stored yet.
    l.grid()->gotoCell(G::Paid, 2);
    // Row 2 was never stored; its amount is dropped as well, and nothing is paid.
    l.enter("10000");
    QCOMPARE(l.cell(G::Paid, 2), QString());
    QCOMPARE(l.summary(code).paid, 0);
}

void TestLedgerScreen::deleteLineWithF4()
{
    Ledger l;
    const qint64 code = l.addCustomer("홍길동", "서울", "12가3456");
    LedgerStore store(l.shop.stores());
    // 30,000 owed and 30,000 paid give a zero balance. Rows are 1 service, 2 payment and 3 the new
    // row.
    store.insertLine(serviceLine(code, "엔진오일", 30000));
    store.insertPayment(code, kToday, 30000);
    l.searchFor("3456");
    QCOMPARE(l.summary(code).balance, 0);

    // A row never stored is cleared without a question.
    l.grid()->gotoCell(G::Text, 3);
    l.type("쓰다 만 줄");
    // F4 on a row never stored only clears it, with no question.
    l.key(Qt::Key_F4);
    QCOMPARE(l.cell(G::Text, 3), QString());
    QVERIFY(l.shop.prompter().shown().isEmpty());

    // The payment row: No leaves it, white until the next load.
    l.grid()->gotoCell(G::Text, 2);
    l.shop.prompter().answerNo();
    l.key(Qt::Key_F4);
    QCOMPARE(l.shop.prompter().texts(), QStringList({"현재 선택하신 자료를 삭제할까요?"}));
    QCOMPARE(l.shop.prompter().shown().first().title, QStringLiteral("자료 삭제"));
    // After No the payment row keeps its place but loses its colour; the colour is set only when
    // lines are loaded.
    QCOMPARE(l.grid()->backColor(G::Date, 2), QColor(Qt::white));
    QCOMPARE(l.lineCount(code), 2);

    // Yes deletes it and the balance is owed again.
    l.shop.prompter().answerYes();
    l.key(Qt::Key_F4);
    QCOMPARE(l.lineCount(code), 1);
    QCOMPARE(l.summary(code).balance, 30000);
    QCOMPARE(l.panel("sp미수금"), QStringLiteral("30,000"));
    QCOMPARE(l.cell(G::Text, 2), QString());
    // With the payment gone the balance is owed again, and the cursor stays on row 2, now empty.
    QCOMPARE(l.grid()->activeRow(), 2);

    // Deleted on another PC first (nothing told this one yet): F4 says so and shows what
    // is stored, instead of a delete that did nothing.
    QVERIFY(l.shop.maintenance().exec("DELETE FROM 정비내역 WHERE 고객코드 = ?", {code}));
    l.shop.prompter().clear();
    l.shop.prompter().answerYes();
    l.grid()->gotoCell(G::Text, 1);
    l.key(Qt::Key_F4);
    // The answer is still asked; the failed delete then says why and shows what is stored, which
    // is nothing.
    QCOMPARE(l.shop.prompter().texts(),
             QStringList({"현재 선택하신 자료를 삭제할까요?",
                          "다른 컴퓨터에서 이 정비내역을 "
                          "삭제했습니다."}));
    QCOMPARE(l.cell(G::Text, 1), QString());
}

void TestLedgerScreen::paymentSuggestionZeroAndNegative()
{
    Ledger l;
    const qint64 code = l.addCustomer("홍길동", "서울", "12가3456");
    LedgerStore store(l.shop.stores());
    store.insertLine(serviceLine(code, "타이어", 250000));
    // 250,000 − 100,000 = 150,000 owed, which both windows below offer.
    store.insertPayment(code, kToday, 100000);
    l.searchFor("3456");
    QCOMPARE(l.panel("sp미수금"), QStringLiteral("150,000"));
    QCOMPARE(l.panel("sp현정비금액"), QStringLiteral("250,000"));

    // Closed, or zero: nothing is recorded.
    l.key(Qt::Key_F3);
    l.payment = PaymentEntry {kToday, QStringLiteral("0"), {}};
    l.key(Qt::Key_F3);
    QCOMPARE(l.suggestions, QStringList({"150,000", "150,000"}));
    QCOMPARE(l.lineCount(code), 2);

    // A refund is a negative payment, stored as typed.
    l.payment = PaymentEntry {QString(), QStringLiteral("-20,000"), {}};
    l.key(Qt::Key_F3);
    QCOMPARE(l.summary(code).paid, 80000);
    QCOMPARE(l.summary(code).balance, 170000);
    QCOMPARE(l.shop.maintenance()
                     .scalar("SELECT 정비일자 FROM 정비내역 WHERE 입금액 = -20000")
                     .toString(),
             kToday); // no date given: the working date
}

void TestLedgerScreen::paymentMethodAndCashReceipt_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("method");
    QTest::addColumn<bool>("issued"); // ticked in the window
    QTest::addColumn<bool>("answer"); // to the question, when it comes
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("stored"); // the receipt as stored

    const int cash = int(PaymentMethod::Cash);
    const int card = int(PaymentMethod::Card);
    // 99,999 is under the threshold and is not asked about. 100,000 is at the threshold and is
    // asked about once, the answer setting the stored receipt.
    QTest::newRow("cash below the threshold")
            << "99,999" << cash << false << true << false << false;
    QTest::newRow("cash at the threshold, issued after all")
            << "100,000" << cash << false << true << true << true;
    QTest::newRow("cash at the threshold, not issued")
            << "100,000" << cash << false << false << true << false;
    // Ticking the receipt in the window skips the question. Card payments and refunds are never
    // asked about.
    QTest::newRow("cash with a receipt ticked")
            << "300,000" << cash << true << false << false << true;
    QTest::newRow("card") << "500,000" << card << false << true << false << false;
    QTest::newRow("cash refund") << "-150,000" << cash << false << true << false << false;
}

// The method goes with the payment; a large cash payment without a receipt asks once and is
// recorded whatever the answer.
void TestLedgerScreen::paymentMethodAndCashReceipt()
{
    QFETCH(QString, amount);
    QFETCH(int, method);
    QFETCH(bool, issued);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(bool, stored);
    Ledger l;
    const qint64 code = l.addCustomer("홍길동", "서울", "12가3456");
    l.searchFor("3456");
    // The method and the ticked receipt travel with the payment entry.
    l.payment = PaymentEntry {kToday, amount, {PaymentMethod(method), issued, QString()}};
    if (answer)
        l.shop.prompter().answerYes();
    else
        l.shop.prompter().answerNo();
    l.key(Qt::Key_F3);

    const QString question
            = QStringLiteral("10만원 이상 현금 결제입니다. 현금영수증을 발급하셨습니까?");
    // The question appears at most once, and the payment is stored whatever the answer.
    QCOMPARE(l.shop.prompter().texts().count(question), asked ? 1 : 0);
    const auto lines = LedgerStore(l.shop.stores()).lines(code);
    QVERIFY(lines && lines->size() == 1);
    QCOMPARE(lines->first().paid, ParseWholeNumber(amount, 14).value_or(0));
    QCOMPARE(int(lines->first().method), method);
    QCOMPARE(lines->first().receiptIssued, stored);
    // For a payment row the mechanic column shows the payment method's name.
    QCOMPARE(l.cell(G::Mechanic, 1), PaymentMethods::name(PaymentMethod(method)));
}

void TestLedgerScreen::paymentKeepsItsMethodWhenEdited()
{
    Ledger l;
    const qint64 code = l.addCustomer("홍길동", "서울", "12가3456");
    LedgerStore store(l.shop.stores());
    // Stored as a transfer, so the mechanic column shows 계좌이체.
    store.insertPayment(code, kToday, 50000, {PaymentMethod::Transfer, false, QString()});
    l.searchFor("3456");
    QCOMPARE(l.cell(G::Mechanic, 1), QStringLiteral("계좌이체"));
    const auto method = [&] {
        return store.lines(code)->first().method;
    };

    // A new amount keeps the method.
    l.grid()->gotoCell(G::Paid, 1);
    l.shop.prompter().answerYes(); // "자료를 수정할까요?"
    // Editing the amount keeps the stored method.
    l.enter("60000");
    QCOMPARE(store.lines(code)->first().paid, 60000);
    QCOMPARE(method(), PaymentMethod::Transfer);

    // Its key or name in the method cell changes it; anything else is refused.
    l.grid()->gotoCell(G::Mechanic, 1);
    l.shop.prompter().answerYes();
    // "2" in the method cell changes it to a card.
    l.enter("2");
    QCOMPARE(method(), PaymentMethod::Card);
    QCOMPARE(l.cell(G::Mechanic, 1), QStringLiteral("카드"));
    l.grid()->gotoCell(G::Mechanic, 1);
    // A mechanic's name is no method: the method stays and a message titled 결제방법 explains the
    // refusal.
    l.enter("김정비");
    QCOMPARE(method(), PaymentMethod::Card);
    QCOMPARE(l.cell(G::Mechanic, 1), QStringLiteral("카드"));
    QCOMPARE(l.shop.prompter().titles().last(), QStringLiteral("결제방법"));
}

void TestLedgerScreen::partsPickListForSeveralMatches()
{
    Ledger l;
    const qint64 code = l.addCustomer("홍길동", "서울", "12가3456");
    l.searchFor("3456");
    // "에어" matches two parts, so F1 opens the part look-up and this callback picks 에어컨필터.
    l.lookups.onPart = [](const PartQuery &) {
        return std::optional<PartRecord>(
                PartRecord {4, "에어컨필터", "소형", "EA", 15000, 9000, 0});
    };
    l.type("에어");
    l.key(Qt::Key_F1);
    QCOMPARE(l.lookupKinds(), QStringList({"part"}));
    QCOMPARE(l.lookupsOpened().first().searchText, QStringLiteral("에어"));
    QCOMPARE(l.cell(G::Text, 1), QStringLiteral("에어컨필터"));
    QCOMPARE(l.lineCount(code), 1);
    // The part's code and spec, 4 and 소형, are stored with the line.
    QCOMPARE(l.shop.maintenance().scalar("SELECT 부품코드 || 규격 FROM 정비내역").toString(),
             QStringLiteral("4소형"));

    // No match: the whole catalogue; closed without a choice on an empty row stores nothing.
    l.lookups.onPart = nullptr;
    l.grid()->gotoCell(G::Text, 2);
    l.type("없는부품");
    l.key(Qt::Key_F1);
    QCOMPARE(l.lookupsOpened().last().searchText, QString());
    QCOMPARE(l.lineCount(code), 2); // the typed text is kept as a line of its own
    l.grid()->gotoCell(G::Text, 3);
    // An empty row with nothing chosen stores no line.
    l.key(Qt::Key_F1);
    QCOMPARE(l.lineCount(code), 2);
}

void TestLedgerScreen::mechanicLookup()
{
    Ledger l;
    const qint64 code = l.addCustomer("홍길동", "서울", "12가3456");
    l.searchFor("3456");
    l.enter("세차");
    l.grid()->gotoCell(G::Mechanic, 1);
    // "김" matches only 김정비, so no window opens; the mechanic is stored and the cursor moves to the
    // text of the next row.
    l.type("김");
    l.key(Qt::Key_F1);
    QVERIFY(l.lookupsOpened().isEmpty()); // one match
    QCOMPARE(l.shop.maintenance().scalar("SELECT 정비담당 FROM 정비내역").toString(),
             QStringLiteral("김정비"));
    QCOMPARE(l.grid()->activeRow(), 2);
    QCOMPARE(l.grid()->activeCol(), int(G::Text));
    QCOMPARE(l.cell(G::Date, 2), kToday);

    // On a row not stored, the mechanic is not kept.
    l.lookups.onCode = [](const CodeQuery &) {
        return std::optional<QString>("박반장");
    };
    // "박" matches 박기사 and 박반장, so the look-up opens. Row 2 is not stored, so its choice is
    // dropped.
    l.grid()->gotoCell(G::Mechanic, 2);
    l.type("박");
    l.key(Qt::Key_F1);
    QCOMPARE(l.lookupsOpened().first().category, QStringLiteral("정비담당"));
    QCOMPARE(l.lookupsOpened().first().searchText, QStringLiteral("박"));
    QCOMPARE(l.cell(G::Mechanic, 2), QString());
    QCOMPARE(l.lineCount(code), 1);
}

void TestLedgerScreen::everyLineIsShownAndQuotesAreData()
{
    Ledger l;
    const qint64 code = l.addCustomer("홍길동", "서울", "12가3456");
    Database &m = l.shop.maintenance();
    // The 1,200 inserts run in one transaction.
    m.exec("BEGIN");
    for (int i = 0; i < 1200; ++i) {
        m.exec("INSERT INTO 정비내역 (정비일자, 구분, 고객코드, 부품명, 판매단가, 수량, 금액, "
               "판매금액) "
               "VALUES ('2005.01.01', '1', ?, ?, 1000, 1, 1000, 1000)",
               {code, QStringLiteral("줄 %1").arg(i)});
    }
    m.exec("COMMIT");
    l.searchFor("3456");
    // Rows start at 1, so row 1,200 holds "줄 1199" and the new row is 1,201. The grid has room
    // past it.
    QCOMPARE(l.cell(G::Text, 1200), QStringLiteral("줄 1199"));
    QCOMPARE(l.grid()->activeRow(), 1201);
    QVERIFY(l.grid()->maxRows() > 1201);
    // 1,200 lines of 1,000 each give 1,200,000 due.
    QCOMPARE(l.summary(code).due, 1200000);
    // Quotes and a percent sign are stored verbatim.
    l.enter("O'ring 교환 \"특가\" 100%");
    QCOMPARE(m.scalar("SELECT 부품명 FROM 정비내역 ORDER BY 정비코드 DESC LIMIT 1").toString(),
             QStringLiteral("O'ring 교환 \"특가\" 100%"));
}

void TestLedgerScreen::tooLargeAmountIsRefused()
{
    Ledger l;
    const qint64 code = l.addCustomer("홍길동", "서울", "12가3456");
    l.searchFor("3456");
    l.enter("대형 공사");
    // Fourteen nines fit as a price with quantity 1.
    l.enter("99999999999999"); // price: fits
    l.grid()->gotoCell(G::Quantity, 1);
    l.shop.prompter().answerYes();
    // Twice that is refused: the quantity stays 1 and the stored amount is unchanged.
    l.enter("2"); // 14 nines twice do not
    QVERIFY(l.shop.prompter().texts().last().startsWith(QStringLiteral("금액이 너무 큽니다.")));
    QCOMPARE(l.cell(G::Quantity, 1), QStringLiteral("1"));
    QCOMPARE(l.shop.maintenance()
                     .scalar("SELECT 금액 FROM 정비내역 WHERE 고객코드 = ?", {code})
                     .toLongLong(),
             qint64(99999999999999));
}

void TestLedgerScreen::failedWriteShowsWhatIsStored()
{
    Ledger l;
    const qint64 code = l.addCustomer("홍길동", "서울", "12가3456");
    l.searchFor("3456");
    // Makes every UPDATE of 고객미수금 fail with this message.
    QVERIFY(l.shop.refuseWrites(l.shop.base(), "고객미수금", "UPDATE", "디스크 가득 참"));
    l.enter("엔진오일 교환");
    QVERIFY(l.shop.prompter().texts().last().contains(QStringLiteral("디스크 가득 참")));
    // The line is not stored either, and the grid shows the stored state.
    QCOMPARE(l.lineCount(code), 0);
    QCOMPARE(l.cell(G::Text, 1), QString()); // the grid shows what is stored: nothing
}

void TestLedgerScreen::memoOpensAfterSearch()
{
    Ledger l;
    const qint64 code = l.addCustomer("홍길동", "서울", "12가3456");
    // No memo yet, so nothing opens.
    l.searchFor("3456");
    QCOMPARE(l.memoOpened, 0);
    MemoStore(l.shop.base()).save(code, "브레이크 소음 확인", false);
    // The memo saved for this customer opens on the next search.
    l.searchFor("3456");
    QCOMPARE(l.memoOpened, 1);
    l.screen->openMemo();
    QCOMPARE(l.memoOpened, 2);
    l.screen->newCustomer();
    // openMemo with no customer does not open the window and sends the focus to the search word.
    l.screen->openMemo(); // no customer: the focus goes to the search word
    QCOMPARE(l.memoOpened, 2);
    QTRY_VERIFY(l.word()->hasFocus());
}

void TestLedgerScreen::fieldLookups()
{
    Ledger l;
    l.screen->newCustomer();
    l.field(F::VehicleRegion)->setFocus();
    // "서" matches only 서울, and the focus moves on to the vehicle number.
    l.type("서");
    l.key(Qt::Key_F1);
    QCOMPARE(l.field(F::VehicleRegion)->text(), QStringLiteral("서울"));
    QTRY_VERIFY(l.field(F::VehicleNumber)->hasFocus());

    l.lookups.onCode = [](const CodeQuery &) {
        return std::optional<QString>("쏘나타");
    };
    l.field(F::Model)->setFocus();
    // An empty field still opens the 차종 look-up, and its answer fills the model.
    l.key(Qt::Key_F1);
    QCOMPARE(l.lookupsOpened().first().category, QStringLiteral("차종"));
    QCOMPARE(l.field(F::Model)->text(), QStringLiteral("쏘나타"));

    l.field(F::Address)->setFocus();
    l.type("역삼");
    // "역삼" finds the seeded postal row. The address ends in a space, ready for the lot number.
    l.key(Qt::Key_F1);
    QCOMPARE(l.field(F::PostalCode)->text(), QStringLiteral("135-080"));
    QCOMPARE(l.field(F::Address)->text(), QStringLiteral("서울특별시 강남구 역삼동 "));
    l.field(F::Address)->setText("없는동");
    // No match clears both the address and the postal code.
    l.key(Qt::Key_F1);
    QCOMPARE(l.field(F::Address)->text(), QString());
    QCOMPARE(l.field(F::PostalCode)->text(), QString());
}

void TestLedgerScreen::exitAsks()
{
    Ledger l;
    l.addCustomer("홍길동", "서울", "12가3456");
    l.searchFor("3456");
    l.shop.prompter().answerNo();
    // No keeps the screen open and leaves the grid in edit mode.
    l.screen->exitScreen();
    QVERIFY(l.screen->isVisible());
    QCOMPARE(l.shop.prompter().texts(), QStringList({"정비내역 등록을 종료하시겠습니까?"}));
    QCOMPARE(l.shop.prompter().shown().first().title, QStringLiteral("나가기"));
    QVERIFY(l.grid()->editMode());
    l.shop.prompter().answerYes();
    // Yes hides it and drops the session's customer.
    l.screen->exitScreen();
    QVERIFY(!l.screen->isVisible());
    QCOMPARE(l.shop.session().curCustomerCode, 0);
}

void TestLedgerScreen::vehicleNumberForms_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("stored");
    // The vehicle number is stored as region + number. A national plate without a region is stored
    // as the number alone.
    QTest::newRow("region and two-digit prefix") << "서울"
                                                 << "12가3456"
                                                 << "서울12가3456";
    QTest::newRow("national plate") << ""
                                    << "12가3456"
                                    << "12가3456";
    QTest::newRow("three-digit prefix") << ""
                                        << "123가4567"
                                        << "123가4567";
    QTest::newRow("commercial with region") << "서울"
                                            << "70바1234"
                                            << "서울70바1234";
}

void TestLedgerScreen::vehicleNumberForms()
{
    QFETCH(QString, region);
    QFETCH(QString, number);
    QFETCH(QString, stored);
    Ledger l;
    l.screen->newCustomer();
    l.field(F::Name)->setText("번호판");
    l.field(F::VehicleRegion)->setText(region);
    l.field(F::VehicleNumber)->setFocus();
    l.type(number);
    l.screen->save();
    const qint64 code = l.shop.session().curCustomerCode;
    QVERIFY(code != 0);
    QCOMPARE(
            l.shop.base().scalar("SELECT 차량번호 FROM 고객 WHERE 고객코드 = ?", {code}).toString(),
            stored);
    // Loaded again: the same two parts, nothing lost.
    l.screen->newCustomer();
    // The last four digits find the customer again, and the stored value is split back into the
    // same region and number.
    l.searchFor(number.right(4));
    QCOMPARE(l.field(F::VehicleRegion)->text(), region);
    QCOMPARE(l.field(F::VehicleNumber)->text(), number);
}

void TestLedgerScreen::newLinesFollowTheWorkingDate()
{
    Ledger l;
    l.addCustomer("홍길동", "서울", "12가3456");
    l.searchFor("3456");
    QCOMPARE(l.cell(G::Date, 1), kToday);
    // The calendar changes the working date while the ledger stays open.
    l.shop.session().workDate = QStringLiteral("2006.01.02");
    l.enter("엔진오일");
    l.enter("30000");
    // The six Enters step through the rest of row 1's cells and reach the new row 2, which takes
    // the new working date.
    for (int i = 0; i < 6; ++i)
        l.key(Qt::Key_Return);
    QCOMPARE(l.grid()->activeRow(), 2);
    QCOMPARE(l.cell(G::Date, 2), QStringLiteral("2006.01.02"));
}

void TestLedgerScreen::ctrlFGoesToTheSearchWord()
{
    Ledger l;
    l.addCustomer("홍길동", "서울", "12가3456");
    l.searchFor("3456");
    QVERIFY(l.grid()->view()->hasFocus()
            || l.grid()->view()->isAncestorOf(QApplication::focusWidget()));
    // Ctrl+F is pressed in the grid and moves the focus to the search word. The tooltip and
    // general help both mention it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(l.word()->hasFocus());
    QVERIFY(l.word()->toolTip().contains(QStringLiteral("Ctrl+F")));
    QVERIFY(LedgerFields::generalHelp().contains(QStringLiteral("Ctrl+F")));
    // The next vehicle goes to the search, not into a line of the customer on screen.
    l.type("9999");
    QCOMPARE(l.cell(G::Text, 1), QString());
}

void TestLedgerScreen::ctrlZPutsBackTheLastSlip()
{
    Ledger l;
    const qint64 code = l.addCustomer("홍길동", "서울", "12가3456");
    LedgerStore(l.shop.stores()).insertLine(serviceLine(code, "엔진오일", 30000));
    l.searchFor("3456");
    l.grid()->gotoCell(G::Text, 1);
    l.shop.prompter().answerYes();
    l.key(Qt::Key_F4);
    QCOMPARE(l.lineCount(code), 0);

    // Asked first; Yes puts the line back, on screen and in the balance.
    l.shop.prompter().clear();
    l.shop.prompter().answerYes();
    // Ctrl+Z names the last change and asks. Yes brings back the line and the 30,000 balance.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(l.shop.prompter().texts(),
             QStringList {"마지막 변경(정비내역 삭제 (엔진오일))을 되돌릴까요?"});
    QCOMPARE(l.lineCount(code), 1);
    QCOMPARE(l.cell(G::Text, 1), QString("엔진오일"));
    QCOMPARE(l.summary(code).balance, 30000);

    // The undo is not undone again: the next Ctrl+Z offers the action before it (the line's
    // insert), and No leaves it.
    l.shop.prompter().clear();
    l.shop.prompter().answerNo();
    // The undo itself is not the next thing undone. The earlier insert is offered, and No keeps
    // the line.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(l.shop.prompter().texts(),
             QStringList {"마지막 변경(정비내역 추가 (엔진오일))을 되돌릴까요?"});
    QCOMPARE(l.lineCount(code), 1);
}

void TestLedgerScreen::addressLookupLeavesTheCursorAtTheEnd()
{
    Ledger l;
    l.shop.stores().postal().exec("INSERT INTO 우편번호 (우편번호, 시도, 구군, 동면, 번지) VALUES "
                                  "('135-081', '서울특별시', '강남구', '역삼2동', '1~50')");
    l.lookups.onAddress = [](const AddressQuery &) {
        return std::optional<AddressChoice>(
                AddressChoice {"135-081", "서울특별시 강남구 역삼2동 ", "1~50"});
    };
    l.screen->newCustomer();
    QLineEdit *address = l.field(F::Address);
    address->setFocus();
    l.type("역삼");
    l.key(Qt::Key_F1);
    QCOMPARE(l.lookupKinds(), QStringList({"address"}));
    QTRY_COMPARE(address->text(), QStringLiteral("서울특별시 강남구 역삼2동 "));
    // The window coming back after the list selects nothing: the lot number is typed on.
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(address, &back);
    // Lets any handling queued by the focus-in run before the checks.
    QTest::qWait(20);
    QVERIFY(address->hasFocus());
    QVERIFY(!address->hasSelectedText());
    QCOMPARE(address->cursorPosition(), int(address->text().size()));
    // With nothing selected and the cursor at the end, "123" is appended instead of replacing the
    // address.
    l.type("123");
    QCOMPARE(address->text(), QStringLiteral("서울특별시 강남구 역삼2동 123"));
}

void TestLedgerScreen::postalCodeLookupListsTheCodesRows()
{
    Ledger l;
    for (const char *code : {"135-081", "135-082"}) {
        QVERIFY(l.shop.stores().postal().exec(
                "INSERT INTO 우편번호 (우편번호, 시도, 구군, 동면) VALUES (?, '서울특별시', "
                "'강남구', '역삼동')",
                {QString::fromLatin1(code)}));
    }
    std::optional<AddressQuery> asked;
    l.lookups.onAddress = [&](const AddressQuery &query) {
        asked = query;
        return std::optional<AddressChoice>(
                AddressChoice {"135-082", "서울특별시 강남구 역삼동 ", QString()});
    };
    l.screen->newCustomer();
    // The address field holds other text, so the test can tell which text the look-up was given.
    l.field(F::Address)->setText("강남");
    l.field(F::PostalCode)->setFocus();
    l.type("135-08");
    l.key(Qt::Key_F1);
    // The list searches what was found here: the code, not the address field's text.
    QVERIFY(asked);
    // The look-up gets the partial code typed in the postal field and searches by code.
    QCOMPARE(asked->text, QStringLiteral("135-08"));
    QVERIFY(asked->byCode);
    QCOMPARE(l.field(F::PostalCode)->text(), QStringLiteral("135-082"));
}

void TestLedgerScreen::residentNumberBackPartIsMasked()
{
    Ledger l;
    l.collectResidentBackParts();
    const qint64 code = l.addCustomer("홍길동", "서울", "12가3456");
    l.shop.base().exec("UPDATE 고객 SET 주민번호 = '750312-1234567' WHERE 고객코드 = ?", {code});
    l.searchFor("3456");
    QLineEdit *back = l.field(F::ResidentSecond);
    // text() holds the real digits while displayText() shows seven asterisks; the front part is
    // not masked.
    QCOMPARE(back->text(), QStringLiteral("1234567"));
    QCOMPARE(back->displayText(), QStringLiteral("*******"));
    QCOMPARE(l.field(F::ResidentFirst)->displayText(), QStringLiteral("750312"));
    // Editing shows it whole; leaving masks it again.
    back->setFocus();
    QCOMPARE(back->displayText(), QStringLiteral("1234567"));
    l.field(F::Registered)->setFocus();
    QCOMPARE(back->displayText(), QStringLiteral("*******"));
    // The stored value is untouched by the masking.
    l.screen->save();
    QCOMPARE(
            l.shop.base().scalar("SELECT 주민번호 FROM 고객 WHERE 고객코드 = ?", {code}).toString(),
            QStringLiteral("750312-1234567"));
}

void TestLedgerScreen::residentNumberKeptAsStored_data()
{
    QTest::addColumn<QString>("stored");
    // The stored shapes here include ones the fields would not accept, such as five digits or no
    // dash.
    QTest::newRow("complete") << "750312-1234567";
    QTest::newRow("five and seven") << "80010-1234567";
    QTest::newRow("seven digits") << "1234567";
    QTest::newRow("no dash") << "7503121234567";
    QTest::newRow("long import") << "750312-1234567-99";
    QTest::newRow("empty") << "";
}

void TestLedgerScreen::residentNumberKeptAsStored()
{
    QFETCH(QString, stored);
    Ledger l;
    const qint64 code = l.addCustomer("홍길동", "서울", "12가3456");
    l.shop.base().exec("UPDATE 고객 SET 주민번호 = ? WHERE 고객코드 = ?", {stored, code});
    l.searchFor("3456");
    // Walking through both parts without typing changes nothing.
    l.field(F::ResidentFirst)->setFocus();
    // The two Enters pass through both parts without typing; the save must then leave the stored
    // value unchanged.
    l.key(Qt::Key_Return);
    l.key(Qt::Key_Return);
    l.field(F::Remarks)->setText("방문");
    l.screen->save();
    QCOMPARE(
            l.shop.base().scalar("SELECT 주민번호 FROM 고객 WHERE 고객코드 = ?", {code}).toString(),
            stored);
}

void TestLedgerScreen::tooLongWordIsRefused_data()
{
    QTest::addColumn<int>("field"); // -1: the search word
    QTest::newRow("search word") << -1;
    QTest::newRow("region code (F1)") << int(F::VehicleRegion);
    QTest::newRow("address (F1)") << int(F::Address);
}

void TestLedgerScreen::tooLongWordIsRefused()
{
    QFETCH(int, field);
    Ledger l;
    l.addCustomer("홍길동", "서울", "12가3456");
    // A page pasted into the field: it is said to be too long, and nothing else happens.
    const QString page(LikePattern::kMaxWordLength + 1, QChar(u'가'));
    // -1 is the search word; other rows press F1 in the given field.
    if (field < 0) {
        l.searchFor(page);
        QCOMPARE(l.word()->text(), page);
    } else {
        l.screen->newCustomer();
        l.field(F::PostalCode)->setText("135-080");
        l.field(field)->setFocus();
        l.field(field)->setText(page);
        l.key(Qt::Key_F1);
        QCOMPARE(l.field(field)->text(), page);
        QCOMPARE(l.field(F::PostalCode)->text(), QStringLiteral("135-080"));
        QTRY_VERIFY(l.field(field)->hasFocus());
    }
    // Exactly the too-long message: no look-up, no customer loaded, and the text and postal code
    // left as they were.
    QCOMPARE(l.shop.prompter().texts(), QStringList({LikePattern::tooLongMessage()}));
    QVERIFY(l.lookupsOpened().isEmpty());
    QCOMPARE(l.shop.session().curCustomerCode, 0);
}

void TestLedgerScreen::odometerQuestions_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("question"); // "" for none
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("stored"); // 주행 of the new line afterwards

    // Lower than the last reading, 45,230, asks.
    const QString lower = "주행거리가 지난번(45,230km)보다 적습니다. 그대로 저장할까요?";
    // 30 days since the last reading allow 30 000 km.
    const QString far = "주행거리가 지난번(45,230km, 2005.12.01)보다 하루 1,000km 넘게 "
                        "늘었습니다. 그대로 저장할까요?";
    QTest::newRow("next reading") << "46100"
                                  << "" << true << 46100;
    QTest::newRow("lower, no") << "4523" << lower << false << 0;
    QTest::newRow("lower, yes") << "4523" << lower << true << 4523;
    QTest::newRow("too far, no") << "75231" << far << false << 0;
    QTest::newRow("too far, yes") << "75231" << far << true << 75231;
    QTest::newRow("just far enough") << "75230"
                                     << "" << true << 75230;
}

void TestLedgerScreen::odometerQuestions()
{
    QFETCH(QString, typed);
    QFETCH(QString, question);
    QFETCH(bool, yes);
    QFETCH(int, stored);
    Ledger l;
    const qint64 code = l.addCustomer("홍길동", "서울", "12가3456");
    LedgerLine earlier = serviceLine(code, "엔진오일 교환", 35000);
    earlier.date = "2005.12.01";
    earlier.mileage = 45230;
    LedgerStore(l.shop.stores()).insertLine(earlier);
    l.searchFor("3456");
    // Row 2 is stored with only its text; its reading is typed next.
    l.enter("와이퍼"); // row 2 is stored with its text, without a reading yet
    QCOMPARE(l.lineCount(code), 2);
    l.grid()->gotoCell(G::Mileage, 2);
    if (yes)
        l.shop.prompter().answerYes();
    else
        l.shop.prompter().answerNo();
    l.enter(typed);

    QCOMPARE(l.shop.prompter().texts(),
             question.isEmpty() ? QStringList() : QStringList {question});
    if (!question.isEmpty())
        QCOMPARE(l.shop.prompter().shown().first().title, QStringLiteral("주행거리 확인"));
    const QVariant km = l.shop.maintenance().scalar(
            "SELECT 주행 FROM 정비내역 WHERE 고객코드 = ? AND 부품명 = '와이퍼'", {code});
    // No stores nothing, and the 주행 read back is 0.
    QCOMPARE(km.toInt(), stored);
    if (!yes) {
        // No keeps what was typed in the grid, unstored, with the cursor on it to correct.
        QCOMPARE(l.cell(G::Mileage, 2), typed);
        QCOMPARE(QPoint(l.grid()->activeCol(), l.grid()->activeRow()), QPoint(G::Mileage, 2));
        // Another change of the line stores nothing while the reading stays doubtful.
        l.shop.prompter().clear();
        l.shop.prompter().answerNo();
        // While the reading stays doubtful, any change of the line asks again and stores nothing.
        l.grid()->gotoCell(G::Mechanic, 2);
        l.enter("김정비");
        QCOMPARE(l.shop.prompter().texts(), QStringList {question});
        QCOMPARE(l.shop.maintenance()
                         .scalar("SELECT 정비담당 FROM 정비내역 WHERE 부품명 = '와이퍼'")
                         .toString(),
                 QString());
    } else {
        // A reading once accepted is not asked about again.
        l.shop.prompter().clear();
        // Once a reading is accepted, the line changes without another question.
        l.grid()->gotoCell(G::Mechanic, 2);
        l.enter("김정비");
        QVERIFY(l.shop.prompter().texts().isEmpty());
    }
}

void TestLedgerScreen::nextServicesOfTheCustomer()
{
    Ledger l;
    ServiceRule oil;
    oil.name = "엔진오일";
    oil.keywords = "엔진오일";
    oil.interval.months = 6;
    ServiceRule atf = oil;
    atf.name = "미션오일";
    atf.keywords = "미션오일";
    atf.interval.months = 48;
    ServiceRuleStore rules(l.shop.base());
    QVERIFY(rules.add(oil) && rules.add(atf));
    const qint64 code = l.addCustomer("홍길동", "서울", "12가3456");
    LedgerLine line = serviceLine(code, "엔진오일 교환", 35000);
    line.date = "2005.05.20";
    LedgerStore(l.shop.stores()).insertLine(line);
    line.text = "미션오일 교환";
    line.date = "2005.06.02";
    LedgerStore(l.shop.stores()).insertLine(line);
    QLabel *panel = l.screen->findChild<QLabel *>("lbl다음정비");
    QVERIFY(panel);
    QVERIFY(panel->text().isEmpty());

    l.searchFor("3456");
    // 2005.05.20 plus 6 months is 2005.11.20, before kToday, hence (지남). 2005.06.02 plus 48 months
    // is 2009.06.02.
    QCOMPARE(panel->text(),
             QStringLiteral("다음 정비: 엔진오일 2005.11.20(지남) · 미션오일 2009.06.02"));
    // The oil changed today moves its next date at once.
    l.enter("엔진오일 교환");
    // The oil line of today, 2005.12.31, plus 6 months is 2006.06.30, the last day of June.
    QCOMPARE(panel->text(), QStringLiteral("다음 정비: 엔진오일 2006.06.30 · 미션오일 2009.06.02"));
    l.screen->newCustomer();
    // No customer on screen, so the panel is empty.
    QVERIFY(panel->text().isEmpty());
}

QTEST_MAIN(TestLedgerScreen)
#include "tst_ledgerscreen.moc"
