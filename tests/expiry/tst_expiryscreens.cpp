/*
 * Drives the expiry screens through their widgets. The inquiry screen searches insurance or
 * inspection expiry by vehicle word and date range, then prints labels or letters. The change
 * screen's grid lets only the two expiry dates be typed and stored. The notice editor keeps a
 * single text guarded by a row version. Each test builds a TestShop and shows the screen until it
 * is active, so Enter and key handling that depend on focus work. It then checks widgets, grid
 * cells, stored rows and the messages the shop's prompter recorded, with answers queued on the
 * prompter before the action that asks.
 */
#include "CustomerStore.h"
#include "ExpiryFixture.h"
#include "FrmExpiryChange.h"
#include "FrmExpiryInquiry.h"
#include "FrmNotice.h"
#include "Grid.h"
#include "GridFill.h"
#include "LikePattern.h"
#include "NoticeStore.h"
#include "RecordingPrintSurface.h"
#include "Transaction.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// Sends the key to whichever widget has focus now, so a test follows the focus moves the screen
// makes on Enter.
void key(int k)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(k));
}

// On timeout this only warns; a later focus comparison then shows the failure.
template<typename Screen>
void showActive(Screen &screen)
{
    screen.show();
    if (!QTest::qWaitForWindowActive(&screen))
        qWarning("the screen did not become active");
}

// Grid rows are numbered from 1 for data, while row 0 holds the headers.
QStringList column(Grid *grid, int col)
{
    QStringList out;
    for (int row = 1; row <= grid->dataRowCount(); ++row)
        out << grid->text(col, row);
    return out;
}

} // namespace

class TestExpiryScreens : public QObject
{
    Q_OBJECT
private slots:
    void inquiryNamesAndLayout();
    void inquiryEnterWalksToTheSearch();
    void inquiryListsEveryMatch();
    void inquiryWithoutResultSaysSo();
    void inquiryReadsTypedDatesAsEnterDoes_data();
    void inquiryReadsTypedDatesAsEnterDoes();
    void inquiryNewSearchAndClose();
    void inquiryPrintsWhatWasAnswered_data();
    void inquiryPrintsWhatWasAnswered();
    void inquiryMarginsOfTheLabels();
    void changeSearchAndFocus();
    void changeLongListIsWholeBeforeAKey();
    void changeStoresATypedDate_data();
    void changeStoresATypedDate();
    void changeOnlyTheDatesAreTyped();
    void changeShowsWhatOtherWindowsStore();
    void noticeEditsTheOneText();
    void noticeAsksBeforeDroppingText();
    void noticeSavedOnAnotherPc_data();
    void noticeSavedOnAnotherPc();
};

// Object names and captions are checked as the screen sets them; & marks each caption's shortcut
// letter. The grid has 6 columns: 1 to 5 are visible and locked on the first row, and the code
// column stays hidden.
void TestExpiryScreens::inquiryNamesAndLayout()
{
    TestShop shop;
    FrmExpiryInquiry screen(shop.context());
    showActive(screen);
    QCOMPARE(screen.objectName(), QStringLiteral("frm보검조회"));
    QCOMPARE(screen.windowTitle(), QStringLiteral("보험/검사만기 조회"));
    QCOMPARE(screen.kindBox()->objectName(), QStringLiteral("cbo1"));
    QCOMPARE(screen.kindBox()->count(), 2);
    QCOMPARE(screen.kindBox()->itemText(0), QStringLiteral("보험만기"));
    QCOMPARE(screen.kindBox()->itemText(1), QStringLiteral("검사만기"));
    QCOMPARE(screen.kindBox()->currentIndex(), 0);
    QCOMPARE(screen.vehicleBox()->objectName(), QStringLiteral("Text1"));
    QCOMPARE(screen.fromBox()->objectName(), QStringLiteral("Text2"));
    QCOMPARE(screen.toBox()->objectName(), QStringLiteral("Text3"));
    // Activation puts the working date into both dates.
    QCOMPARE(screen.fromBox()->text(), QStringLiteral("2005.12.31"));
    QCOMPARE(screen.toBox()->text(), QStringLiteral("2005.12.31"));
    const QList<QPair<const char *, const char *>> buttons = {{"cmd검색", "조회(&F)"},
                                                              {"vaBtn1", "검색어(&W)"},
                                                              {"vaBtn2", "출력(&P)"},
                                                              {"cmdexit", "닫기(&K)"},
                                                              {"cmdMargin", "여백(&M)"}};
    for (const auto &[name, caption] : buttons) {
        auto *b = screen.findChild<QPushButton *>(QString::fromUtf8(name));
        QVERIFY2(b, name);
        QCOMPARE(b->text(), QString::fromUtf8(caption));
    }
    Grid *grid = screen.grid();
    QCOMPARE(grid->objectName(), QStringLiteral("vs1"));
    QCOMPARE(grid->maxCols(), 6);
    const QStringList headers = {"고객명", "차량번호", "보험회사", "보험만기", "검사만기"};
    for (int c = 1; c <= 5; ++c) {
        QCOMPARE(grid->text(c, 0), headers.at(c - 1));
        QVERIFY(!grid->isColumnHidden(c));
        QVERIFY(grid->isLocked(c, 1));
    }
    QVERIFY(grid->isColumnHidden(FrmExpiryInquiry::Code));
}

// Enter walks from the kind box to the vehicle box, the from date and the to date. In the to date,
// Enter also normalises "060131" to "2006.01.31", runs the search and puts focus on row 1 of the
// grid.
void TestExpiryScreens::inquiryEnterWalksToTheSearch()
{
    TestShop shop;
    AddExpiryCustomers(shop);
    FrmExpiryInquiry screen(shop.context());
    showActive(screen);
    screen.kindBox()->setFocus();
    key(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), screen.vehicleBox());
    typeText(screen.vehicleBox(), QStringLiteral("서울"));
    key(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), screen.fromBox());
    // An emptied date becomes the working date on Enter; a typed one is normalised.
    screen.fromBox()->clear();
    key(Qt::Key_Return);
    QCOMPARE(screen.fromBox()->text(), QStringLiteral("2005.12.31"));
    QCOMPARE(QApplication::focusWidget(), screen.toBox());
    screen.toBox()->setText(QStringLiteral("060131"));
    key(Qt::Key_Return);
    QCOMPARE(screen.toBox()->text(), QStringLiteral("2006.01.31"));
    // With the vehicle word and insurance dates up to 2006.01.31, the fixture customers give these
    // two rows, in this order.
    QCOMPARE(column(screen.grid(), FrmExpiryInquiry::Name), (QStringList {"O'Neil", "김철수"}));
    QCOMPARE(column(screen.grid(), FrmExpiryInquiry::InsuranceExpiry),
             (QStringList {"2006.01.31", "2005.12.31"}));
    QCOMPARE(column(screen.grid(), FrmExpiryInquiry::Code).size(), 2);
    QVERIFY(screen.grid()->hasFocus());
    QCOMPARE(screen.grid()->activeRow(), 1);

    // The inspection dates, every vehicle number.
    screen.kindBox()->setCurrentIndex(1);
    screen.vehicleBox()->clear();
    screen.fromBox()->setText(QStringLiteral("2005.12.31"));
    screen.toBox()->setText(QStringLiteral("2006.01.15"));
    screen.보험검사검색();
    // An empty vehicle word lists every vehicle whose inspection date falls in range, including a
    // name containing a percent sign.
    QCOMPARE(column(screen.grid(), FrmExpiryInquiry::Name),
             (QStringList {"강%", "김철수", "이영희"}));
}

void TestExpiryScreens::inquiryListsEveryMatch()
{
    TestShop shop;
    Transaction many(shop.base());
    // 1205 customers inserted in one transaction. Zero-padded names keep them sorted from 0000 to
    // 1204, so row 1205 must hold customer 1204.
    for (int i = 0; i < 1205; ++i) {
        AddExpiryCustomer(shop,
                          {QStringLiteral("고객%1").arg(i, 4, 10, QLatin1Char('0')),
                           QStringLiteral("서울%1").arg(i), "2005.12.31", "", "", "", "", ""});
    }
    QVERIFY(many.commit());
    FrmExpiryInquiry screen(shop.context());
    showActive(screen);
    auto *count = screen.findChild<QLabel *>(QStringLiteral("lblCount"));
    // The first screen at once; the count only once every row is there.
    screen.보험검사검색();
    // The search shows only the first GridFill::kFirstRows rows at once and leaves the rest to the
    // fill. The count label stays empty until the fill ends, which QTRY_VERIFY waits for by
    // running the event loop.
    QCOMPARE(screen.grid()->dataRowCount(), GridFill::kFirstRows);
    QVERIFY(count->text().isEmpty());
    QTRY_VERIFY(!screen.listFill()->isRunning());
    QCOMPARE(screen.found().size(), 1205);
    QCOMPARE(screen.grid()->dataRowCount(), 1205);
    QCOMPARE(count->text(), QStringLiteral("1205명"));
    QCOMPARE(screen.grid()->text(FrmExpiryInquiry::Name, 1205), QStringLiteral("고객1204"));

    // Esc stops a fill: the rows so far stay, and no count is shown for them.
    screen.보험검사검색();
    QTest::keyClick(screen.grid()->view(), Qt::Key_Escape);
    QVERIFY(!screen.listFill()->isRunning());
    QCOMPARE(screen.grid()->dataRowCount(), GridFill::kFirstRows);
    QVERIFY(count->text().isEmpty());

    // Printing while the list fills prints every customer found.
    screen.보험검사검색();
    QVERIFY(screen.listFill()->isRunning());
    // Print asks two questions, about labels and about letters. Both are answered No, so only the
    // list itself is completed before printing.
    shop.prompter().answerNo();
    shop.prompter().answerNo();
    screen.print();
    QCOMPARE(screen.found().size(), 1205);
    QCOMPARE(count->text(), QStringLiteral("1205명"));
}

void TestExpiryScreens::inquiryWithoutResultSaysSo()
{
    TestShop shop;
    AddExpiryCustomers(shop);
    FrmExpiryInquiry screen(shop.context());
    showActive(screen);
    screen.vehicleBox()->setText(QStringLiteral("없는차"));
    screen.보험검사검색();
    // A search that finds nothing shows exactly one notice. It also empties the vehicle word,
    // returns focus to the kind box and leaves the grid without data rows.
    QCOMPARE(shop.prompter().shown().size(), 1);
    QCOMPARE(shop.prompter().shown().first().kind, ScriptedPrompter::Kind::Notice);
    QCOMPARE(shop.prompter().texts().first(), QStringLiteral("조회할 자료가 없습니다...."));
    QCOMPARE(screen.vehicleBox()->text(), QString());
    QCOMPARE(QApplication::focusWidget(), screen.kindBox());
    QCOMPARE(screen.grid()->dataRowCount(), 0);

    // An empty date does not list the customers without a date: it is the working date.
    screen.fromBox()->clear();
    screen.toBox()->setText(QStringLiteral("2006.12.31"));
    screen.보험검사검색();
    QCOMPARE(screen.fromBox()->text(), QStringLiteral("2005.12.31"));
    QVERIFY(!column(screen.grid(), FrmExpiryInquiry::Name).contains(QStringLiteral("최고")));
    // From the working date 2005.12.31 to 2006.12.31 the fixture gives four customers. The
    // customer without dates is left out.
    QCOMPARE(screen.found().size(), 4);
}

void TestExpiryScreens::inquiryReadsTypedDatesAsEnterDoes_data()
{
    QTest::addColumn<QString>("start"); // "enter": Enter in the to date; "button": 조회
    QTest::addColumn<bool>("leaveFirst"); // the keyboard left the box before the search
    QTest::addColumn<QString>("typed"); // into the to date
    QTest::addColumn<QString>("read"); // the to date the search read; "" refused
    // 2006.02.30 and 2006.1.31 are refused as dates. An empty to date reads as the working date.
    QTest::newRow("조회, typed digits") << "button" << false << "060131"
                                        << "2006.01.31";
    QTest::newRow("Enter, typed digits") << "enter" << false << "20060131"
                                         << "2006.01.31";
    QTest::newRow("조회, no date") << "button" << false << "2006.02.30"
                                   << "";
    QTest::newRow("조회 after leaving, no date") << "button" << true << "2006.02.30"
                                                 << "";
    QTest::newRow("Enter, no date") << "enter" << false << "2006.1.31"
                                    << "";
    QTest::newRow("조회, empty: the working date") << "button" << false << ""
                                                   << "2005.12.31";
}

void TestExpiryScreens::inquiryReadsTypedDatesAsEnterDoes()
{
    QFETCH(QString, start);
    QFETCH(bool, leaveFirst);
    QFETCH(QString, typed);
    QFETCH(QString, read);
    TestShop shop;
    AddExpiryCustomers(shop);
    FrmExpiryInquiry screen(shop.context());
    showActive(screen);
    // Focus is set with a Tab reason so the box treats it as entered by the keyboard. QTRY_COMPARE
    // waits for the focus event to arrive.
    screen.toBox()->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), screen.toBox());
    screen.toBox()->setText(typed);
    // Moving focus away first checks that the button reads the typed date the same way even after
    // the box was left.
    if (leaveFirst)
        screen.vehicleBox()->setFocus(Qt::TabFocusReason);
    if (start == "enter")
        QTest::keyClick(screen.toBox(), Qt::Key_Return);
    else
        screen.findChild<QPushButton *>(QStringLiteral("cmd검색"))->click();

    // A refused date shows the format message, puts focus back in the to box and keeps the typing
    // there. No search runs.
    if (read.isEmpty()) {
        QCOMPARE(shop.prompter().texts(),
                 QStringList {QStringLiteral(
                         "잘못된 날짜 형식입니다.\n정확한 날짜 형식을 입력하세요.")});
        QCOMPARE(QApplication::focusWidget(), screen.toBox());
        QCOMPARE(screen.toBox()->text(), typed);
        QVERIFY(screen.found().isEmpty());
        return;
    }
    QCOMPARE(screen.toBox()->text(), read);
    QVERIFY(!screen.found().isEmpty());
    QVERIFY(shop.prompter().shown().isEmpty());
}

void TestExpiryScreens::inquiryNewSearchAndClose()
{
    TestShop shop;
    FrmExpiryInquiry screen(shop.context());
    showActive(screen);
    screen.vehicleBox()->setText(QStringLiteral("서울"));
    // vaBtn1 clears the vehicle word and both dates, then returns focus to the kind box for a new
    // search.
    QTest::mouseClick(screen.findChild<QPushButton *>(QStringLiteral("vaBtn1")), Qt::LeftButton);
    QCOMPARE(screen.vehicleBox()->text(), QString());
    QCOMPARE(screen.fromBox()->text(), QString());
    QCOMPARE(screen.toBox()->text(), QString());
    QCOMPARE(QApplication::focusWidget(), screen.kindBox());
    // A date field entered empty offers the working date; one typed in stays.
    screen.fromBox()->setFocus(Qt::TabFocusReason);
    QCOMPARE(screen.fromBox()->text(), QStringLiteral("2005.12.31"));
    screen.fromBox()->setText(QStringLiteral("2005.11.01"));
    // Leaving the from date and entering it again must keep the typed date rather than refill it
    // with the working date.
    screen.toBox()->setFocus(Qt::TabFocusReason);
    screen.fromBox()->setFocus(Qt::TabFocusReason);
    QCOMPARE(screen.fromBox()->text(), QStringLiteral("2005.11.01"));

    // The No answer keeps the window; the Yes answer hides it. Both times the same close question
    // is asked.
    shop.prompter().answerNo();
    screen.askClose();
    QVERIFY(screen.isVisible());
    shop.prompter().answerYes();
    screen.askClose();
    QVERIFY(!screen.isVisible());
    QCOMPARE(shop.prompter().texts().last(),
             QStringLiteral("보험/검사 일자조회를 종료하시겠습니까?"));
    QCOMPARE(shop.prompter().titles().last(), QStringLiteral("나가기"));
}

void TestExpiryScreens::inquiryPrintsWhatWasAnswered_data()
{
    QTest::addColumn<bool>("labels");
    QTest::addColumn<bool>("letters");
    QTest::newRow("both") << true << true;
    QTest::newRow("labels only") << true << false;
    QTest::newRow("letters only") << false << true;
    QTest::newRow("neither") << false << false;
}

void TestExpiryScreens::inquiryPrintsWhatWasAnswered()
{
    QFETCH(bool, labels);
    QFETCH(bool, letters);
    TestShop shop;
    AddExpiryCustomers(shop);
    FrmExpiryInquiry screen(shop.context());
    showActive(screen);
    RecordingPrintSurface surface;
    screen.printout().setPrintSurface(&surface);
    screen.printout().setPdfFolder(shop.root() + QStringLiteral("/pdf"));
    screen.pdfBox()->setChecked(true);

    // Nothing found: nothing asked.
    screen.vehicleBox()->setText(QStringLiteral("없는차"));
    screen.보험검사검색();
    shop.prompter().clear();
    screen.print();
    QVERIFY(shop.prompter().shown().isEmpty());

    screen.vehicleBox()->setText(QStringLiteral("서울"));
    screen.toBox()->setText(QStringLiteral("2006.01.31"));
    screen.보험검사검색();
    (labels ? shop.prompter().answerYes() : shop.prompter().answerNo());
    (letters ? shop.prompter().answerYes() : shop.prompter().answerNo());
    screen.print();
    QStringList expected = {"라벨을 인쇄하시겠습니까?", "안내장을 인쇄하시겠습니까?"};
    if (letters)
        expected << shop.prompter().texts().value(2);
    QCOMPARE(shop.prompter().texts(), expected);
    QCOMPARE(shop.prompter().titles().mid(0, 2), (QStringList {"라벨인쇄", "안내장인쇄"}));
    // Two labels on the first row, in the list's order.
    QCOMPARE(surface.texts().size(), labels ? 64 + 6 : 0);
    if (labels)
        QCOMPARE(surface.texts().at(66).text, QStringLiteral("O'Neil  귀하"));
    if (letters) {
        QCOMPARE(shop.prompter().titles().last(), QStringLiteral("PDF 저장"));
        QVERIFY(QFileInfo::exists(screen.printout().lastPdf()));
    }
    // The choice of PDF is kept for the next time.
    FrmExpiryInquiry again(shop.context());
    QVERIFY(again.pdfBox()->isChecked());
}

void TestExpiryScreens::inquiryMarginsOfTheLabels()
{
    TestShop shop;
    FrmExpiryInquiry screen(shop.context());
    // The margin dialog is scripted to accept. Clicking the margin button must open exactly one
    // margins dialog, for the DM인쇄 category.
    shop.dialogs().onMargins = [](Settings::DocumentKind) {
        return true;
    };
    QTest::mouseClick(screen.findChild<QPushButton *>(QStringLiteral("cmdMargin")), Qt::LeftButton);
    QCOMPARE(shop.dialogs().openedKinds(), QStringList {QStringLiteral("margins")});
    QCOMPARE(shop.dialogs().opened().first().category, QStringLiteral("DM인쇄"));
}

void TestExpiryScreens::changeLongListIsWholeBeforeAKey()
{
    TestShop shop;
    Transaction many(shop.base());
    for (int i = 0; i < 1205; ++i) {
        AddExpiryCustomer(shop,
                          {QStringLiteral("고객%1").arg(i, 4, 10, QLatin1Char('0')),
                           QStringLiteral("서울%1").arg(i), "2005.12.31", "", "", "", "", ""});
    }
    QVERIFY(many.commit());
    FrmExpiryChange screen(shop.context());
    showActive(screen);
    // Index 1 searches by name. With an empty word every one of the 1205 customers matches.
    screen.fieldBox()->setCurrentIndex(1);
    screen.보험검사검색();
    QVERIFY(screen.listFill()->isRunning());
    QCOMPARE(screen.grid()->dataRowCount(), GridFill::kFirstRows);
    // A key in the list, as typing a date would, works on the whole list.
    QTest::keyClick(screen.grid()->view(), Qt::Key_End, Qt::ControlModifier);
    QVERIFY(!screen.listFill()->isRunning());
    QCOMPARE(screen.grid()->dataRowCount(), 1205);
    QCOMPARE(screen.grid()->text(FrmExpiryChange::Name, 1205), QStringLiteral("고객1204"));
}

void TestExpiryScreens::changeSearchAndFocus()
{
    TestShop shop;
    AddExpiryCustomers(shop);
    FrmExpiryChange screen(shop.context());
    showActive(screen);
    QCOMPARE(screen.objectName(), QStringLiteral("frm보검변경"));
    QCOMPARE(screen.windowTitle(), QStringLiteral("보험/검사일자 변경"));
    QCOMPARE(screen.fieldBox()->itemText(0), QStringLiteral("차량번호"));
    QCOMPARE(screen.fieldBox()->itemText(1), QStringLiteral("고객명"));
    // The grid has 18 columns and only the first 5 are shown. Hidden column 14 holds the postal
    // code, as row 1 shows.
    QCOMPARE(screen.grid()->maxCols(), 18);
    for (int c = 1; c <= 18; ++c)
        QCOMPARE(screen.grid()->isColumnHidden(c), c > 5);
    for (const char *name : {"cmd검색", "vaBtn1", "cmd종료"})
        QVERIFY2(screen.findChild<QPushButton *>(QString::fromUtf8(name)), name);

    screen.fieldBox()->setFocus();
    key(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), screen.wordBox());
    typeText(screen.wordBox(), QStringLiteral("서울"));
    key(Qt::Key_Return);
    QCOMPARE(column(screen.grid(), FrmExpiryChange::Vehicle),
             (QStringList {"서울12가3456", "서울56다7890", "서울78라'12"}));
    QVERIFY(screen.grid()->hasFocus());
    // After the search, focus lands on the insurance date of row 1, so a date can be typed at
    // once.
    QCOMPARE(screen.grid()->activeCol(), int(FrmExpiryChange::InsuranceExpiry));
    QCOMPARE(screen.grid()->activeRow(), 1);
    QCOMPARE(screen.grid()->text(14, 1), QStringLiteral("135-080"));

    // By name, from its beginning; a customer without dates is never listed.
    screen.fieldBox()->setCurrentIndex(1);
    screen.wordBox()->setText(QStringLiteral("최고"));
    screen.보험검사검색();
    QCOMPARE(shop.prompter().texts(), QStringList {QStringLiteral("조회할 자료가 없습니다....")});
    QCOMPARE(screen.wordBox()->text(), QString());
    QCOMPARE(QApplication::focusWidget(), screen.fieldBox());

    // A page pasted as the word: said to be too long, and the word stays to be shortened.
    shop.prompter().clear();
    // One character over LikePattern::kMaxWordLength is enough to be refused. The word stays and
    // keeps focus so it can be shortened.
    const QString page(LikePattern::kMaxWordLength + 1, QChar(u'가'));
    screen.wordBox()->setText(page);
    screen.보험검사검색();
    QCOMPARE(shop.prompter().texts(), QStringList {LikePattern::tooLongMessage()});
    QCOMPARE(screen.wordBox()->text(), page);
    QCOMPARE(QApplication::focusWidget(), screen.wordBox());

    screen.wordBox()->setText(QStringLiteral("김"));
    QTest::mouseClick(screen.findChild<QPushButton *>(QStringLiteral("vaBtn1")), Qt::LeftButton);
    QCOMPARE(screen.wordBox()->text(), QString());
    QCOMPARE(QApplication::focusWidget(), screen.fieldBox());
}

void TestExpiryScreens::changeStoresATypedDate_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("refused");

    const int inspection = FrmExpiryChange::InspectionExpiry;
    const int insurance = FrmExpiryChange::InsuranceExpiry;
    // The short six-digit form is expanded to a full date. Missing leading zeros, month 13 and
    // letters are all refused.
    QTest::newRow("inspection, short form") << inspection << "060301"
                                            << "2006.03.01" << false;
    QTest::newRow("no leading zeros is no date") << insurance << "2006.3.1"
                                                 << "" << true;
    QTest::newRow("insurance, full") << insurance << "2006.07.15"
                                     << "2006.07.15" << false;
    QTest::newRow("month 13 is refused") << inspection << "2006.13.01"
                                         << "" << true;
    QTest::newRow("letters are refused") << inspection << "abc"
                                         << "" << true;
}

void TestExpiryScreens::changeStoresATypedDate()
{
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, refused);

    TestShop shop;
    const qint64 code = AddExpiryCustomer(shop,
                                          {"박민수", "서울56다7890", "2005.12.30", "2006.01.20",
                                           "010-1", "02-2", "121-010", "서울 마포구"});
    // CustomerRow gives the stored row as name=value text, so an expected row can be made by
    // replacing single values.
    const QString before = CustomerRow(shop, code);
    FrmExpiryChange screen(shop.context());
    showActive(screen);
    screen.wordBox()->setText(QStringLiteral("서울"));
    screen.보험검사검색();
    Grid *grid = screen.grid();
    const QString old = grid->text(col, 1);
    grid->gotoCell(col, 1);
    grid->setFocus();
    // Typing into the focused grid cell opens its editor; Enter then stores or refuses the value.
    typeText(QApplication::focusWidget(), typed);
    key(Qt::Key_Return);

    const QString column = col == FrmExpiryChange::InsuranceExpiry ? QStringLiteral("보험만기")
                                                                   : QStringLiteral("검사만기");
    // A refused date leaves the cell, the stored row and the change counter as they were, and
    // shows one format message.
    if (refused) {
        QCOMPARE(grid->text(col, 1), old);
        QCOMPARE(CustomerRow(shop, code), before);
        QCOMPARE(shop.prompter().texts(),
                 QStringList {QStringLiteral(
                         "잘못된 날짜 형식입니다.\n정확한 날짜 형식을 입력하세요.")});
        return;
    }
    QCOMPARE(grid->text(col, 1), shown);
    QString expected = before;
    expected.replace(column + QLatin1Char('=') + old, column + QLatin1Char('=') + shown);
    // A stored date also raises the row's 수정차수 from 0 to 1. Nothing else in the row may change.
    expected.replace(QStringLiteral("수정차수=0"), QStringLiteral("수정차수=1"));
    QCOMPARE(CustomerRow(shop, code), expected);
    QVERIFY(shop.prompter().shown().isEmpty());
}

void TestExpiryScreens::changeShowsWhatOtherWindowsStore()
{
    TestShop shop;
    const qint64 code = AddExpiryCustomer(
            shop, {"박민수", "서울56다7890", "2005.12.30", "2006.01.20", "", "", "", ""});
    FrmExpiryChange screen(shop.context());
    showActive(screen);
    screen.보험검사검색();
    Grid *grid = screen.grid();
    QCOMPARE(grid->text(FrmExpiryChange::InsuranceExpiry, 1), QStringLiteral("2005.12.30"));

    // The ledger renews the insurance and renames the customer.
    CustomerStore customers(shop.stores());
    // Updating through CustomerStore, with the loaded row as the base, must show in the open grid
    // without a new search.
    const CustomerRecord loaded = customers.load(code).value();
    CustomerRecord typed = loaded;
    typed[CustomerRecord::InsuranceExpiry] = QStringLiteral("2006.12.30");
    typed[CustomerRecord::Name] = QStringLiteral("박민수2");
    QCOMPARE(customers.update(typed, loaded), CustomerStore::UpdateResult::Updated);
    QCOMPARE(grid->text(FrmExpiryChange::InsuranceExpiry, 1), QStringLiteral("2006.12.30"));
    QCOMPARE(grid->text(FrmExpiryChange::Name, 1), QStringLiteral("박민수2"));

    // A date being typed in the row keeps what is typed.
    grid->gotoCell(FrmExpiryChange::InspectionExpiry, 1);
    grid->setFocus();
    typeText(QApplication::focusWidget(), QStringLiteral("070101"));
    QVERIFY(grid->editMode());
    // The stored date changes while the cell is being edited. Enter then stores the typed 070101
    // as 2007.01.01, replacing the 2006.06.06 written in between, in both the grid and the table.
    ExpiryStore(shop.stores())
            .setExpiry(code, ExpiryKind::Inspection, QStringLiteral("2006.06.06"));
    key(Qt::Key_Return);
    QCOMPARE(grid->text(FrmExpiryChange::InspectionExpiry, 1), QStringLiteral("2007.01.01"));
    QCOMPARE(shop.base()
                     .scalar(QStringLiteral("SELECT 검사만기 FROM 고객 WHERE 고객코드 = ?"), {code})
                     .toString(),
             QStringLiteral("2007.01.01"));
}

void TestExpiryScreens::changeOnlyTheDatesAreTyped()
{
    TestShop shop;
    const qint64 code = AddExpiryCustomer(
            shop, {"박민수", "서울56다7890", "2005.12.30", "2006.01.20", "", "", "", ""});
    FrmExpiryChange screen(shop.context());
    showActive(screen);
    screen.보험검사검색();
    Grid *grid = screen.grid();
    // Only columns 4 and 5 are open to typing on a row; every other column is locked.
    for (int c = 1; c <= 18; ++c)
        QCOMPARE(grid->isLocked(c, 1), c != 4 && c != 5);
    // A name typed over stays what it was.
    grid->gotoCell(FrmExpiryChange::Name, 1);
    grid->setFocus();
    typeText(QApplication::focusWidget(), QStringLiteral("x"));
    key(Qt::Key_Return);
    QCOMPARE(grid->text(FrmExpiryChange::Name, 1), QStringLiteral("박민수"));

    // Emptying a date stores it empty.
    grid->gotoCell(FrmExpiryChange::InsuranceExpiry, 1);
    // F2 opens the cell's editor. Emptying its text and leaving edit mode stores an empty date
    // rather than refusing it.
    key(Qt::Key_F2);
    QApplication::focusWidget()->setProperty("text", QString());
    grid->setEditMode(false);
    QCOMPARE(grid->text(FrmExpiryChange::InsuranceExpiry, 1), QString());
    QCOMPARE(shop.base()
                     .scalar(QStringLiteral("SELECT 보험만기 FROM 고객 WHERE 고객코드 = ?"), {code})
                     .toString(),
             QString());
}

void TestExpiryScreens::noticeEditsTheOneText()
{
    TestShop shop;
    NoticeStore store(shop.base());
    QVERIFY(store.load());
    // A text saved beforehand must fill the memo when the screen opens. The save button stays
    // disabled until the memo changes.
    QCOMPARE(store.save({1, QStringLiteral("지난 글"), store.load()->version}),
             RowVersion::Outcome::Saved);
    FrmNotice screen(shop.context());
    showActive(screen);
    QCOMPARE(screen.objectName(), QStringLiteral("frm안내장"));
    QCOMPARE(screen.windowTitle(), QStringLiteral("안내장"));
    QCOMPARE(screen.memo()->objectName(), QStringLiteral("txt_Memo"));
    QCOMPARE(screen.memo()->toPlainText(), QStringLiteral("지난 글"));
    QVERIFY(!screen.saveButton()->isEnabled());
    for (const auto &[name, caption] : QList<QPair<const char *, const char *>> {
                 {"cmd신규", "신규(&N)"}, {"cmd저장", "저장(&S)"}, {"Cmd취소", "닫기(&X)"}}) {
        auto *b = screen.findChild<QPushButton *>(QString::fromUtf8(name));
        QVERIFY2(b, name);
        QCOMPARE(b->text(), QString::fromUtf8(caption));
    }
    QCOMPARE(screen.findChild<QLabel *>()->text(), QStringLiteral("안 내 장을 작성하세요..."));

    // New empties the memo and focuses it. Typing enables save, and saving disables it again,
    // stores the text with its quote and shows one message with one beep.
    QTest::mouseClick(screen.findChild<QPushButton *>(QStringLiteral("cmd신규")), Qt::LeftButton);
    QCOMPARE(screen.memo()->toPlainText(), QString());
    QVERIFY(screen.memo()->hasFocus());
    typeText(screen.memo(), QStringLiteral("O'Neil 고객님"));
    QVERIFY(screen.saveButton()->isEnabled());
    QTest::mouseClick(screen.saveButton(), Qt::LeftButton);
    QVERIFY(!screen.saveButton()->isEnabled());
    QCOMPARE(store.load()->text, QStringLiteral("O'Neil 고객님"));
    QCOMPARE(shop.prompter().texts(), QStringList {QStringLiteral("저장되었습니다!")});
    QCOMPARE(shop.prompter().titles(), QStringList {QStringLiteral("안내장등록")});
    QCOMPARE(shop.prompter().beeps(), 1);

    // An empty text is stored empty.
    screen.newText();
    QVERIFY(screen.save());
    QCOMPARE(store.load()->text, QString());
    // Saved: closing asks nothing.
    shop.prompter().clear();
    screen.close();
    QVERIFY(shop.prompter().shown().isEmpty());
}

void TestExpiryScreens::noticeAsksBeforeDroppingText()
{
    TestShop shop;
    NoticeStore store(shop.base());
    {
        FrmNotice screen(shop.context());
        showActive(screen);
        typeText(screen.memo(), QStringLiteral("버릴 글"));
        shop.prompter().answerNo();
        screen.close();
        QCOMPARE(shop.prompter().titles(), QStringList {QStringLiteral("안내장")});
    }
    QCOMPARE(store.load()->text, QString());
    {
        FrmNotice screen(shop.context());
        showActive(screen);
        typeText(screen.memo(), QStringLiteral("남길 글"));
        shop.prompter().answerYes();
        screen.close();
    }
    QCOMPARE(store.load()->text, QStringLiteral("남길 글"));
}

void TestExpiryScreens::noticeSavedOnAnotherPc_data()
{
    QTest::addColumn<bool>("reload");
    QTest::newRow("reload") << true;
    QTest::newRow("keep the typing") << false;
}

// The text is open here while another PC saves its own: saving here is refused and asks.
void TestExpiryScreens::noticeSavedOnAnotherPc()
{
    QFETCH(bool, reload);
    TestShop shop;
    ScriptedPrompter prompter;
    // A second Stores on the same paths and server, with its own prompter, acts as the other PC.
    Stores other(shop.stores().paths(), shop.stores().server());
    QVERIFY(other.openBase(prompter));
    NoticeStore there(other.base());
    FrmNotice screen(shop.context());
    showActive(screen);
    typeText(screen.memo(), QStringLiteral("이쪽 글"));
    // The version is loaded after this screen opened, so the other PC's save leaves the screen
    // holding an older version.
    const NoticeText loaded = there.load().value();
    QCOMPARE(there.save({loaded.code, QStringLiteral("저쪽 글"), loaded.version}),
             RowVersion::Outcome::Saved);

    shop.prompter().clear();
    // The refusal asks whether to reload. Yes replaces the typing with the other text; No keeps
    // the typing. Either way the stored text stays the other PC's.
    if (reload)
        shop.prompter().answerYes();
    else
        shop.prompter().answerNo();
    QVERIFY(!screen.save());
    QCOMPARE(shop.prompter().texts(),
             QStringList {QStringLiteral("다른 컴퓨터에서 이 안내장을 먼저 고쳤습니다. "
                                         "다시 불러올까요?")});
    QCOMPARE(there.load()->text, QStringLiteral("저쪽 글"));
    QCOMPARE(screen.memo()->toPlainText(),
             reload ? QStringLiteral("저쪽 글") : QStringLiteral("이쪽 글"));
    if (reload)
        return;
    // Closing with the kept typing asks; a second refusal keeps the window open.
    QCOMPARE(there.save({loaded.code, QStringLiteral("또 다른 글"), loaded.version + 1}),
             RowVersion::Outcome::Saved);
    shop.prompter().clear();
    // Closing asks to save, and the save is refused again. The second answer, No, declines the
    // reload, so the window stays open with the typing kept.
    shop.prompter().answerYes(); // save it
    shop.prompter().answerNo(); // keep the typing
    screen.close();
    QVERIFY(screen.isVisible());
    // Saved over the newer text.
    shop.prompter().clear();
    QVERIFY(screen.save());
    QCOMPARE(there.load()->text, QStringLiteral("이쪽 글"));
}

QTEST_MAIN(TestExpiryScreens)
#include "tst_expiryscreens.moc"
