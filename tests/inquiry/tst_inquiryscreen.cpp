/*
 * Drives the inquiry screen (FrmInquiry) and the daily list (FrmDailyList) through their own
 * widgets, against a TestShop filled by InquiryFixture. Screen builds the shop, fills it and then
 * shows the inquiry window, so each test starts from an active window over the fixture's rows.
 * fleetLines adds a customer with many lines to make long fills, and records every rowsShown
 * signal. The tests press keys, move focus and click buttons, then check grid cells (text takes
 * column, then row), focused object names, prompter texts, the look-ups opened and report
 * conditions. Data-driven cases pair a _data function with QFETCH columns.
 */
#include "FrmDailyList.h"
#include "FrmInquiry.h"
#include "Grid.h"
#include "GridStyle.h"
#include "InquiryFixture.h"
#include "InquiryPage.h"
#include "InquiryPrints.h"
#include "LikePattern.h"
#include "StoreEvents.h"
#include "Stores.h"
#include "TestShop.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

namespace {

using Tab = InquiryTab;

// The date boxes compare against this in the dotted yyyy.MM.dd form, both after they are entered
// and after a tab change resets them.
const QString kWorkDate = QStringLiteral("2005.12.31"); // TestShop's working date

// The members are declared as shop, fixture, screen, so the shop exists before the constructor
// body fills it. Destruction runs in reverse, so the window goes before the shop it reads from.
struct Screen
{
    // The fixture is filled before the window opens, so the window's first reads already see its
    // rows.
    Screen()
    {
        fixture = InquiryFixture::fill(shop);
        open();
    }
    // Assigning the unique_ptr deletes any earlier window, which lets a test open the inquiry
    // again after closing it. A window that never becomes active only gives a warning; the focus
    // checks that follow are what fail then.
    void open()
    {
        screen = std::make_unique<FrmInquiry>(shop.context());
        screen->show();
        if (!QTest::qWaitForWindowActive(screen.get()))
            qWarning("the inquiry did not become active");
    }

    InquiryPage *page(Tab tab) const { return screen->page(tab); }
    QWidget *focus() const { return QApplication::focusWidget(); }
    // Gives an empty name when nothing has focus, so a failed comparison prints a value instead of
    // dereferencing null.
    QString focusName() const { return focus() ? focus()->objectName() : QString(); }
    // Switches to the tab as a click on it does.
    InquiryPage *show(Tab tab)
    {
        // This emits the tab widget's currentChanged just as a click does, so the screen's
        // tab-change handling (clearing, focus) runs. int(tab) relies on the enum values being the
        // tab indexes.
        screen->tabs()->setCurrentIndex(int(tab));
        return page(tab);
    }
    // Types into a box that has the focus (after it selected its text) and presses Enter.
    void enter(QLineEdit *box, const QString &text)
    {
        box->setFocus(Qt::TabFocusReason);
        // Lets the box finish its focus handling (selecting its text, or a date box taking the
        // working date) before the typed text replaces it.
        QCoreApplication::processEvents();
        box->setText(text);
        // Enter goes to the focused box, so the screen's own Enter handling decides what follows:
        // moving on, a look-up, or running the tab.
        QTest::keyClick(box, Qt::Key_Return);
    }

    TestShop shop;
    InquiryFixture fixture;
    // Held by pointer so that open() can build a fresh window over the same shop.
    std::unique_ptr<FrmInquiry> screen;
};

// A fleet customer with lines over three days of December 2005, and the company-lines tab
// set to show them; shown collects what the screen tells of its rows.
InquiryPage *fleetLines(Screen &s, int lines, QList<QPair<int, bool>> *shown)
{
    // This customer's name is also its company, which is why the company-lines search below finds
    // it.
    const qint64 fleet = addInquiryCustomer(s.shop, "한빛물류", "서울70바7000", "한빛물류");
    for (int i = 0; i < lines; ++i) {
        // The dates cycle through i % 3 and are padded to two digits. i = 0 gives 2005.12.01 and i
        // = 4 gives 2005.12.02. Each price, 1000 + i, is different.
        addServiceLine(s.shop, fleet,
                       QStringLiteral("2005.12.%1").arg(1 + i % 3, 2, 10, QChar('0')),
                       QStringLiteral("부품 %1").arg(i), 1000 + i);
    }
    // The screen is the context object, so the connection ends with the window. Each emission
    // appends (rows, complete), and shown must outlive the fill.
    QObject::connect(s.screen.get(), &FrmInquiry::rowsShown, s.screen.get(),
                     [shown](Tab, int rows, bool complete) {
                         shown->append({rows, complete});
                     });
    InquiryPage *page = s.show(Tab::CompanyLines);
    // The boxes are only filled and no Enter is pressed, so the search runs when the caller clicks
    // the view button.
    page->searchBox()->setText(QStringLiteral("한빛물류"));
    page->fromBox()->setText(QStringLiteral("2005.12.01"));
    page->toBox()->setText(QStringLiteral("2005.12.03"));
    return page;
}

} // namespace

// Registers InquiryTab as a metatype so it can serve as an addColumn and QFETCH type.
Q_DECLARE_METATYPE(InquiryTab)

// frm고객별정비내역 with its keys and focus rules, the customer look-up, and
// Frm일자별정비현황.
class TestInquiryScreen : public QObject
{
    Q_OBJECT
private slots:
    void vehicleHistoryOfTheFoundCustomer();
    void customerLookUp_data();
    void customerLookUp();
    void keysDatesAndEnterRunTheTab();
    void changingTabsClearsTheTab();
    void emptyResultAndOneReceivable();
    void everyRowShownWithItsMarkings();
    void escStopsALongFillAndKeysWait();
    void aFillShorterThanTheWaitIsShownOnce();
    void escapeAsksAndCloseButtonsClose();
    void changesElsewhereAreReadAgainWhenIdle();
    void dailyListStartsOnMonday_data();
    void dailyListStartsOnMonday();
    void dailyList();
    void typedDatesAreReadAsEnterLeavesThem_data();
    void typedDatesAreReadAsEnterLeavesThem();
    void tooLongWordIsRefused_data();
    void tooLongWordIsRefused();
};

// Each row gives the kind list index, the text typed before Enter, the value the look-up dialog
// returns, the search box expected afterwards, the first look-up opened ("category:text", or empty
// when none), whether the no-data prompt is expected, and the object name that must end up with
// focus. One match fills the box without a dialog, several open the look-up, and none prompts.
void TestInquiryScreen::customerLookUp_data()
{
    QTest::addColumn<InquiryTab>("tab");
    QTest::addColumn<int>("kind"); // 0 차량번호, 1 고객명
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("answer"); // what frm고객조회2 hands back; "-" closed without
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("asked"); // "kind:text" the look-up was opened with
    QTest::addColumn<bool>("noMatch");
    QTest::addColumn<QString>("focus");
    // Kind 0 searches by vehicle number; 9999 matches nobody, so no dialog opens and the box is
    // emptied.
    QTest::newRow("txt2 none") << Tab::CustomerDays << 0 << "9999"
                               << ""
                               << ""
                               << "" << true << "txt21";
    QTest::newRow("txt2 one") << Tab::CustomerDays << 0 << "3456"
                              << ""
                              << "서울12가3456"
                              << "" << false << "txt21";
    // "5" matches more than one vehicle, so the look-up opens with "차량번호:5" and its answer lands
    // in the box.
    QTest::newRow("txt2 several") << Tab::CustomerDays << 0 << "5"
                                  << "경기34나5678"
                                  << "경기34나5678"
                                  << "차량번호:5" << false << "txt21";
    // "-" makes the dialog callback return nullopt, as when the look-up is closed without a
    // choice, so the box stays empty.
    QTest::newRow("txt3 several, closed") << Tab::CustomerLines << 1 << ""
                                          << "-"
                                          << ""
                                          << "고객명:" << false << "txt31";
    QTest::newRow("txt5 one company") << Tab::CompanyDays << 0 << "대"
                                      << ""
                                      << "대성운수"
                                      << "" << false << "txt51";
    QTest::newRow("txt6 several companies") << Tab::CompanyLines << 0 << ""
                                            << "한빛물류"
                                            << "한빛물류"
                                            << "소속회사:" << false << "txt61";
    // Tab 3 runs after the look-up, also when nothing matched: every balance then.
    QTest::newRow("txt4 none, then the tab") << Tab::CompanyReceivables << 0 << "없는회사"
                                             << ""
                                             << ""
                                             << "" << true << "vs3";
    QTest::newRow("txt4 several, then the tab") << Tab::CompanyReceivables << 0 << ""
                                                << "대성운수"
                                                << "대성운수"
                                                << "소속회사:" << false << "vs3";
}

void TestInquiryScreen::customerLookUp()
{
    QFETCH(InquiryTab, tab);
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, answer);
    QFETCH(QString, box);
    QFETCH(QString, asked);
    QFETCH(bool, noMatch);
    QFETCH(QString, focus);
    Screen s;
    // Captured by reference; answer lives for the whole case. A nullopt return stands for closing
    // the look-up without a choice.
    s.shop.dialogs().onCustomerValue = [&](const CustomerQuery &) -> std::optional<QString> {
        if (answer == "-")
            return std::nullopt;
        return answer;
    };
    InquiryPage *page = s.show(tab);
    QLineEdit *text = page->searchBox();
    text->setFocus(Qt::TabFocusReason);
    // Only pages that have a kind list receive the kind column.
    if (page->kindList())
        page->kindList()->setCurrentIndex(kind);
    s.enter(text, typed);

    QCOMPARE(text->text(), box);
    const auto opened = s.shop.dialogs().opened();
    // Reduces the first opened look-up to "category:searchText", or an empty string when no
    // look-up opened, to match the asked column.
    QCOMPARE(opened.isEmpty() ? QString()
                              : opened.first().category + ":" + opened.first().searchText,
             asked);
    if (noMatch) {
        QCOMPARE(s.shop.prompter().texts().value(0), QStringLiteral("검색할자료가 없습니다!"));
        QCOMPARE(s.shop.prompter().titles().value(0), QStringLiteral("자료없슴"));
    }
    QCOMPARE(s.focusName(), focus);
    // Whether the look-up matched or not, the receivables tab runs and its last data row is the
    // total, so both rows check the same cells.
    if (tab == Tab::CompanyReceivables) {
        // The tab ran with the box as it then stood.
        QCOMPARE(page->grid()->text(1, page->grid()->dataRowCount()), QStringLiteral("<총계>"));
        QCOMPARE(page->grid()->text(1, 1), QStringLiteral("대성운수"));
    }
}

// Enter walks kind list, search box, from and to; the dates take the working date when
// entered and are normalised when left; Enter in the last box runs the tab.
void TestInquiryScreen::keysDatesAndEnterRunTheTab()
{
    // Walks the tab with the keyboard alone, from the kind list through both dates, and checks the
    // rows the last Enter produces and where the cursor lands.
    Screen s;
    InquiryPage *page = s.show(Tab::CustomerDays);
    QComboBox *kind = page->kindList();
    // Showing the tab puts focus on its kind list, whose object name is Combo2.
    QCOMPARE(s.focusName(), QStringLiteral("Combo2"));
    kind->setCurrentIndex(1);
    QTest::keyClick(kind, Qt::Key_Return);
    QCOMPARE(s.focusName(), QStringLiteral("txt2"));
    s.enter(page->searchBox(), QStringLiteral("박민수"));
    QCOMPARE(s.focusName(), QStringLiteral("txt21"));
    QLineEdit *from = page->fromBox();
    QLineEdit *to = page->toBox();
    QCOMPARE(from->text(), kWorkDate);
    QCoreApplication::processEvents();
    // The working date is selected on entry, so the keys typed next replace it instead of being
    // appended.
    QCOMPARE(from->selectedText(), kWorkDate);
    // An eight-digit yyyymmdd entry is rewritten to 2005.12.01 when Enter leaves the box.
    QTest::keyClicks(from, "20051201");
    QTest::keyClick(from, Qt::Key_Return);
    QCOMPARE(from->text(), QStringLiteral("2005.12.01"));
    QCOMPARE(s.focusName(), QStringLiteral("txt22"));
    QCOMPARE(to->text(), kWorkDate);
    QCoreApplication::processEvents();
    // The six-digit form is read as well: 051203 becomes 2005.12.03.
    QTest::keyClicks(to, "051203");
    QTest::keyClick(to, Qt::Key_Return);
    QCOMPARE(to->text(), QStringLiteral("2005.12.03"));

    Grid *grid = page->grid();
    // Row 0 holds the captions. With kind 1 (by customer) the name is column 1 and the vehicle
    // number column 2. Row 3 is the customer's subtotal and row 4 the total.
    QCOMPARE(grid->text(1, 0), QStringLiteral("고객명"));
    QCOMPARE(grid->text(2, 0), QStringLiteral("차량번호"));
    QCOMPARE(grid->text(1, 1), QStringLiteral("박민수"));
    QCOMPARE(grid->text(3, 3), QStringLiteral("<고객별소계>"));
    QCOMPARE(grid->text(1, 4), QStringLiteral("<총계>"));
    QVERIFY(grid->hasFocus());
    // After a run the grid takes focus on its first data cell, (1, 1).
    QCOMPARE(grid->activeRow(), 1);
    QCOMPARE(grid->activeCol(), 1);

    // Entering a date box again gives the working date; a date that is none empties it.
    from->setFocus(Qt::MouseFocusReason);
    QCOMPARE(from->text(), kWorkDate);
    // Month 13 is no date, so the box is emptied when focus leaves it.
    from->setText(QStringLiteral("2005.13.45"));
    to->setFocus(Qt::TabFocusReason);
    QCOMPARE(from->text(), QString());
    // An empty period is no period: the tab does not run, the last fill stays.
    QTest::mouseClick(page->viewButton(), Qt::LeftButton);
    QCOMPARE(s.shop.prompter().texts(),
             QStringList {
                     QStringLiteral("잘못된 날짜 형식입니다.\n정확한 날짜 형식을 입력하세요.")});
    // The refused period sends focus back to the from box (txt21), and the grid keeps the total of
    // its previous run.
    QCOMPARE(s.focusName(), QStringLiteral("txt21"));
    QCOMPARE(grid->text(1, 4), QStringLiteral("<총계>"));
    // A valid start is restored so that the run below can go ahead.
    from->setText(QStringLiteral("051201"));
    // By vehicle the two first columns change places.
    kind->setFocus(Qt::TabFocusReason);
    // The kind list stands at index 0 (by vehicle) here, so the next run orders its columns by
    // vehicle.
    QCOMPARE(kind->currentIndex(), 0);
    QTest::mouseClick(page->viewButton(), Qt::LeftButton);
    QCOMPARE(grid->text(1, 0), QStringLiteral("차량번호"));
    QCOMPARE(grid->text(2, 0), QStringLiteral("고객명"));
}

// Fills the customer-lines tab, marks a cell, leaves the tab and comes back to check that its
// grid, boxes, colours and focus are reset.
void TestInquiryScreen::changingTabsClearsTheTab()
{
    Screen s;
    InquiryPage *lines = s.show(Tab::CustomerLines);
    lines->kindList()->setCurrentIndex(1);
    lines->searchBox()->setText(QStringLiteral("김철수"));
    lines->fromBox()->setText(QStringLiteral("2005.12.01"));
    lines->toBox()->setText(QStringLiteral("2005.12.03"));
    // Runs the tab's search directly instead of through its button.
    s.screen->고객별정비내역();
    QVERIFY(lines->grid()->dataRowCount() > 0);
    // The green cell must be white again after the round trip, which shows the colours are reset
    // too.
    lines->grid()->setBackColor(1, 1, 1, 1, Qt::green);

    InquiryPage *company = s.show(Tab::CompanyReceivables);
    QCOMPARE(s.focusName(), QStringLiteral("txt4"));
    // The company-receivables tab has no period boxes.
    QVERIFY(!company->hasPeriod());
    s.show(Tab::CustomerLines);
    QCOMPARE(lines->grid()->dataRowCount(), 0);
    // The cleared grid goes back to the fixed row count InquiryPage::kGridRows, and the date boxes
    // go back to the working date.
    QCOMPARE(lines->grid()->maxRows(), InquiryPage::kGridRows);
    QCOMPARE(lines->grid()->backColor(1, 1), QColor(Qt::white));
    QVERIFY(lines->searchBox()->text().isEmpty());
    QCOMPARE(lines->fromBox()->text(), kWorkDate);
    QCOMPARE(lines->toBox()->text(), kWorkDate);
    QCOMPARE(s.focusName(), QStringLiteral("Combo3"));
    // Tab 0 has no dates: its box and grid are cleared.
    InquiryPage *receivables = s.page(Tab::Receivables);
    // The text is set while the tab is hidden, so it is the switch to the tab that clears it.
    receivables->searchBox()->setText(QStringLiteral("김"));
    s.show(Tab::Receivables);
    QVERIFY(receivables->searchBox()->text().isEmpty());
}

// A name matching nobody gives the no-data prompt, empties the box and keeps focus in it. A
// partial vehicle number matching one customer shows that customer's balance.
void TestInquiryScreen::emptyResultAndOneReceivable()
{
    Screen s;
    InquiryPage *page = s.page(Tab::Receivables);
    page->kindList()->setFocus(Qt::TabFocusReason);
    page->kindList()->setCurrentIndex(1);
    s.enter(page->searchBox(), QStringLiteral("없는사람"));
    QCOMPARE(s.shop.prompter().texts(), QStringList {QStringLiteral("조회할 자료가 없습니다....")});
    QVERIFY(page->searchBox()->text().isEmpty());
    QCOMPARE(s.focusName(), QStringLiteral("txt1"));
    QCOMPARE(page->grid()->dataRowCount(), 0);

    // One customer found: the box shows the whole vehicle number.
    page->kindList()->setFocus(Qt::TabFocusReason);
    s.enter(page->searchBox(), QStringLiteral("3456"));
    // One match replaces the typed digits with the whole vehicle number before the rows are read.
    QCOMPARE(page->searchBox()->text(), QStringLiteral("서울12가3456"));
    QCOMPARE(page->grid()->text(1, 1), QStringLiteral("김철수"));
    // Column 7 of row 1 is the customer's balance. Row 2 is the total, painted GridStyle::yellow.
    QCOMPARE(page->grid()->text(7, 1), QStringLiteral("32000"));
    QCOMPARE(page->grid()->text(1, 2), QStringLiteral("<총계>"));
    QCOMPARE(page->grid()->backColor(1, 2), GridStyle::yellow());
}

// A fill longer than the grid's 1000 rows shows them all with their colours and borders;
// the first screen of rows shows while the fill still runs (at once, here).
void TestInquiryScreen::everyRowShownWithItsMarkings()
{
    // Runs a 1200-line fill through the company-lines tab and checks the total, the subtotal rows,
    // their colours and borders, and the grouping at the top.
    Screen s;
    QList<QPair<int, bool>> shown;
    InquiryPage *page = fleetLines(s, 1200, &shown);
    // With a zero wait the first screen is due at once, so rowsShown fires twice: once unfinished
    // and once complete.
    s.screen->setFirstScreenAfter(0);
    QTest::mouseClick(page->viewButton(), Qt::LeftButton);

    // Park's line, then the fleet's three days: 1201 lines, 4 day, 2 customer, 1 company
    // subtotal and the total.
    const int rows = 1201 + 4 + 2 + 1 + 1;
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.first().second, false);
    QCOMPARE(shown.last(), qMakePair(rows, true));
    Grid *grid = page->grid();
    QCOMPARE(grid->dataRowCount(), rows);
    QVERIFY(grid->maxRows() >= rows);
    QCOMPARE(grid->text(1, rows), QStringLiteral("<총계>"));
    // 90000 is added to the fleet's 1200 prices. Those come to 1200 × 1000 + (0 + … + 1199) =
    // 1,200,000 + 719,400, so column 8 of the total row must read 2009400.
    qint64 expected = 90000;
    for (int i = 0; i < 1200; ++i)
        expected += 1000 + i;
    QCOMPARE(grid->text(8, rows), QString::number(expected));
    // The total row is blue. The company subtotal just above it is peach from column 4 on, while
    // column 3 stays white.
    QCOMPARE(grid->backColor(1, rows), GridStyle::blue());
    QVERIFY(grid->hasBorder(8, rows - 1));
    QCOMPARE(grid->text(4, rows - 1), QStringLiteral("<회사별소계>"));
    QCOMPARE(grid->backColor(4, rows - 1), GridStyle::peach());
    QCOMPARE(grid->backColor(3, rows - 1), QColor(Qt::white));
    QCOMPARE(grid->text(4, rows - 2), QStringLiteral("<고객별소계>"));
    // The customer subtotal row has a border from column 2 but none in column 1.
    QVERIFY(grid->hasBorder(2, rows - 2));
    QVERIFY(!grid->hasBorder(1, rows - 2));
    // 박민수's line and subtotals come first (부산 before 서울), then the fleet's first day.
    QCOMPARE(grid->text(4, 3), QStringLiteral("<고객별소계>"));
    QCOMPARE(grid->text(2, 4), QStringLiteral("한빛물류"));
    QCOMPARE(grid->text(4, 4), QStringLiteral("2005.12.01"));
    QCOMPARE(grid->text(2, 5), QString());
    QCOMPARE(grid->text(4, 5), QString());
}

// Esc during a long fill stops it: the rows so far stay, without a total that would not
// be the period's, and the screen stays open. Other keys typed meanwhile are dropped.
void TestInquiryScreen::escStopsALongFillAndKeysWait()
{
    // Queues a letter and Esc before a 300-line fill, then checks that only the Esc is acted on
    // and that the rows read before it stay without a total.
    Screen s;
    QString help;
    // Keeps the last help-line text so that the stop message can be checked.
    s.shop.session().helpLineSink = [&help](const QString &text) {
        help = text;
    };
    QList<QPair<int, bool>> shown;
    InquiryPage *page = fleetLines(s, 300, &shown);
    // The first screen is painted at once, and the keys below are read then.
    s.screen->setFirstScreenAfter(0);
    // Typed while the fill runs: a letter into the box, then Esc.
    QCoreApplication::postEvent(
            page->searchBox(),
            new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    // Posted events wait in the queue until the fill lets events through after its first screen,
    // so they arrive while the fill runs.
    QCoreApplication::postEvent(page->searchBox(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    // click() is synchronous, so the whole fill, and the handling of both queued keys, happens
    // inside this call.
    page->viewButton()->click();

    QVERIFY(s.screen->isVisible());
    // The queued "a" was dropped, because the box still holds only the company name.
    QCOMPARE(page->searchBox()->text(), QStringLiteral("한빛물류"));
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.last().second, false);
    Grid *grid = page->grid();
    const int rows = shown.last().first;
    // The fill stopped after at least one first screen of rows and before the 300 lines were all
    // read.
    QVERIFY(rows >= InquiryService::kFirstScreen);
    QVERIFY(rows < 300);
    QCOMPARE(grid->dataRowCount(), rows);
    for (int row = 1; row <= rows; ++row)
        QVERIFY(grid->text(1, row) != QStringLiteral("<총계>"));
    QVERIFY2(help.contains(QStringLiteral("멈추었습니다")), qPrintable(help));

    // Without Esc the same fill runs to its total.
    shown.clear();
    // No keys are queued this time, so the same fill reaches its total.
    page->viewButton()->click();
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.last().second, true);
    QCOMPARE(grid->text(1, grid->dataRowCount()), QStringLiteral("<총계>"));
}

// A fill that ends before its first screen is due is painted once, with every row.
void TestInquiryScreen::aFillShorterThanTheWaitIsShownOnce()
{
    // Runs a 300-line fill with a first-screen wait far longer than the fill takes, and checks
    // that the rows are painted only once, at the end.
    Screen s;
    QList<QPair<int, bool>> shown;
    InquiryPage *page = fleetLines(s, 300, &shown);
    // At 60000 ms the first screen is never due before the fill ends, so the only rowsShown
    // carries complete = true.
    s.screen->setFirstScreenAfter(60000);
    page->viewButton()->click();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().second, true);
    const int rows = shown.first().first;
    // The subtotal and total rows push the count above the 300 lines.
    QVERIFY(rows > 300);
    QCOMPARE(page->grid()->dataRowCount(), rows);
    QCOMPARE(page->grid()->text(1, rows), QStringLiteral("<총계>"));
}

// Checks that Esc asks before closing and closes only on a yes, and that the close button closes
// without asking.
void TestInquiryScreen::escapeAsksAndCloseButtonsClose()
{
    Screen s;
    // With a No answer ready, Esc in the search box asks once and the screen stays open.
    s.shop.prompter().answerNo();
    QTest::keyClick(s.page(Tab::Receivables)->searchBox(), Qt::Key_Escape);
    QCOMPARE(s.shop.prompter().texts(),
             QStringList {QStringLiteral("정비내역 조회를 종료하시겠습니까?")});
    QCOMPARE(s.shop.prompter().titles(), QStringList {QStringLiteral("나가기")});
    QVERIFY(s.screen->isVisible());
    s.shop.prompter().answerYes();
    InquiryPage *page = s.show(Tab::CompanyDays);
    // With a Yes answer, Esc in the grid view of another tab closes the screen.
    QTest::keyClick(page->grid()->view(), Qt::Key_Escape);
    QVERIFY(!s.screen->isVisible());

    s.open();
    InquiryPage *last = s.show(Tab::CompanyLines);
    // The last tab's close button is named cmdexit_5, and clicking it closes the screen without
    // another question.
    QCOMPARE(last->closeButton()->objectName(), QStringLiteral("cmdexit_5"));
    QTest::mouseClick(last->closeButton(), Qt::LeftButton);
    QVERIFY(!s.screen->isVisible());
    QCOMPARE(s.shop.prompter().unanswered(), 0);
}

// Lines stored by another PC are read again once the user leaves the keyboard alone and is
// not typing the next question; the cursor stays on its row, the help line says why.
void TestInquiryScreen::changesElsewhereAreReadAgainWhenIdle()
{
    // Checks that a change stored elsewhere is read again only when the grid has focus on the tab
    // that shows it, and that the cursor row is kept.
    Screen s;
    QString help;
    s.shop.session().helpLineSink = [&help](const QString &text) {
        help = text;
    };
    QList<QPair<int, bool>> shown;
    InquiryPage *page = fleetLines(s, 30, &shown);
    QTest::mouseClick(page->viewButton(), Qt::LeftButton);
    Grid *grid = page->grid();
    const int rows = grid->dataRowCount();
    const QString total = grid->text(8, rows);
    // gotoCell takes column 4 and row 10. Row 10 must still be the active row after the lines are
    // read again.
    grid->gotoCell(4, 10);
    // A zero idle time lets the refresh start as soon as the grid has focus.
    s.screen->setRefreshIdleMs(0);
    const auto anotherPcStores = [&s](qint64 price) {
        // The fleet's code is read from the database because fleetLines does not return it.
        const qint64 fleet = s.shop.base()
                                     .scalar("SELECT 고객코드 FROM 고객 WHERE 고객명 = '한빛물류'")
                                     .toLongLong();
        addServiceLine(s.shop, fleet, QStringLiteral("2005.12.02"), QStringLiteral("와이퍼"),
                       price);
        // Stores one more line on 2005.12.02 and announces it as a change from elsewhere, which
        // the screen notes as a pending refresh.
        emit s.shop.stores().events().linesChanged(fleet, StoreEvents::elsewhere());
    };

    // The keyboard in the search box: that is the next question, nothing is read.
    page->searchBox()->setFocus(Qt::OtherFocusReason);
    anotherPcStores(7000);
    // Even after 600 ms, focus in the search box holds the refresh back, and the total stays as it
    // was.
    QTest::qWait(600);
    QVERIFY(s.screen->refreshPending());
    QCOMPARE(grid->text(8, rows), total);

    // Back on the rows, they are read again where the cursor was.
    grid->setFocus();
    // Focus on the grid lets the pending refresh run. It adds one row and raises the total by
    // 7000.
    QTRY_VERIFY(!s.screen->refreshPending());
    QCOMPARE(grid->dataRowCount(), rows + 1);
    QCOMPARE(grid->text(8, rows + 1), QString::number(total.toLongLong() + 7000));
    QCOMPARE(grid->activeRow(), 10);
    QVERIFY(grid->hasFocus());
    QVERIFY2(help.startsWith(QStringLiteral("다른 컴퓨터에서 자료를 바꾸어")), qPrintable(help));

    // Another tab holds nothing to read again.
    s.show(Tab::Receivables);
    // On the receivables tab the same event leaves no refresh pending.
    anotherPcStores(1000);
    QVERIFY(!s.screen->refreshPending());
}

// The daily list opens on the Monday of today's week, with a Sunday counted in the week that began
// six days earlier. For example, 2005-12-04 gives 2005-11-28.
void TestInquiryScreen::dailyListStartsOnMonday_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("from");
    QTest::newRow("Sunday: the Monday before") << QDate(2005, 12, 4) << QDate(2005, 11, 28);
    QTest::newRow("Monday") << QDate(2005, 12, 5) << QDate(2005, 12, 5);
    QTest::newRow("Wednesday") << QDate(2005, 12, 7) << QDate(2005, 12, 5);
    QTest::newRow("Saturday") << QDate(2005, 12, 10) << QDate(2005, 12, 5);
}

void TestInquiryScreen::dailyListStartsOnMonday()
{
    QFETCH(QDate, today);
    QFETCH(QDate, from);
    // The window is never shown, because the constructor already fills both boxes from the date it
    // is given.
    TestShop shop;
    FrmDailyList screen(shop.context(), today);
    QCOMPARE(screen.fromBox()->text(), from.toString("yyyy.MM.dd"));
    QCOMPARE(screen.toBox()->text(), today.toString("yyyy.MM.dd"));
}

// Runs the daily list on the week so far, on a week without lines, and on a two-day range, then
// checks the rows, the sum label, the print request and the close button.
void TestInquiryScreen::dailyList()
{
    TestShop shop;
    InquiryFixture::fill(shop);
    FrmDailyList screen(shop.context(), QDate(2005, 12, 4));
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    // On a Sunday the week so far: from the Monday before.
    QTest::mouseClick(screen.findChild<QPushButton *>("cmdView"), Qt::LeftButton);
    QVERIFY(shop.prompter().shown().isEmpty());
    // 2005.11.28 to 2005.12.04 gives 6 rows and no prompt.
    QCOMPARE(screen.grid()->dataRowCount(), 6);
    // A week without lines.
    screen.fromBox()->setText(QStringLiteral("2005.11.21"));
    screen.toBox()->setText(QStringLiteral("2005.11.27"));
    QTest::mouseClick(screen.findChild<QPushButton *>("cmdView"), Qt::LeftButton);
    QCOMPARE(shop.prompter().texts(), QStringList {QStringLiteral("조회할 자료가 없습니다....")});
    // An empty result leaves no data rows, and the grid shrinks to FrmDailyList::kMinRows.
    QCOMPARE(screen.grid()->maxRows(), FrmDailyList::kMinRows);
    QCOMPARE(screen.grid()->dataRowCount(), 0);

    screen.fromBox()->setFocus(Qt::TabFocusReason);
    screen.fromBox()->setText(QStringLiteral("051201"));
    // Enter normalises 051201 to 2005.12.01 and moves focus on to the to box.
    QTest::keyClick(screen.fromBox(), Qt::Key_Return);
    QCOMPARE(screen.fromBox()->text(), QStringLiteral("2005.12.01"));
    QCOMPARE(QApplication::focusWidget(), screen.toBox());
    screen.toBox()->setText(QStringLiteral("2005.12.02"));
    QTest::mouseClick(screen.findChild<QPushButton *>("cmdView"), Qt::LeftButton);
    Grid *grid = screen.grid();
    // Two days give 5 rows. The date is shown only on the first row of each day, so rows 2 and 3
    // are blank and row 4 starts 2005.12.02.
    QCOMPARE(grid->dataRowCount(), 5);
    QCOMPARE(grid->maxRows(), FrmDailyList::kMinRows);
    QCOMPARE(grid->text(FrmDailyList::Date, 1), QStringLiteral("2005.12.01"));
    QCOMPARE(grid->text(FrmDailyList::Date, 2), QString());
    QCOMPARE(grid->text(FrmDailyList::Date, 4), QStringLiteral("2005.12.02"));
    QCOMPARE(grid->text(FrmDailyList::Text, 5), QStringLiteral("브레이크패드"));
    QCOMPARE(grid->text(FrmDailyList::Amount, 5), QStringLiteral("40000"));
    QCOMPARE(grid->text(FrmDailyList::Customer, 5), QStringLiteral("김철수"));
    QCOMPARE(grid->text(FrmDailyList::Mechanic, 5), QStringLiteral("김정비"));
    // The label counts the rows and adds a thousands separator to the sum: 5 rows totalling
    // 252,000.
    QCOMPARE(screen.findChild<QLabel *>("lbl합계")->text(), QStringLiteral("5건   합계 252,000"));

    QTest::mouseClick(screen.findChild<QPushButton *>("cmdPrint"), Qt::LeftButton);
    // Printing asks for the same conditions that InquiryPrints::dailyList builds for the range,
    // and goes to preview.
    QCOMPARE(screen.report().request().conditions,
             InquiryPrints::dailyList("2005.12.01", "2005.12.02").conditions);
    QVERIFY(screen.report().preview());
    QTest::mouseClick(screen.findChild<QPushButton *>("cmdClose"), Qt::LeftButton);
    QVERIFY(!screen.isVisible());
}

// Each date form is tried both on the daily list and on the company-lines tab. An eight-digit, a
// six-digit or a dotted full date is read as 2005.12.01. A one-digit day, dashes, 30 February or
// an empty box is refused, which the read column marks with "".
void TestInquiryScreen::typedDatesAreReadAsEnterLeavesThem_data()
{
    QTest::addColumn<int>("where"); // the inquiry's tab, or -1 for the daily list
    QTest::addColumn<QString>("action"); // "view" or "print"
    QTest::addColumn<QString>("typed"); // into the from box; Enter is never pressed
    QTest::addColumn<QString>("read"); // the from box the search read; "" when refused

    const QList<QPair<const char *, const char *>> forms = {
            {"20051201", "2005.12.01"},
            {"051201", "2005.12.01"},
            {"2005.12.01", "2005.12.01"},
            {"2005.12.1", ""},
            {"2005-12-01", ""},
            {"2005.02.30", ""},
            {"", ""},
    };
    for (const auto &[typed, read] : forms) {
        // addRow's %s puts the typed form into the row name, so the empty form gives a name that
        // ends in ", ".
        QTest::addRow("daily list, 조회, %s", typed) << -1 << "view" << typed << read;
        QTest::addRow("회사별/일자별내역, 조회, %s", typed)
                << int(Tab::CompanyLines) << "view" << typed << read;
    }
    QTest::newRow("daily list, 출력") << -1 << "print"
                                      << "20051201"
                                      << "2005.12.01";
    QTest::newRow("daily list, 출력, no date") << -1 << "print"
                                               << "2005.13.01"
                                               << "";
    QTest::newRow("일자별집계, 조회") << int(Tab::CustomerDays) << "view"
                                      << "051201"
                                      << "2005.12.01";
    QTest::newRow("일자별내역, 조회") << int(Tab::CustomerLines) << "view"
                                      << "20051201"
                                      << "2005.12.01";
    QTest::newRow("회사별/일자별집계, 조회") << int(Tab::CompanyDays) << "view"
                                             << "20051201"
                                             << "2005.12.01";
    QTest::newRow("일자별집계, 출력") << int(Tab::CustomerDays) << "print"
                                      << "20051201"
                                      << "2005.12.01";
    QTest::newRow("회사별/일자별내역, 출력, no date") << int(Tab::CompanyLines) << "print"
                                                      << "2005.02.30"
                                                      << "";
}

// The search and the print-out read the period as Enter would have left it, also when the
// button (or its Alt key) is pressed while the keyboard is still in a date box; a date that is
// none stops them with the usual message.
void TestInquiryScreen::typedDatesAreReadAsEnterLeavesThem()
{
    // Builds either the daily list or the inquiry on the chosen tab, types into the from box
    // without Enter and clicks the button, as Alt+F or Alt+P would.
    QFETCH(int, where);
    QFETCH(QString, action);
    QFETCH(QString, typed);
    QFETCH(QString, read);
    TestShop shop;
    InquiryFixture::fill(shop);
    // The window is held by pointer so that either kind of screen is destroyed at the end, even on
    // an early return.
    std::unique_ptr<QWidget> window;
    QLineEdit *from = nullptr;
    QLineEdit *to = nullptr;
    QLineEdit *company = nullptr;
    QPushButton *button = nullptr;
    Grid *grid = nullptr;
    ReportRunner *report = nullptr;
    if (where < 0) {
        // 2005-12-07 is a Wednesday, so the box would start at 2005-12-05; the typed text replaces
        // that.
        auto *daily = new FrmDailyList(shop.context(), QDate(2005, 12, 7));
        window.reset(daily);
        from = daily->fromBox();
        to = daily->toBox();
        button = daily->findChild<QPushButton *>(action == "view" ? "cmdView" : "cmdPrint");
        grid = daily->grid();
        report = &daily->report();
    } else {
        auto *inquiry = new FrmInquiry(shop.context());
        window.reset(inquiry);
        inquiry->tabs()->setCurrentIndex(where);
        InquiryPage *page = inquiry->page(Tab(where));
        from = page->fromBox();
        to = page->toBox();
        // Tabs that search by company get a company name, so that the view has a subject, and the
        // box is checked to be left as it was.
        if (page->searchesCompany()) {
            company = page->searchBox();
            company->setText(QStringLiteral("대성운수"));
        }
        button = action == "view" ? page->viewButton() : page->printButton();
        grid = page->grid();
        report = &inquiry->report();
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // The to box also gets no Enter, and it must still be read as 2005.12.03.
    to->setText(QStringLiteral("051203"));
    from->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), from);
    from->setText(typed);
    button->click(); // the keyboard stays in the box, as with Alt+F or Alt+P

    if (read.isEmpty()) {
        // A refused date gives the usual message, keeps focus and the typed text in the box, and
        // neither fills the grid nor sets print conditions.
        QCOMPARE(shop.prompter().texts(),
                 QStringList {QStringLiteral("잘못된 날짜 형식입니다.\n정확한 날짜 형식을 "
                                             "입력하세요.")});
        QCOMPARE(QApplication::focusWidget(), from);
        QCOMPARE(from->text(), typed);
        QCOMPARE(grid->dataRowCount(), 0);
        QVERIFY(report->request().conditions.isEmpty());
        if (company)
            QCOMPARE(company->text(), QStringLiteral("대성운수"));
        return;
    }
    QCOMPARE(from->text(), read);
    QCOMPARE(to->text(), QStringLiteral("2005.12.03"));
    QVERIFY2(shop.prompter().shown().isEmpty(), qPrintable(shop.prompter().texts().join('|')));
    if (action == "print") {
        // The print must bound 정비내역.정비일자 from the normalised start to the normalised end.
        const ReportField date {"정비내역", "정비일자"};
        const QList<ReportCondition> conditions = report->request().conditions;
        QVERIFY(conditions.contains(ReportCondition::atLeast(date, "2005.12.01")));
        QVERIFY(conditions.contains(ReportCondition::atMost(date, "2005.12.03")));
        return;
    }
    QVERIFY(grid->dataRowCount() > 0);
    if (where < 0) {
        // From 2005.12.01 to 2005.12.03 the daily list shows 6 rows, and the first of them is
        // dated 2005.12.01.
        QCOMPARE(grid->dataRowCount(), 6);
        QCOMPARE(grid->text(FrmDailyList::Date, 1), QStringLiteral("2005.12.01"));
    }
    if (company) {
        QCOMPARE(company->text(), QStringLiteral("대성운수"));
        QCOMPARE(grid->text(1, 1), QStringLiteral("대성운수"));
    }
}

// Enter in either search box, the view button and the print button must all refuse a search word
// that is too long.
void TestInquiryScreen::tooLongWordIsRefused_data()
{
    QTest::addColumn<InquiryTab>("tab");
    QTest::addColumn<QString>("action"); // "enter", "view" or "print"
    QTest::newRow("Enter in txt1") << Tab::Receivables << "enter";
    // Enter in txt4 would run the company-receivables tab, so the refusal must come before that.
    QTest::newRow("Enter in txt4, which runs the tab") << Tab::CompanyReceivables << "enter";
    QTest::newRow("조회") << Tab::Receivables << "view";
    QTest::newRow("출력") << Tab::Receivables << "print";
}

// Checks that the too-long word gives one message and runs nothing: no look-up, no rows, no print
// conditions, and the box keeps the word.
void TestInquiryScreen::tooLongWordIsRefused()
{
    QFETCH(InquiryTab, tab);
    QFETCH(QString, action);
    Screen s;
    InquiryPage *page = s.show(tab);
    // A page pasted into the search box: it is said to be too long, once, and nothing runs.
    const QString word(LikePattern::kMaxWordLength + 1, QChar(u'가'));
    if (action == "enter") {
        s.enter(page->searchBox(), word);
    } else {
        page->searchBox()->setText(word);
        QPushButton *button = action == "view" ? page->viewButton() : page->printButton();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QCOMPARE(s.shop.prompter().texts(), QStringList({LikePattern::tooLongMessage()}));
    QVERIFY(s.shop.dialogs().opened().isEmpty());
    QCOMPARE(page->grid()->dataRowCount(), 0);
    QVERIFY(s.screen->report().request().conditions.isEmpty());
    QCOMPARE(page->searchBox()->text(), word);
}

// 이력서(&R) on a customer tab: one match prints at once, several are chosen from the
// customer look-up, none is told.
void TestInquiryScreen::vehicleHistoryOfTheFoundCustomer()
{
    // Checks the history print of a customer tab with one match, with several matches chosen in
    // the look-up, and with no match.
    Screen s;
    ReportRunner &history = s.screen->historyReport();
    const QString pdf = s.shop.root() + QStringLiteral("/history.pdf");
    // The history goes to a PDF file under the shop's root, so that its existence shows the print
    // ran.
    history.SetDestination(ReportRunner::ToPdf);
    history.SetPdfFile(pdf);
    InquiryPage *p = s.show(Tab::CustomerLines);
    QVERIFY(p->historyButton());
    // Only customer tabs have a history button; the company-lines tab has none.
    QVERIFY(!s.page(Tab::CompanyLines)->historyButton());

    p->searchBox()->setText(QStringLiteral("3456"));
    // "3456" matches one vehicle, so the click prints at once without a look-up.
    p->historyButton()->click();
    QVERIFY2(QFile::exists(pdf), qPrintable(s.shop.prompter().texts().join('|')));
    QStringList texts;
    // Collects the text of every page of the last print so that the expected values can be looked
    // for.
    for (int page = 0; page < history.lastPages().pages.size(); ++page)
        texts << history.lastPages().texts(page);
    for (const char *expected : {"서울12가3456", "김철수", "엔진오일", "에어필터", "브레이크패드"})
        QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
    QVERIFY(!texts.contains(QStringLiteral("타이어"))); // 이영희's

    // "56" is in every vehicle number: the look-up chooses.
    QList<CustomerQuery> asked;
    // The look-up is answered with the fixture's park customer, and each query it receives is
    // recorded.
    s.shop.dialogs().onCustomer = [&](const CustomerQuery &q) -> std::optional<qint64> {
        asked << q;
        return s.fixture.park;
    };
    p->searchBox()->setText(QStringLiteral("56"));
    // "56" matches several vehicles, so one look-up opens with "56". The print then takes the
    // chosen customer's vehicle number.
    QVERIFY(s.screen->printHistory(Tab::CustomerLines));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().text, QStringLiteral("56"));
    QCOMPARE(history.request().values.value(QStringLiteral("차량번호")).toString(),
             QStringLiteral("부산56다7890"));

    p->searchBox()->setText(QStringLiteral("9999"));
    // A number that matches nobody makes printHistory return false and tell so.
    QVERIFY(!s.screen->printHistory(Tab::CustomerLines));
    QCOMPARE(s.shop.prompter().texts().last(), QStringLiteral("고객을 찾을 수 없습니다."));
}

QTEST_MAIN(TestInquiryScreen)
#include "tst_inquiryscreen.moc"
