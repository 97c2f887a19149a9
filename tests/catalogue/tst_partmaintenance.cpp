/*
 * Exercises the part maintenance screen against a TestShop database, often once for each of its
 * two setups. Each test seeds parts with addPart, opens the screen through Screen, and drives the
 * grid with keys or typeIntoCell. It then checks both the grid and the records read back through
 * PartStore. The two setups differ in table, captions and which of columns 4 and 5 holds the
 * selling price, which is why priceCol and costCol map columns per setup. Answers for the scripted
 * prompter are queued before the action that asks, and its recorded texts, titles and beeps are
 * compared afterwards.
 */
#include "AppContext.h"
#include "CatalogueFixture.h"
#include "FrmPartMaintenance.h"
#include "Grid.h"
#include "GridStyle.h"
#include "LikePattern.h"
#include "PartStore.h"
#include "Stores.h"
#include "TestShop.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

using Col = FrmPartMaintenance::Column;

// Maps a data-row value to a setup: only the exact string "catalogue" gives the catalogue setup,
// and any other string falls back to reference.
PartMaintenanceSetup setupNamed(const QString &name)
{
    return name == QLatin1String("catalogue") ? PartMaintenanceSetup::catalogue()
                                              : PartMaintenanceSetup::reference();
}

// The screen on its own, shown and active, as the menu opens it.
struct Screen
{
    // The window is built from the shop's context, so its questions go to the shop's scripted
    // prompter. A timeout on activation only warns, so the test goes on and its own checks decide
    // the outcome.
    Screen(TestShop &shop, const PartMaintenanceSetup &setup)
        : shop(shop)
        , window(shop.context(), setup)
    {
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the screen did not become active");
    }
    Grid *grid() const { return window.grid(); }
    // Looks the button up by object name; it returns null when no child has that name.
    QPushButton *button(const char *name) const
    {
        return window.findChild<QPushButton *>(QString::fromUtf8(name));
    }
    // Column of the selling and of the purchase price in this screen.
    int priceCol() const { return window.setup().costFirst ? Col::SecondPrice : Col::FirstPrice; }
    // costFirst swaps the two price columns; twinScreensKeepTheirTables shows column 4 is the
    // selling price for catalogue and the purchase price for reference.
    int costCol() const { return window.setup().costFirst ? Col::FirstPrice : Col::SecondPrice; }
    // Reads through a fresh PartStore on the setup's table, so it shows what was stored, not what
    // the grid displays; an empty optional means no record has that code.
    std::optional<PartRecord> stored(qint64 code) const
    {
        return PartStore(shop.base(), window.setup().table).load(code);
    }

    // Held by reference, so a Screen must not outlive its TestShop. It is declared before window,
    // so it is initialised first.
    TestShop &shop;
    FrmPartMaintenance window;
};

// Answers like ScriptedPrompter and lets a test look at the screen while a question is open.
class PeekingPrompter : public ScriptedPrompter
{
public:
    // Runs before each answer is given, while the question is pending; left empty, the class
    // answers exactly like ScriptedPrompter.
    std::function<void()> onQuestion;
    bool question(const QString &text, const QString &title, bool defaultYes) override
    {
        if (onQuestion)
            onQuestion();
        return ScriptedPrompter::question(text, title, defaultYes);
    }
};

// Row tags are the screens' object names; the single column is the value that setupNamed turns
// into a setup.
void bothScreens()
{
    QTest::addColumn<QString>("screen");
    QTest::newRow("frm부품등록") << "catalogue";
    QTest::newRow("frm참조부품") << "reference";
}

} // namespace

// Each slot with a _data partner runs once per row added there; the others run once.
class TestPartMaintenance : public QObject
{
    Q_OBJECT
private slots:
    void changedOrDeletedOnAnotherPc_data();
    void changedOrDeletedOnAnotherPc();
    void opensOnTheWholeList_data();
    void opensOnTheWholeList();
    void emptyListStartsOnRowOne_data();
    void emptyListStartsOnRowOne();
    void nameCreatesTheRecordWithWhatWasTyped_data();
    void nameCreatesTheRecordWithWhatWasTyped();
    void editsOfStoredRowsAreStoredAndMoveOn_data();
    void editsOfStoredRowsAreStoredAndMoveOn();
    void enterMoves_data();
    void enterMoves();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void deleteOnEmptyRowAsksNothing();
    void closeAsks();
    void printButtonNeedsThePrinter_data();
    void printButtonNeedsThePrinter();
    void comingBackRefills();
    void twinScreensKeepTheirTables();
    void findNarrowsTheList_data();
    void findNarrowsTheList();
    void widerWindowWidensTheNames();
};

void TestPartMaintenance::opensOnTheWholeList_data()
{
    bothScreens();
}

void TestPartMaintenance::opensOnTheWholeList()
{
    QFETCH(QString, screen);
    const PartMaintenanceSetup setup = setupNamed(screen);
    TestShop shop;
    addPart(shop, setup.table, "오일필터", 8000, 4800, "", "EA");
    const qint64 pad1 = addPart(shop, setup.table, "브레이크패드", 45000, 27000, "앞", "SET");
    const qint64 pad2 = addPart(shop, setup.table, "브레이크패드", 40000, 24000, "뒤", "SET");
    Screen s(shop, setup);

    QCOMPARE(s.window.objectName(), setup.objectName);
    QCOMPARE(s.window.windowTitle(), setup.caption);
    Grid *g = s.grid();
    QCOMPARE(g->objectName(), QStringLiteral("vs2"));
    // Row 0 is the header row, so the two price captions are read there through the per-setup
    // column mapping.
    QCOMPARE(g->text(s.priceCol(), 0), QStringLiteral("판매단가"));
    QCOMPARE(g->text(s.costCol(), 0), QStringLiteral("매입단가"));
    QVERIFY(g->isColumnHidden(Col::Code));
    // Data rows start at row 1 and are sorted by name, so the two equal names come before the
    // third.
    QCOMPARE(columnTexts(g, Col::Name), (QStringList {"브레이크패드", "브레이크패드", "오일필터"}));
    // Equal names by code.
    QCOMPARE(g->text(Col::Code, 1), QString::number(pad1));
    QCOMPARE(g->text(Col::Code, 2), QString::number(pad2));
    QCOMPARE(g->text(s.priceCol(), 2), QStringLiteral("40000"));
    QCOMPARE(g->text(s.costCol(), 2), QStringLiteral("24000"));
    QCOMPARE(g->text(Col::Unit, 3), QStringLiteral("EA"));
    // The three parts fill rows 1 to 3, so the cursor opens on the name of row 4, the first empty
    // row.
    QCOMPARE(QPoint(g->activeCol(), g->activeRow()), QPoint(Col::Name, 4));
    QVERIFY(g->maxRows() >= 500);
    QCOMPARE(s.button("cmdp5")->text(), QStringLiteral("출력(&P)"));
    QCOMPARE(s.button("cmdexit")->text(), QStringLiteral("닫기(&K)"));
}

void TestPartMaintenance::emptyListStartsOnRowOne_data()
{
    bothScreens();
}

void TestPartMaintenance::emptyListStartsOnRowOne()
{
    QFETCH(QString, screen);
    TestShop shop;
    Screen s(shop, setupNamed(screen));
    QCOMPARE(s.grid()->dataRowCount(), 0);
    // With no data, the first empty row is row 1.
    QCOMPARE(QPoint(s.grid()->activeCol(), s.grid()->activeRow()), QPoint(Col::Name, 1));
}

void TestPartMaintenance::nameCreatesTheRecordWithWhatWasTyped_data()
{
    bothScreens();
}

// Values typed into a row without a record wait in the grid; the name stores them all.
void TestPartMaintenance::nameCreatesTheRecordWithWhatWasTyped()
{
    QFETCH(QString, screen);
    const PartMaintenanceSetup setup = setupNamed(screen);
    TestShop shop;
    addPart(shop, setup.table, "에어필터", 12000);
    Screen s(shop, setup);
    Grid *g = s.grid();

    // Row 2 is the first empty row after the single seeded part; price, cost and spec typed there
    // stay only in the grid, so no record is written and Code stays empty.
    typeIntoCell(g, s.priceCol(), 2, "35000");
    typeIntoCell(g, s.costCol(), 2, "21000");
    typeIntoCell(g, Col::Spec, 2, "4L");
    QCOMPARE(partNames(shop, setup.table), QStringList {"에어필터"});
    QVERIFY(g->text(Col::Code, 2).isEmpty());

    // The apostrophe checks that a quote in the name is stored exactly as typed.
    typeIntoCell(g, Col::Name, 2, "엔진오일 O'Neil");
    QCOMPARE(partNames(shop, setup.table), (QStringList {"에어필터", "엔진오일 O'Neil"}));
    // The screen writes the new record's key into the hidden Code column, which is how later edits
    // find the record.
    const qint64 code = g->text(Col::Code, 2).toLongLong();
    QVERIFY(code > 0);
    const PartRecord part = *s.stored(code);
    QCOMPARE(part.spec, QStringLiteral("4L"));
    QCOMPARE(part.price, 35000);
    QCOMPARE(part.cost, 21000);
    // Enter went on to the next column.
    QCOMPARE(QPoint(g->activeCol(), g->activeRow()), QPoint(Col::Spec, 2));

    // A second edit of the name changes that record, it adds none.
    typeIntoCell(g, Col::Name, 2, "엔진오일");
    QCOMPARE(partNames(shop, setup.table), (QStringList {"에어필터", "엔진오일"}));

    // Only a price on the next row stores nothing.
    typeIntoCell(g, s.priceCol(), 3, "5000");
    QCOMPARE(partNames(shop, setup.table).size(), 2);
}

void TestPartMaintenance::editsOfStoredRowsAreStoredAndMoveOn_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QPoint>("cursor"); // where the cursor goes afterwards
    // Every case is added for both screens, with the tag prefixed by the screen's name.
    for (const char *screen : {"catalogue", "reference"}) {
        const QString s = QString::fromLatin1(screen);
        // Cursor is (column, row): Enter moves one column right, and after SecondPrice (5) it
        // wraps to the name of the next row, (1, 2).
        QTest::addRow("%s spec", screen) << s << int(Col::Spec) << "205/55" << QPoint(3, 1);
        QTest::addRow("%s unit", screen) << s << int(Col::Unit) << "EA" << QPoint(4, 1);
        QTest::addRow("%s column 4", screen) << s << int(Col::FirstPrice) << "7000" << QPoint(5, 1);
        QTest::addRow("%s column 5", screen)
                << s << int(Col::SecondPrice) << "9000" << QPoint(1, 2);
        // An emptied price still moves on like a typed one, and it is stored as 0.
        QTest::addRow("%s emptied price", screen)
                << s << int(Col::FirstPrice) << "" << QPoint(5, 1);
    }
}

void TestPartMaintenance::editsOfStoredRowsAreStoredAndMoveOn()
{
    QFETCH(QString, screen);
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QPoint, cursor);
    const PartMaintenanceSetup setup = setupNamed(screen);
    TestShop shop;
    const qint64 code = addPart(shop, setup.table, "와이퍼", 12000, 6000, "600mm", "EA");
    addPart(shop, setup.table, "전조등 전구", 8000, 4000);
    Screen s(shop, setup);
    Grid *g = s.grid();
    g->gotoCell(col, 1);
    g->setFocus();
    if (typed.isEmpty()) {
        // Emptying a cell: start the edit, delete its text, end it.
        QTest::keyClick(g->view(), Qt::Key_F2);
        QTest::keyClick(gridKeys(g), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(gridKeys(g), Qt::Key_Delete);
        QTest::keyClick(gridKeys(g), Qt::Key_Return);
    } else {
        typeIntoCell(g, col, 1, typed);
    }

    const PartRecord part = *s.stored(code);
    // Only the edited column takes the typed text; every other field must keep its seeded value,
    // so each case also checks that nothing else changed.
    const auto expect = [&](int column, const QString &before) {
        return column == col ? typed : before;
    };
    QCOMPARE(part.spec, expect(Col::Spec, "600mm"));
    QCOMPARE(part.unit, expect(Col::Unit, "EA"));
    // Purchase and selling price each from their own column; empty is 0.
    const QString price = expect(s.priceCol(), "12000");
    const QString cost = expect(s.costCol(), "6000");
    QCOMPARE(part.price, price.isEmpty() ? 0 : price.toLongLong());
    QCOMPARE(part.cost, cost.isEmpty() ? 0 : cost.toLongLong());
    QCOMPARE(QPoint(g->activeCol(), g->activeRow()), cursor);
    // Editing a stored row updates it in place; the count stays at the two seeded parts.
    QCOMPARE(partNames(shop, setup.table).size(), 2);
}

void TestPartMaintenance::changedOrDeletedOnAnotherPc_data()
{
    QTest::addColumn<QString>("there");
    QTest::addColumn<bool>("reload");
    QTest::addColumn<QString>("shownSpec");
    QTest::addColumn<QString>("said");
    // One question covers both the reloaded and the kept case; only the answer differs.
    const QString stale = "다른 컴퓨터에서 이 부품을 먼저 고쳤습니다. 다시 불러올까요?";
    QTest::newRow("changed there, reloaded here") << "change" << true << "650mm" << stale;
    QTest::newRow("changed there, typing kept here") << "change" << false << "700mm" << stale;
    QTest::newRow("deleted there") << "delete" << false << ""
                                   << "다른 컴퓨터에서 이 부품을 삭제했습니다.";
}

// The list is open here while another PC changes or deletes the item: the edit typed here
// is refused and stores nothing over the other PC's.
void TestPartMaintenance::changedOrDeletedOnAnotherPc()
{
    QFETCH(QString, there);
    QFETCH(bool, reload);
    QFETCH(QString, shownSpec);
    QFETCH(QString, said);
    const PartMaintenanceSetup setup = PartMaintenanceSetup::catalogue();
    TestShop shop;
    const qint64 code = addPart(shop, setup.table, "와이퍼", 12000, 6000, "600mm", "EA");
    Screen s(shop, setup);
    // A second Stores on the same paths and server stands for the other PC; it changes the row
    // behind the screen, which still holds the row as loaded before.
    Stores other(shop.stores().paths(), shop.stores().server());
    QVERIFY(other.openBase(shop.prompter()));
    PartStore elsewhere(other.base(), setup.table);
    if (there == "change") {
        PartRecord part = elsewhere.load(code).value();
        part.spec = QStringLiteral("650mm");
        // Saved means the stored row has moved on from the version the screen loaded.
        QCOMPARE(elsewhere.update(part), RowVersion::Outcome::Saved);
    } else {
        QVERIFY(elsewhere.remove(code));
    }

    // Queued before typing: yes reloads the row, so the grid shows 650mm; no keeps the typed 700mm
    // in the grid. For a deleted row only a notice is shown, and the spec cell ends up empty.
    if (reload)
        shop.prompter().answerYes();
    else
        shop.prompter().answerNo();
    s.grid()->setFocus();
    typeIntoCell(s.grid(), Col::Spec, 1, "700mm");
    // Exactly one message per refused edit; the stored record keeps the other PC's value, or stays
    // absent.
    QCOMPARE(shop.prompter().texts(), QStringList {said});
    if (there == "change")
        QCOMPARE(s.stored(code)->spec, QStringLiteral("650mm"));
    else
        QVERIFY(!s.stored(code));
    QCOMPARE(s.grid()->text(Col::Spec, 1), shownSpec);
}

void TestPartMaintenance::enterMoves_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QPoint>("cursor");
    // Row 1 holds the single seeded part and row 2 is empty; Enter on an empty name stays put, but
    // other columns of an empty row still move on.
    QTest::newRow("name to spec") << 1 << int(Col::Name) << QPoint(2, 1);
    QTest::newRow("empty name stays") << 2 << int(Col::Name) << QPoint(1, 2);
    QTest::newRow("spec to unit") << 2 << int(Col::Spec) << QPoint(3, 2);
    QTest::newRow("unit to price") << 1 << int(Col::Unit) << QPoint(4, 1);
    QTest::newRow("price to price") << 1 << int(Col::FirstPrice) << QPoint(5, 1);
    QTest::newRow("last column to next row") << 1 << int(Col::SecondPrice) << QPoint(1, 2);
}

void TestPartMaintenance::enterMoves()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QPoint, cursor);
    TestShop shop;
    addPart(shop, PartTable::Catalogue, "세차", 15000);
    Screen s(shop, PartMaintenanceSetup::catalogue());
    Grid *g = s.grid();
    g->gotoCell(col, row);
    g->setFocus();
    // Return with nothing typed only moves the cursor: no edit starts and the part list is
    // unchanged.
    QTest::keyClick(g->view(), Qt::Key_Return);
    QCOMPARE(QPoint(g->activeCol(), g->activeRow()), cursor);
    QVERIFY(!g->editMode());
    QCOMPARE(partNames(shop, PartTable::Catalogue), QStringList {"세차"});
}

void TestPartMaintenance::deleteAsksFirst_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("yes");
    QTest::newRow("frm부품등록 yes") << "catalogue" << true;
    QTest::newRow("frm부품등록 no") << "catalogue" << false;
    QTest::newRow("frm참조부품 yes") << "reference" << true;
    QTest::newRow("frm참조부품 no") << "reference" << false;
}

void TestPartMaintenance::deleteAsksFirst()
{
    QFETCH(QString, screen);
    QFETCH(bool, yes);
    const PartMaintenanceSetup setup = setupNamed(screen);
    TestShop shop;
    addPart(shop, setup.table, "가");
    addPart(shop, setup.table, "나");
    addPart(shop, setup.table, "다");
    // A separate AppContext swaps in a PeekingPrompter, so the test can sample the row's colours
    // while the delete question is pending.
    PeekingPrompter prompter;
    AppContext context {shop.session(), prompter, shop.settings(), shop.stores()};
    FrmPartMaintenance window(context, setup);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Grid *g = window.grid();
    g->gotoCell(Col::Name, 2);
    g->setFocus();
    QList<QColor> marked;
    // Samples Name through Code of row 2, six columns in all; the expected list is red for the
    // five visible columns and white for Code.
    prompter.onQuestion = [&] {
        for (int c = Col::Name; c <= Col::Code; ++c)
            marked << g->backColor(c, 2);
    };
    if (yes)
        prompter.answerYes();
    else
        prompter.answerNo();
    // F4 on a stored row asks before deleting it.
    QTest::keyClick(g->view(), Qt::Key_F4);

    QCOMPARE(prompter.texts(), QStringList {"현재 선택하신 부품내역을 삭제하시겠습니까?"});
    QCOMPARE(prompter.titles(), QStringList {"자료 삭제"});
    // One question, one beep.
    QCOMPARE(prompter.beeps(), 1);
    // Columns 1 to 5 light red while asked.
    QCOMPARE(marked,
             (QList<QColor> {GridStyle::red(), GridStyle::red(), GridStyle::red(), GridStyle::red(),
                             GridStyle::red(), QColor(Qt::white)}));
    if (yes) {
        QCOMPARE(partNames(shop, setup.table), (QStringList {"가", "다"}));
        QCOMPARE(columnTexts(g, Col::Name), (QStringList {"가", "다"}));
    } else {
        QCOMPARE(partNames(shop, setup.table), (QStringList {"가", "나", "다"}));
        QCOMPARE(columnTexts(g, Col::Name), (QStringList {"가", "나", "다"}));
    }
    // The red marking is cleared whatever the answer.
    for (int c = Col::Name; c <= Col::SecondPrice; ++c)
        QCOMPARE(g->backColor(c, 2), QColor(Qt::white));
    // Focus goes back to the grid after the question.
    QVERIFY(g->hasFocus());
}

void TestPartMaintenance::deleteOnEmptyRowAsksNothing()
{
    TestShop shop;
    addPart(shop, PartTable::Catalogue, "가");
    Screen s(shop, PartMaintenanceSetup::catalogue());
    s.grid()->gotoCell(Col::Name, 2);
    s.grid()->setFocus();
    // Row 2 is past the only stored part, so F4 there neither asks nor deletes.
    QTest::keyClick(s.grid()->view(), Qt::Key_F4);
    QVERIFY(shop.prompter().shown().isEmpty());
    QCOMPARE(partNames(shop, PartTable::Catalogue), QStringList {"가"});
}

void TestPartMaintenance::closeAsks()
{
    TestShop shop;
    Screen s(shop, PartMaintenanceSetup::reference());
    // The first click is refused and the window stays; the second is accepted and closes it, with
    // the same question both times.
    shop.prompter().answerNo();
    QTest::mouseClick(s.button("cmdexit"), Qt::LeftButton);
    QVERIFY(s.window.isVisible());
    shop.prompter().answerYes();
    QTest::mouseClick(s.button("cmdexit"), Qt::LeftButton);
    QVERIFY(!s.window.isVisible());
    QCOMPARE(shop.prompter().texts(),
             QStringList(2, QStringLiteral("부품등록을 종료하시겠습니까?")));
    QCOMPARE(shop.prompter().titles(), QStringList(2, QStringLiteral("나가기")));
    QCOMPARE(shop.prompter().shown().first().icon, MsgIcon::Question);
}

void TestPartMaintenance::printButtonNeedsThePrinter_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("table");
    QTest::newRow("frm부품등록") << "catalogue"
                                 << "정비부품"
                                 << "정비부품";
    QTest::newRow("frm참조부품") << "reference"
                                 << "부품가격표리스트"
                                 << "참조부품";
}

void TestPartMaintenance::printButtonNeedsThePrinter()
{
    QFETCH(QString, screen);
    QFETCH(QString, report);
    QFETCH(QString, table);
    TestShop shop;
    Screen s(shop, setupNamed(screen));
    // The print button stays disabled until a list printer is set, and setting one enables it.
    QVERIFY(!s.button("cmdp5")->isEnabled());
    QList<ListPrintRequest> printed;
    // The callback records the request instead of printing and checks that the screen itself is
    // the parent.
    s.window.setListPrinter([&](AppContext &, QWidget *parent, const ListPrintRequest &r) {
        QCOMPARE(parent, &s.window);
        printed << r;
    });
    QVERIFY(s.button("cmdp5")->isEnabled());
    QTest::mouseClick(s.button("cmdp5"), Qt::LeftButton);
    QCOMPARE(printed.size(), 1);
    QCOMPARE(printed.first().templateName, report);
    // A single condition: a non-empty part name in the setup's own table.
    QCOMPARE(printed.first().conditions,
             QList<ReportCondition> {ReportCondition::notEmpty({table, "부품명"})});
}

// Back from another window of the work area, the screen shows the list as stored now.
void TestPartMaintenance::comingBackRefills()
{
    TestShop shop;
    addPart(shop, PartTable::Catalogue, "나");
    QMdiArea area;
    area.resize(1200, 800);
    // addSubWindow reparents the screen and the plain widget, so the area owns and deletes both.
    auto *screen = new FrmPartMaintenance(shop.context(), PartMaintenanceSetup::catalogue());
    QMdiSubWindow *parts = area.addSubWindow(screen);
    auto *other = new QWidget;
    QMdiSubWindow *otherSub = area.addSubWindow(other);
    area.show();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    parts->show();
    area.setActiveSubWindow(parts);
    QCOMPARE(columnTexts(screen->grid(), Col::Name), QStringList {"나"});

    otherSub->show();
    area.setActiveSubWindow(otherSub);
    // The new part is written while another subwindow is active, and the cursor is moved, so that
    // coming back must both reload the list and reset the cursor.
    addPart(shop, PartTable::Catalogue, "가");
    screen->grid()->gotoCell(Col::Spec, 1);
    area.setActiveSubWindow(parts);
    // On reactivation the list is reloaded in name order and the cursor goes to the first empty
    // row, here row 3 after two parts.
    QCOMPARE(columnTexts(screen->grid(), Col::Name), (QStringList {"가", "나"}));
    QCOMPARE(QPoint(screen->grid()->activeCol(), screen->grid()->activeRow()),
             QPoint(Col::Name, 3));
}

// One component, two parameter sets: each screen writes only its own table.
void TestPartMaintenance::twinScreensKeepTheirTables()
{
    TestShop shop;
    Screen catalogue(shop, PartMaintenanceSetup::catalogue());
    // The price is typed before the name, so the name creates the record already carrying it.
    typeIntoCell(catalogue.grid(), Col::FirstPrice, 1, "100");
    typeIntoCell(catalogue.grid(), Col::Name, 1, "정비");
    Screen reference(shop, PartMaintenanceSetup::reference());
    typeIntoCell(reference.grid(), Col::FirstPrice, 1, "100");
    typeIntoCell(reference.grid(), Col::Name, 1, "참조");
    // Each screen wrote only to its own table.
    QCOMPARE(partNames(shop, PartTable::Catalogue), QStringList {"정비"});
    QCOMPARE(partNames(shop, PartTable::Reference), QStringList {"참조"});
    // Column 4 is the selling price in one and the purchase price in the other.
    QCOMPARE(PartStore(shop.base(), PartTable::Catalogue).list()->first().price, 100);
    QCOMPARE(PartStore(shop.base(), PartTable::Catalogue).list()->first().cost, 0);
    QCOMPARE(PartStore(shop.base(), PartTable::Reference).list()->first().price, 0);
    QCOMPARE(PartStore(shop.base(), PartTable::Reference).list()->first().cost, 100);
}

void TestPartMaintenance::findNarrowsTheList_data()
{
    bothScreens();
}

void TestPartMaintenance::findNarrowsTheList()
{
    QFETCH(QString, screen);
    const PartMaintenanceSetup setup = setupNamed(screen);
    TestShop shop;
    for (const char *name : {"엔진오일 교환", "합성 엔진오일", "에어필터", "100% 정품 와이퍼"})
        addPart(shop, setup.table, QString::fromUtf8(name), 1000);
    Screen s(shop, setup);
    // Found by object name; the test fails right away if the screen has no such field.
    QLineEdit *find = s.window.findChild<QLineEdit *>("txt찾기");
    QVERIFY(find);
    // Keyboard-reachable: Ctrl+F from the list, and the list is next after it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(find->hasFocus());
    // The list narrows at each key without Enter and matches anywhere in the name, so the second
    // part, with the word in the middle, is kept.
    typeText(find, "엔진");
    QCOMPARE(columnTexts(s.grid(), Col::Name), (QStringList {"엔진오일 교환", "합성 엔진오일"}));
    QVERIFY(find->hasFocus());
    // A typed % is a character, not a wildcard.
    find->setText("%");
    QCOMPARE(columnTexts(s.grid(), Col::Name), QStringList {"100% 정품 와이퍼"});
    find->setText("엔진");
    // Return hands focus to the grid (the view or its editor) on the first row of the narrowed
    // list.
    QTest::keyClick(find, Qt::Key_Return);
    QVERIFY(s.grid()->view()->hasFocus()
            || s.grid()->view()->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(s.grid()->activeRow(), 1);
    // Emptied, the whole list is back.
    find->setFocus();
    // Escape clears the text, and an empty search brings back all four parts.
    QTest::keyClick(find, Qt::Key_Escape);
    QCOMPARE(find->text(), QString());
    QCOMPARE(columnTexts(s.grid(), Col::Name).size(), 4);
    // A pasted page is cut to the longest word there is to search for: the list, searched
    // at every key, finds nothing and says nothing.
    find->setText(QString(60000, QChar(u'가')));
    // The cap comes from LikePattern, so the field and the search agree on the longest word.
    QCOMPARE(find->text().size(), LikePattern::kMaxWordLength);
    QCOMPARE(s.grid()->dataRowCount(), 0);
    QVERIFY(shop.prompter().shown().isEmpty());
}

void TestPartMaintenance::widerWindowWidensTheNames()
{
    TestShop shop;
    addPart(shop, PartTable::Catalogue, "에어필터", 1000);
    Screen s(shop, PartMaintenanceSetup::catalogue());
    QTableView *view = s.grid()->view();
    // Grid columns are counted from 1 while view columns start at 0, hence the minus one.
    const int name = view->columnWidth(Col::Name - 1);
    const int cost = view->columnWidth(Col::SecondPrice - 1);
    s.window.resize(s.window.width() + 300, s.window.height());
    // QTRY because the new width arrives through resize events; nearly all of the 300 added pixels
    // must go to the name column, while the price column keeps its width.
    QTRY_VERIFY(view->columnWidth(Col::Name - 1) > name + 200);
    QCOMPARE(view->columnWidth(Col::SecondPrice - 1), cost);
}

// QTEST_MAIN creates the application object and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPartMaintenance)
#include "tst_partmaintenance.moc"
