/*
 * Checks the look-up windows and the parts screen on lists longer than what a GridFill puts in the
 * grid at first. Right after load the first kFirstRows rows are there, and the rest arrive while
 * events run. Escape stops the fill before it closes the window, and a key such as Page Down reads
 * the rest at once. Each data row is a Make that fills a TestShop, creates and loads one window,
 * and returns the first-column texts the store itself yields in order. The grid is then compared
 * with that list. pickWindowKeys checks the result each key or button leaves on the window.
 */
#include "CatalogueFixture.h"
#include "CodeStore.h"
#include "CustomerStore.h"
#include "FrmCodePick.h"
#include "FrmCustomerPick.h"
#include "FrmCustomerPick2.h"
#include "FrmEstimateList.h"
#include "FrmPartMaintenance.h"
#include "FrmPartPick.h"
#include "Grid.h"
#include "GridFill.h"
#include "PartStore.h"
#include "Stores.h"
#include "TestShop.h"

#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// More rows than the first screen a fill shows before the window paints.
constexpr int kLong = 2 * GridFill::kFirstRows + 37;

// A loaded look-up window, and the texts its first column must end up with.
struct Lookup
{
    // Owned here and held through the PickWindow base, so every window kind is driven the same
    // way.
    std::unique_ptr<PickWindow> window;
    QStringList expected;
};
using Make = std::function<Lookup(TestShop &shop, int rows)>;

// Pads the number to four digits, so text order follows number order. numbered("부품", 7) is
// "부품0007", which sorts before "부품0010".
QString numbered(const char *stem, int i)
{
    return QString::fromUtf8(stem) + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
}

// A store error (nullopt) gives an empty list, which then fails the size check against kLong. A
// row with no cells gives an empty text.
QStringList firstColumn(const std::optional<QList<QStringList>> &rows)
{
    QStringList texts;
    for (const QStringList &row : rows.value_or(QList<QStringList>()))
        texts << row.value(0);
    return texts;
}

// Customer i of rows gets the name numbered nameOf(i).
Lookup customerPickNamed(TestShop &shop, int rows, int (*nameOf)(int))
{
    // Entered in the reverse of the name order, so that the list's order is the statement's.
    for (int i = rows; i >= 1; --i)
        addCustomer(shop, numbered("고객", nameOf(i)), numbered("서울12가", i));
    // The expected list comes from the store with the same kind and empty text as the window's
    // query.
    CustomerStore store(shop.stores());
    Lookup l {
            std::make_unique<FrmCustomerPick>(shop.context(), CustomerQuery {SearchKind::Name, {}}),
            firstColumn(store.customers(SearchKind::Name, {}))};
    // The pointer was just made from FrmCustomerPick, so the cast is to its real type; load starts
    // the fill.
    static_cast<FrmCustomerPick *>(l.window.get())->load();
    return l;
}

Lookup customerPick(TestShop &shop, int rows)
{
    // Name number equals vehicle number.
    return customerPickNamed(shop, rows, [](int i) { return i; });
}

// Three customers to a name, so that equal names meet where the first screen ends.
Lookup customerPickSameNames(TestShop &shop, int rows)
{
    // (i + 2) / 3 maps i = 1, 2, 3 to 1 and 4, 5, 6 to 2, so each name is held by three customers.
    return customerPickNamed(shop, rows, [](int i) { return (i + 2) / 3; });
}

Lookup customerVehicles(TestShop &shop, int rows)
{
    for (int i = rows; i >= 1; --i)
        addCustomer(shop, numbered("고객", i), numbered("서울12가", i));
    CustomerStore store(shop.stores());
    const CustomerQuery query {SearchKind::Vehicle, {}};
    Lookup l {std::make_unique<FrmCustomerPick2>(shop.context(), query),
              firstColumn(store.values(query.kind, query.text))};
    static_cast<FrmCustomerPick2 *>(l.window.get())->load();
    return l;
}

Lookup customerValues(TestShop &shop, int rows)
{
    // Each customer gets its own numbered company, so the company list is as long as the customer
    // list.
    for (int i = rows; i >= 1; --i)
        addCustomer(shop, numbered("고객", i), numbered("서울12가", i), {}, numbered("회사", i));
    CustomerStore store(shop.stores());
    const CustomerQuery query {SearchKind::Company, {}};
    Lookup l {std::make_unique<FrmCustomerPick2>(shop.context(), query),
              firstColumn(store.values(query.kind, query.text))};
    static_cast<FrmCustomerPick2 *>(l.window.get())->load();
    return l;
}

Lookup partPick(TestShop &shop, int rows)
{
    for (int i = rows; i >= 1; --i)
        addPart(shop, PartTable::Catalogue, numbered("부품", i), i * 100);
    QStringList names;
    // The expected order is what findByPrefix returns for an empty prefix; nullopt counts as no
    // parts.
    for (const PartRecord &p : PartStore(shop.stores().base(), PartTable::Catalogue)
                                       .findByPrefix({})
                                       .value_or(QList<PartRecord>()))
        names << p.name;
    Lookup l {std::make_unique<FrmPartPick>(shop.context(), PartQuery()), names};
    static_cast<FrmPartPick *>(l.window.get())->load();
    return l;
}

Lookup codePick(TestShop &shop, int rows)
{
    const QString category = QStringLiteral("보험회사");
    for (int i = rows; i >= 1; --i)
        addCode(shop, category, numbered("보험", i));
    QStringList names;
    for (const CodeRecord &c :
         CodeStore(shop.stores().base()).find(category, {}).value_or(QList<CodeRecord>()))
        names << c.name;
    Lookup l {std::make_unique<FrmCodePick>(shop.context(), CodeQuery {category, {}}), names};
    static_cast<FrmCodePick *>(l.window.get())->load();
    return l;
}

// Adds no rows and expects none. It serves only pickWindowKeys, where Enter lands on an empty row.
Lookup estimateList(TestShop &shop, int)
{
    Lookup l {std::make_unique<FrmEstimateList>(shop.context(), QString()), {}};
    static_cast<FrmEstimateList *>(l.window.get())->load();
    return l;
}

// Shared data for the three fill tests; the estimate list is not among them.
void addLookups()
{
    QTest::addColumn<Make>("make");
    QTest::newRow("frm고객조회") << Make(customerPick);
    QTest::newRow("frm고객조회, same names") << Make(customerPickSameNames);
    QTest::newRow("frm고객조회2") << Make(customerValues);
    QTest::newRow("frm고객조회2, every vehicle") << Make(customerVehicles);
    QTest::newRow("frm정비부품조회") << Make(partPick);
    QTest::newRow("frm기타자료조회") << Make(codePick);
}

} // namespace

class TestLongLists : public QObject
{
    Q_OBJECT
private slots:
    void firstScreenAtOnceThenEveryRow_data() { addLookups(); }
    void firstScreenAtOnceThenEveryRow();
    void escStopsTheFillThenCloses_data() { addLookups(); }
    void escStopsTheFillThenCloses();
    void aKeyInTheListReadsTheRest_data() { addLookups(); }
    void aKeyInTheListReadsTheRest();
    void pickWindowKeys_data();
    void pickWindowKeys();
    void partsScreenFillsWholeThenFreeRow_data();
    void partsScreenFillsWholeThenFreeRow();
};

void TestLongLists::firstScreenAtOnceThenEveryRow()
{
    QFETCH(Make, make);
    TestShop shop;
    Lookup l = make(shop, kLong);
    QCOMPARE(l.expected.size(), kLong);
    GridFill *fill = l.window->listFill();
    // The first screen is there before the window paints; the rest follows between events.
    QCOMPARE(fill->rows(), GridFill::kFirstRows);
    QVERIFY(fill->isRunning());
    QCOMPARE(columnTexts(l.window->grid(), 1), l.expected.mid(0, GridFill::kFirstRows));
    // QTRY_VERIFY lets the event loop run until the fill stops by itself; it must then report
    // completion and hold all kLong rows.
    QTRY_VERIFY(!fill->isRunning());
    QVERIFY(fill->isComplete());
    QCOMPARE(fill->rows(), kLong);
    QCOMPARE(columnTexts(l.window->grid(), 1), l.expected);
}

void TestLongLists::escStopsTheFillThenCloses()
{
    QFETCH(Make, make);
    TestShop shop;
    Lookup l = make(shop, kLong);
    // Shown without waiting for the window system: waiting lets the fill run to its end.
    l.window->show();
    GridFill *fill = l.window->listFill();
    QVERIFY(fill->isRunning());
    const int shown = fill->rows();
    // The first Escape only stops the fill: the window stays and its result is still 0, undecided.
    QTest::keyClick(l.window->grid()->view(), Qt::Key_Escape);
    QVERIFY(!fill->isRunning());
    QVERIFY(!fill->isComplete());
    QVERIFY(l.window->isVisible());
    QCOMPARE(l.window->result(), 0);
    // The rows read so far stay; no more come.
    QTest::qWait(50);
    QCOMPARE(fill->rows(), shown);
    QCOMPARE(l.window->grid()->dataRowCount(), shown);
    // The second Escape, with no fill running, closes the window as rejected.
    QTest::keyClick(l.window->grid()->view(), Qt::Key_Escape);
    QVERIFY(!l.window->isVisible());
    QCOMPARE(l.window->result(), int(QDialog::Rejected));
}

void TestLongLists::aKeyInTheListReadsTheRest()
{
    QFETCH(Make, make);
    TestShop shop;
    Lookup l = make(shop, kLong);
    l.window->show();
    QVERIFY(l.window->listFill()->isRunning());
    // Page Down works on the whole list, not on the rows read so far.
    QTest::keyClick(l.window->grid()->view(), Qt::Key_PageDown);
    // Complete straight after the key, without waiting for events.
    QVERIFY(l.window->listFill()->isComplete());
    QCOMPARE(l.window->grid()->dataRowCount(), kLong);
}

void TestLongLists::pickWindowKeys_data()
{
    QTest::addColumn<Make>("make");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result"); // -1: the window stays open
    // The lists that keep their items have no pick button: their cmdok is 신규(&S).
    const QList<std::tuple<const char *, Make, bool>> windows {
            {"frm고객조회", customerPick, true},
            {"frm고객조회2", customerValues, true},
            {"frm정비부품조회", partPick, false},
            {"frm기타자료조회", codePick, false},
    };
    for (const auto &[name, make, pickButton] : windows) {
        for (const char *action : {"Enter", "double click", "cmdok"}) {
            // cmdok rows are added only where it picks. This gives 4 rows for each customer window
            // and 3 each for the part and code windows; with the two estimate rows that makes 16.
            if (pickButton || QByteArray(action) != "cmdok") {
                QTest::addRow("%s %s", name, action)
                        << make << QString::fromUtf8(action) << int(QDialog::Accepted);
            }
        }
        QTest::addRow("%s cmdexit", name)
                << make << QStringLiteral("cmdexit") << int(QDialog::Rejected);
    }
    // The estimates: an empty row is no estimate, and the list stays open.
    QTest::newRow("frm견적서목록 Enter on no estimate")
            << Make(estimateList) << QStringLiteral("Enter") << -1;
    QTest::newRow("frm견적서목록 cmdexit")
            << Make(estimateList) << QStringLiteral("cmdexit") << int(QDialog::Rejected);
}

void TestLongLists::pickWindowKeys()
{
    QFETCH(Make, make);
    QFETCH(QString, action);
    QFETCH(int, result);
    TestShop shop;
    // Two rows are enough for row 1 to hold data. The wait for exposure lets the window finish
    // showing before the keys.
    Lookup l = make(shop, 2);
    PickWindow *w = l.window.get();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    Grid *grid = w->grid();
    // Enter and the double click below both act on row 1, the row active on opening.
    QCOMPARE(grid->activeRow(), 1);
    if (action == QLatin1String("Enter"))
        QTest::keyClick(grid->view(), Qt::Key_Return);
    else if (action == QLatin1String("double click"))
        doubleClickCell(grid, 1, 1);
    else
        w->findChild<QPushButton *>(action)->click();
    // -1 means the window must stay open, still undecided.
    if (result < 0) {
        QVERIFY(w->isVisible());
        QCOMPARE(w->result(), 0);
    } else {
        QVERIFY(!w->isVisible());
        QCOMPARE(w->result(), result);
    }
}

void TestLongLists::partsScreenFillsWholeThenFreeRow_data()
{
    QTest::addColumn<bool>("reference");
    QTest::newRow("frm부품등록") << false;
    QTest::newRow("frm참조부품") << true;
}

void TestLongLists::partsScreenFillsWholeThenFreeRow()
{
    QFETCH(bool, reference);
    TestShop shop;
    const PartTable table = reference ? PartTable::Reference : PartTable::Catalogue;
    // Added from kLong down to 1, so the grid's name order is not insertion order.
    for (int i = kLong; i >= 1; --i)
        addPart(shop, table, numbered("부품", i), i * 100, i * 10);
    FrmPartMaintenance screen(shop.context(),
                              reference ? PartMaintenanceSetup::reference()
                                        : PartMaintenanceSetup::catalogue());
    // Straight after fill() only the first screen is in.
    screen.fill();
    GridFill *fill = screen.listFill();
    QCOMPARE(fill->rows(), GridFill::kFirstRows);
    QTRY_VERIFY(!fill->isRunning());
    Grid *grid = screen.grid();
    QCOMPARE(grid->dataRowCount(), kLong);
    // The last data row holds the highest number, so the grid is in ascending name order.
    QCOMPARE(grid->text(FrmPartMaintenance::Name, kLong), numbered("부품", kLong));
    // The prices in the screen's order of columns.
    const bool costFirst = screen.setup().costFirst;
    // Part 1 was added with 100 and 10. With costFirst the columns show 10 then 100, otherwise 100
    // then 10.
    QCOMPARE(grid->text(FrmPartMaintenance::FirstPrice, 1), costFirst ? "10" : "100");
    QCOMPARE(grid->text(FrmPartMaintenance::SecondPrice, 1), costFirst ? "100" : "10");
    // Once the list is whole, the first free row takes a new item.
    QCOMPARE(grid->activeRow(), kLong + 1);
    QCOMPARE(grid->activeCol(), int(FrmPartMaintenance::Name));
}

QTEST_MAIN(TestLongLists)
#include "tst_longlists.moc"
