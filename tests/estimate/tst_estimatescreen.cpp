/*
 * Drives the estimate screen FrmEstimate and the estimate list FrmEstimateList with keys and
 * clicks on a fresh TestShop. It checks the grid cells, the two total panels, the prompter's
 * messages, the work table that printing fills, the printed pages and the estimates kept in
 * EstimateStore. The Screen helper owns the shop and a shown, active screen. Its typeRow types as
 * a user does, a text and then Enter per cell, so the screen's own handlers compute amounts and
 * totals. Answers to questions must be scripted on the prompter before the click that asks, and
 * each test builds its own Screen so no data carries over between tests.
 */
#include "EstimateGrid.h"
#include "EstimateStore.h"
#include "FrmEstimate.h"
#include "FrmEstimateList.h"
#include "Grid.h"
#include "LedgerStore.h"
#include "LikePattern.h"
#include "PageModel.h"
#include "ReportPreview.h"
#include "Stores.h"
#include "TestShop.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

using G = EstimateGrid;
using F = FrmEstimate;

// The date field falls back to it when empty or not a date, and ledger lines are dated with it.
const QString kToday = QStringLiteral("2005.12.31"); // TestShop's working date

// The estimate screen on a fresh shop, shown and active.
struct Screen
{
    // Opens the screen at once; tests call open() again to check what survives a new screen on the
    // same shop.
    Screen() { open(); }

    void open()
    {
        // Replacing the pointer destroys the previous screen, while the shop and its stores stay.
        screen = std::make_unique<FrmEstimate>(shop.context());
        screen->show();
        // Only warns and goes on; later checks that depend on focus then fail on their own.
        if (!QTest::qWaitForWindowActive(screen.get()))
            qWarning("the estimate screen did not become active");
    }

    Grid *grid() const { return screen->rows()->grid(); }
    QLineEdit *field(int i) const { return screen->field(i); }
    QString cell(int col, int row) const { return grid()->text(col, row); }
    QString panel(const char *name) const
    {
        // Reads a label by object name, such as "objTotal" for the figures and "sp한글" for the
        // words.
        return screen->findChild<QLabel *>(QString::fromUtf8(name))->text();
    }
    QPushButton *button(const char *name) const
    {
        // Gives nullptr when no button has that name, which layoutAndNames checks with QVERIFY2.
        return screen->findChild<QPushButton *>(QString::fromUtf8(name));
    }
    // Sends the key to whichever widget holds focus, so it follows the focus moves the screen
    // makes itself.
    static void key(int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); }

    // Types each text into the next cell of the row from column `col` on, as the user does:
    // the text, then Enter. An empty text only moves on.
    void typeRow(int row, const QStringList &texts, int col = G::Name)
    {
        grid()->gotoCell(col, row);
        grid()->setFocus();
        for (const QString &text : texts) {
            // The text goes to the focused widget, the cell editor or grid view, so each Enter
            // commits it and moves to the next cell.
            if (!text.isEmpty())
                typeText(QApplication::focusWidget(), text);
            key(Qt::Key_Return);
        }
    }

    void fillHeader(const QString &name, const QString &vehicle, const QString &model)
    {
        field(F::CustomerName)->setText(name);
        field(F::Date)->setText(QStringLiteral("2005.12.24"));
        field(F::Vehicle)->setText(vehicle);
        field(F::Model)->setText(model);
    }

    // Everything the screen shows, for comparing two screens.
    QStringList shown() const
    {
        // Collects the fields in index order, then each non-empty row with its number, such as
        // "1:엔진오일|5W30|L|15000|3|45000|", then the figures and the words. Keeping the row numbers
        // makes a row that moved compare as different.
        QStringList out;
        for (int i = 0; i < F::FieldCount; ++i)
            out << field(i)->text();
        for (int r = 1; r <= G::kRows; ++r) {
            QStringList row;
            for (int c = G::Name; c <= G::Remark; ++c)
                row << cell(c, r);
            // Rows whose seven cells are all empty are left out, so the size of the list depends
            // only on the rows typed.
            if (!row.join(QString()).isEmpty())
                out << QString::number(r) + QLatin1Char(':') + row.join(QLatin1Char('|'));
        }
        out << panel("objTotal") << panel("sp한글");
        return out;
    }

    QStringList workTable()
    {
        QStringList out;
        // Reads the work table that printing fills and formats each row in the pipe form the tests
        // compare against.
        const QList<EstimateRow> rows = EstimateStore(shop.stores()).workTable().value();
        for (const EstimateRow &r : rows) {
            out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                            .arg(r.name, r.spec, r.unit)
                            .arg(r.price)
                            .arg(r.quantity)
                            .arg(r.amount)
                            .arg(r.remark);
        }
        return out;
    }

    QStringList printedTexts()
    {
        QStringList out;
        // The pages the last print made, with every page's texts joined in page order.
        const PageModel &pages = screen->report().lastPages();
        for (int p = 0; p < pages.pageCount(); ++p)
            out << pages.texts(p);
        return out;
    }

    void closePreview()
    {
        // Closes the preview a print opened, if there is one.
        if (ReportPreview *preview = screen->report().preview())
            preview->close();
    }

    TestShop shop;
    std::unique_ptr<FrmEstimate> screen;
};

} // namespace

class TestEstimateScreen : public QObject
{
    Q_OBJECT
private slots:
    void layoutAndNames();
    void quantityMakesTheAmountAndTheTotals();
    void amountBeyondTheCellIsRefused();
    void fieldKeys_data();
    void fieldKeys();
    void dateField_data();
    void dateField();
    void printAndSaveReadTheTypedDate_data();
    void printAndSaveReadTheTypedDate();
    void newEstimateEmptiesTheScreen();
    void printFillsTheWorkTableAndThePaper();
    void rowsAfterAGapAreLeftOff_data();
    void rowsAfterAGapAreLeftOff();
    void printWithoutAFirstRowAsksForData();
    void savedEstimateReopensAsTyped();
    void savedOrDeletedOnAnotherPc_data();
    void savedOrDeletedOnAnotherPc();
    void ledgerButtonFollowsTheVehicleNumber_data();
    void ledgerButtonFollowsTheVehicleNumber();
    void estimateBecomesServiceLines();
    void movingAgainWarnsFirst();
    void estimateListPicksSearchesAndDeletes();
};

void TestEstimateScreen::layoutAndNames()
{
    Screen s;
    QCOMPARE(s.screen->objectName(), QStringLiteral("frm견적서"));
    QCOMPARE(s.screen->windowTitle(), QStringLiteral("견적서 작성"));
    // Fields are named objInData_0 up to FieldCount-1, in the same order as their indexes.
    for (int i = 0; i < F::FieldCount; ++i)
        QCOMPARE(s.field(i)->objectName(), QStringLiteral("objInData_%1").arg(i));
    QCOMPARE(s.grid()->maxCols(), 7);
    QCOMPARE(s.grid()->maxRows(), 50);
    const QStringList headers = {"부  품  명", "규      격", "단위",      "단      가",
                                 "수량",       "금      액", "비      고"};
    for (int c = 1; c <= 7; ++c)
        QCOMPARE(s.grid()->text(c, 0), headers[c - 1]);
    QCOMPARE(s.panel("objTotal"), QStringLiteral("0"));
    const QList<QPair<const char *, const char *>> buttons
            = {{"objNewBut", "신규(&N)"},      {"objPrnBut", "출력(&P)"},
               {"objExitBut", "닫기(&X)"},     {"objSaveBut", "저장(&S)"},
               {"objLoadBut", "불러오기(&O)"}, {"objLedgerBut", "정비내역으로(&L)"}};
    for (const auto &[name, caption] : buttons) {
        QPushButton *b = s.button(name);
        QVERIFY2(b, name);
        QCOMPARE(b->text(), QString::fromUtf8(caption));
        // Every button must be reachable with Tab.
        QVERIFY(b->focusPolicy() & Qt::TabFocus);
    }
    // A name or size (규격) of 60 characters fits, the 61st does not.
    s.typeRow(1, {QString(61, QLatin1Char('a'))});
    // Sixty-one characters are typed and only sixty stay in the name cell.
    QCOMPARE(s.cell(G::Name, 1).size(), 60);
}

void TestEstimateScreen::quantityMakesTheAmountAndTheTotals()
{
    Screen s;
    // The price is typed with a comma; the amount 15000 × 3 = 45000 shows bare in the cell and as
    // 45,000 in the figures panel.
    s.typeRow(1, {"엔진오일", "5W30", "L", "15,000", "3"});
    QCOMPARE(s.cell(G::Amount, 1), QStringLiteral("45000"));
    QCOMPARE(s.panel("objTotal"), QStringLiteral("45,000"));
    QCOMPARE(s.panel("sp한글"), QStringLiteral("일금사만오천원정"));

    // An amount typed straight into its cell counts once the cursor moves on.
    s.typeRow(2, {"공임"});
    // Row 2 gets only a name, then an amount typed straight in: 45000 + 30000 = 75,000.
    s.typeRow(2, {"30000"}, G::Amount);
    QCOMPARE(s.panel("objTotal"), QStringLiteral("75,000"));
    QCOMPARE(s.panel("sp한글"), QStringLiteral("일금칠만오천원정"));

    // A new price alone leaves the amount as it was; a new quantity takes the new price.
    s.typeRow(1, {"20000"}, G::Price);
    // After the price changes to 20000 the amount keeps 45000 until the quantity is typed again,
    // which gives 20000 × 2 = 40000 and a total of 40000 + 30000 = 70,000.
    QCOMPARE(s.cell(G::Amount, 1), QStringLiteral("45000"));
    s.typeRow(1, {"2"}, G::Quantity);
    QCOMPARE(s.cell(G::Amount, 1), QStringLiteral("40000"));
    QCOMPARE(s.panel("objTotal"), QStringLiteral("70,000"));

    // A discount row lowers the total; 0 shows no figures and the words of nothing.
    s.typeRow(3, {"할인", "", "", "-70000", "1"});
    // -70000 × 1 brings the total to 0; the figures panel is then empty, unlike the "0" of a fresh
    // screen.
    QCOMPARE(s.cell(G::Amount, 3), QStringLiteral("-70000"));
    QCOMPARE(s.panel("objTotal"), QString());
    QCOMPARE(s.panel("sp한글"), QStringLiteral("일금원정"));
    // None of these steps raised a message.
    QVERIFY(s.shop.prompter().shown().isEmpty());
}

void TestEstimateScreen::amountBeyondTheCellIsRefused()
{
    Screen s;
    // 5000000000 × 1 fits; quantity 2 would make 10,000,000,000, which is refused with one message
    // while the quantity goes back to 1 and amount and total stay.
    s.typeRow(1, {"특수 부품", "", "", "5000000000", "1"});
    QCOMPARE(s.cell(G::Amount, 1), QStringLiteral("5000000000"));
    s.typeRow(1, {"2"}, G::Quantity);
    QCOMPARE(s.shop.prompter().shown().size(), 1);
    QVERIFY(s.shop.prompter().texts().first().startsWith(QStringLiteral("금액이 너무 큽니다.")));
    QCOMPARE(s.cell(G::Quantity, 1), QStringLiteral("1"));
    QCOMPARE(s.cell(G::Amount, 1), QStringLiteral("5000000000"));
    QCOMPARE(s.panel("objTotal"), QStringLiteral("5,000,000,000"));
    // The cells themselves take no more digits than they may hold.
    s.typeRow(2, {"12345678901"}, G::Price);
    // The price cell keeps 10 of the 11 digits typed, and the quantity cell keeps 8 of 9.
    QCOMPARE(s.cell(G::Price, 2), QStringLiteral("1234567890"));
    s.typeRow(3, {"123456789"}, G::Quantity);
    QCOMPARE(s.cell(G::Quantity, 3), QStringLiteral("12345678"));
}

void TestEstimateScreen::fieldKeys_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to"); // -1: the grid
    // Enter walks the four fields in index order and then leaves for the grid.
    QTest::newRow("Enter in 고객이름") << 0 << int(Qt::Key_Return) << 1;
    QTest::newRow("Enter in 견적일자") << 1 << int(Qt::Key_Return) << 2;
    QTest::newRow("Enter in 차량번호") << 2 << int(Qt::Key_Return) << 3;
    QTest::newRow("Enter in 차종 goes to the rows") << 3 << int(Qt::Key_Return) << -1;
    // Up moves to the next field and Down to the one before; at either end the focus stays put.
    QTest::newRow("Up to the next field") << 0 << int(Qt::Key_Up) << 1;
    QTest::newRow("Up in 차량번호") << 2 << int(Qt::Key_Up) << 3;
    QTest::newRow("Up in 차종 stays") << 3 << int(Qt::Key_Up) << 3;
    QTest::newRow("Down to the field before") << 2 << int(Qt::Key_Down) << 1;
    QTest::newRow("Down in 고객이름 stays") << 0 << int(Qt::Key_Down) << 0;
}

void TestEstimateScreen::fieldKeys()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    Screen s;
    s.field(from)->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), s.field(from));
    Screen::key(key);
    // -1 stands for the grid's view widget, which is where the focus lands.
    QWidget *expected = to < 0 ? static_cast<QWidget *>(s.grid()->view()) : s.field(to);
    QCOMPARE(QApplication::focusWidget(), expected);
}

void TestEstimateScreen::dateField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected"); // after Enter and moving on to the next field
    // Eight or six digits get their dots, with a two-digit year read as 20xx; an empty text or an
    // impossible date (month 13, day 45) becomes the working date.
    QTest::newRow("empty: the working date") << QString() << kToday;
    QTest::newRow("digits") << "20051224"
                            << "2005.12.24";
    QTest::newRow("short year") << "051224"
                                << "2005.12.24";
    QTest::newRow("no date: the working date") << "20051345" << kToday;
}

void TestEstimateScreen::dateField()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    Screen s;
    // Any field taking the focus dates the estimate on the working date.
    s.field(F::CustomerName)->setFocus();
    // Waits, because the date appears after the focus event is handled.
    QTRY_COMPARE(s.field(F::Date)->text(), kToday);
    // Enter in the customer name has to move to the date field before the date is typed.
    Screen::key(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), s.field(F::Date));
    s.field(F::Date)->setText(typed);
    Screen::key(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), s.field(F::Vehicle));
    QCOMPARE(s.field(F::Date)->text(), expected);
    // A typed date stays while the user goes on through the fields.
    Screen::key(Qt::Key_Down);
    // Two Downs go from Vehicle through Date to CustomerName; taking the focus again does not
    // reset a typed date.
    Screen::key(Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), s.field(F::CustomerName));
    QCOMPARE(s.field(F::Date)->text(), expected);
}

void TestEstimateScreen::printAndSaveReadTheTypedDate_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typed"); // into the date; Enter is never pressed
    QTest::addColumn<bool>("leaveFirst"); // the keyboard left the field before the button
    QTest::addColumn<QString>("read"); // the date printed or kept; "" refused
    QTest::newRow("출력, digits") << "objPrnBut"
                                  << "20051224" << false << "2005.12.24";
    QTest::newRow("출력, empty") << "objPrnBut"
                                 << "" << false << kToday;
    // The dotted form alone is not enough: 30 February is refused.
    QTest::newRow("출력, no date") << "objPrnBut"
                                   << "2005.02.30" << false << "";
    QTest::newRow("출력 after leaving, no date") << "objPrnBut"
                                                 << "2005.02.30" << true << "";
    QTest::newRow("저장, short year") << "objSaveBut"
                                      << "051224" << false << "2005.12.24";
    QTest::newRow("저장, no date") << "objSaveBut"
                                   << "2005.13.01" << false << "";
}

// Whatever button the keyboard reaches first, the estimate is dated as Enter dates it, and a
// date that is none is neither printed nor kept.
void TestEstimateScreen::printAndSaveReadTheTypedDate()
{
    QFETCH(QString, button);
    QFETCH(QString, typed);
    QFETCH(bool, leaveFirst);
    QFETCH(QString, read);
    Screen s;
    s.fillHeader("홍길동", "서울12가3456", "쏘나타");
    s.typeRow(1, {"엔진오일", "", "", "15000", "3"});
    s.field(F::Date)->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), s.field(F::Date));
    s.field(F::Date)->setText(typed);
    if (leaveFirst)
        s.field(F::Vehicle)->setFocus();
    s.button(button.toUtf8())->click(); // as its Alt key does, the keyboard stays

    const bool printing = button == "objPrnBut";
    // Refused: exactly one message, the focus back on the date with its text as typed, no work
    // table, no preview and no code (0 means never saved).
    if (read.isEmpty()) {
        QCOMPARE(s.shop.prompter().texts(),
                 QStringList {QStringLiteral(
                         "잘못된 날짜 형식입니다.\n정확한 날짜 형식을 입력하세요.")});
        QCOMPARE(QApplication::focusWidget(), s.field(F::Date));
        QCOMPARE(s.field(F::Date)->text(), typed);
        QVERIFY(s.workTable().isEmpty());
        QVERIFY(!s.screen->report().preview());
        QCOMPARE(s.screen->estimateCode(), 0LL);
        return;
    }
    QCOMPARE(s.field(F::Date)->text(), read);
    if (printing) {
        // The report request carries the date under "견적일자"; the preview is closed so the next row
        // starts clean.
        QCOMPARE(s.screen->report().request().values.value("견적일자"), QVariant(read));
        s.closePreview();
    } else {
        // Saved: the kept estimate holds the normalised date.
        QCOMPARE(EstimateStore(s.shop.stores()).load(s.screen->estimateCode())->date, read);
    }
}

void TestEstimateScreen::newEstimateEmptiesTheScreen()
{
    Screen s;
    s.fillHeader("홍길동", "서울12가3456", "쏘나타");
    s.typeRow(1, {"엔진오일", "", "", "15000", "3", "", "교환"});
    // Row 50 is the grid's last row, so clearing has to reach the bottom.
    s.typeRow(50, {"마지막 줄"});
    // Sets what the load dialog returns: here it saves the screen's estimate and returns that
    // code, so open() leaves the screen on a saved estimate.
    s.shop.dialogs().onEstimate = [&s](const QString &) {
        return EstimateStore(s.shop.stores()).save(s.screen->estimate());
    };
    s.screen->open();
    QVERIFY(s.screen->estimateCode() != 0);
    // 신규 resets the code to 0, empties every row, shows "0" as figures and leaves the words panel
    // empty.
    s.button("objNewBut")->click();
    QCOMPARE(s.screen->estimateCode(), 0LL);
    QCOMPARE(s.grid()->dataRowCount(), 0);
    QCOMPARE(s.panel("objTotal"), QStringLiteral("0"));
    QCOMPARE(s.panel("sp한글"), QString());
    QTRY_COMPARE(QApplication::focusWidget(), s.field(F::CustomerName));
    for (int i : {F::CustomerName, F::Vehicle, F::Model})
        QCOMPARE(s.field(i)->text(), QString());
    // The focus in the first field dates the new estimate.
    QCOMPARE(s.field(F::Date)->text(), kToday);
}

void TestEstimateScreen::printFillsTheWorkTableAndThePaper()
{
    Screen s;
    // A 사용자등록 row whose name, representative, business number, address and phone are set here; the
    // name, representative and number are looked for on the page.
    s.shop.base().exec(
            "INSERT INTO 사용자등록 (코드, 사용자명, 대표자명, 사업자번호, 주소, 전화번호) "
            "VALUES (9999, '한빛 자동차정비', '김한빛', '123-45-67890', '서울 강남구', "
            "'02-555-1234')");
    // An earlier work-table row; printing must replace it, as checked after the print.
    EstimateStore(s.shop.stores())
            .fillWorkTable({EstimateRow {1, "지난 견적", "", "", 1, 1, 1, ""}});
    // Apostrophes in the customer, a row name and a remark must pass through the work table and
    // the page unchanged.
    s.fillHeader("O'Brien", "서울12가3456", "쏘나타");
    s.typeRow(1, {"엔진오일", "5W30", "L", "15000", "3", "", "'정품'"});
    s.typeRow(2, {"Driver's 공임", "", "", "", "", "30000"});
    s.button("objPrnBut")->click();
    QCOMPARE(s.shop.prompter().shown().size(), 0);
    // Both typed rows come out, then one empty row; row 2 had no price or quantity and keeps its
    // typed amount 30000.
    QCOMPARE(s.workTable(),
             (QStringList {"엔진오일|5W30|L|15000|3|45000|'정품'", "Driver's 공임|||0|0|30000|",
                           "|||0|0|0|"}));
    const QStringList texts = s.printedTexts();
    // The typed date prints as 2005년 12월 24일 and the customer name gets 귀하; 45000 + 30000 prints
    // as 75,000, in words and as (₩ 75,000).
    for (const char *expected :
         {"견   적   서", "O'Brien  귀하", ":  2005년 12월 24일", ":  서울12가3456", ":  쏘나타",
          "한빛 자동차정비", "김한빛", "123-45-67890", "엔진오일", "Driver's 공임", "'정품'",
          "45,000", "75,000", "일금칠만오천원정", "(₩ 75,000)"}) {
        QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
    }
    // The earlier work-table row does not reach the page.
    QVERIFY(!texts.contains(QStringLiteral("지난 견적")));
    QVERIFY(s.screen->report().preview());
    s.closePreview();
}

void TestEstimateScreen::rowsAfterAGapAreLeftOff_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("print without them") << true;
    QTest::newRow("do not print") << false;
}

void TestEstimateScreen::rowsAfterAGapAreLeftOff()
{
    QFETCH(bool, answer);
    Screen s;
    s.fillHeader("홍길동", "12가3456", "");
    s.typeRow(1, {"엔진오일", "", "", "15000", "3"});
    s.typeRow(2, {"에어필터", "", "", "12000", "1"});
    // Row 3 is left empty; the screen's total still counts all three rows, 45000 + 12000 + 45000.
    s.typeRow(4, {"브레이크패드", "", "", "45000", "1"});
    QCOMPARE(s.panel("objTotal"), QStringLiteral("102,000"));
    if (answer)
        s.shop.prompter().answerYes();
    else
        s.shop.prompter().answerNo();
    s.button("objPrnBut")->click();
    // The print asks once, naming row 3 as the first empty name.
    QCOMPARE(s.shop.prompter().shown().size(), 1);
    QCOMPARE(s.shop.prompter().texts().first(),
             QStringLiteral("3번째 줄의 부품명이 비어 있어 그 아래 줄은 출력되지 않습니다.\n"
                            "출력할까요?"));
    if (!answer) {
        QVERIFY(s.workTable().isEmpty());
        QVERIFY(!s.screen->report().preview());
        return;
    }
    // With Yes only rows 1 and 2 reach the work table, followed by the empty row.
    QCOMPARE(s.workTable(),
             (QStringList {"엔진오일|||15000|3|45000|", "에어필터|||12000|1|12000|", "|||0|0|0|"}));
    const QStringList texts = s.printedTexts();
    QVERIFY(!texts.contains(QStringLiteral("브레이크패드")));
    // The paper adds up: the total of the rows printed, in figures and in words.
    QVERIFY(texts.contains(QStringLiteral("(₩ 57,000)")));
    // The page totals only the printed rows: 45000 + 12000 = 57,000.
    QVERIFY(texts.contains(QStringLiteral("일금오만칠천원정")));
    QVERIFY(texts.contains(QStringLiteral("57,000")));
    // The screen keeps every row and its total.
    QCOMPARE(s.panel("objTotal"), QStringLiteral("102,000"));
    s.closePreview();
}

void TestEstimateScreen::printWithoutAFirstRowAsksForData()
{
    Screen s;
    EstimateStore(s.shop.stores())
            .fillWorkTable({EstimateRow {1, "지난 견적", "", "", 1, 1, 1, ""}});
    // Row 1 is left empty: the print is refused with one message, and the earlier work-table row
    // is gone even though nothing printed.
    s.typeRow(2, {"에어필터", "", "", "12000", "1"});
    s.button("objPrnBut")->click();
    QCOMPARE(s.shop.prompter().texts(), QStringList {QStringLiteral("자료를 입력하여 주십시오.")});
    QVERIFY(s.workTable().isEmpty());
    QVERIFY(!s.screen->report().preview());
}

void TestEstimateScreen::savedEstimateReopensAsTyped()
{
    Screen s;
    // The snapshot `before` covers an apostrophe in the name, an amount typed straight in with a
    // remark, and a row after two empty ones.
    s.fillHeader("O'Brien 김", "서울12가3456", "쏘나타");
    s.typeRow(1, {"엔진오일", "5W30", "L", "15000", "3", "", "'정품'"});
    s.typeRow(2, {"공임"});
    s.typeRow(2, {"30000", "현금가"}, G::Amount);
    s.typeRow(5, {"와이퍼", "", "개", "9000"});
    const QStringList before = s.shown();
    // Saving tells the user with one Notice and gives the screen a nonzero code.
    s.button("objSaveBut")->click();
    QCOMPARE(s.shop.prompter().shown().size(), 1);
    QCOMPARE(s.shop.prompter().shown().first().kind, ScriptedPrompter::Kind::Notice);
    const qint64 code = s.screen->estimateCode();
    QVERIFY(code != 0);

    // Saved again, it stays one kept estimate.
    s.typeRow(3, {"점검"});
    // A second save keeps the same code, so it updates the kept estimate instead of adding one.
    s.button("objSaveBut")->click();
    QCOMPARE(s.screen->estimateCode(), code);
    const QStringList changed = s.shown();

    // The screen is emptied first, so matching `changed` afterwards can only come from the load.
    s.screen->newEstimate();
    s.shop.dialogs().onEstimate = [code](const QString &) {
        return code;
    };
    s.button("objLoadBut")->click();
    // Exactly one dialog, of kind "estimate", was opened.
    QCOMPARE(s.shop.dialogs().openedKinds(), QStringList {QStringLiteral("estimate")});
    QCOMPARE(s.shown(), changed);
    QCOMPARE(s.screen->estimateCode(), code);
    // Guards against a save that changed nothing passing the comparison.
    QVERIFY(changed != before);

    // In a screen opened anew as well.
    s.open();
    // A new screen: the dialog record is cleared so the next check sees only this load.
    s.shop.dialogs().clear();
    s.field(F::Vehicle)->setText(QStringLiteral("12가"));
    s.button("objLoadBut")->click();
    // The vehicle number typed so far is handed to the dialog as its search text.
    QCOMPARE(s.shop.dialogs().opened().first().searchText, QStringLiteral("12가"));
    QCOMPARE(s.shown(), changed);
}

void TestEstimateScreen::savedOrDeletedOnAnotherPc_data()
{
    QTest::addColumn<QString>("there");
    QTest::addColumn<bool>("reload");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QString>("keptName");
    // Shown when the kept estimate changed elsewhere after it was opened here.
    const QString stale = "다른 컴퓨터에서 이 견적서를 먼저 고쳤습니다. 다시 불러올까요?";
    QTest::newRow("saved there, reloaded here")
            << "save" << true << QStringList {stale} << "저쪽 손님"
            << "저쪽 손님";
    QTest::newRow("saved there, typing kept and saved again here")
            << "save" << false << QStringList {stale, "견적서를 저장하였습니다."} << "이쪽 손님"
            << "이쪽 손님";
    QTest::newRow("deleted there: kept anew")
            << "delete" << false << QStringList {"견적서를 저장하였습니다."} << "이쪽 손님"
            << "이쪽 손님";
}

// The estimate is open here while another PC saves or deletes it: saving here never writes
// over the other PC's estimate unasked.
void TestEstimateScreen::savedOrDeletedOnAnotherPc()
{
    QFETCH(QString, there);
    QFETCH(bool, reload);
    QFETCH(QStringList, said);
    QFETCH(QString, shownName);
    QFETCH(QString, keptName);
    Screen s;
    s.fillHeader("김철수", "서울12가3456", "쏘나타");
    s.typeRow(1, {"엔진오일", "5W30", "L", "15000", "3"});
    s.button("objSaveBut")->click();
    const qint64 code = s.screen->estimateCode();
    QVERIFY(code != 0);

    // A second Stores on the same paths and server acts as the other PC.
    Stores other(s.shop.stores().paths(), s.shop.stores().server());
    QVERIFY(other.openBase(s.shop.prompter()));
    EstimateStore elsewhere(other);
    // The other PC either renames the customer under the same code or deletes the estimate.
    if (there == "save") {
        Estimate e = elsewhere.load(code).value();
        e.customerName = QStringLiteral("저쪽 손님");
        QCOMPARE(elsewhere.save(e), code);
    } else {
        QVERIFY(elsewhere.remove(code));
    }

    // Old messages are cleared and the answer to the stale question is scripted before saving
    // here.
    s.shop.prompter().clear();
    if (reload)
        s.shop.prompter().answerYes();
    else
        s.shop.prompter().answerNo();
    s.field(F::CustomerName)->setText(QStringLiteral("이쪽 손님"));
    s.button("objSaveBut")->click();
    // After No, the first save only asked; the second saves the typing here without asking again.
    // A deleted estimate is saved anew with no question.
    if (there == "save" && !reload)
        s.button("objSaveBut")->click(); // the typing kept goes over the newer one
    QCOMPARE(s.shop.prompter().texts(), said);
    QCOMPARE(s.field(F::CustomerName)->text(), shownName);
    const auto kept = EstimateStore(s.shop.stores()).load(s.screen->estimateCode());
    QVERIFY(kept);
    QCOMPARE(kept->customerName, keptName);
    // Whatever happened, the store ends with exactly one estimate.
    QCOMPARE(EstimateStore(s.shop.stores()).list(QString())->size(), 1);
}

void TestEstimateScreen::ledgerButtonFollowsTheVehicleNumber_data()
{
    QTest::addColumn<QString>("vehicle");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("one customer") << "서울12가3456" << true;
    // Surrounding blanks are ignored, but the number must match whole, belong to exactly one
    // customer, and not be empty.
    QTest::newRow("blanks around it") << " 서울12가3456 " << true;
    QTest::newRow("part of the number") << "12가3456" << false;
    QTest::newRow("two customers") << "부산34나5678" << false;
    QTest::newRow("nobody") << "제주99허9999" << false;
    QTest::newRow("empty") << QString() << false;
}

void TestEstimateScreen::ledgerButtonFollowsTheVehicleNumber()
{
    QFETCH(QString, vehicle);
    Screen s;
    s.shop.addCustomer(QStringLiteral("홍길동"), QStringLiteral("서울12가3456"));
    s.shop.addCustomer(QStringLiteral("갑"), QStringLiteral("부산34나5678"));
    s.shop.addCustomer(QStringLiteral("을"), QStringLiteral("부산34나5678"));
    // Starting from "x" makes setting the vehicle a change, so a lookup is due.
    s.field(F::Vehicle)->setText(QStringLiteral("x"));
    s.field(F::Vehicle)->setFocus();
    s.field(F::Vehicle)->setText(vehicle);
    // Looked up once the typing pauses, or at once when the user moves on.
    QFETCH(bool, enabled);
    // Waits for the lookup that runs after the typing pauses.
    QTRY_COMPARE(s.button("objLedgerBut")->isEnabled(), enabled);
    s.field(F::Vehicle)->setText(QStringLiteral("x"));
    s.field(F::Vehicle)->setText(vehicle);
    // Enter looks the number up at once, so the plain QCOMPARE needs no waiting.
    Screen::key(Qt::Key_Return);
    QCOMPARE(s.button("objLedgerBut")->isEnabled(), enabled);
}

void TestEstimateScreen::estimateBecomesServiceLines()
{
    Screen s;
    const qint64 customer
            = s.shop.addCustomer(QStringLiteral("홍길동"), QStringLiteral("서울12가3456"));
    LedgerStore ledger(s.shop.stores());
    QVERIFY(ledger.insertPayment(customer, QStringLiteral("2005.12.01"), 10000) > 0);
    const qint64 before = ledger.storedSummary(customer)->balance;
    // A payment of 10000 leaves a balance of -10000.
    QCOMPARE(before, -10000LL);

    s.fillHeader("홍길동", "서울12가3456", "쏘나타");
    s.typeRow(1, {"엔진오일", "5W30", "L", "15000", "3"});
    s.typeRow(2, {"공임"});
    s.typeRow(2, {"30000"}, G::Amount);
    QTRY_VERIFY(s.button("objLedgerBut")->isEnabled());

    // No: nothing is added.
    s.shop.prompter().answerNo();
    // The question counts the two rows and uses the working date 2005.12.31, not the estimate's
    // 2005.12.24; No leaves only the payment line.
    s.button("objLedgerBut")->click();
    QCOMPARE(s.shop.prompter().texts(),
             QStringList {QStringLiteral("홍길동 고객(서울12가3456)의 정비내역에 2005.12.31 일자로 "
                                         "2건을 등록할까요?")});
    QCOMPARE(ledger.lines(customer)->size(), 1);

    s.shop.prompter().clear();
    s.shop.prompter().answerYes();
    s.button("objLedgerBut")->click();
    // With Yes, the question is followed by a Notice.
    QCOMPARE(s.shop.prompter().shown().size(), 2);
    QCOMPARE(s.shop.prompter().shown().last().kind, ScriptedPrompter::Kind::Notice);
    QCOMPARE(s.shop.prompter().texts().last(), QStringLiteral("정비내역에 2건을 등록하였습니다."));
    const auto lines = ledger.lines(customer);
    // The payment line plus the two rows: 15000 × 3 = 45000 and the typed amount 30000, both dated
    // with the working date.
    QCOMPARE(lines->size(), 3);
    QCOMPARE(lines->at(1).text, QStringLiteral("엔진오일"));
    QCOMPARE(lines->at(1).price, 15000LL);
    QCOMPARE(lines->at(1).quantity, 3LL);
    QCOMPARE(lines->at(1).due, 45000LL);
    QCOMPARE(lines->at(2).text, QStringLiteral("공임"));
    QCOMPARE(lines->at(2).due, 30000LL);
    for (int i : {1, 2})
        QCOMPARE(lines->at(i).date, kToday);
    // The balance rises by the 75000 moved: -10000 + 75000 = 65000.
    QCOMPARE(ledger.storedSummary(customer)->balance, before + 75000);
}

// 정비내역으로 pressed again for the same estimate warns, Enter (No) adding nothing; the kept
// estimate remembers the move when it is opened again.
void TestEstimateScreen::movingAgainWarnsFirst()
{
    Screen s;
    const qint64 customer
            = s.shop.addCustomer(QStringLiteral("홍길동"), QStringLiteral("서울12가3456"));
    LedgerStore ledger(s.shop.stores());
    ScriptedPrompter &prompter = s.shop.prompter();
    s.fillHeader("홍길동", "서울12가3456", "쏘나타");
    s.typeRow(1, {"엔진오일", "5W30", "L", "15000", "3"});
    s.button("objSaveBut")->click();
    const qint64 code = s.screen->estimateCode();
    QVERIFY(code != 0);
    QTRY_VERIFY(s.button("objLedgerBut")->isEnabled());
    prompter.answerYes();
    s.button("objLedgerBut")->click();
    // This customer has no payment, so the one line is the single row moved.
    QCOMPARE(ledger.lines(customer)->size(), 1);

    // The warning names the date and the customer of the earlier move.
    const QString warning = QStringLiteral("이미 정비내역으로 옮긴 견적입니다 (2005.12.31, 홍길동 "
                                           "서울12가3456).\n다시 옮기시겠습니까?");
    prompter.clear();
    prompter.answerNo();
    s.button("objLedgerBut")->click();
    QCOMPARE(prompter.texts(), QStringList {warning});
    QCOMPARE(prompter.titles(), QStringList {QStringLiteral("정비내역 등록")});
    // No is the default, so Enter on the warning adds nothing.
    QCOMPARE(prompter.shown().first().defaultYes, false);
    QCOMPARE(ledger.lines(customer)->size(), 1);

    // Opened again in another screen, the kept estimate still warns; Yes and Yes add the rows
    // once more.
    s.open();
    // The estimate saved before its move is opened in a new screen and keeps the mark of the move.
    s.shop.dialogs().onEstimate = [code](const QString &) {
        return code;
    };
    s.button("objLoadBut")->click();
    QCOMPARE(s.field(F::Vehicle)->text(), QStringLiteral("서울12가3456"));
    QTRY_VERIFY(s.button("objLedgerBut")->isEnabled());
    prompter.clear();
    // Two Yes answers: one for the warning, one for the question, adding the row a second time.
    prompter.answerYes(2);
    s.button("objLedgerBut")->click();
    QCOMPARE(prompter.texts().value(0), warning);
    QCOMPARE(ledger.lines(customer)->size(), 2);

    // An estimate moved before it was kept carries the mark into the store; a new one has
    // none.
    s.screen->newEstimate();
    // Moved before saving: the move is kept with the estimate only when it is saved afterwards.
    s.fillHeader("홍길동", "서울12가3456", "쏘나타");
    s.typeRow(1, {"에어필터", "", "", "12000", "1"});
    QTRY_VERIFY(s.button("objLedgerBut")->isEnabled());
    prompter.clear();
    prompter.answerYes();
    s.button("objLedgerBut")->click();
    // A new estimate has no mark, so the plain question comes with no warning.
    QCOMPARE(prompter.texts().first(),
             QStringLiteral("홍길동 고객(서울12가3456)의 정비내역에 2005.12.31 일자로 1건을 "
                            "등록할까요?"));
    s.button("objSaveBut")->click();
    const auto kept = EstimateStore(s.shop.stores()).load(s.screen->estimateCode());
    QCOMPARE(kept->ledgerDate, kToday);
    QCOMPARE(kept->ledgerCustomer, customer);
    // Every scripted answer was used up.
    QCOMPARE(prompter.unanswered(), 0);
}

void TestEstimateScreen::estimateListPicksSearchesAndDeletes()
{
    TestShop shop;
    EstimateStore store(shop.stores());
    QList<qint64> codes;
    const QList<QPair<const char *, const char *>> kept = {{"2005.11.01", "서울12가1111"},
                                                           {"2005.12.20", "부산12가2222"},
                                                           {"2005.12.01", "인천34나3333"}};
    // Three estimates on different dates, each with one row of 25000 × 2 = 50000.
    for (const auto &[date, vehicle] : kept) {
        Estimate e;
        e.date = QString::fromUtf8(date);
        e.vehicle = QString::fromUtf8(vehicle);
        e.customerName = QStringLiteral("고객");
        e.rows = {EstimateRow {1, "점검", "", "", 25000, 2, 50000, ""}};
        codes << store.save(e);
    }
    QWidget parent;
    FrmEstimateList list(shop.context(), QString(), &parent);
    QVERIFY(list.load());
    Grid *grid = list.grid();
    QCOMPARE(grid->dataRowCount(), 3);
    // Newest date first: 2005.12.20 is row 1 and 2005.11.01 is row 3.
    QCOMPARE(grid->text(FrmEstimateList::Vehicle, 1), QStringLiteral("부산12가2222"));
    QCOMPARE(grid->text(FrmEstimateList::Vehicle, 3), QStringLiteral("서울12가1111"));
    // The list shows the total without separators.
    QCOMPARE(grid->text(FrmEstimateList::Total, 1), QStringLiteral("50000"));

    // "12가" matches 서울12가1111 and 부산12가2222, leaving two rows.
    list.searchField()->setText(QStringLiteral("12가"));
    list.search();
    QCOMPARE(grid->dataRowCount(), 2);

    // F4 asks, and Yes removes the estimate.
    shop.prompter().answerYes();
    // After the search, row 2 is the older 서울 estimate, codes[0]; F4 asks under 자료 삭제 and Yes
    // deletes it.
    grid->gotoCell(1, 2);
    QTest::keyClick(grid->view(), Qt::Key_F4);
    QCOMPARE(shop.prompter().titles(), QStringList {QStringLiteral("자료 삭제")});
    QCOMPARE(grid->dataRowCount(), 1);
    QVERIFY(!store.load(codes[0]));

    // An empty row is no choice; Enter on a row hands back its key.
    grid->gotoCell(1, 2);
    // Row 2 is empty now, so picking it gives no choice, while Enter on row 1 hands back codes[1].
    list.pick(2);
    QVERIFY(!list.choice());
    grid->gotoCell(1, 1);
    QTest::keyClick(grid->view(), Qt::Key_Return);
    QCOMPARE(list.choice(), std::optional<qint64>(codes[1]));

    // A page pasted into the search box is said to be too long; the list stays.
    list.searchField()->setText(QString(LikePattern::kMaxWordLength + 1, QChar(u'가')));
    // A text over kMaxWordLength is refused with tooLongMessage, and the list keeps its one row.
    list.search();
    QCOMPARE(shop.prompter().texts().last(), LikePattern::tooLongMessage());
    QCOMPARE(grid->dataRowCount(), 1);
}

// Runs under a QApplication, since the screens are widgets.
QTEST_MAIN(TestEstimateScreen)
#include "tst_estimatescreen.moc"
