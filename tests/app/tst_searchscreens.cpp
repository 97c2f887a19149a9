/*
 * Opens each search screen from the main window's menu and drives it by keyboard. It checks where
 * focus starts, that Enter presses a focused button and searches from the last box of the search
 * row, that Esc closes the screen (after a question where the screen asks one), and that date
 * boxes select their whole text however they receive focus. Main owns the shop, the recording
 * launcher and the main window with the screens registered. open triggers a menu entry, restores
 * activation and clears the prompter, so later checks count only their own prompts. addScreens
 * supplies the keys test's rows; the date test lists its boxes itself.
 */
#include "AppScreens.h"
#include "FrmMain.h"
#include "RecordingLauncher.h"
#include "TestShop.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QtTest>

namespace {

// The main window with every search screen behind its menu entry.
struct Main
{
    // The window is built from shop.context(); shop is declared before window, so it already
    // exists when this initializer runs.
    Main()
        : window(shop.context())
    {
        RegisterStatementScreen(window);
        RegisterInquiryScreens(window);
        RegisterEstimateScreen(window);
        RegisterExpiryScreens(window);
        RegisterSmsScreen(window, launcher);
        window.resize(1366, 768);
        window.show();
        // A window that does not become active only warns; the key checks that follow would then
        // show where focus went wrong.
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the main window did not become active");
    }

    QWidget *open(const QString &entry, const QString &screenName)
    {
        // Processing events after the trigger lets the screen be created and shown before it is
        // looked up by object name.
        window.menuAction(entry)->trigger();
        QCoreApplication::processEvents();
        reactivate();
        auto *screen = window.findChild<QWidget *>(screenName);
        if (!screen)
            qFatal("no screen %s", qPrintable(screenName));
        // Prompts shown while the screen opened are dropped, so later counts start at zero.
        shop.prompter().clear();
        return screen;
    }

    // The test platform hands the activation to every window shown (the progress window of
    // a search) and to none once it hides; a window manager gives it back.
    void reactivate()
    {
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the main window did not become active again");
    }

    TestShop shop;
    RecordingLauncher launcher;
    FrmMain window;
};

template<typename T>
T *control(QWidget *screen, const QString &name)
{
    // A missing control aborts the whole run instead of returning null, so callers use the result
    // without checking it.
    T *w = screen->findChild<T *>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

QString focusName()
{
    // Gives an empty name when nothing has focus, so a screen that focuses nothing fails the
    // comparison with "first".
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

void key(int k)
{
    // Sends the key to whatever widget has focus, so callers set focus first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(k));
}

// A box on a tab page that is not in front is brought to the front first.
void reveal(QWidget *w)
{
    // A tab page is the child of the QTabWidget's inner QStackedWidget; walking up from the box
    // selects each such page in turn, so nested tabs are all brought forward.
    for (QWidget *page = w; page && page->parentWidget(); page = page->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget());
        if (auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr)
            tabs->setCurrentWidget(page);
    }
}

bool isOpen(const QPointer<QWidget> &screen)
{
    // Delivering pending deferred deletes first lets a screen removed by deleteLater turn the
    // QPointer null before it is tested.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return screen && screen->isVisible();
}

void addScreens()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("first"); // the box the keyboard starts in
    QTest::addColumn<QString>("lastBox"); // "": the screen's own boxes search
    QTest::addColumn<QString>("searchButton");
    QTest::addColumn<QString>("button"); // a button Enter presses
    QTest::addColumn<QString>("question"); // what Esc asks, "" for nothing
    QTest::newRow("정비내역서") << "mnu정비내역서"
                                << "frm정비내역서"
                                << "Text2"
                                << "txtDate_1"
                                << "cmd검색"
                                << "cmd검색"
                                << "";
    QTest::newRow("일자별 정비현황") << "mnu일자별정비현황"
                                     << "Frm일자별정비현황"
                                     << "txtDate_0"
                                     << "txtDate_1"
                                     << "cmdView"
                                     << "cmdView"
                                     << "";
    // 정비내역 조회 has no search row box, so only Enter on cmdf1 and the Esc question are checked.
    QTest::newRow("정비내역 조회") << "mnu정비내역조회"
                                   << "frm고객별정비내역"
                                   << "Combo1"
                                   << ""
                                   << ""
                                   << "cmdf1"
                                   << "정비내역 조회를 종료하시겠습니까?";
    QTest::newRow("견적서") << "mnu견적서"
                            << "frm견적서"
                            << "objInData_0"
                            << ""
                            << ""
                            << "objNewBut"
                            << "";
    QTest::newRow("보험/검사만기 조회") << "mnu보험검사조회"
                                        << "frm보검조회"
                                        << "cbo1"
                                        << "Text3"
                                        << "cmd검색"
                                        << "cmd검색"
                                        << "보험/검사 일자조회를 종료하시겠습니까?";
    // Here the first box and the last box of the search row are the same Text2.
    QTest::newRow("보험/검사일자 변경") << "mnu보험검사변경"
                                        << "frm보검변경"
                                        << "Text2"
                                        << "Text2"
                                        << "cmd검색"
                                        << "cmd검색"
                                        << "";
    QTest::newRow("문자전송") << "mnuSMS"
                              << "FrmSMS"
                              << "optFilter_0"
                              << "txtDate_1"
                              << "btnSearch"
                              << "btnSearch"
                              << "";
}

} // namespace

// The keys every search screen shares: where the keyboard starts, Enter on a button and in
// the last box of the search row, Esc, and date boxes that select their text.
class TestSearchScreens : public QObject
{
    Q_OBJECT
private slots:
    void keys_data() { addScreens(); }
    void keys();
    void dateBoxSelectsItsText_data();
    void dateBoxSelectsItsText();
};

void TestSearchScreens::keys()
{
    QFETCH(QString, entry);
    QFETCH(QString, screen);
    QFETCH(QString, first);
    QFETCH(QString, lastBox);
    QFETCH(QString, searchButton);
    QFETCH(QString, button);
    QFETCH(QString, question);
    Main m;
    QPointer<QWidget> w = m.open(entry, screen);
    QCOMPARE(focusName(), first);
    // When the start is a line edit it must really hold focus and accept typing.
    if (auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
        QVERIFY(box->hasFocus() && !box->isReadOnly());

    // Enter on a focused button presses it.
    auto *pressed = control<QPushButton>(w, button);
    QSignalSpy presses(pressed, &QPushButton::clicked);
    pressed->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Return);
    // Exactly one click: Enter must press the focused button once, not also trigger a second
    // press.
    QCOMPARE(presses.size(), 1);
    // A press may show a progress window that takes the activation, so it is handed back before
    // the next key.
    m.reactivate();

    // Enter in the last box of the search row searches.
    if (!lastBox.isEmpty()) {
        QSignalSpy searches(control<QPushButton>(w, searchButton), &QPushButton::clicked);
        control<QLineEdit>(w, lastBox)->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Return);
        QCOMPARE(searches.size(), 1);
        m.reactivate();
    }

    // Esc leaves, asking first where the screen asks before it closes.
    QWidget *start = w->findChild<QWidget *>(first);
    // The start box may sit on a tab page that an earlier step left behind, so it is revealed
    // before focusing.
    reveal(start);
    start->setFocus(Qt::TabFocusReason);
    m.shop.prompter().clear();
    if (!question.isEmpty()) {
        // The first Esc is answered No: one question titled 나가기 must be shown and the screen must
        // stay open; the second Esc, answered Yes, brings the count to 2.
        m.shop.prompter().answerNo();
        key(Qt::Key_Escape);
        QCOMPARE(m.shop.prompter().texts(), QStringList {question});
        QCOMPARE(m.shop.prompter().titles(), QStringList {"나가기"});
        QVERIFY(isOpen(w));
        m.shop.prompter().answerYes();
    }
    key(Qt::Key_Escape);
    QCOMPARE(m.shop.prompter().shown().size(), question.isEmpty() ? 0 : 2);
    // Retried because the close and its deferred delete may finish after the key returns.
    QTRY_VERIFY(!isOpen(w));
}

void TestSearchScreens::dateBoxSelectsItsText_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("box");
    // Each entry names the menu entry, the screen and one date box; the row name joins screen and
    // box.
    const struct
    {
        const char *entry;
        const char *screen;
        const char *box;
    } boxes[] = {{"mnu정비내역서", "frm정비내역서", "txtDate_0"},
                 {"mnu정비내역서", "frm정비내역서", "Text1_2"},
                 {"mnu정비내역서", "frm정비내역서", "Text1_9"},
                 {"mnu일자별정비현황", "Frm일자별정비현황", "txtDate_1"},
                 {"mnu정비내역조회", "frm고객별정비내역", "txt21"},
                 {"mnu정비내역조회", "frm고객별정비내역", "txt62"},
                 {"mnu견적서", "frm견적서", "objInData_1"},
                 {"mnu보험검사조회", "frm보검조회", "Text2"},
                 {"mnuSMS", "FrmSMS", "txtDate_0"}};
    for (const auto &b : boxes) {
        QTest::newRow(qPrintable(
                QStringLiteral("%1 %2").arg(QString::fromUtf8(b.screen), QString::fromUtf8(b.box))))
                << QString::fromUtf8(b.entry) << QString::fromUtf8(b.screen)
                << QString::fromUtf8(b.box);
    }
}

void TestSearchScreens::dateBoxSelectsItsText()
{
    QFETCH(QString, entry);
    QFETCH(QString, screen);
    QFETCH(QString, box);
    Main m;
    QWidget *w = m.open(entry, screen);
    auto *date = control<QLineEdit>(w, box);
    reveal(date);
    // The first push button is used to take focus off the date box, so each pass begins unfocused.
    QWidget *elsewhere = w->findChildren<QPushButton *>().first();
    // Whatever brings the keyboard: a click, Tab, or the screen after a look-up closed.
    for (const Qt::FocusReason reason :
         {Qt::MouseFocusReason, Qt::TabFocusReason, Qt::ActiveWindowFocusReason}) {
        elsewhere->setFocus(Qt::OtherFocusReason);
        // Text is reset and deselected, so any selection seen afterwards can only come from
        // receiving focus.
        date->setText(QStringLiteral("2005.12.01"));
        date->deselect();
        // The click lands 4 pixels from the left edge at half the box's height, inside the box.
        if (reason == Qt::MouseFocusReason)
            QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(4, date->height() / 2));
        else
            date->setFocus(reason);
        QVERIFY(date->hasFocus());
        // Retried because the selection may be applied after the focus event; the message gives
        // the reason number, the selected text and the whole text.
        QTRY_VERIFY2(!date->text().isEmpty() && date->selectedText() == date->text(),
                     qPrintable(QStringLiteral("%1: '%2' of '%3'")
                                        .arg(int(reason))
                                        .arg(date->selectedText(), date->text())));
    }
}

QTEST_MAIN(TestSearchScreens)
#include "tst_searchscreens.moc"
