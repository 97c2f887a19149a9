/*
 * Drives the ledger's print-outs the way a user does: the receipt panel, the maintenance statement
 * and the vehicle history. Each test builds a Counter, which opens a real main window with its
 * screens registered and the ledger opened from the menu. Receipts and histories are written to
 * PDF files under the fixture's folder, and their fixed "today" keeps the printed dates stable.
 * The tests then read the page texts (ReportTestTools::allTexts) or the PDF text (pdftotext) and
 * check the figures and their order. A separate data-driven test checks the balance arithmetic of
 * StatementStore directly, without any window.
 */
#include "AppScreens.h"
#include "FrmLedger.h"
#include "FrmMain.h"
#include "FrmStatement.h"
#include "Grid.h"
#include "LedgerPrintouts.h"
#include "MainWindowScreens.h"
#include "ReportTestTools.h"
#include "StatementBoxes.h"
#include "StatementFixture.h"
#include "StatementGrid.h"
#include "StatementStore.h"
#include "WorkArea.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

// Lets ReceiptBalances be a QTest data column, so balances_data can hand the expected pair to
// QFETCH in balances.
Q_DECLARE_METATYPE(ReceiptBalances)

namespace {

// The ledger inside the main window, the way the shop opens it, with the maintenance
// statement behind the menu entry and the ledger's 내역서 button.
struct Counter
{
    // Members are built in declaration order (f, window, screens, ledger), so the fixture's shop
    // already exists when the main window takes its context.
    Counter()
        : window(f.shop.context())
        , screens(window)
    {
        // The context must point at the screens before the two screens are registered and any
        // screen is opened. The destructor clears it again, because screens is destroyed before f.
        f.shop.context().screens = &screens;
        RegisterLedgerScreen(window);
        RegisterStatementScreen(window);
        window.resize(1280, 900);
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the main window did not become active");
        // Opened by its menu entry name, as the menu would. The qobject_cast gives null if that
        // entry does not make a FrmLedger.
        ledger = qobject_cast<FrmLedger *>(window.openScreen(QStringLiteral("mnu정비내역")));
        // PDF output, a known file and a fixed today make every receipt comparable. "2005.12.31"
        // is also the day the fixture's data is built around.
        printouts()->report().SetDestination(ReportRunner::ToPdf);
        printouts()->report().SetPdfFile(pdf());
        printouts()->report().setToday(QStringLiteral("2005.12.31"));
    }
    // Runs before the members are destroyed, so the shop's context never keeps a pointer to the
    // screens being torn down.
    ~Counter() { f.shop.context().screens = nullptr; }

    QString pdf() const { return f.shop.root() + QStringLiteral("/receipt.pdf"); }
    LedgerPrintouts *printouts() const { return ledger->printouts(); }
    QLineEdit *date(int i) const { return printouts()->dateField(i); }
    void click(const char *name) const
    {
        // findChild by objectName; a missing button gives null and the call crashes the test
        // instead of failing it.
        ledger->findChild<QPushButton *>(QString::fromUtf8(name))->click();
    }
    static void key(int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); }

    // The customer on the ledger, found by the vehicle number.
    void find(const QString &vehicle)
    {
        auto *word = ledger->findChild<QLineEdit *>("Text2");
        word->setFocus();
        word->setText(vehicle);
        key(Qt::Key_Return);
    }
    // The receipt of a period, printed with Enter in the last date.
    void printReceipt(const QString &first, const QString &last, const QString &issued = QString())
    {
        // The panel opens with today in all three dates. An issue date is typed only when given,
        // so without one the receipt is issued today.
        click("cmd영수증");
        if (!issued.isEmpty())
            date(LedgerPrintouts::IssueDate)->setText(issued);
        date(LedgerPrintouts::FirstDate)->setText(first);
        // The focus goes to the last date before its text is set, so that the Enter pressed next
        // goes to that field and prints.
        date(LedgerPrintouts::LastDate)->setFocus();
        date(LedgerPrintouts::LastDate)->setText(last);
        key(Qt::Key_Return);
    }
    FrmStatement *statement() const { return window.findChild<FrmStatement *>(); }

    StatementFixture f;
    FrmMain window;
    MainWindowScreens screens;
    FrmLedger *ledger = nullptr;
};

} // namespace

class TestLedgerPrintouts : public QObject
{
    Q_OBJECT
private slots:
    void balances_data();
    void balances();
    void panelOpensWithTodayOnlyForACustomer();
    void receiptHoldsShopCustomerLinesAndBalances();
    void overpaidCustomerPrintsTheMinusSign();
    void receiptWithoutLinesNamesTheCustomer();
    void failureKeepsThePanelOpen();
    void statementIsHandedTheCustomer();
    void statementOpensEmptyWithoutCustomer();
    void statementChargesWhatTheReceiptSays();
    void vehicleHistoryByButtonAndKey();
};

void TestLedgerPrintouts::balances_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<qint64>("extraPayment"); // paid on 2005.12.20
    QTest::addColumn<ReceiptBalances>("expected");

    // 김철수: 18,000 on 11.20; 35,000 and a payment of 20,000 on 12.01; 85,000 due on 12.15.
    QTest::newRow("payment on the first day counts in 미수금 only")
            << "2005.12.01"
            << "2005.12.31" << 0LL << ReceiptBalances {18000, 118000};
    // Worked through for 김철수 over 2005.12.01–12.31: only the 18,000 of 11.20 lies before the
    // period, so 18,000 is brought forward. Due is 18,000 + 35,000 − 20,000 + 85,000 = 118,000.
    // Starting on 11.20 itself brings nothing forward.
    QTest::newRow("from the first service date")
            << "2005.11.20"
            << "2005.12.31" << 0LL << ReceiptBalances {0, 118000};
    QTest::newRow("last day before the payment's day")
            << "2005.11.01"
            << "2005.11.30" << 0LL << ReceiptBalances {0, 18000};
    // A period before every line gives 0 and 0. A period after every line carries the whole
    // 118,000 both as brought forward and as due.
    QTest::newRow("empty period before everything")
            << "2005.10.01"
            << "2005.10.31" << 0LL << ReceiptBalances {0, 0};
    QTest::newRow("empty period after everything")
            << "2006.01.01"
            << "2006.01.31" << 0LL << ReceiptBalances {118000, 118000};
    // An extra 200,000 paid on 12.20 turns the due 118,000 into 118,000 − 200,000 = −82,000, and
    // that negative value is carried forward unchanged into a later, empty period.
    QTest::newRow("overpaid") << "2005.12.01"
                              << "2005.12.31" << 200000LL << ReceiptBalances {18000, -82000};
    QTest::newRow("overpaid before the period")
            << "2006.01.01"
            << "2006.01.31" << 200000LL << ReceiptBalances {-82000, -82000};
}

void TestLedgerPrintouts::balances()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(qint64, extraPayment);
    QFETCH(ReceiptBalances, expected);
    // Each row gets its own fixture, so the extra payment of one row never reaches the next.
    StatementFixture f;
    // Zero means the row adds no payment line.
    if (extraPayment)
        f.addLine(f.kim, "2005.12.20", "< 입금 >", 0, 0, 0, extraPayment);
    StatementStore store(f.shop.stores());
    const auto balances = store.balances(f.kim, first, last);
    QVERIFY(balances);
    QCOMPARE(balances->broughtForward, expected.broughtForward);
    // In the check below, first is compared as a plain string. That orders correctly only because
    // every date is the zero-padded "yyyy.MM.dd" form; 이영희's 15,000 shows up only for periods
    // starting after 2005.12.10.
    QCOMPARE(balances->due, expected.due);
    // Another customer's lines never count.
    QCOMPARE(store.balances(f.lee, first, last)->broughtForward,
             first > "2005.12.10" ? 15000LL : 0LL);
}

void TestLedgerPrintouts::panelOpensWithTodayOnlyForACustomer()
{
    // Both print buttons are enabled even before a customer is found. The click itself then does
    // nothing until one is on the ledger.
    Counter c;
    QFrame *panel = c.printouts()->panel();
    QCOMPARE(panel->objectName(), QStringLiteral("ss영수증"));
    QVERIFY(c.ledger->findChild<QPushButton *>("cmd영수증")->isEnabled());
    QVERIFY(c.ledger->findChild<QPushButton *>("cmd내역서")->isEnabled());
    // No customer on the ledger: nothing happens.
    c.click("cmd영수증");
    QVERIFY(!panel->isVisible());

    // "3456" finds exactly one customer, 김철수, through the ledger's search word.
    c.find(QStringLiteral("3456"));
    c.click("cmd영수증");
    QVERIFY(panel->isVisible());
    // The panel does not use the fixed report day here; it fills every date with the real current
    // date.
    const QString today = QDate::currentDate().toString("yyyy.MM.dd");
    // The three date fields are indexes 0 to 2 (issue, first, last).
    for (int i = 0; i < 3; ++i)
        QCOMPARE(c.date(i)->text(), today);
    QCOMPARE(QApplication::focusWidget(), c.date(LedgerPrintouts::IssueDate));
    // Enter moves on; leaving a date normalises it.
    c.date(LedgerPrintouts::IssueDate)->setText(QStringLiteral("051224"));
    Counter::key(Qt::Key_Return);
    QCOMPARE(c.date(LedgerPrintouts::IssueDate)->text(), QStringLiteral("2005.12.24"));
    QCOMPARE(QApplication::focusWidget(), c.date(LedgerPrintouts::FirstDate));
    // 취소 hides it, and so does Esc.
    panel->findChild<QPushButton *>("cmdexit")->click();
    QVERIFY(!panel->isVisible());
    c.click("cmd영수증");
    Counter::key(Qt::Key_Escape);
    QVERIFY(!panel->isVisible());
    // Neither Cancel nor Esc may print anything.
    QVERIFY(!QFile::exists(c.pdf()));
}

void TestLedgerPrintouts::receiptHoldsShopCustomerLinesAndBalances()
{
    // The checks read the PDF back with pdftotext, so without it the test cannot run and is
    // skipped.
    if (!ReportTestTools::havePdfToText())
        QSKIP("pdftotext is not installed");
    Counter c;
    c.find(QStringLiteral("3456"));
    c.printReceipt(QStringLiteral("2005.12.01"), QStringLiteral("2005.12.31"),
                   QStringLiteral("2005.12.24"));
    // On failure the message shows what the shop's prompter displayed, which is where a print
    // error would appear.
    QVERIFY2(QFile::exists(c.pdf()), qPrintable(c.f.shop.prompter().texts().join('|')));
    QVERIFY(!c.printouts()->panel()->isVisible());
    const QString text = ReportTestTools::pdfText(c.pdf());
    // These PDF strings carry no spaces, unlike the page texts compared further down. 53,000 is
    // 18,000 + 35,000, 33,000 is 53,000 − 20,000, and 120,000 is the period's service sum 35,000 +
    // 85,000.
    const QStringList expected
            = {// the shop and the customer
               "한빛카센터", "김한빛", "123-45-67890", "서울특별시강남구역삼동123-4",
               "02-2345-6789", "김철수귀하", "서울12가3456", "쏘나타", "2005.12.01~2005.12.31",
               "2005.12.24", "2005년12월24일",
               // the lines, the balance after each, the period's sums and the two balances
               "엔진오일교환", "<입금>", "브레이크패드", "35,000", "53,000", "33,000", "5,000",
               "85,000", "120,000", "18,000", "118,000", "1/1"};
    for (const QString &e : expected)
        QVERIFY2(text.contains(e), qPrintable(e + QStringLiteral(" not in ") + text));
    // These two items lie outside the period or belong to another customer, so neither may appear.
    QVERIFY(!text.contains(QStringLiteral("와이퍼")));
    QVERIFY(!text.contains(QStringLiteral("에어컨")));

    // Line by line, in the order printed: within a day the service line before the payment,
    // and the running balance from the balance brought forward to the balance due.
    const QStringList texts = ReportTestTools::allTexts(c.printouts()->report().lastPages());
    const QStringList order = {"18,000", "엔진오일 교환", "53,000",  "< 입금 >", "20,000",
                               "33,000", "브레이크 패드", "118,000", "118,000"};
    // Each item is searched only after the previous one's position, so a wrong order fails even
    // when every text is present.
    qsizetype at = 0;
    for (const QString &t : order) {
        at = texts.indexOf(t, at);
        QVERIFY2(at >= 0, qPrintable(t + QStringLiteral(" out of order in ") + texts.join('|')));
        ++at;
    }
}

void TestLedgerPrintouts::overpaidCustomerPrintsTheMinusSign()
{
    Counter c;
    // A payment of 200,000 on 12.20 makes the period's due −82,000 while 18,000 is still brought
    // forward.
    c.f.addLine(c.f.kim, "2005.12.20", "< 입금 >", 0, 0, 0, 200000);
    c.find(QStringLiteral("3456"));
    c.printReceipt(QStringLiteral("2005.12.01"), QStringLiteral("2005.12.31"));
    const QStringList texts = ReportTestTools::allTexts(c.printouts()->report().lastPages());
    QVERIFY2(texts.contains(QStringLiteral("-82,000")), qPrintable(texts.join('|')));
    QVERIFY(texts.contains(QStringLiteral("18,000")));

    // A period without lines still shows both balances, 0 as "0" (and the period's two
    // sums, 0 as well).
    c.printReceipt(QStringLiteral("2005.10.01"), QStringLiteral("2005.10.31"));
    const QStringList empty = ReportTestTools::allTexts(c.printouts()->report().lastPages());
    // The four zeros are the two balances and the period's two sums; a blank in place of any of
    // them changes the count.
    QCOMPARE(empty.count(QStringLiteral("0")), 4);
}

// A period without lines still says whose receipt it is: name, vehicle and model come from the
// customer, not from the lines.
void TestLedgerPrintouts::receiptWithoutLinesNamesTheCustomer()
{
    Counter c;
    // The apostrophe and the doubled quotes are stored as plain data. The search "라''7" below must
    // find them as typed.
    const qint64 neil
            = c.f.shop.addCustomer(QStringLiteral("O'Neil 김"), QStringLiteral("인천7라''7"));
    // The model is set straight in the table, so it can only reach the receipt from the customer
    // record.
    c.f.shop.base().exec(QStringLiteral("UPDATE 고객 SET 차량명 = '그랜저' WHERE 고객코드 = ?"),
                         {neil});
    for (const QString &vehicle : {QStringLiteral("3456"), QStringLiteral("라''7")}) {
        c.find(vehicle);
        c.printReceipt(QStringLiteral("2005.10.01"), QStringLiteral("2005.10.31"));
        QVERIFY2(c.f.shop.prompter().shown().isEmpty(),
                 qPrintable(c.f.shop.prompter().texts().join('|')));
        const QStringList texts = ReportTestTools::allTexts(c.printouts()->report().lastPages());
        const QStringList expected = vehicle == "3456"
                ? QStringList {"김철수  귀하", "서울12가3456", "쏘나타", "김철수  서울12가3456"}
                : QStringList {"O'Neil 김  귀하", "인천7라''7", "그랜저"};
        for (const QString &e : expected)
            QVERIFY2(texts.contains(e),
                     qPrintable(e + QStringLiteral(" not in ") + texts.join('|')));
        // A bare "귀하" would mean the name was missing from that line.
        QVERIFY(!texts.contains(QStringLiteral("귀하")));
    }
}

void TestLedgerPrintouts::failureKeepsThePanelOpen()
{
    Counter c;
    // The receipt template is cut off in mid-JSON, so printing it fails.
    ReportTestTools::writeTemplate(c.f.shop, QStringLiteral("영수증"), "{ \"title\": ");
    c.find(QStringLiteral("3456"));
    c.printReceipt(QStringLiteral("2005.12.01"), QStringLiteral("2005.12.31"));
    // After the failure the panel stays open with its dates. Exactly one message is shown,
    // carrying the error number and text.
    QVERIFY(c.printouts()->panel()->isVisible());
    const QStringList texts = c.f.shop.prompter().texts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().startsWith(QStringLiteral("오류번호 : 2\n오류내용 : ")),
             qPrintable(texts.first()));

    // A date that is no date is not printed either.
    c.f.shop.prompter().clear();
    // 2005.02.30 has the date's shape but is no day. The print is refused with the date message,
    // and the focus goes back to the first date to correct it.
    c.date(LedgerPrintouts::FirstDate)->setText(QStringLiteral("2005.02.30"));
    c.printouts()->printReceipt();
    QCOMPARE(c.f.shop.prompter().texts(),
             QStringList {"잘못된 날짜 형식입니다.\n정확한 날짜 형식을 입력하세요."});
    QCOMPARE(QApplication::focusWidget(), c.date(LedgerPrintouts::FirstDate));
}

void TestLedgerPrintouts::statementIsHandedTheCustomer()
{
    Counter c;
    c.find(QStringLiteral("3456"));
    c.click("cmd내역서");
    FrmStatement *statement = c.statement();
    QVERIFY(statement);
    QVERIFY(statement->isVisible());
    QCOMPARE(c.window.workArea()->activeSubWindow()->widget(), statement);
    // The first five boxes are vehicle, owner, registration date, model and address, taken from
    // the customer on the ledger.
    const QStringList boxes = statement->boxes()->texts().mid(0, 5);
    QCOMPARE(boxes,
             (QStringList {"서울12가3456", "김철수", "2004.03.15", "쏘나타",
                           "서울특별시 서초구 서초동 45"}));
    // The statement's hidden Text3 holds the customer code it was given.
    QCOMPARE(statement->findChild<QLineEdit *>("Text3")->text(), QString::number(c.f.kim));
    // The lines wait for 조회; the grid has the focus on its first cell.
    Grid *grid = statement->lines()->grid();
    // The lines wait for 조회, so the grid starts empty with row 1, column 1 active.
    QCOMPARE(grid->dataRowCount(), 0);
    QCOMPARE(grid->activeCol(), 1);
    QCOMPARE(grid->activeRow(), 1);
    QVERIFY(grid->hasFocus());

    // Back on the ledger with another customer: the open statement takes the new one.
    c.window.workArea()->setActiveSubWindow(
            qobject_cast<QMdiSubWindow *>(c.ledger->parentWidget()));
    c.find(QStringLiteral("5678"));
    c.click("cmd내역서");
    // The second click must reuse the open statement instead of opening another, and the statement
    // then shows 이영희.
    QCOMPARE(c.window.findChildren<FrmStatement *>().size(), 1);
    QCOMPARE(statement->boxes()->text(StatementBoxes::Owner), QStringLiteral("이영희"));
    QCOMPARE(statement->customer(), c.f.lee);
}

void TestLedgerPrintouts::statementOpensEmptyWithoutCustomer()
{
    Counter c;
    // With no customer on the ledger the statement still opens, with empty customer boxes and code
    // 0.
    c.click("cmd내역서");
    FrmStatement *statement = c.statement();
    QVERIFY(statement);
    QVERIFY(statement->boxes()->text(StatementBoxes::Vehicle).isEmpty());
    QCOMPARE(statement->customer(), 0);
    // The shop block is there all the same.
    QCOMPARE(statement->boxes()->text(StatementBoxes::ShopName), QStringLiteral("한빛 카센터"));
}

// The two documents a customer pays from add up alike: the statement lists each line's
// discount and totals what was charged, as the receipt of the same period does.
void TestLedgerPrintouts::statementChargesWhatTheReceiptSays()
{
    Counter c;
    // Worked out: 4 × 150,000 + 80,000 + 50,000 = 730,000; discounts 20,000 + 6,000 = 26,000;
    // charged 704,000; VAT 70,400; total 774,400.
    const qint64 park
            = c.f.shop.addCustomer(QStringLiteral("박민수"), QStringLiteral("부산56다7890"));
    // 730,000 before the discounts of 26,000: 704,000 charged.
    c.f.addLine(park, "2005.12.05", "타이어 교환", 4, 150000, 20000);
    c.f.addLine(park, "2005.12.05", "휠 얼라인먼트", 1, 80000, 6000);
    c.f.addLine(park, "2005.12.06", "엔진오일 교환", 1, 50000);
    c.find(QStringLiteral("7890"));
    c.printReceipt(QStringLiteral("2005.12.01"), QStringLiteral("2005.12.31"));
    const QStringList receipt = ReportTestTools::allTexts(c.printouts()->report().lastPages());
    QVERIFY2(receipt.contains(QStringLiteral("704,000")), qPrintable(receipt.join('|')));

    c.click("cmd내역서");
    FrmStatement *statement = c.statement();
    QVERIFY(statement);
    // The statement's period is typed and its lines loaded directly, in place of pressing 조회.
    statement->findChild<QLineEdit *>("txtDate_0")->setText(QStringLiteral("2005.12.01"));
    statement->findChild<QLineEdit *>("txtDate_1")->setText(QStringLiteral("2005.12.31"));
    statement->loadLines();
    const auto panel = [statement](const char *name) {
        return statement->findChild<QLabel *>(QString::fromUtf8(name))->text();
    };
    QCOMPARE(panel("sp소계"), QStringLiteral("704,000"));
    QCOMPARE(panel("sp부가세"), QStringLiteral("70,400"));
    QCOMPARE(panel("sp합계"), QStringLiteral("774,400"));
    Grid *grid = statement->lines()->grid();
    // Grid rows start at 1. A line without a discount shows an empty cell, not "0".
    QCOMPARE(grid->text(StatementGrid::Discount, 1), QStringLiteral("20000"));
    QCOMPARE(grid->text(StatementGrid::Discount, 2), QStringLiteral("6000"));
    QCOMPARE(grid->text(StatementGrid::Discount, 3), QString());

    // The statement has its own report runner, so it too needs a PDF destination and file before
    // print().
    statement->report().SetDestination(ReportRunner::ToPdf);
    statement->report().SetPdfFile(c.f.shop.root() + QStringLiteral("/statement.pdf"));
    statement->print();
    const QStringList paper = ReportTestTools::allTexts(statement->report().lastPages());
    for (const char *figure :
         {"20,000", "6,000", "730,000", "26,000", "704,000", "70,400", "774,400"}) {
        QVERIFY2(paper.contains(QString::fromUtf8(figure)),
                 qPrintable(QString::fromUtf8(figure) + " not in " + paper.join('|')));
    }
    // 803,000 would be 730,000 plus ten percent, the total if the tax were reckoned before the
    // discounts.
    QVERIFY(!paper.contains(QStringLiteral("803,000")));
    QVERIFY(c.f.shop.prompter().shown().isEmpty());
}

// 차량정비이력서: the vehicle's service lines by visit, without its payments, with the shop's
// and the owner's blocks; from the button and from F11 in the grid.
void TestLedgerPrintouts::vehicleHistoryByButtonAndKey()
{
    Counter c;
    // The same day's lines make one visit with one reading and mechanic.
    c.f.shop.maintenance().exec(
            QStringLiteral("UPDATE 정비내역 SET 주행 = 45230, 정비담당 = '박기사' "
                           "WHERE 정비일자 = '2005.12.01'"));
    // The history has its own report runner, separate from the receipt's, and needs the same PDF
    // setup and fixed day.
    ReportRunner &history = c.printouts()->historyReport();
    history.SetDestination(ReportRunner::ToPdf);
    history.SetPdfFile(c.f.shop.root() + QStringLiteral("/history.pdf"));
    history.setToday(QStringLiteral("2005.12.31"));
    // No customer, no history.
    QVERIFY(!c.printouts()->printHistory());
    c.find(QStringLiteral("3456"));
    c.click("cmd이력서");
    QVERIFY2(QFile::exists(c.f.shop.root() + QStringLiteral("/history.pdf")),
             qPrintable(c.f.shop.prompter().texts().join('|')));
    const PageModel pages = history.lastPages();
    // The whole history fits on one page, as the "1 / 1" below also shows.
    QCOMPARE(pages.pages.size(), 1);
    const QStringList texts = ReportTestTools::allTexts(pages);
    for (const char *expected :
         {"한빛 카센터", "차 량 정 비 이 력 서", "서울12가3456", "쏘나타", "김철수",
          "서울특별시 서초구 서초동 45", "45,230", "박기사", "1 / 1"}) {
        QVERIFY2(texts.contains(QString::fromUtf8(expected)),
                 qPrintable(QString::fromUtf8(expected) + " not in " + texts.join('|')));
    }
    QVERIFY(!texts.contains(QStringLiteral("< 입금 >")));
    QVERIFY(!texts.contains(QStringLiteral("에어컨 필터"))); // another vehicle's
    // In date order, a subtotal after each visit and the total at the end.
    const QStringList order
            = {"와이퍼 블레이드", "<방문 소계>", "18,000", "엔진오일 교환", "<방문 소계>", "35,000",
               "브레이크 패드",   "<방문 소계>", "85,000", "<총계>",        "138,000"};
    qsizetype at = 0;
    for (const QString &t : order) {
        at = texts.indexOf(t, at);
        QVERIFY2(at >= 0, qPrintable(t + QStringLiteral(" out of order in ") + texts.join('|')));
        ++at;
    }

    // F11 from the line grid prints it again.
    QFile::remove(c.f.shop.root() + QStringLiteral("/history.pdf"));
    c.ledger->lines()->grid()->setFocus();
    // The key goes to the grid's table view, which is the widget that holds the focus inside the
    // grid.
    QTest::keyClick(c.ledger->lines()->grid()->view(), Qt::Key_F11);
    QVERIFY(QFile::exists(c.f.shop.root() + QStringLiteral("/history.pdf")));
}

QTEST_MAIN(TestLedgerPrintouts)
#include "tst_ledgerprintouts.moc"
