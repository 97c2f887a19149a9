/*
 * Tests the FrmStatement screen on the StatementFixture shop. It covers the shop and owner boxes
 * (indexed by StatementBoxes, aliased B), the grid of service lines (columns by StatementGrid,
 * aliased G), and the subtotal, VAT and total panels. It also covers status editing, parts from
 * the pick list, F4, customer search, printing and the Excel export. Screen builds the form with
 * print-outs going to a PDF and a fixed working date, and load() opens a customer for a period as
 * the ledger does. Lines added or removed on screen change only the screen, statuses go to the
 * store at once, and printing compares the screen with the stored lines and asks when they differ.
 */
#include "CustomerStore.h"
#include "FrmStatement.h"
#include "Grid.h"
#include "LedgerStore.h"
#include "ReportTestTools.h"
#include "StatementBoxes.h"
#include "StatementFixture.h"
#include "StatementGrid.h"
#include "StoreEvents.h"
#include "Stores.h"
#include "XlsxReadBack.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

using B = StatementBoxes;
using G = StatementGrid;

// December 2005: the period holding kim's oil and brake lines but not the November wiper.
const QString kFrom = QStringLiteral("2005.12.01");
const QString kTo = QStringLiteral("2005.12.31");

// The statement screen on the fixture shop; look-ups answered by the test, print-outs going
// to a PDF file.
struct Screen
{
    // Output goes to pdf() so tests can check whether a file was written. setToday fixes the
    // working date that fills the request, completion and release boxes.
    Screen()
    {
        screen = std::make_unique<FrmStatement>(f.shop.context());
        screen->report().SetDestination(ReportRunner::ToPdf);
        screen->report().SetPdfFile(pdf());
        screen->report().setToday(QStringLiteral("2005.12.31"));
        screen->resize(1200, 800);
        screen->show();
        if (!QTest::qWaitForWindowActive(screen.get()))
            qWarning("the statement did not become active");
    }

    QString pdf() const { return f.shop.root() + QStringLiteral("/statement.pdf"); }
    Grid *grid() const { return screen->lines()->grid(); }
    QString cell(int col, int row) const { return grid()->text(col, row); }
    // Boxes are indexed by the B constants.
    QLineEdit *box(int i) const { return screen->boxes()->box(i); }
    QLineEdit *edit(const char *name) const
    {
        return screen->findChild<QLineEdit *>(QString::fromUtf8(name));
    }
    QString panel(const char *name) const
    {
        return screen->findChild<QLabel *>(QString::fromUtf8(name))->text();
    }
    void click(const char *name) const
    {
        screen->findChild<QPushButton *>(QString::fromUtf8(name))->click();
    }
    // Sends the key to whichever widget has focus, as a user's key would go.
    static void key(int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); }

    // The customer from the ledger, the period, 조회.
    void load(qint64 customer, const QString &from = kFrom, const QString &to = kTo)
    {
        // openFor hands the customer over as the ledger does; the dates are typed before 검색 so
        // that the search uses this period.
        screen->openFor(customer);
        edit("txtDate_0")->setText(from);
        edit("txtDate_1")->setText(to);
        click("cmd검색");
    }
    // kind is cbo1's index: 0 searches the vehicle number and 1 the customer name. Enter in Text2
    // starts the search.
    void search(const QString &text, int kind = 0)
    {
        screen->findChild<QComboBox *>("cbo1")->setCurrentIndex(kind);
        edit("Text2")->setFocus();
        edit("Text2")->setText(text);
        key(Qt::Key_Return);
    }
    // Types a status into a row's status cell and presses Enter.
    void typeStatus(int row, const QString &status)
    {
        // Focus goes to the grid first so the typed keys, sent to the focus widget, reach its
        // cell.
        grid()->setFocus();
        grid()->gotoCell(G::Status, row);
        QTest::keyClicks(QApplication::focusWidget(), status);
        key(Qt::Key_Return);
    }

    // Declared before screen, so the fixture's shop is built before the form that uses its context
    // and is destroyed after it.
    StatementFixture f;
    std::unique_ptr<FrmStatement> screen;
};

} // namespace

class TestStatementScreen : public QObject
{
    Q_OBJECT
private slots:
    void opensWithShopBlockAndDates();
    void loadsServiceLinesOfThePeriod();
    void emptyPeriodAndNoCustomer();
    void gridGrowsForLongStatements();
    void vatAndTotalPanels_data();
    void vatAndTotalPanels();
    void statusIsStoredAtOnce();
    void statusTakesOnlyAOr1_data();
    void statusTakesOnlyAOr1();
    void partFromPickListIsAScreenLine();
    void pickedPartTakesATypedQuantity();
    void f4TakesALineOffTheStatement();
    void followsWhatOtherWindowsStore();
    void searchOutcomes();
    void newStatementStartsEmpty();
    void periodMustBeADate();
    void printHoldsShopCustomerLinesAndTotals();
    void printedTotalsAreThoseOfTheStoredLines();
    void printAsksWhenTheScreenDiffers();
    void printWithoutCustomerSaysSo();
    void exportWritesTheGrid();
};

// The shop block comes from 사용자등록. The request, completion and release boxes show the working
// date, while the period boxes show the system's current date. Row 0 is the header; on a data row,
// of the columns Text through Discount only Status is open for typing. The grid starts with 20
// rows.
void TestStatementScreen::opensWithShopBlockAndDates()
{
    Screen s;
    QCOMPARE(s.screen->objectName(), QStringLiteral("frm정비내역서"));
    QCOMPARE(s.screen->windowTitle(), QStringLiteral("정비내역서"));
    QCOMPARE(s.box(B::BusinessNumber)->text(), QStringLiteral("123-45-67890"));
    QCOMPARE(s.box(B::ShopName)->text(), QStringLiteral("한빛 카센터"));
    QCOMPARE(s.box(B::ShopAddress)->text(), QStringLiteral("서울특별시 강남구 역삼동 123-4"));
    QCOMPARE(s.box(B::RepairShopNumber)->text(), QStringLiteral("제2005-0123호"));
    for (int i : {B::Requested, B::Completed, B::Released})
        QCOMPARE(s.box(i)->text(), QStringLiteral("2005.12.31")); // the working date
    for (const char *name : {"txtDate_0", "txtDate_1"})
        QCOMPARE(s.edit(name)->text(), QDate::currentDate().toString("yyyy.MM.dd"));
    const auto *kinds = s.screen->findChild<QComboBox *>("cbo1");
    QCOMPARE(kinds->count(), 2);
    QCOMPARE(kinds->itemText(0), QStringLiteral("차량번호"));
    QCOMPARE(kinds->itemText(1), QStringLiteral("고객명"));
    QVERIFY(s.edit("Text3")->text().isEmpty());
    // Only the status column can be typed into.
    for (int c = G::Text; c <= G::Discount; ++c)
        QCOMPARE(s.grid()->isLocked(c, 1), c != G::Status);
    QVERIFY(s.grid()->isColumnHidden(G::Labour));
    QVERIFY(s.grid()->isColumnHidden(G::LineCode));
    // The discount shows after the line amount.
    QVERIFY(!s.grid()->isColumnHidden(G::Discount));
    QCOMPARE(s.grid()->text(G::Amount, 0), QStringLiteral("계"));
    QCOMPARE(s.grid()->text(G::Discount, 0), QStringLiteral("할인"));
    QCOMPARE(s.grid()->maxRows(), 20);
}

// Only kim's 구분 1 lines dated within the period load, in date order: oil on row 1, brake on row 2.
// Worked totals: 35,000 + 90,000 − 5,000 = 120,000, VAT at a tenth is 12,000, and the total is
// 132,000. The cursor lands on the description of the first free row, row 3.
void TestStatementScreen::loadsServiceLinesOfThePeriod()
{
    Screen s;
    s.load(s.f.kim);
    QCOMPARE(s.box(B::Vehicle)->text(), QStringLiteral("서울12가3456"));
    QCOMPARE(s.box(B::Owner)->text(), QStringLiteral("김철수"));
    QCOMPARE(s.box(B::Registered)->text(), QStringLiteral("2004.03.15"));
    QCOMPARE(s.box(B::Model)->text(), QStringLiteral("쏘나타"));
    QCOMPARE(s.box(B::OwnerAddress)->text(), QStringLiteral("서울특별시 서초구 서초동 45"));
    // Text3 holds the loaded customer's key.
    QCOMPARE(s.edit("Text3")->text(), QString::number(s.f.kim));
    // The service lines of December by date: no payment, nothing of November.
    QCOMPARE(s.grid()->dataRowCount(), 2);
    QCOMPARE(s.cell(G::Text, 1), QStringLiteral("엔진오일 교환"));
    QCOMPARE(s.cell(G::Status, 1), QStringLiteral("A"));
    QCOMPARE(s.cell(G::Quantity, 1), QStringLiteral("1"));
    QCOMPARE(s.cell(G::Price, 1), QStringLiteral("35000"));
    QCOMPARE(s.cell(G::Amount, 1), QStringLiteral("35000"));
    QVERIFY(s.cell(G::Labour, 1).isEmpty());
    QCOMPARE(s.cell(G::LineCode, 1), QString::number(s.f.oil));
    QVERIFY(s.cell(G::Discount, 1).isEmpty());
    QCOMPARE(s.cell(G::Text, 2), QStringLiteral("브레이크 패드"));
    // 계 is quantity × price; the ledger's discount beside it is taken off the totals, which
    // are what the customer was charged.
    QCOMPARE(s.cell(G::Amount, 2), QStringLiteral("90000"));
    QCOMPARE(s.cell(G::Discount, 2), QStringLiteral("5000"));
    QCOMPARE(s.panel("sp소계"), QStringLiteral("120,000"));
    QCOMPARE(s.panel("sp부가세"), QStringLiteral("12,000"));
    QCOMPARE(s.panel("sp합계"), QStringLiteral("132,000"));
    QCOMPARE(s.grid()->activeCol(), int(G::Text));
    QCOMPARE(s.grid()->activeRow(), 3);
    QVERIFY(s.grid()->view()->isAncestorOf(QApplication::focusWidget())
            || s.grid()->view() == QApplication::focusWidget());
}

// A period without lines leaves the grid empty, the panels blank and the cursor on row 1, column
// 1. After 신규 the customer is gone, and 검색 then clears the lines shown.
void TestStatementScreen::emptyPeriodAndNoCustomer()
{
    Screen s;
    s.load(s.f.kim, QStringLiteral("2005.10.01"), QStringLiteral("2005.10.31"));
    QCOMPARE(s.grid()->dataRowCount(), 0);
    for (const char *p : {"sp소계", "sp부가세", "sp합계"})
        QVERIFY2(s.panel(p).isEmpty(), p);
    QCOMPARE(s.grid()->activeCol(), 1);
    QCOMPARE(s.grid()->activeRow(), 1);

    // Lines on screen go when the load has no customer.
    s.load(s.f.kim);
    QCOMPARE(s.grid()->dataRowCount(), 2);
    s.click("cmd신규");
    s.click("cmd검색");
    QCOMPARE(s.grid()->dataRowCount(), 0);
    QVERIFY(s.panel("sp합계").isEmpty());
}

// lee's own December line plus 25 more makes 26 data rows. The grid grows from 20 to 27 rows, and
// the subtotal is 15,000 + 25 × 1,000 = 40,000. 점검 25, dated 12.25, is last by date.
void TestStatementScreen::gridGrowsForLongStatements()
{
    Screen s;
    for (int i = 1; i <= 25; ++i) {
        s.f.addLine(s.f.lee, QStringLiteral("2005.12.%1").arg(i, 2, 10, QChar('0')),
                    QStringLiteral("점검 %1").arg(i), 1, 1000);
    }
    s.load(s.f.lee);
    QCOMPARE(s.grid()->dataRowCount(), 26);
    QCOMPARE(s.grid()->maxRows(), 27);
    QCOMPARE(s.cell(G::Text, 26), QStringLiteral("점검 25"));
    QCOMPARE(s.panel("sp소계"), QStringLiteral("40,000"));
}

// One line at quantity 1 and the given price. VAT is a tenth of the subtotal, rounded half up:
// 12,345 gives 1,234.5 → 1,235 and a total of 13,580, and 12,344 gives 1,234.4 → 1,234. Likewise 5
// gives 0.5 → 1, while 4 gives 0.4 → 0, which leaves the panel empty. With VAT off the panel is
// empty and the total equals the subtotal.
void TestStatementScreen::vatAndTotalPanels_data()
{
    QTest::addColumn<qint64>("price");
    QTest::addColumn<bool>("vat");
    QTest::addColumn<QString>("subtotal");
    QTest::addColumn<QString>("vatText");
    QTest::addColumn<QString>("total");

    QTest::newRow("12,345 with VAT") << 12345LL << true << "12,345"
                                     << "1,235"
                                     << "13,580";
    QTest::newRow("12,344 with VAT") << 12344LL << true << "12,344"
                                     << "1,234"
                                     << "13,578";
    QTest::newRow("12,345 without") << 12345LL << false << "12,345"
                                    << ""
                                    << "12,345";
    QTest::newRow("5 won with VAT") << 5LL << true << "5"
                                    << "1"
                                    << "6";
    QTest::newRow("4 won: no VAT to show") << 4LL << true << "4"
                                           << ""
                                           << "4";
}

void TestStatementScreen::vatAndTotalPanels()
{
    QFETCH(qint64, price);
    QFETCH(bool, vat);
    QFETCH(QString, subtotal);
    QFETCH(QString, vatText);
    QFETCH(QString, total);
    Screen s;
    // A new customer, so this line is the only one in the period.
    const qint64 customer = s.f.shop.addCustomer(QStringLiteral("박민수"), QStringLiteral("12가1"));
    s.f.addLine(customer, kFrom, QStringLiteral("점검"), 1, price);
    s.load(customer);
    auto *option = s.screen->findChild<QCheckBox *>("sc부가세");
    QVERIFY(option->isChecked()); // VAT applies unless the shop unticks it
    if (!vat)
        option->click();
    QCOMPARE(s.panel("sp소계"), subtotal);
    QCOMPARE(s.panel("sp부가세"), vatText);
    QCOMPARE(s.panel("sp합계"), total);
}

// Typing a status writes it to 정비내역 at once, without any save.
void TestStatementScreen::statusIsStoredAtOnce()
{
    Screen s;
    s.load(s.f.kim);
    s.typeStatus(1, QStringLiteral("1"));
    QCOMPARE(s.cell(G::Status, 1), QStringLiteral("1"));
    QCOMPARE(s.f.status(s.f.oil), QStringLiteral("1"));
    // Enter moves on from the status to the quantity.
    QCOMPARE(s.grid()->activeCol(), int(G::Quantity));

    // Editing the status again starts it over from "A".
    s.grid()->gotoCell(G::Status, 1);
    // Entering edit mode on the status resets the cell to A, and Enter stores that.
    s.grid()->setEditMode(true);
    QCOMPARE(s.cell(G::Status, 1), QStringLiteral("A"));
    Screen::key(Qt::Key_Return);
    QCOMPARE(s.f.status(s.f.oil), QStringLiteral("A"));
    // Back to 1, so the print-out below shows 1 for the oil and A for the brake.
    s.typeStatus(1, QStringLiteral("1"));

    // A row without a description takes no status.
    s.typeStatus(3, QStringLiteral("1"));
    QVERIFY(s.cell(G::Status, 3).isEmpty());

    // The print-out shows the stored status.
    if (!ReportTestTools::havePdfToText())
        QSKIP("pdftotext is not installed");
    s.click("cmd출력");
    const QString text = ReportTestTools::pdfText(s.pdf());
    // pdftotext drops the spaces, so each row reads as description, status, quantity, price,
    // amount, and then the discount where there is one; only the brake row has 5,000.
    QVERIFY2(text.contains(QStringLiteral("엔진오일교환1135,00035,000")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("브레이크패드A245,00090,0005,000")), qPrintable(text));
}

// After the status is first set to 1, typed is entered. 1 stays, a is stored as A, and any other
// letter or digit is refused with a beep and a help line naming A 또는 1, keeping the 1.
void TestStatementScreen::statusTakesOnlyAOr1_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("status"); // shown and stored afterwards
    QTest::addColumn<int>("beeps");
    QTest::newRow("1") << "1"
                       << "1" << 0;
    QTest::newRow("a is A") << "a"
                            << "A" << 0;
    QTest::newRow("another letter is refused") << "B"
                                               << "1" << 1;
    QTest::newRow("another digit is refused") << "7"
                                              << "1" << 1;
}

void TestStatementScreen::statusTakesOnlyAOr1()
{
    QFETCH(QString, typed);
    QFETCH(QString, status);
    QFETCH(int, beeps);
    Screen s;
    s.load(s.f.kim);
    s.typeStatus(1, QStringLiteral("1"));
    QString help;
    // Captures what the screen writes to the status bar's help line.
    s.f.shop.session().helpLineSink = [&help](const QString &text) {
        help = text;
    };
    // Beeps are counted from here, so the first typeStatus does not count.
    const int before = s.f.shop.prompter().beeps();
    s.typeStatus(1, typed);
    QCOMPARE(s.cell(G::Status, 1), status);
    QCOMPARE(s.f.status(s.f.oil), status);
    QCOMPARE(s.f.shop.prompter().beeps() - before, beeps);
    if (beeps > 0)
        QVERIFY2(help.contains(QStringLiteral("A 또는 1")), qPrintable(help));
}

void TestStatementScreen::partFromPickListIsAScreenLine()
{
    Screen s;
    std::optional<PartRecord> answer
            = PartRecord {7, QStringLiteral("타이어 위치 교환"), QString(), QString(), 20000, 0, 0};
    // The pick list answers only an empty prefix. answer is captured by reference, so the reset
    // below makes later picks come back empty.
    s.f.shop.dialogs().onPart = [&answer](const PartQuery &query) {
        return query.prefix.isEmpty() ? answer : std::nullopt;
    };
    s.load(s.f.kim);
    // Enter on the empty description of the free row opens the parts pick-list.
    QCOMPARE(s.grid()->activeRow(), 3);
    Screen::key(Qt::Key_Return);
    QCOMPARE(s.f.shop.dialogs().openedKinds(), QStringList {"part"});
    // The picked part becomes row 3, with status A, quantity 1, amount 20,000 and no line key,
    // since nothing is stored. The cursor moves to the price, and the subtotal grows by 20,000 to
    // 140,000.
    QCOMPARE(s.cell(G::Text, 3), QStringLiteral("타이어 위치 교환"));
    QCOMPARE(s.cell(G::Status, 3), QStringLiteral("A"));
    QCOMPARE(s.cell(G::Quantity, 3), QStringLiteral("1"));
    QCOMPARE(s.cell(G::Price, 3), QStringLiteral("20000"));
    QCOMPARE(s.cell(G::Amount, 3), QStringLiteral("20000"));
    QVERIFY(s.cell(G::LineCode, 3).isEmpty());
    QCOMPARE(s.grid()->activeCol(), int(G::Price));
    QCOMPARE(s.panel("sp소계"), QStringLiteral("140,000"));
    // Its status is the screen's only: nothing is stored for it.
    const int before = s.f.shop.maintenance().scalar("SELECT count(*) FROM 정비내역").toInt();
    s.typeStatus(3, QStringLiteral("1"));
    QCOMPARE(s.cell(G::Status, 3), QStringLiteral("1"));
    QCOMPARE(s.f.shop.maintenance().scalar("SELECT count(*) FROM 정비내역").toInt(), before);

    // Closed without a choice: the cursor stays on the description.
    answer.reset();
    // Row 4 is the next free row after the line picked onto row 3.
    s.grid()->gotoCell(G::Text, 4);
    Screen::key(Qt::Key_Return);
    QVERIFY(s.cell(G::Text, 4).isEmpty());
    QCOMPARE(s.grid()->activeCol(), int(G::Text));
    QCOMPARE(s.grid()->activeRow(), 4);
}

// Picked lines take a typed quantity: 3 × 20,000 = 60,000, so the subtotal becomes 120,000 +
// 60,000 = 180,000. Clearing the quantity keeps 3. Ledger rows stay locked, and 검색 reloads only
// stored lines, which leaves row 3 free and locks its quantity again.
void TestStatementScreen::pickedPartTakesATypedQuantity()
{
    Screen s;
    s.f.shop.dialogs().onPart = [](const PartQuery &) {
        return std::optional<PartRecord>(
                PartRecord {7, QStringLiteral("와이퍼 교환"), QString(), QString(), 20000, 0, 0});
    };
    s.load(s.f.kim);
    // Enter on the free description row opens the pick list.
    Screen::key(Qt::Key_Return);
    QCOMPARE(s.cell(G::Text, 3), QStringLiteral("와이퍼 교환"));
    // The picked line's quantity is typed over; its amount and the totals follow.
    QVERIFY(!s.grid()->isLocked(G::Quantity, 3));
    s.grid()->gotoCell(G::Quantity, 3);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
    Screen::key(Qt::Key_Return);
    QCOMPARE(s.cell(G::Quantity, 3), QStringLiteral("3"));
    QCOMPARE(s.cell(G::Amount, 3), QStringLiteral("60000"));
    QCOMPARE(s.panel("sp소계"), QStringLiteral("180,000"));
    // A quantity of nothing keeps the one before.
    s.grid()->gotoCell(G::Quantity, 3);
    s.grid()->setEditMode(true);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    Screen::key(Qt::Key_Return);
    QCOMPARE(s.cell(G::Quantity, 3), QStringLiteral("3"));
    // The ledger's lines keep theirs, and a new load locks the column again.
    QVERIFY(s.grid()->isLocked(G::Quantity, 1));
    s.click("cmd검색");
    QVERIFY(s.grid()->isLocked(G::Quantity, 3));
}

// F4 asks before taking a line off the screen; No leaves the row, its colour and the cursor as
// they were. Yes removes the oil row, and the brake moves up to row 1. The subtotal drops to
// 120,000 − 35,000 = 85,000, while the stored oil line keeps status A.
void TestStatementScreen::f4TakesALineOffTheStatement()
{
    Screen s;
    s.load(s.f.kim);
    ScriptedPrompter &prompter = s.f.shop.prompter();
    // F4 on an empty row asks nothing.
    s.grid()->gotoCell(G::Text, 3);
    Screen::key(Qt::Key_F4);
    QVERIFY(prompter.shown().isEmpty());

    s.grid()->gotoCell(G::Quantity, 1);
    prompter.answerNo();
    Screen::key(Qt::Key_F4);
    QCOMPARE(prompter.texts(), QStringList {"현재 선택하신 자료를 삭제할까요?"});
    QCOMPARE(prompter.titles(), QStringList {"자료 삭제"});
    QCOMPARE(s.grid()->dataRowCount(), 2);
    QCOMPARE(s.grid()->backColor(G::Text, 1), QColor(Qt::white));
    QCOMPARE(s.grid()->activeCol(), int(G::Quantity));

    prompter.answerYes();
    Screen::key(Qt::Key_F4);
    QCOMPARE(s.grid()->dataRowCount(), 1);
    QCOMPARE(s.cell(G::Text, 1), QStringLiteral("브레이크 패드"));
    // The totals follow the lines shown; the stored line stays.
    QCOMPARE(s.panel("sp소계"), QStringLiteral("85,000"));
    QCOMPARE(s.f.status(s.f.oil), QStringLiteral("A"));
    QCOMPARE(s.screen->windowTitle(), QStringLiteral("정비내역서"));
}

void TestStatementScreen::followsWhatOtherWindowsStore()
{
    Screen s;
    s.load(s.f.kim);
    QCOMPARE(s.grid()->dataRowCount(), 2);
    const QString subtotal = s.panel("sp소계");

    // The ledger renames the customer and adds a line of the period.
    CustomerStore customers(s.f.shop.stores());
    const CustomerRecord loaded = customers.load(s.f.kim).value();
    CustomerRecord renamed = loaded;
    renamed[CustomerRecord::Name] = QStringLiteral("김철수2");
    s.box(B::Model)->setText(QStringLiteral("손으로 고친 차종"));
    QCOMPARE(customers.update(renamed, loaded), CustomerStore::UpdateResult::Updated);
    QCOMPARE(s.box(B::Owner)->text(), QStringLiteral("김철수2"));
    QCOMPARE(s.box(B::Model)->text(), QStringLiteral("손으로 고친 차종")); // typed over: kept
    LedgerLine line;
    line.customer = s.f.kim;
    line.date = QStringLiteral("2005.12.20");
    line.text = QStringLiteral("와이퍼");
    line.price = 10000;
    line.quantity = 1;
    line.computeAmounts();
    QString help;
    s.f.shop.session().helpLineSink = [&help](const QString &text) {
        help = text;
    };
    // insertLine returns the new line's key, above 0 on success; the screen then shows three lines
    // and a new subtotal.
    QVERIFY(LedgerStore(s.f.shop.stores()).insertLine(line) > 0);
    QCOMPARE(s.grid()->dataRowCount(), 3);
    QVERIFY(s.panel("sp소계") != subtotal);
    // Only what another PC did is told in the status bar.
    QVERIFY(help.isEmpty());
    // The same kind of event, marked as coming from elsewhere(), is the one that writes the help
    // line.
    emit s.f.shop.stores().events().linesChanged(s.f.kim, StoreEvents::elsewhere());
    QVERIFY2(help.startsWith(QStringLiteral("다른 컴퓨터에서 이 고객의 자료를 바꾸었습니다")),
             qPrintable(help));

    // Once the user has taken a line off the statement, it is theirs: nothing reloads.
    s.grid()->gotoCell(G::Text, 1);
    s.f.shop.prompter().answerYes();
    // After a line is taken off with F4, further inserts do not reload the grid, so it stays at
    // two rows.
    Screen::key(Qt::Key_F4);
    QCOMPARE(s.grid()->dataRowCount(), 2);
    QVERIFY(LedgerStore(s.f.shop.stores()).insertLine(line) > 0);
    QCOMPARE(s.grid()->dataRowCount(), 2);
}

// 3456 occurs only in kim's 서울12가3456, so the search fills kim's boxes directly and moves focus to
// the period. 5 occurs in both plates, so the customer look-up opens and receives the category,
// the text and the caller.
void TestStatementScreen::searchOutcomes()
{
    Screen s;
    ScriptedPrompter &prompter = s.f.shop.prompter();
    ScriptedDialogs &dialogs = s.f.shop.dialogs();

    // One match, anywhere in the vehicle number: the owner block, Text3 and the search text.
    s.search(QStringLiteral("3456"));
    QCOMPARE(s.box(B::Owner)->text(), QStringLiteral("김철수"));
    QCOMPARE(s.edit("Text3")->text(), QString::number(s.f.kim));
    QCOMPARE(s.edit("Text2")->text(), QStringLiteral("서울12가3456"));
    QCOMPARE(QApplication::focusWidget(), s.edit("txtDate_0"));

    // By name, anywhere in it.
    s.search(QStringLiteral("영희"), 1);
    QCOMPARE(s.box(B::Vehicle)->text(), QStringLiteral("경기34나5678"));
    QCOMPARE(s.edit("Text2")->text(), QStringLiteral("이영희"));

    // Several: the customer look-up for the statement; its choice fills the boxes.
    dialogs.onCustomer = [&s](const CustomerQuery &) {
        return std::optional<qint64>(s.f.kim);
    };
    s.search(QStringLiteral("5"));
    QCOMPARE(dialogs.opened().size(), 1);
    QCOMPARE(dialogs.opened().first().which, QStringLiteral("customer"));
    QCOMPARE(dialogs.opened().first().category, QStringLiteral("차량번호"));
    QCOMPARE(dialogs.opened().first().searchText, QStringLiteral("5"));
    QCOMPARE(dialogs.opened().first().caller, std::optional(LookupCaller::Statement));
    QCOMPARE(s.box(B::Owner)->text(), QStringLiteral("김철수"));
    QCOMPARE(s.edit("Text2")->text(), QStringLiteral("서울12가3456"));
    // A row without a customer changes nothing, and not the ledger's customer either.
    s.f.shop.session().curCustomerCode = s.f.lee;
    // A choice of 0 changes neither Text3 nor the session's curCustomerCode, which was set to lee
    // just before to show that it stays.
    dialogs.onCustomer = [](const CustomerQuery &) {
        return std::optional<qint64>(0);
    };
    s.search(QStringLiteral("5"));
    QCOMPARE(s.edit("Text3")->text(), QString::number(s.f.kim));
    QCOMPARE(s.f.shop.session().curCustomerCode, s.f.lee);

    // None: typed by hand (Yes) or searched again (No).
    prompter.answerYes();
    s.search(QStringLiteral("없는차"));
    QCOMPARE(prompter.texts().last(),
             QStringLiteral("고객을 찾을수가 없습니다\n고객내역을 직접입력 할까요?"));
    QCOMPARE(prompter.titles().last(), QStringLiteral("고객없슴"));
    QCOMPARE(QApplication::focusWidget(), s.box(B::Vehicle));
    QCOMPARE(s.edit("Text3")->text(), QString::number(s.f.kim));
    prompter.answerNo();
    s.search(QStringLiteral("없는차"));
    QVERIFY(s.edit("Text2")->text().isEmpty());
    QVERIFY(s.edit("Text3")->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), s.edit("Text2"));
    // A quote typed is only data.
    prompter.answerNo();
    // The queued No is used up, so the text with a quote ran as an ordinary search that found no
    // match.
    s.search(QStringLiteral("O'Neil"));
    QCOMPARE(prompter.unanswered(), 0);
}

// 신규 clears the boxes from Vehicle to Mileage, Text3, the lines and the panels, and puts focus on
// Text2. The shop block, Mechanic and the period stay.
void TestStatementScreen::newStatementStartsEmpty()
{
    Screen s;
    s.load(s.f.kim);
    s.box(B::Mileage)->setText(QStringLiteral("52,300"));
    s.box(B::Mechanic)->setText(QStringLiteral("박기사"));
    s.click("cmd신규");
    for (int i = B::Vehicle; i <= B::Mileage; ++i)
        QVERIFY2(s.box(i)->text().isEmpty(), qPrintable(QString::number(i)));
    QVERIFY(s.edit("Text3")->text().isEmpty());
    QCOMPARE(s.grid()->dataRowCount(), 0);
    QVERIFY(s.panel("sp소계").isEmpty());
    // The shop block and the period stay.
    QCOMPARE(s.box(B::ShopName)->text(), QStringLiteral("한빛 카센터"));
    QCOMPARE(s.box(B::Mechanic)->text(), QStringLiteral("박기사"));
    QCOMPARE(s.edit("txtDate_0")->text(), kFrom);
    QCOMPARE(QApplication::focusWidget(), s.edit("Text2"));
}

void TestStatementScreen::periodMustBeADate()
{
    Screen s;
    QLineEdit *from = s.edit("txtDate_0");
    from->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), from);
    // An impossible month in the from box brings the date message, resets the box to the current
    // date and keeps focus there.
    from->setText(QStringLiteral("2005.13.01"));
    Screen::key(Qt::Key_Return); // Enter leaves the box
    QCOMPARE(s.f.shop.prompter().texts(),
             QStringList {"잘못된 날짜 형식입니다.\n정확한 날짜 형식을 입력하세요."});
    QCOMPARE(from->text(), QDate::currentDate().toString("yyyy.MM.dd"));
    QCOMPARE(QApplication::focusWidget(), from);

    // A load with a period that is no date loads nothing.
    s.screen->openFor(s.f.kim);
    s.f.shop.prompter().clear();
    // 2005.02.30 is no calendar day, so the load shows one message and no lines.
    s.edit("txtDate_1")->setText(QStringLiteral("2005.02.30"));
    s.click("cmd검색");
    QCOMPARE(s.f.shop.prompter().shown().size(), 1);
    QCOMPARE(s.grid()->dataRowCount(), 0);

    // A date of the owner and shop blocks that is none is not printed; one left open is.
    s.f.shop.prompter().clear();
    s.edit("txtDate_0")->setText(kFrom);
    s.edit("txtDate_1")->setText(kTo);
    s.box(B::Released)->setText(QStringLiteral("2005.02.30"));
    // A bad release date stops printing: the message appears, focus goes to that box, and no PDF
    // is written.
    s.click("cmd출력");
    QCOMPARE(s.f.shop.prompter().texts(),
             QStringList {"잘못된 날짜 형식입니다.\n정확한 날짜 형식을 입력하세요."});
    QCOMPARE(QApplication::focusWidget(), s.box(B::Released));
    QVERIFY(!QFile::exists(s.pdf()));
    s.box(B::Released)->clear();
    // A six-digit 051216 is read as 2005.12.16 and rewritten in the box; an empty release date
    // does not stop printing.
    s.box(B::Completed)->setText(QStringLiteral("051216"));
    s.click("cmd검색");
    s.click("cmd출력");
    QVERIFY2(QFile::exists(s.pdf()), qPrintable(s.f.shop.prompter().texts().join('|')));
    QCOMPARE(s.box(B::Completed)->text(), QStringLiteral("2005.12.16"));
}

// pdftotext output loses spaces, so the expected texts are written without them. 125,000 is the
// sum of the amounts (35,000 + 90,000) and 5,000 the discount, giving the 120,000 subtotal, 12,000
// VAT and 132,000 total. 1/1 is the page count.
void TestStatementScreen::printHoldsShopCustomerLinesAndTotals()
{
    if (!ReportTestTools::havePdfToText())
        QSKIP("pdftotext is not installed");
    Screen s;
    s.load(s.f.kim);
    s.box(B::Mileage)->setText(QStringLiteral("52,300 km"));
    s.box(B::Mechanic)->setText(QStringLiteral("박기사"));
    s.box(B::Released)->setText(QStringLiteral("2005.12.16"));
    s.click("cmd출력");
    QVERIFY2(QFile::exists(s.pdf()), qPrintable(s.f.shop.prompter().texts().join('|')));
    const QString text = ReportTestTools::pdfText(s.pdf());
    const QStringList expected
            = {// the shop
               "한빛카센터", "김한빛", "123-45-67890", "제2005-0123호",
               "서울특별시강남구역삼동123-4", "02-2345-6789",
               // the customer
               "서울12가3456", "김철수", "쏘나타", "2004.03.15", "서울특별시서초구서초동45",
               // the lines, the dates, mileage and mechanic
               "엔진오일교환", "브레이크패드", "2005.12.01", "2005.12.15", "52,300km", "박기사",
               "2005.12.16", "2005년12월16일",
               // the discount, the sums of the amounts and discounts, the totals charged
               "5,000", "125,000", "120,000", "12,000", "132,000", "1/1"};
    for (const QString &e : expected)
        QVERIFY2(text.contains(e), qPrintable(e + QStringLiteral(" not in ") + text));
    // Neither the payment nor November's line.
    QVERIFY(!text.contains(QStringLiteral("입금")));
    QVERIFY(!text.contains(QStringLiteral("와이퍼")));
    // A print whose screen matches the stored lines asks nothing.
    QCOMPARE(s.f.shop.prompter().shown().size(), 0);

    // Two copies when asked.
    s.screen->findChild<QCheckBox *>("sc출력수")->setChecked(true);
    s.click("cmd출력");
    // lastPages still counts a single page for the two-copy print.
    QCOMPARE(s.screen->report().lastPages().pageCount(), 1);
}

void TestStatementScreen::printedTotalsAreThoseOfTheStoredLines()
{
    Screen s;
    // Customers with lines of every kind of amount: the printed subtotal is always the sum of
    // the lines it lists.
    qint64 price = 1;
    // Four more customers get 1, 4, 7 and 10 lines, with quantities cycling from 1 to 3. Prices
    // follow p = 7p + 3 modulo 1,000,003, starting at 10, 73 and 514.
    for (int c = 0; c < 4; ++c) {
        const qint64 customer = s.f.shop.addCustomer(QStringLiteral("고객%1").arg(c),
                                                     QStringLiteral("99가%1").arg(c));
        for (int i = 0; i <= c * 3; ++i) {
            price = price * 7 + 3;
            s.f.addLine(customer, QStringLiteral("2005.12.%1").arg(1 + i, 2, 10, QChar('0')),
                        QStringLiteral("줄 %1").arg(i), 1 + i % 3, price % 1000003);
        }
    }
    // The four new customers are taken to have the keys following lee's.
    for (qint64 customer : {s.f.kim, s.f.lee, s.f.lee + 1, s.f.lee + 2, s.f.lee + 3, s.f.lee + 4}) {
        s.load(customer);
        s.click("cmd출력");
        const qint64 stored = s.f.storedSum(customer, kFrom, kTo);
        const StatementTotals t = StatementTotals::of(stored, true);
        const QStringList texts = ReportTestTools::allTexts(s.screen->report().lastPages());
        // Amounts print with English-locale grouping, as in 120,000.
        const auto shown = [](qint64 v) {
            return QLocale(QLocale::English).toString(v);
        };
        QVERIFY2(texts.contains(shown(t.subtotal)), qPrintable(texts.join('|')));
        QVERIFY2(texts.contains(shown(t.total)), qPrintable(texts.join('|')));
        qint64 listed = 0;
        // The amount column of every printed line adds up to the subtotal printed.
        const auto lines = StatementStore(s.f.shop.stores()).serviceLines(customer, kFrom, kTo);
        QVERIFY(lines);
        // The printed lines' amounts less their discounts must add up to the printed subtotal, and
        // the screen's totals must equal those from the stored sum.
        for (const StatementLine &l : *lines)
            listed += l.amount - l.discount;
        QCOMPARE(listed, t.subtotal);
        QCOMPARE(s.screen->lines()->totals(), t);
    }
}

// After F4 the screen's subtotal is 85,000 against 120,000 stored, so printing asks, naming both.
// No prints nothing; Yes prints the stored lines, engine oil included, with the 132,000 total.
void TestStatementScreen::printAsksWhenTheScreenDiffers()
{
    Screen s;
    ScriptedPrompter &prompter = s.f.shop.prompter();
    s.load(s.f.kim);
    prompter.answerYes();
    s.grid()->gotoCell(G::Text, 1);
    Screen::key(Qt::Key_F4); // the engine oil is off the screen, not out of the store
    prompter.clear();
    prompter.answerNo();
    s.click("cmd출력");
    QCOMPARE(prompter.shown().size(), 1);
    QVERIFY(prompter.texts().first().contains(QStringLiteral("85,000")));
    QVERIFY(prompter.texts().first().contains(QStringLiteral("120,000")));
    QVERIFY(!QFile::exists(s.pdf()));
    prompter.answerYes();
    s.click("cmd출력");
    QVERIFY(QFile::exists(s.pdf()));
    // What is printed is what is stored, with its own totals.
    const QStringList texts = ReportTestTools::allTexts(s.screen->report().lastPages());
    QVERIFY(texts.contains(QStringLiteral("엔진오일 교환")));
    QVERIFY(texts.contains(QStringLiteral("132,000")));
}

// Printing with no customer loaded only shows a message.
void TestStatementScreen::printWithoutCustomerSaysSo()
{
    Screen s;
    s.click("cmd출력");
    QCOMPARE(s.f.shop.prompter().texts(),
             QStringList {"출력할 고객이 없습니다.\n고객을 조회한 뒤 출력하세요."});
    QVERIFY(!QFile::exists(s.pdf()));
}

// The export goes to a temporary folder, and its open callback records the written path instead of
// opening it. The brake row's status is set to 1 first, so B14 reads 1.
void TestStatementScreen::exportWritesTheGrid()
{
    if (!XlsxReadBack::haveUnzip())
        QSKIP("unzip is not installed");
    Screen s;
    QTemporaryDir folder;
    QString opened;
    s.screen->exportSetup().folder = folder.path();
    s.screen->exportSetup().open = [&opened](const QString &path) {
        opened = path;
        return true;
    };
    s.load(s.f.kim);
    s.typeStatus(2, QStringLiteral("1"));
    s.f.shop.prompter().answerYes();
    s.click("btnExcel");
    QVERIFY2(!opened.isEmpty(), qPrintable(s.f.shop.prompter().texts().join('|')));
    XlsxReadBack book;
    QVERIFY2(book.load(opened), qPrintable(book.error()));
    QCOMPARE(book.sheetNames(), QStringList {"정비내역서"});
    // It reads as the statement: the title, whose car and which shop side by side, the
    // period.
    QCOMPARE(book.value("A1"), QStringLiteral("정비내역서"));
    QCOMPARE(book.value("A2"), QStringLiteral("차량 소유자"));
    QCOMPARE(book.value("D2"), QStringLiteral("정비 사업자"));
    QCOMPARE(book.value("A3"), QStringLiteral("차량번호"));
    QCOMPARE(book.value("B3"), s.box(B::Vehicle)->text());
    QCOMPARE(book.value("A4"), QStringLiteral("소유자"));
    QCOMPARE(book.value("B4"), s.box(B::Owner)->text());
    QCOMPARE(book.value("A6"), QStringLiteral("차종"));
    QCOMPARE(book.value("B6"), s.box(B::Model)->text());
    QCOMPARE(book.value("D4"), QStringLiteral("업체명"));
    QCOMPARE(book.value("E4"), QStringLiteral("한빛 카센터"));
    QCOMPARE(book.value("A10"), QStringLiteral("기간"));
    QCOMPARE(book.value("B10"), QStringLiteral("2005.12.01 ~ 2005.12.31"));
    // The file says whose statement and which period.
    QVERIFY2(QFileInfo(opened).fileName().startsWith(QStringLiteral("정비내역서_")
                                                     + s.box(B::Vehicle)->text()
                                                     + QStringLiteral("_2005.12.01-2005.12.31_")),
             qPrintable(opened));
    // Under the heading the grid's headers, then the lines; the hidden labour and key columns
    // are left out, the discount follows the amount.
    QCOMPARE(book.value("A12"), QStringLiteral("정비내용"));
    // Columns A to F hold description, status, quantity, price, amount and discount; the hidden
    // labour and key columns are skipped, so G stays empty.
    QCOMPARE(book.value("E12"), QStringLiteral("계"));
    QCOMPARE(book.value("F12"), QStringLiteral("할인"));
    QVERIFY(!book.has("G12"));
    QCOMPARE(book.value("A13"), QStringLiteral("엔진오일 교환"));
    QCOMPARE(book.value("B14"), QStringLiteral("1"));
    QCOMPARE(book.value("E14"), QStringLiteral("90000"));
    QVERIFY(book.isNumber("E14"));
    QCOMPARE(book.value("F14"), QStringLiteral("5000"));
    QVERIFY(book.isNumber("F14"));
    // Under the lines the sums of both columns, then the totals charged, as the screen has them.
    QCOMPARE(book.value("A15"), QStringLiteral("금액/할인 합계"));
    // Row 15 sums 35,000 + 90,000 = 125,000 and the 5,000 discount. Rows 16 to 18 hold 120,000,
    // 12,000 and 132,000.
    QCOMPARE(book.value("E15"), QStringLiteral("125000"));
    QCOMPARE(book.value("F15"), QStringLiteral("5000"));
    QCOMPARE(book.value("D16"), QStringLiteral("소    계"));
    QCOMPARE(book.value("E16"), QStringLiteral("120000"));
    QCOMPARE(book.value("D17"), QStringLiteral("VAT"));
    QCOMPARE(book.value("E17"), QStringLiteral("12000"));
    QCOMPARE(book.value("D18"), QStringLiteral("합    계"));
    QCOMPARE(book.value("E18"), QStringLiteral("132000"));
    QVERIFY(book.isNumber("E18"));
    // The total is the last row.
    QVERIFY(!book.has("A19") && !book.has("D19") && !book.has("E19"));
}

QTEST_MAIN(TestStatementScreen)
#include "tst_statementscreen.moc"
