/*
 * Tests each look-up of AppDialogs with the real pick windows, run by a DialogScript. TestLedger
 * is a small widget that takes the ledger's look-up steps: search its own store first, open a list
 * only when needed, then write the choice back. Fixture builds the shop, an AppContext whose
 * dialogs are these scripted AppDialogs, and shows the test ledger. Each test queues one step per
 * window it expects, then starts a look-up. It checks which windows opened, what they listed and
 * what came back. Some tests call pickPart, pickCustomer, pickCustomerValue and pickAddress
 * directly, and one drives FrmShopInfo.
 */
#include "AppContext.h"
#include "AppDialogs.h"
#include "CatalogueFixture.h"
#include "CodeStore.h"
#include "FrmShopInfo.h"
#include "Grid.h"
#include "KindOf.h"
#include "PartStore.h"
#include "QuickPick.h"
#include "Session.h"
#include "Stores.h"
#include "TestShop.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A stand-in for the ledger: its customer fields and line grid, and its look-up steps as
// the ledger takes them (its own matches first, then the look-up, then the hand-back).
class TestLedger : public QWidget
{
public:
    // Holds the context by reference; it must outlive this widget, as it does in Fixture, where
    // context is declared first.
    explicit TestLedger(AppContext &context)
        : m_context(context)
        , m_lines(new Grid(this, QStringLiteral("vs3"), 10, 20))
    {
        auto *layout = new QVBoxLayout(this);
        // Nineteen fields named Text1_0 to Text1_18; field 15 is the address and field 16 the
        // postal code.
        for (int i = 0; i < 19; ++i) {
            auto *field = new QLineEdit(this);
            field->setObjectName(QStringLiteral("Text1_%1").arg(i));
            layout->addWidget(field);
            m_fields << field;
        }
        layout->addWidget(m_lines->view());
    }

    // QList::at requires 0 <= i < 19.
    QLineEdit *field(int i) const { return m_fields.at(i); }
    Grid *lines() const { return m_lines; }

    // F1 in a code field (기타조회).
    void codeLookup(int field, const QString &category)
    {
        const QString typed = m_fields.at(field)->text();
        // An empty field skips the store search, so found is empty; a store error also counts as
        // no match.
        const QList<CodeRecord> found = typed.isEmpty() ? QList<CodeRecord>()
                                                        : CodeStore(m_context.stores.base())
                                                                  .find(category, typed)
                                                                  .value_or(QList<CodeRecord>());
        // Opens the code list of this category with the given prefix and hands back the picked
        // name, or nothing.
        const auto pickList = [&](const QString &prefix) {
            return m_context.lookups->pickCode({category, prefix}, this);
        };
        // The test rows expect one match to be taken with no window, several to open the list on
        // the typed prefix, and none to open the whole category.
        const auto name = QuickPick<QString>(
                found, [](const CodeRecord &code) { return code.name; },
                [&] { return pickList(typed); }, [&] { return pickList(QString()); });
        // Only a pick changes the field; closing the list leaves the typed text.
        if (name)
            m_fields.at(field)->setText(*name);
    }

    // F1 in the mechanic cell of a line.
    void mechanicLookup(int row)
    {
        // Column 10 holds the mechanic, and its text is the prefix. There is no own search first,
        // so the list always opens.
        const CodeQuery query {QStringLiteral("정비담당"), m_lines->text(10, row)};
        if (const auto name = m_context.lookups->pickCode(query, this))
            m_lines->setText(10, row, *name);
    }

    // F1 in the line text.
    void partLookup(int row)
    {
        const QString typed = m_lines->text(2, row);
        // Only the Catalogue table is searched, so Reference parts such as 엔진오일 참조 never match.
        const QList<PartRecord> found = typed.isEmpty()
                ? QList<PartRecord>()
                : PartStore(m_context.stores.base(), PartTable::Catalogue)
                          .findByPrefix(typed)
                          .value_or(QList<PartRecord>());
        const auto pickList = [&](const QString &prefix) {
            return m_context.lookups->pickPart({prefix}, this);
        };
        // The projector returns the whole record, so both name and price come back.
        const auto part = QuickPick<PartRecord>(
                found, [](const PartRecord &p) { return p; }, [&] { return pickList(typed); },
                [&] { return pickList(QString()); });
        if (part) {
            m_lines->setText(2, row, part->name);
            // Column 2 takes the name, column 3 the price as a number.
            m_lines->setText(3, row, QString::number(part->price));
        }
    }

    // F1 in the address field (several postal matches).
    void addressLookup()
    {
        // Field 15 is the search text, and a pick writes the address over it and the postal code
        // into field 16.
        const AddressQuery query {m_fields.at(15)->text(), LookupCaller::Ledger};
        if (const auto address = m_context.lookups->pickAddress(query, this)) {
            m_fields.at(15)->setText(address->address);
            m_fields.at(16)->setText(address->postalCode);
        }
    }

private:
    AppContext &m_context;
    Grid *m_lines;
    QList<QLineEdit *> m_fields;
};

// A test shop whose look-ups are the real windows, run by a script.
struct Fixture
{
    // Members are built in declaration order: shop before context reads its parts, script before
    // dialogs takes its runner, and context before dialogs and ledger take it. context takes only
    // the address of dialogs.
    Fixture()
        : context {shop.session(), shop.prompter(), shop.settings(), shop.stores(), &dialogs}
        , dialogs(context, script.runner())
        , ledger(context)
    {
        ledger.show();
        // A ledger that does not become active only warns, and the test goes on.
        if (!QTest::qWaitForWindowActive(&ledger))
            qWarning("the test ledger did not become active");
    }
    TestShop shop;
    AppContext context;
    DialogScript script;
    AppDialogs dialogs;
    TestLedger ledger;
};

Grid *gridOf(QDialog &dialog, const char *name)
{
    return Grid::of(dialog.findChild<QTableView *>(QString::fromUtf8(name)));
}

// listed is optional; without it the step only double-clicks.
DialogScript::Step doubleClickRow(const char *grid, int row, QStringList *listed = nullptr)
{
    return [grid, row, listed](QDialog &dialog) {
        Grid *g = gridOf(dialog, grid);
        QVERIFY(g);
        if (listed)
            *listed = columnTexts(g, 1);
        doubleClickCell(g, 1, row);
    };
}

// Saves the list of grid (vs1 unless named) when asked, then clicks the named button with the
// mouse.
DialogScript::Step clickButton(const char *button, QStringList *listed = nullptr,
                               const char *grid = "vs1")
{
    return [button, listed, grid](QDialog &dialog) {
        if (listed)
            *listed = columnTexts(gridOf(dialog, grid), 1);
        QTest::mouseClick(dialog.findChild<QPushButton *>(QString::fromUtf8(button)),
                          Qt::LeftButton);
    };
}

} // namespace

class TestLookups : public QObject
{
    Q_OBJECT
private slots:
    void partIntoLedgerRow_data();
    void partIntoLedgerRow();
    void partDescriptionForTheStatement();
    void codeIntoLedgerField_data();
    void codeIntoLedgerField();
    void mechanicIntoLineCell();
    void customerForTheLedger_data();
    void customerForTheLedger();
    void customerForTheStatement();
    void customerListPrints();
    void customerValue_data();
    void customerValue();
    void customerValueOtherKindStaysOpen();
    void addressIntoLedger_data();
    void addressIntoLedger();
    void addressOnlyForKnownCallers();
    void addressIntoShopInformation();
};

void TestLookups::partIntoLedgerRow_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("action"); // what the user does in the list
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("name"); // column 2 afterwards
    QTest::addColumn<QString>("price");
    const QStringList all = {"에어필터", "엔진오일 교환", "엔진오일(합성유) 교환", "합성 엔진오일"};
    // 에어 matches only 에어필터, so nothing opens and the price 12000 comes straight from the store.
    QTest::newRow("single match: no list") << "에어"
                                           << "none" << QStringList {} << "에어필터"
                                           << "12000";
    // Only the two names beginning with 엔진오일 are listed; 합성 엔진오일 does not begin with it. Row 2
    // gives 65000.
    QTest::newRow("several: the matching ones")
            << "엔진오일"
            << "row 2" << QStringList {"엔진오일 교환", "엔진오일(합성유) 교환"}
            << "엔진오일(합성유) 교환"
            << "65000";
    // With no match the whole catalogue is listed by name, not in the order added; row 4 is 합성
    // 엔진오일.
    QTest::newRow("none: the whole catalogue") << "타이어"
                                               << "row 4" << all << "합성 엔진오일"
                                               << "70000";
    QTest::newRow("empty: the whole catalogue") << ""
                                                << "row 1" << all << "에어필터"
                                                << "12000";
    // Closing leaves the typed text and an empty price.
    QTest::newRow("closed: the row keeps its text")
            << "엔진오일"
            << "close" << QStringList {"엔진오일 교환", "엔진오일(합성유) 교환"} << "엔진오일"
            << "";
}

void TestLookups::partIntoLedgerRow()
{
    QFETCH(QString, typed);
    QFETCH(QString, action);
    QFETCH(QStringList, listed);
    QFETCH(QString, name);
    QFETCH(QString, price);
    Fixture f;
    addPart(f.shop, PartTable::Catalogue, "엔진오일 교환", 35000);
    addPart(f.shop, PartTable::Catalogue, "에어필터", 12000);
    addPart(f.shop, PartTable::Catalogue, "엔진오일(합성유) 교환", 65000);
    addPart(f.shop, PartTable::Catalogue, "합성 엔진오일", 70000);
    addPart(f.shop, PartTable::Reference, "엔진오일 참조", 1);
    // Row 3 is used so rows 1 and 2 stay empty; the grid then has exactly 3 data rows.
    f.ledger.lines()->setText(2, 3, typed);
    QStringList seen;
    // "row 2".mid(4) is "2", the row to double-click.
    if (action == "close")
        f.script.then(clickButton("cmdexit", &seen, "vs2"));
    else if (action != "none")
        f.script.then(doubleClickRow("vs2", action.mid(4).toInt(), &seen));

    f.ledger.partLookup(3);
    // With no window expected, opened stays empty and seen stays empty.
    QCOMPARE(f.script.opened(),
             action == "none" ? QStringList {} : QStringList {"frm정비부품조회"});
    QCOMPARE(seen, listed);
    QCOMPARE(f.ledger.lines()->text(2, 3), name);
    QCOMPARE(f.ledger.lines()->text(3, 3), price);
    // No other row is touched.
    QCOMPARE(f.ledger.lines()->dataRowCount(), 3);
    QCOMPARE(f.ledger.lines()->text(2, 2), QString());
    QCOMPARE(f.script.stepsLeft(), 0);
}

void TestLookups::partDescriptionForTheStatement()
{
    Fixture f;
    addPart(f.shop, PartTable::Catalogue, "에어필터", 12000);
    addPart(f.shop, PartTable::Catalogue, "세차", 15000);
    f.script.then(doubleClickRow("vs2", 1));
    // An empty prefix lists everything by name, so 세차 comes before 에어필터 in row 1.
    const auto part = f.dialogs.pickPart({QString()}, &f.ledger);
    QVERIFY(part);
    QCOMPARE(part->name, QStringLiteral("세차"));
    f.script.then(clickButton("cmdexit"));
    // Closing with cmdexit gives nullopt.
    QVERIFY(!f.dialogs.pickPart({QString()}, &f.ledger));
}

void TestLookups::codeIntoLedgerField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("result");
    // The whole category in name order, not in the order added below.
    const QStringList all = {"그랜저", "스포티지", "쏘나타", "쏘렌토"};
    QTest::newRow("single match: no list") << "그"
                                           << "none" << QStringList {} << "그랜저";
    // 쏘는색 also begins with 쏘 but belongs to 차량색상, so only two are listed.
    QTest::newRow("several: the matching ones")
            << "쏘"
            << "row 2" << QStringList {"쏘나타", "쏘렌토"} << "쏘렌토";
    QTest::newRow("none: the whole category") << "모"
                                              << "row 2" << all << "스포티지";
    QTest::newRow("closed: the field keeps its text")
            << "쏘"
            << "close" << QStringList {"쏘나타", "쏘렌토"} << "쏘";
    // A typed quote matches nothing and is taken as text; the whole category opens and row 1 is
    // 그랜저.
    QTest::newRow("quote is text") << "O'"
                                   << "row 1" << all << "그랜저";
}

void TestLookups::codeIntoLedgerField()
{
    QFETCH(QString, typed);
    QFETCH(QString, action);
    QFETCH(QStringList, listed);
    QFETCH(QString, result);
    Fixture f;
    for (const char *name : {"쏘나타", "스포티지", "쏘렌토", "그랜저"})
        addCode(f.shop, "차종", QString::fromUtf8(name));
    addCode(f.shop, "차량색상", "쏘는색");
    f.ledger.field(3)->setText(typed);
    QStringList seen;
    if (action == "close")
        f.script.then(clickButton("cmdexit", &seen));
    else if (action != "none")
        f.script.then(doubleClickRow("vs1", action.mid(4).toInt(), &seen));

    f.ledger.codeLookup(3, "차종");
    QCOMPARE(f.script.opened(),
             action == "none" ? QStringList {} : QStringList {"frm기타자료조회"});
    QCOMPARE(seen, listed);
    QCOMPARE(f.ledger.field(3)->text(), result);
}

void TestLookups::mechanicIntoLineCell()
{
    Fixture f;
    addCode(f.shop, "정비담당", "김정비");
    addCode(f.shop, "정비담당", "박기사");
    f.script.then(doubleClickRow("vs1", 2));
    // The list holds 김정비 and 박기사, so row 2 is 박기사. It goes into cell (10, 5), and no row past 5
    // appears.
    f.ledger.mechanicLookup(5);
    QCOMPARE(f.ledger.lines()->text(10, 5), QStringLiteral("박기사"));
    QCOMPARE(f.ledger.lines()->dataRowCount(), 5);
}

void TestLookups::customerForTheLedger_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("chosen"); // 고객명 of the chosen customer, "0" for none, "" closed
    // 박김철 holds 김 but not first, so it is not listed.
    QTest::newRow("name begins") << "고객명"
                                 << "김"
                                 << "row 2" << QStringList {"김민수", "김영희"} << "김영희";
    QTest::newRow("mobile contains") << "휴대폰"
                                     << "1234"
                                     << "enter 1" << QStringList {"김영희", "박김철"} << "김영희";
    // Row 5 lies past the two listed customers; the expected code is 0, not nullopt.
    QTest::newRow("empty row") << "고객명"
                               << "김"
                               << "row 5" << QStringList {"김민수", "김영희"} << "0";
    // 부산12라1111 and 서울12다3456 both contain 12 and are listed in that order; closing gives nullopt.
    QTest::newRow("closed") << "차량번호"
                            << "12"
                            << "close" << QStringList {"이서연", "김민수"} << "";
}

void TestLookups::customerForTheLedger()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, action);
    QFETCH(QStringList, listed);
    QFETCH(QString, chosen);
    Fixture f;
    QHash<QString, qint64> codes;
    codes["김영희"] = addCustomer(f.shop, "김영희", "서울34가5678", "모닝", "", "010-1234-0000");
    codes["박김철"] = addCustomer(f.shop, "박김철", "경기56나7890", "K5", "", "011-1234-3400");
    codes["김민수"] = addCustomer(f.shop, "김민수", "서울12다3456", "그랜저", "", "");
    codes["이서연"] = addCustomer(f.shop, "이서연", "부산12라1111", "레이", "", "");
    Session &s = f.shop.session();
    // A marker value: it must be the same after the look-up.
    s.curCustomerCode = 77;
    QStringList seen;
    if (action == "close") {
        f.script.then(clickButton("cmdexit", &seen));
    } else if (action.startsWith("enter")) {
        // Captures by reference; seen and action outlive the step, since it runs before
        // pickCustomer returns. "enter 1".mid(6) is "1".
        f.script.then([&](QDialog &dialog) {
            Grid *g = gridOf(dialog, "vs1");
            seen = columnTexts(g, 1);
            g->gotoCell(1, action.mid(6).toInt());
            QTest::keyClick(g->view(), Qt::Key_Return);
        });
    } else {
        f.script.then(doubleClickRow("vs1", action.mid(4).toInt(), &seen));
    }
    const std::optional<qint64> code
            = f.dialogs.pickCustomer({KindOf(kind), text, LookupCaller::Ledger}, &f.ledger);
    QCOMPARE(f.script.opened(), QStringList {"frm고객조회"});
    QCOMPARE(f.script.captions(), QStringList {"고객조회"});
    QCOMPARE(seen, listed);
    if (chosen.isEmpty()) {
        QVERIFY(!code);
    } else {
        // "0" stands for the empty-row pick, which hands back code 0.
        const qint64 expected = chosen == "0" ? 0 : codes.value(chosen);
        QCOMPARE(code, std::optional<qint64>(expected));
    }
    // The look-up hands its choice back; the opener decides what becomes the customer.
    QCOMPARE(s.curCustomerCode, 77);
}

void TestLookups::customerForTheStatement()
{
    Fixture f;
    const qint64 code = addCustomer(f.shop, "김영희", "서울34가5678");
    addCustomer(f.shop, "김민수", "서울12다3456");
    Session &s = f.shop.session();
    s.curCustomerCode = 5;
    // 서울12다3456 is listed before 서울34가5678, so row 2 is 김영희.
    f.script.then(doubleClickRow("vs1", 2));
    QCOMPARE(f.dialogs.pickCustomer({SearchKind::Vehicle, "서울", LookupCaller::Statement},
                                    &f.ledger),
             std::optional<qint64>(code));
    // The ledger's customer is not touched.
    QCOMPARE(s.curCustomerCode, 5);
}

void TestLookups::customerListPrints()
{
    Fixture f;
    addCustomer(f.shop, "김영희", "서울34가5678", "", "", "010-1234-0000");
    QList<ListPrintRequest> printed;
    const CustomerQuery query {SearchKind::Mobile, "1234", LookupCaller::Ledger};
    // Without the report engine the button shows, but does nothing.
    bool enabledBefore = true;
    // This step only reads the button state.
    f.script.then([&](QDialog &dialog) {
        enabledBefore = dialog.findChild<QPushButton *>("cmdp5")->isEnabled();
    });
    f.dialogs.pickCustomer(query, &f.ledger);
    QVERIFY(!enabledBefore);

    // The printer only collects requests, so the click can be checked without the report engine.
    f.dialogs.setListPrinter(
            [&](AppContext &, QWidget *, const ListPrintRequest &r) { printed << r; });
    f.script.then(clickButton("cmdp5"));
    f.dialogs.pickCustomer(query, &f.ledger);
    QCOMPARE(printed.size(), 1);
    QCOMPARE(printed.first().templateName, QStringLiteral("고객현황"));
    // The request matches ListReports::customerList for 휴대폰: template 고객현황, sorted by 고객명,
    // contains-1234 on 휴대폰.
    QCOMPARE(printed.first().sort, (QList<SortField> {SortField {{"고객", "고객명"}}}));
    QCOMPARE(printed.first().conditions,
             QList<ReportCondition> {ReportCondition::contains({"고객", "휴대폰"}, "1234")});
}

void TestLookups::customerValue_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("result");
    // Row 2 is 한빛물류 only if the list holds just 대성운수 and 한빛물류, in that order, without the two
    // blank companies.
    QTest::newRow("소속회사, empty search") << "소속회사"
                                            << ""
                                            << "row 2"
                                            << "한빛물류";
    QTest::newRow("고객명") << "고객명"
                            << "김"
                            << "row 1"
                            << "김민수";
    QTest::newRow("차량번호") << "차량번호"
                              << "12"
                              << "row 1"
                              << "부산12라1111";
    QTest::newRow("closed") << "고객명"
                            << "김"
                            << "close"
                            << "";
    // Unlike pickCustomer, an empty row here gives nullopt.
    QTest::newRow("empty row") << "고객명"
                               << "김"
                               << "row 9"
                               << "";
}

void TestLookups::customerValue()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, action);
    QFETCH(QString, result);
    Fixture f;
    addCustomer(f.shop, "김영희", "서울34가5678", "모닝", "", "");
    addCustomer(f.shop, "박김철", "경기56나7890", "K5", "대성운수", "");
    addCustomer(f.shop, "김민수", "서울12다3456", "그랜저", "", "");
    addCustomer(f.shop, "이서연", "부산12라1111", "레이", "한빛물류", "");
    if (action == "close")
        f.script.then(clickButton("cmdexit"));
    else
        f.script.then(doubleClickRow("vs1", action.mid(4).toInt()));
    const std::optional<QString> value
            = f.dialogs.pickCustomerValue({KindOf(kind), text, LookupCaller::Ledger}, &f.ledger);
    QCOMPARE(f.script.opened(), QStringList {"frm고객조회2"});
    // An empty expected text means nullopt.
    QCOMPARE(value, result.isEmpty() ? std::optional<QString>() : std::optional<QString>(result));
}

void TestLookups::customerValueOtherKindStaysOpen()
{
    Fixture f;
    addCustomer(f.shop, "김영희", "서울34가5678");
    bool stillOpen = false;
    f.script.then([&](QDialog &dialog) {
        auto *pick = qobject_cast<QDialog *>(&dialog);
        // The state is read right after the click, while the step is still running.
        QTest::mouseClick(dialog.findChild<QPushButton *>("cmdok"), Qt::LeftButton);
        stillOpen = pick->isVisible();
    });
    QVERIFY(!f.dialogs.pickCustomerValue({SearchKind::Mobile, QString(), LookupCaller::Ledger},
                                         &f.ledger));
    QVERIFY(stillOpen);
}

void TestLookups::addressIntoLedger_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("postal");
    // 역삼 matches 역삼1동 and 역삼2동, so the list opens; row 2 gives 135-081. The expected address ends
    // in a space both where the range is null and where it is left out.
    QTest::newRow("several: chosen") << "역삼"
                                     << "row 2"
                                     << "서울특별시 강남구 역삼2동 "
                                     << "135-081";
    // A single match fills both fields with no window.
    QTest::newRow("one: no list") << "정자"
                                  << "none"
                                  << "경기도 성남시 분당구 정자동 "
                                  << "463-010";
    QTest::newRow("several: closed") << "역삼"
                                     << "close"
                                     << "역삼"
                                     << "";
    // Row 5 is empty, so the fields stay as if closed.
    QTest::newRow("several: empty row") << "역삼"
                                        << "row 5"
                                        << "역삼"
                                        << "";
    // No match opens nothing; instead one prompt titled 검색안됨 with one beep.
    QTest::newRow("none") << "없는동"
                          << "none"
                          << "없는동"
                          << "";
}

void TestLookups::addressIntoLedger()
{
    QFETCH(QString, search);
    QFETCH(QString, action);
    QFETCH(QString, address);
    QFETCH(QString, postal);
    Fixture f;
    addPostal(f.shop, "135-080", "서울특별시", "강남구", "역삼1동", "1~50");
    addPostal(f.shop, "135-081", "서울특별시", "강남구", "역삼2동", QVariant());
    addPostal(f.shop, "463-010", "경기도", "성남시 분당구", "정자동");
    f.ledger.field(15)->setText(search);
    QStringList seen;
    if (action == "close")
        f.script.then(clickButton("cmdexit", &seen, "vs2"));
    else if (action != "none")
        f.script.then(doubleClickRow("vs2", action.mid(4).toInt(), &seen));
    f.ledger.addressLookup();
    QCOMPARE(f.ledger.field(15)->text(), address);
    QCOMPARE(f.ledger.field(16)->text(), postal);
    QCOMPARE(f.script.opened(), action == "none" ? QStringList {} : QStringList {"frm주소"});
    if (action != "none")
        QCOMPARE(seen, (QStringList {"135-080", "135-081"}));
    if (search == "없는동") {
        QCOMPARE(f.shop.prompter().texts(), QStringList {"찾을 주소가 없습니다!"});
        QCOMPARE(f.shop.prompter().titles(), QStringList {"검색안됨"});
        QCOMPARE(f.shop.prompter().beeps(), 1);
    } else {
        // Every other row ends with no prompt.
        QVERIFY(f.shop.prompter().shown().isEmpty());
    }
}

void TestLookups::addressOnlyForKnownCallers()
{
    Fixture f;
    addPostal(f.shop, "135-080", "서울특별시", "강남구", "역삼1동");
    addPostal(f.shop, "135-081", "서울특별시", "강남구", "역삼2동");
    f.script.then(doubleClickRow("vs2", 1));
    // For a Statement caller the window opens and a row is picked, yet nothing comes back.
    QVERIFY(!f.dialogs.pickAddress({"역삼", LookupCaller::Statement}, &f.ledger));
    QCOMPARE(f.script.opened(), QStringList {"frm주소"});
}

// The shop-information screen opens the address list for several postal matches.
void TestLookups::addressIntoShopInformation()
{
    Fixture f;
    addPostal(f.shop, "135-080", "서울특별시", "강남구", "역삼1동");
    addPostal(f.shop, "135-081", "서울특별시", "강남구", "역삼2동");
    FrmShopInfo shopInfo(f.context);
    shopInfo.show();
    QVERIFY(QTest::qWaitForWindowActive(&shopInfo));
    // Field 7 holds the search text. After the pick it holds the postal code, and field 8 the
    // address.
    shopInfo.field(7)->setText("역삼");
    f.script.then(doubleClickRow("vs2", 2));
    shopInfo.searchAddress();
    QCOMPARE(f.script.opened(), QStringList {"frm주소"});
    QCOMPARE(shopInfo.field(7)->text(), QStringLiteral("135-081"));
    QCOMPARE(shopInfo.field(8)->text(), QStringLiteral("서울특별시 강남구 역삼2동 "));
}

QTEST_MAIN(TestLookups)
#include "tst_lookups.moc"
