/*
 * Tests small shared helpers: NormDate, MonthEnd and the weekday functions on dates, SetToday on a
 * Session, ByteLen, CutByBytes and FixWidth on text widths, FormatNumber and ParseWholeNumber on
 * amounts, and, with real widgets, FieldKeys focus movement, UnloadAllBut, SetHangulMode and
 * QtPrompter titles and box widths. The widget tests show windows and wait for them to be exposed,
 * so they need a display. Each test builds its own widgets, so no state carries from one test to
 * the next.
 */
#include "DateUtil.h"
#include "FieldKeys.h"
#include "InputMode.h"
#include "NumberFormat.h"
#include "QtPrompter.h"
#include "Session.h"
#include "TextUtil.h"
#include "WindowTools.h"

#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

namespace {
// Built from the character: a UTF-8 literal loses a leading U+FEFF on its way into QString.
const QString kBom = QString(QChar(0xFEFF));
} // namespace

class TestUtilities : public QObject
{
    Q_OBJECT
private slots:
    void normDate_data();
    void normDate();
    void monthEnd_data();
    void monthEnd();
    void weekdays_data();
    void weekdays();
    void setToday();
    void byteLen_data();
    void byteLen();
    void cutByBytes_data();
    void cutByBytes();
    void fixWidth_data();
    void fixWidth();
    void formatNumber_data();
    void formatNumber();
    void formatWholeNumber_data();
    void formatWholeNumber();
    void parseWholeNumber_data();
    void parseWholeNumber();
    void enterAndArrowsMoveTheFocus();
    void fieldSelectsAllOnFocus();
    void unloadAllButKeepsTheNamedWindow();
    void hangulModeAsksTheInputMethod();
    void promptTitleIsTheScreens_data();
    void promptTitleIsTheScreens();
    void promptBoxHasRoomForItsTitle();
};

// NormDate fills short forms. Five digits take a one-digit year (51231 becomes 2005.12.31), and
// four digits are read as month and day with year 00. Two-digit years up to 29 go to the 2000s,
// and 30 and above go to the 1900s. Unlike NormDateAny, a dash is refused.
void TestUtilities::normDate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("full") << "2005.12.31"
                          << "2005.12.31";
    QTest::newRow("six digits") << "051231"
                                << "2005.12.31";
    QTest::newRow("eight digits") << "20051231"
                                  << "2005.12.31";
    QTest::newRow("five digits") << "51231"
                                 << "2005.12.31";
    QTest::newRow("four digits") << "1231"
                                 << "2000.12.31";
    QTest::newRow("year 29") << "290101"
                             << "2029.01.01";
    QTest::newRow("year 30") << "300101"
                             << "1930.01.01";
    QTest::newRow("year 99") << "99.02.28"
                             << "1999.02.28";
    QTest::newRow("leap day") << "2004.02.29"
                              << "2004.02.29";
    QTest::newRow("no leap day") << "2005.02.29"
                                 << "";
    QTest::newRow("month 13") << "2005.13.01"
                              << "";
    QTest::newRow("day 32") << "2005.01.32"
                            << "";
    QTest::newRow("letters") << "abc"
                             << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("dash is no separator") << "2005-12-31"
                                          << "";
    QTest::newRow("spaces around") << " 2005.12.31 "
                                   << "2005.12.31";
    QTest::newRow("too many digits") << "1234567890"
                                     << "";
    QTest::newRow("zero") << "0"
                          << "";
}

void TestUtilities::normDate()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QCOMPARE(NormDate(typed, QStringLiteral(".")), expected);
}

void TestUtilities::monthEnd_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QDate>("expected");
    // 1900 is divisible by 100 but not by 400, so it is not a leap year and February ends on the
    // 28th.
    QTest::newRow("leap February") << 2004 << 2 << QDate(2004, 2, 29);
    QTest::newRow("February") << 2005 << 2 << QDate(2005, 2, 28);
    QTest::newRow("December") << 2005 << 12 << QDate(2005, 12, 31);
    QTest::newRow("April") << 2005 << 4 << QDate(2005, 4, 30);
    QTest::newRow("century") << 1900 << 2 << QDate(1900, 2, 28);
}

void TestUtilities::monthEnd()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QDate, expected);
    QCOMPARE(MonthEnd(year, month), expected);
}

void TestUtilities::weekdays_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    // WeekdayNo counts from Sunday as 1 to Saturday as 7.
    QTest::newRow("saturday") << QDate(2005, 12, 31) << "토요일" << 7;
    QTest::newRow("sunday") << QDate(2006, 1, 1) << "일요일" << 1;
    QTest::newRow("monday") << QDate(2005, 3, 7) << "월요일" << 2;
    QTest::newRow("wednesday") << QDate(2026, 12, 9) << "수요일" << 4;
}

void TestUtilities::weekdays()
{
    QFETCH(QDate, date);
    QFETCH(QString, name);
    QFETCH(int, number);
    QCOMPARE(KorWeekday(date.year(), date.month(), date.day()), name);
    QCOMPARE(WeekdayNo(date.year(), date.month(), date.day()), number);
    // A day that does not exist gives an empty name and number 0, not a wrapped date.
    QCOMPARE(KorWeekday(2005, 2, 30), QString());
    QCOMPARE(WeekdayNo(2005, 2, 30), 0);
}

void TestUtilities::setToday()
{
    Session session;
    SetToday(session);
    // The work date is today's date as yyyy.MM.dd, which is always ten characters long.
    QCOMPARE(session.workDate, QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd")));
    QCOMPARE(session.workDate.size(), 10);
}

void TestUtilities::byteLen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bytes");
    // ByteLen counts ASCII as 1 and every other character as 2: Hangul syllables, ㈜, a leading
    // U+FEFF, and a surrogate pair taken as one character. For example, "a" plus an emoji is 1 + 2
    // = 3.
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("ascii") << "abc 123" << 7;
    QTest::newRow("hangul") << "홍길동" << 6;
    QTest::newRow("mixed") << "서울12가3456" << 12;
    QTest::newRow("full-width symbol") << "㈜한빛" << 6;
    QTest::newRow("leading U+FEFF") << kBom + "ab" << 4;
    QTest::newRow("emoji is one character") << "a\U0001F600" << 3;
    QTest::newRow("CJK extension B") << "\U00020000\U00020001" << 4;
}

void TestUtilities::byteLen()
{
    QFETCH(QString, text);
    QFETCH(int, bytes);
    QCOMPARE(ByteLen(text), bytes);
}

void TestUtilities::cutByBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    // When the next 2-byte character would cross the limit, a space fills the last byte. "가나다" cut
    // to 5 gives "가나" (4 bytes) plus a space.
    QTest::newRow("crosses the limit") << "가나다" << 5 << "가나 ";
    QTest::newRow("exact") << "가나다" << 4 << "가나";
    QTest::newRow("shorter") << "abc" << 7 << "abc";
    QTest::newRow("six syllables into 10 bytes") << "남궁민수연희" << 10 << "남궁민수연";
    QTest::newRow("mixed crossing") << "a가b나" << 4 << "a가b";
    QTest::newRow("ascii then hangul crossing") << "ab가" << 3 << "ab ";
    QTest::newRow("exactly as long") << "홍길동" << 6 << "홍길동";
    QTest::newRow("zero") << "abc" << 0 << "";
    // The leading U+FEFF counts as 2 bytes and is kept: with n = 3 it fits along with "a", and
    // with n = 1 only the filling space fits.
    QTest::newRow("leading U+FEFF kept") << kBom + "abc" << 3 << kBom + "a";
    QTest::newRow("leading U+FEFF crossing") << kBom + "abc" << 1 << " ";
    QTest::newRow("leading U+FEFF, all fits") << kBom + "abc" << 9 << kBom + "abc";
    QTest::newRow("emoji exact") << "\U0001F600가" << 2 << "\U0001F600";
    QTest::newRow("emoji crossing") << "a\U0001F600b" << 2 << "a ";
    QTest::newRow("CJK extension B crossing") << "\U00020000\U00020001" << 3 << "\U00020000 ";
    // A lone surrogate is kept and counted as one 2-byte character: 1 + 2 = 3.
    QTest::newRow("lone surrogate kept")
            << QString("a") + QChar(0xD800) + "b" << 3 << QString("a") + QChar(0xD800);
}

void TestUtilities::cutByBytes()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(CutByBytes(text, n), expected);
    // Whenever the text is at least n bytes long, the cut must come out at exactly n bytes. This
    // holds for every row, the filling space included.
    if (ByteLen(text) >= n)
        QCOMPARE(ByteLen(CutByBytes(text, n)), n);
}

void TestUtilities::fixWidth_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    // FixWidth counts characters, not bytes. "가나" padded to 5 gets three spaces, and "a", an emoji
    // and "b" cut to 2 keeps the whole emoji, where CutByBytes would give "a ".
    QTest::newRow("hangul padded") << QVariant(QStringLiteral("가나")) << 5 << "가나   ";
    QTest::newRow("cut") << QVariant(QStringLiteral("abcdef")) << 3 << "abc";
    // A null value becomes n spaces, the same as an empty string.
    QTest::newRow("null") << QVariant() << 2 << "  ";
    QTest::newRow("empty") << QVariant(QString()) << 3 << "   ";
    QTest::newRow("exact") << QVariant(QStringLiteral("abc")) << 3 << "abc";
    QTest::newRow("number") << QVariant(1234) << 6 << "1234  ";
    QTest::newRow("emoji cut whole")
            << QVariant(QStringLiteral("a\U0001F600b")) << 2 << "a\U0001F600";
    QTest::newRow("emoji padded") << QVariant(QStringLiteral("\U0001F600")) << 3 << "\U0001F600  ";
    QTest::newRow("CJK extension B")
            << QVariant(QStringLiteral("\U00020000\U00020001")) << 1 << "\U00020000";
    QTest::newRow("leading U+FEFF") << QVariant(kBom + "ab") << 2 << kBom + "a";
}

void TestUtilities::fixWidth()
{
    QFETCH(QVariant, value);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(FixWidth(value, n), expected);
}

void TestUtilities::formatNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    // Digits shown with "#" leave a zero result empty, while a final "0" shows 0. Halves round
    // away from zero, so 1234.5 gives 1,235 and -1234.5 gives -1,235. 0.4 rounds to 0 and shows
    // empty. Grouping is by threes for any length, whatever the number of "#" groups in the
    // pattern.
    QTest::newRow("thousands") << 1234567.0 << "#,###"
                               << "1,234,567";
    QTest::newRow("zero empty") << 0.0 << "#,###"
                                << "";
    QTest::newRow("zero shown") << 0.0 << "#,##0"
                                << "0";
    QTest::newRow("small") << 999.0 << "#,##0"
                           << "999";
    QTest::newRow("negative") << -30000.0 << "#,###"
                              << "-30,000";
    QTest::newRow("half up") << 1234.5 << "#,###"
                             << "1,235";
    QTest::newRow("half away from zero") << -1234.5 << "#,##0"
                                         << "-1,235";
    QTest::newRow("below half") << 0.4 << "#,###"
                                << "";
    QTest::newRow("bankbook") << 45230.0 << "#,###,###"
                              << "45,230";
    QTest::newRow("bankbook zero") << 0.0 << "#,###,###"
                                   << "";
    QTest::newRow("estimate") << 123456789.0 << "###,###,###"
                              << "123,456,789";
    QTest::newRow("estimate zero") << 0.0 << "###,###,###"
                                   << "";
    QTest::newRow("fourteen digits") << 99999999999999.0 << "#,###"
                                     << "99,999,999,999,999";
    QTest::newRow("vat") << 2727.2727 << "#,##0"
                         << "2,727";
}

void TestUtilities::formatNumber()
{
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(FormatNumber(value, pattern), expected);
}

void TestUtilities::formatWholeNumber_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    QTest::newRow("thousands") << qint64(1234567) << "#,###"
                               << "1,234,567";
    QTest::newRow("zero empty") << qint64(0) << "#,###"
                                << "";
    QTest::newRow("zero shown") << qint64(0) << "#,##0"
                                << "0";
    QTest::newRow("under a thousand") << qint64(999) << "#,##0"
                                      << "999";
    QTest::newRow("a thousand") << qint64(1000) << "#,###"
                                << "1,000";
    QTest::newRow("negative") << qint64(-30000) << "#,###"
                              << "-30,000";
    QTest::newRow("minus one") << qint64(-1) << "#,###"
                               << "-1";
    // 2^53 + 1 cannot be held exactly by a double, so the whole-number overload must format
    // without going through floating point.
    QTest::newRow("2^53 + 1") << (qint64(1) << 53) + 1 << "#,###"
                              << "9,007,199,254,740,993";
    QTest::newRow("-(2^53 + 1)") << -((qint64(1) << 53) + 1) << "#,##0"
                                 << "-9,007,199,254,740,993";
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "#,###"
                             << "9,223,372,036,854,775,807";
    // The smallest qint64 has no positive counterpart, so its digits must come out without
    // negating the value.
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << "#,###"
                              << "-9,223,372,036,854,775,808";
    QTest::newRow("estimate") << qint64(123456789) << "###,###,###"
                              << "123,456,789";
}

void TestUtilities::formatWholeNumber()
{
    QFETCH(qint64, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(FormatNumber(value, pattern), expected);
    // Other whole-number types take the same way.
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
        QCOMPARE(FormatNumber(int(value), pattern), expected);
}

void TestUtilities::parseWholeNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("maxDigits");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("expected");
    // Thousands separators and a leading minus are accepted. The digit limit is checked against
    // the value, so leading zeros do not count: sixteen characters of "0…01" pass a limit of 14.
    // Fifteen significant digits, more digits than maxDigits, letters, a decimal point, an empty
    // text and a lone sign all give no value.
    QTest::newRow("plain") << "30000" << 14 << true << qint64(30000);
    QTest::newRow("separators") << "1,234,567" << 14 << true << qint64(1234567);
    QTest::newRow("negative") << "-5,000" << 14 << true << qint64(-5000);
    QTest::newRow("fourteen digits") << "99999999999999" << 14 << true << qint64(99999999999999);
    QTest::newRow("fifteen digits refused") << "999999999999999" << 14 << false << qint64(0);
    QTest::newRow("leading zeros") << "0000000000000001" << 14 << true << qint64(1);
    QTest::newRow("quantity limit") << "123456" << 5 << false << qint64(0);
    QTest::newRow("letters") << "12a" << 14 << false << qint64(0);
    QTest::newRow("fraction") << "1.5" << 14 << false << qint64(0);
    QTest::newRow("empty") << "" << 14 << false << qint64(0);
    QTest::newRow("sign only") << "-" << 14 << false << qint64(0);
}

void TestUtilities::parseWholeNumber()
{
    QFETCH(QString, typed);
    QFETCH(int, maxDigits);
    QFETCH(bool, valid);
    QFETCH(qint64, expected);
    const auto n = ParseWholeNumber(typed, maxDigits);
    QCOMPARE(n.has_value(), valid);
    // The value is only read when one is expected, because an empty optional has none to compare.
    if (valid)
        QCOMPARE(*n, expected);
}

void TestUtilities::enterAndArrowsMoveTheFocus()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QLineEdit *fields[3];
    for (auto &f : fields) {
        f = new QLineEdit(&window);
        layout->addWidget(f);
        // MoveOnEnter: Return and Down move to the next field and Up moves to the previous one.
        // The last click checks that other keys are still typed into the field.
        FieldKeys::install(f, FieldKeys::MoveOnEnter);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    fields[0]->setFocus();
    QTest::keyClick(fields[0], Qt::Key_Return);
    QVERIFY(fields[1]->hasFocus());
    QTest::keyClick(fields[1], Qt::Key_Down);
    QVERIFY(fields[2]->hasFocus());
    QTest::keyClick(fields[2], Qt::Key_Up);
    QVERIFY(fields[1]->hasFocus());
    QTest::keyClick(fields[1], Qt::Key_A);
    QVERIFY(fields[1]->hasFocus());
    QCOMPARE(fields[1]->text(), QStringLiteral("a"));
}

void TestUtilities::fieldSelectsAllOnFocus()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *a = new QLineEdit(QStringLiteral("first"), &window);
    auto *b = new QLineEdit(QStringLiteral("서울12가3456"), &window);
    layout->addWidget(a);
    layout->addWidget(b);
    // Only b gets the handler, with the default mode. Focusing a first makes the second setFocus a
    // real focus change.
    FieldKeys::install(b);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    a->setFocus();
    b->setFocus();
    // The selection may arrive through the event loop after focus, so the comparison is retried.
    QTRY_COMPARE(b->selectedText(), b->text());
}

void TestUtilities::unloadAllButKeepsTheNamedWindow()
{
    QMainWindow main;
    main.setObjectName(QStringLiteral("frm주화면"));
    auto *area = new QMdiArea(&main);
    main.setCentralWidget(area);
    QWidget *screens[2];
    for (int i = 0; i < 2; ++i) {
        screens[i] = new QWidget;
        screens[i]->setObjectName(i == 0 ? QStringLiteral("frm정비내역")
                                         : QStringLiteral("frm달력"));
        area->addSubWindow(screens[i])->show();
    }
    QWidget other;
    other.setObjectName(QStringLiteral("FrmSMS"));
    main.show();
    other.show();
    // The main window and the screen named here stay visible. The other MDI screen and the
    // separate top-level window are hidden.
    UnloadAllBut(QStringLiteral("FRM정비내역")); // letter case does not matter
    QVERIFY(main.isVisible());
    QVERIFY(screens[0]->isVisible());
    QVERIFY(!other.isVisible());
    QVERIFY(!screens[1]->isVisible());
}

void TestUtilities::hangulModeAsksTheInputMethod()
{
    QLineEdit field;
    SetHangulMode(&field, false);
    // Latin mode sets the ImhPreferLatin hint, and Hangul mode clears it, leaving the input method
    // to choose.
    QVERIFY(field.inputMethodHints() & Qt::ImhPreferLatin);
    SetHangulMode(&field, true);
    QVERIFY(!(field.inputMethodHints() & Qt::ImhPreferLatin));
}

void TestUtilities::promptTitleIsTheScreens_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("owner"); // "main": the main window with a screen in front
    QTest::addColumn<QString>("shown");
    // titleFor keeps a title given by the caller. An empty title or one equal to the program name
    // is replaced by the title of the active MDI screen under a main window, or by the dialog's
    // title over a dialog. With no window at all, the fixed 카센터 업무관리 text is used even when the
    // program name was asked for.
    QTest::newRow("the action's own") << "자료 삭제"
                                      << "main"
                                      << "자료 삭제";
    QTest::newRow("none: the screen in front") << ""
                                               << "main"
                                               << "안내장";
    QTest::newRow("the program's name: the screen in front") << "Torvik"
                                                             << "main"
                                                             << "안내장";
    QTest::newRow("over a dialog: the dialog's") << ""
                                                 << "dialog"
                                                 << "통장출력";
    QTest::newRow("no window at all") << "Torvik"
                                      << ""
                                      << "카센터 업무관리";
}

void TestUtilities::promptTitleIsTheScreens()
{
    QFETCH(QString, asked);
    QFETCH(QString, owner);
    QFETCH(QString, shown);
    QMainWindow main;
    auto *area = new QMdiArea(&main);
    main.setCentralWidget(area);
    auto *screen = new QWidget;
    screen->setWindowTitle(QStringLiteral("안내장"));
    area->addSubWindow(screen)->show();
    // Made active explicitly, so there is a screen in front without showing the main window.
    area->setActiveSubWindow(area->subWindowList().first());
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("통장출력"));
    // The owner column picks the widget the prompt is shown over. Any other value, such as the
    // empty one, gives a null owner.
    const QWidget *over = owner == "main" ? static_cast<QWidget *>(&main)
            : owner == "dialog"           ? &dialog
                                          : nullptr;
    QCOMPARE(QtPrompter::titleFor(asked, QStringLiteral("Torvik"), over), shown);
}

void TestUtilities::promptBoxHasRoomForItsTitle()
{
    // A short text under a long title: the box is made as wide as the title needs.
    QMessageBox box;
    box.setWindowTitle(QStringLiteral("보험/검사 일자조회 안내장등록"));
    box.setText(QStringLiteral("저장되었습니다!"));
    // The hint before fitting is kept, to show that fitTitle widened the box and not just the
    // later show().
    const int before = box.sizeHint().width();
    QtPrompter::fitTitle(box);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const int title = box.fontMetrics().horizontalAdvance(box.windowTitle());
    // The box must leave at least 100 pixels beyond the title's advance, and the real width is
    // printed against the title's width on failure.
    QVERIFY2(box.width() >= title + 100,
             qPrintable(QStringLiteral("%1 < %2").arg(box.width()).arg(title)));
    QVERIFY(box.width() > before);
}

QTEST_MAIN(TestUtilities)
#include "tst_utilities.moc"
