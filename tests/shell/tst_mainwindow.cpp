/*
 * Tests the main window: its start-up sequence, status bar, menus, toolbar, work-area screens,
 * help line, and closing with its backup choice. The Main helper joins a FrmMain and a BackupTool
 * to a TestShop, answers each modal start-up step through scripted dialog hooks that count their
 * calls, and fixes the clock. start() runs the login, notice, shop-information and background
 * steps and returns whether the program goes on. Screens open as work-area sub-windows from menu
 * actions looked up by name, and backup tool starts are recorded by RecordingLauncher instead of
 * running a process.
 */
#include "AppScreens.h"
#include "BackupTool.h"
#include "FrmCalendar.h"
#include "FrmMain.h"
#include "FrmShopInfo.h"
#include "LedgerStore.h"
#include "RecordingLauncher.h"
#include "ServiceDueSummary.h"
#include "ServiceRuleStore.h"
#include "TestShop.h"
#include "WorkArea.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The main window with its modal start-up steps answered by the test.
struct Main
{
    // Members are built in declaration order, so launcher exists before backup takes it, and both
    // come after folder. The window and the backup tool share the temporary folder as their
    // program folder. placeTool puts the tool file there and tiledBackground puts Image/mainbg.jpg
    // there. The default clock is 15:04 on 2005-12-31.
    explicit Main(TestShop &shop,
                  const QDateTime &now = QDateTime(QDate(2005, 12, 31), QTime(15, 4)))
        : shop(shop)
        , backup(shop.context(), launcher)
        , window(shop.context())
    {
        window.setProgramFolder(folder.path());
        backup.setProgramFolder(folder.path());
        // Hands the backup tool to the window; the closing and menu-backup tests reach the tool
        // through this link.
        RegisterBackup(window, backup);
        ScriptedDialogs &dialogs = shop.dialogs();
        // Counts login prompts and writes the chosen outcome into the session, as a real login
        // would, so start() sees success or failure.
        dialogs.onLogin = [this] {
            ++logins;
            this->shop.session().loginSucceeded = loginAccepted;
            return loginAccepted;
        };
        // Counts start-up notices; noticeFollowsTheSetting checks whether the setting suppressed
        // it.
        dialogs.onNotice = [this] {
            ++notices;
        };
        // Runs when start() asks for shop details. onShopForm lets a test drive a real form at
        // that moment.
        dialogs.onShopInformation = [this] {
            ++shopForms;
            if (onShopForm)
                onShopForm();
        };
        // Fixed at construction. clockFollowsTheTime replaces it with a clock it can move.
        window.setClock([now] { return now; });
        // Counts backup questions and returns backupAnswer, which is Cancel unless a test sets
        // another answer.
        dialogs.onBackupChoice = [this] {
            ++backupDialogs;
            return backupAnswer;
        };
    }
    // Reads a status-bar label by object name; a name with no label dereferences null.
    QString panel(const char *name) const
    {
        return window.findChild<QLabel *>(QString::fromUtf8(name))->text();
    }
    // Creates an empty file with the tool's name in the program folder. The backup paths launch it
    // through the recording launcher; without it they fail as menuBackupWithoutToolKeepsRunning
    // shows.
    void placeTool()
    {
        QFile tool(QDir(folder.path()).filePath(BackupTool::toolName()));
        QVERIFY(tool.open(QIODevice::WriteOnly));
    }
    // start() must succeed before the window is shown. Waiting for exposure matters because
    // sub-windows and mouse clicks need a visible window.
    void startAndShow()
    {
        QVERIFY(window.start());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QList<QMdiSubWindow *> subWindows() const { return window.workArea()->subWindowList(); }

    TestShop &shop;
    QTemporaryDir folder;
    RecordingLauncher launcher;
    BackupTool backup;
    FrmMain window;
    // The answer the login hook gives; the counters after it record how often each modal step ran.
    bool loginAccepted = true;
    int logins = 0;
    int notices = 0;
    int shopForms = 0;
    int backupDialogs = 0;
    int backupAnswer = BackupTool::Cancel;
    std::function<void()> onShopForm;
};

// Writes the code-9999 row and sets the session name to match, so start() finds a shop already set
// up. Tests that skip it meet the shop-information step instead.
void addShopRow(TestShop &shop, const QString &name)
{
    QVERIFY(shop.base().exec("insert into 사용자등록 (코드, 사용자명) values (9999, ?)", {name}));
    shop.session().shopName = name;
}

// A small solid-colour image saved in the format its extension names, so a real picture exists at
// path.
void writePicture(const QString &path)
{
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(path));
}

// The help line shown while no screen has set its own, at start and after the last screen closes.
const QString kInitialHelp = QStringLiteral(
        "도움말 =  F1 : 선택창  Enter : 조회시선택  F3 : 입금  F4 : 삭제   F10 : 메뉴");

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void titleAndLook();
    void abandonedLoginEndsAtOnce();
    void noticeFollowsTheSetting_data();
    void noticeFollowsTheSetting();
    void statusBar_data();
    void statusBar();
    void clockFollowsTheTime();
    void backupPathWrittenAtEveryStart();
    void emptyShopRecord_data();
    void emptyShopRecord();
    void chosenBackground_data();
    void chosenBackground();
    void tiledBackground_data();
    void tiledBackground();
    void menuEntries();
    void toolbarPositions();
    void screensOpenOnceInsideTheWindow();
    void factoryEnablesAnEntry();
    void ledgerOpensFirstOnceItExists();
    void remindersMadeAtTheStart();
    void screensWriteTheHelpLine();
    void helpLineShowsNoAccessKeys_data();
    void helpLineShowsNoAccessKeys();
    void helpLineGoesWithItsScreen();
    void calendarSetsTheWorkDatePanel();
    void shopNameFollowsTheShopScreen();
    void closing_data();
    void closing();
    void closingBeforeShownAsksNothing();
    void menuBackupEndsTheProgram_data();
    void menuBackupEndsTheProgram();
    void menuBackupWithoutToolKeepsRunning();
    void screenKeysComeBeforeTheMenus();
};

void TestMainWindow::titleAndLook()
{
    TestShop shop;
    Main m(shop);
    QCOMPARE(m.window.objectName(), QStringLiteral("frm주화면"));
    QVERIFY(m.window.windowTitle().startsWith(QStringLiteral("카센터 업무관리 Torvik  Ver.")));
    QCOMPARE(m.window.workArea()->colour(), QColor(5, 126, 128));
    // At least 12000 x 9000 twips, the whole screen where it is larger.
    QCOMPARE(m.window.pos(), QPoint(0, 0));
    QVERIFY(m.window.width() >= 800);
    QVERIFY(m.window.height() >= 600);
    QCOMPARE(m.window.size(), m.window.screen()->availableGeometry().size());
}

// A refused login makes start() return false after exactly one login prompt. It skips the notice
// and the shop form and leaves the working date as the shop set it. Closing afterwards asks no
// backup question.
void TestMainWindow::abandonedLoginEndsAtOnce()
{
    TestShop shop;
    Main m(shop);
    m.loginAccepted = false;
    QVERIFY(!m.window.start());
    QCOMPARE(m.logins, 1);
    QCOMPARE(m.notices, 0);
    QCOMPARE(m.shopForms, 0);
    QCOMPARE(shop.session().workDate, QStringLiteral("2005.12.31")); // TestShop's, untouched
    QVERIFY(m.window.close());
    QCOMPARE(m.backupDialogs, 0);
}

// noMsg "1" suppresses the start-up notice; a setting never written, or "0", shows it once.
void TestMainWindow::noticeFollowsTheSetting_data()
{
    QTest::addColumn<QString>("noMsg"); // "" = never written
    QTest::addColumn<int>("notices");
    QTest::newRow("fresh settings") << "" << 1;
    QTest::newRow("0") << "0" << 1;
    QTest::newRow("1") << "1" << 0;
}

void TestMainWindow::noticeFollowsTheSetting()
{
    QFETCH(QString, noMsg);
    QFETCH(int, notices);
    TestShop shop;
    addShopRow(shop, "대한카센터");
    if (!noMsg.isEmpty())
        shop.settings().setNoMsg(noMsg);
    Main m(shop);
    QVERIFY(m.window.start());
    QCOMPARE(m.notices, notices);
}

// Each row gives a clock time and the expected panels: date with two-digit month and day, weekday,
// 12-hour time with a morning or afternoon word, and dotted working date. For example 15:04 shows
// hour 03 with the afternoon word. Noon counts as afternoon and shows hour 12.
void TestMainWindow::statusBar_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("weekday");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("workDate");
    QTest::newRow("afternoon of the last day of 2005")
            << QDateTime(QDate(2005, 12, 31), QTime(15, 4)) << "2005년 12월 31일"
            << "토요일"
            << "오후 03시 04분"
            << "2005.12.31";
    QTest::newRow("morning of a new year")
            << QDateTime(QDate(2006, 1, 1), QTime(9, 30)) << "2006년 01월 01일"
            << "일요일"
            << "오전 09시 30분"
            << "2006.01.01";
    QTest::newRow("leap day, noon")
            << QDateTime(QDate(2004, 2, 29), QTime(12, 0)) << "2004년 02월 29일"
            << "일요일"
            << "오후 12시 00분"
            << "2004.02.29";
}

void TestMainWindow::statusBar()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, date);
    QFETCH(QString, weekday);
    QFETCH(QString, time);
    QFETCH(QString, workDate);
    TestShop shop;
    addShopRow(shop, "대한카센터");
    Main m(shop, now);
    // Starting takes the working date from the clock and fills every panel, the shop name and the
    // initial help included.
    QVERIFY(m.window.start());
    QCOMPARE(shop.session().workDate, workDate);
    QCOMPARE(m.panel("cmddate"), date);
    QCOMPARE(m.panel("lblWeekday"), weekday);
    QCOMPARE(m.panel("spTime"), time);
    QCOMPARE(m.panel("sp작업일자"), workDate);
    QCOMPARE(m.panel("sp사용자"), QStringLiteral("대한카센터"));
    QCOMPARE(m.panel("spStatus"), kInitialHelp);
}

// The time panel follows the clock minute by minute, and the date and weekday panels roll
// over at midnight, while the working date stays the day the program started on.
void TestMainWindow::clockFollowsTheTime()
{
    TestShop shop;
    addShopRow(shop, "대한카센터");
    QDateTime now(QDate(2026, 12, 13), QTime(23, 58, 59));
    Main m(shop, now);
    // Captures now by reference, so changing the variable moves the window's clock.
    m.window.setClock([&now] { return now; });
    QVERIFY(m.window.start());
    QCOMPARE(m.panel("spTime"), QStringLiteral("오후 11시 58분"));
    now = now.addSecs(1);
    // QTRY waits for the window's own update to pick up the new minute.
    QTRY_COMPARE(m.panel("spTime"), QStringLiteral("오후 11시 59분"));
    QCOMPARE(m.panel("cmddate"), QStringLiteral("2026년 12월 13일"));
    now = QDateTime(QDate(2026, 12, 14), QTime(0, 0));
    QTRY_COMPARE(m.panel("cmddate"), QStringLiteral("2026년 12월 14일"));
    QCOMPARE(m.panel("lblWeekday"), QStringLiteral("월요일"));
    // 00:00 shows as hour 12 with the morning word.
    QCOMPARE(m.panel("spTime"), QStringLiteral("오전 12시 00분"));
    QCOMPARE(m.panel("sp작업일자"), QStringLiteral("2026.12.13"));
    QCOMPARE(shop.session().workDate, QStringLiteral("2026.12.13"));
}

// Whatever was stored, start() replaces the backup path with the stores' folder written with
// native separators.
void TestMainWindow::backupPathWrittenAtEveryStart()
{
    TestShop shop;
    addShopRow(shop, "대한카센터");
    shop.settings().setBackupDataPath("somewhere else");
    Main m(shop);
    QVERIFY(m.window.start());
    QCOMPARE(shop.settings().backupDataPath(),
             QDir::toNativeSeparators(shop.stores().paths().dbsDir));
}

void TestMainWindow::emptyShopRecord_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("saved") << true;
    QTest::newRow("left empty") << false;
}

// With no shop row, start() opens the shop form once. Saving a name lets start succeed, with the
// name in the status bar and the base open. Leaving it empty makes start fail and leaves the base
// closed.
void TestMainWindow::emptyShopRecord()
{
    QFETCH(bool, save);
    TestShop shop;
    Main m(shop);
    m.onShopForm = [&] {
        FrmShopInfo form(shop.context());
        form.show();
        if (save) {
            typeText(form.field(0), "새카센터");
            form.findChild<QPushButton *>(QStringLiteral("cmd저장"))->click();
        }
        // Cancel closes the form in both cases; after a save it no longer stops the start.
        form.findChild<QPushButton *>(QStringLiteral("Cmd취소"))->click();
    };
    QCOMPARE(m.window.start(), save);
    QCOMPARE(m.shopForms, 1);
    if (save) {
        QCOMPARE(m.panel("sp사용자"), QStringLiteral("새카센터"));
        QVERIFY(shop.base().isOpen());
    } else {
        QVERIFY(!shop.base().isOpen());
    }
}

void TestMainWindow::chosenBackground_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("picture there") << true;
    QTest::newRow("picture missing") << false;
}

// A chosen picture that exists is shown with no message. A missing one gives a single critical
// message naming the path under its own title, and start still succeeds without a picture.
void TestMainWindow::chosenBackground()
{
    QFETCH(bool, exists);
    TestShop shop;
    addShopRow(shop, "대한카센터");
    const QString path = shop.root() + "/배경.jpg";
    if (exists)
        writePicture(path);
    shop.settings().setBackgroundPicture(path);
    Main m(shop);
    QVERIFY(m.window.start());
    QCOMPARE(m.window.workArea()->hasPicture(), exists);
    if (exists) {
        QVERIFY(shop.prompter().shown().isEmpty());
    } else {
        QCOMPARE(shop.prompter().texts(),
                 QStringList {"바탕화면으로 지정된 " + path + " 화일이 없거나 손상되었습니다!"});
        QCOMPARE(shop.prompter().titles(), QStringList {"바탕화면 없슴"});
        QCOMPARE(shop.prompter().shown().first().icon, MsgIcon::Critical);
    }
}

void TestMainWindow::tiledBackground_data()
{
    QTest::addColumn<QString>("tile"); // "picture", "broken" or "" (no file)
    QTest::addColumn<bool>("ready");
    QTest::newRow("picture") << "picture" << true;
    QTest::newRow("no file") << "" << false;
    QTest::newRow("broken file") << "broken" << false;
}

// The tile is read from Image/mainbg.jpg in the program folder. A missing file leaves no tile and
// says nothing. A file that is not a picture leaves no tile and shows one error message in the
// form checked below.
void TestMainWindow::tiledBackground()
{
    QFETCH(QString, tile);
    QFETCH(bool, ready);
    TestShop shop;
    addShopRow(shop, "대한카센터");
    Main m(shop);
    QVERIFY(QDir(m.folder.path()).mkpath("Image"));
    const QString path = m.folder.path() + "/Image/mainbg.jpg";
    if (tile == "picture") {
        writePicture(path);
    } else if (tile == "broken") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a jpeg");
    }
    QVERIFY(m.window.start());
    QCOMPARE(m.window.workArea()->hasTile(), ready);
    if (tile == "broken") {
        QCOMPARE(shop.prompter().shown().size(), 1);
        QVERIFY(shop.prompter().texts().first().startsWith("Error 481 ("));
        QVERIFY(shop.prompter().texts().first().endsWith(
                ") in procedure LoadMainBG of Module modCompileEnv"));
    } else {
        QVERIFY(shop.prompter().shown().isEmpty());
    }
}

// Lists the menu bar and each submenu as name|text lines, with separators as "-", and compares the
// whole list. Trailing spaces and inner spacing in the texts are compared as well.
void TestMainWindow::menuEntries()
{
    TestShop shop;
    Main m(shop);
    // Each top-level entry with its submenu, separators as "-".
    QStringList seen;
    const auto tops = m.window.menuBar()->actions();
    for (const QAction *top : tops) {
        seen << top->objectName() + "|" + top->text();
        if (!top->menu())
            continue;
        const auto items = top->menu()->actions();
        for (const QAction *item : items)
            seen << "  " + item->objectName() + "|" + (item->isSeparator() ? "-" : item->text());
    }
    const QStringList expected = {
            "mnu등록조회|정비내역 등록/조회(&M)   ",
            "  mnu정비내역|고객정비내역 등록",
            "  mnu정비내역조회|정비내역 조회",
            "  mnu일자별정비현황|일자별 정비현황",
            "  mnu일일마감|일일 마감",
            "  mnu현황판|현황판",
            "  mnu월별매출|월별 매출 (결제방법별)",
            "  mnu미수금경과|미수금 경과 현황",
            "  mnu정비알림|정비 알림",
            "  mnu정비내역서|정비내역서",
            "  mnu변경기록|변경 기록",
            "  mnu되돌리기|마지막 변경 되돌리기 (Ctrl+Z)",
            "mnu기초|기초자료 등록(&B)   ",
            "  mnu작업일자|달력보기",
            "  mnudddd|-",
            "  mnu기타자료|각종기초자료 등록",
            "  mnu고객가져오기|고객 자료 가져오기",
            "  mnu우편번호가져오기|우편번호 자료 가져오기",
            "  rrtrt|-",
            "  mnu정비부품|정비목록/내역 등록",
            "  mnu참조부품|부품단가 등록(열람용)",
            "  mnu정비주기|정비주기 등록",
            "  dfdss|-",
            "  mnu안내장|안내장 작성",
            "  mnu사용자등록|사용자 등록",
            "  mnu비밀|비밀번호 변경(&K)",
            "  ddddddsss|-",
            "  mnu견적서|견적서 작성/출력",
            "  mnu배경화면|배경화면 선택",
            "  lokjd|-",
            "  mnu자료백업|데이터백업 및 전송(&B)",
            "  mnuDataManagerDN|데이터     내려받기(&D)",
            "  mnuDataManagerAS|데이터           A/S (&A)",
            "  mnuBar10|-",
            "  mnuSMS|문자전송",
            "  mnuSchedule|스케줄       관리(&S)",
            "mnu보험검사|보험/검사만기(&T)   ",
            "  mnu보험검사변경|보험/검사만기 변경",
            "  mnu보험검사조회|보험/검사만기 조회",
            "mnu현금출납장등록|현금출납장(&C)  ",
            "mnuHome|홈페이지(&H)   ",
            "mnuJung|중고차(&J)   ",
            "mnu_Teminal|원격지원서비스(&E)   ",
            "mnuExit|종 료(&X)",
    };
    QCOMPARE(seen, expected);

    // Only the entries whose screen or action exists work; the rest wait for theirs.
    const QStringList working
            = {"mnu작업일자", "mnu사용자등록",    "mnu비밀",          "mnu배경화면",
               "mnu자료백업", "mnuDataManagerDN", "mnuDataManagerAS", "mnuExit"};
    // Every plain entry must be enabled exactly when it is in working; submenus and separators are
    // skipped. The name is the text before the bar, once the indent is trimmed.
    for (const QString &line : expected) {
        const QString name = line.trimmed().section('|', 0, 0);
        const QAction *action = m.window.menuAction(name);
        if (action->menu() || action->isSeparator())
            continue;
        QVERIFY2(action->isEnabled() == working.contains(name), qPrintable(name));
    }
    // mnuJung exists in the menu but is hidden.
    QVERIFY(!m.window.menuAction("mnuJung")->isVisible());
}

// captions and entries run in parallel over the 18 toolbar slots. "-" marks a separator. Otherwise
// the button's icon text and action name must match, and its widget is named tbrMenu_ followed by
// its 1-based position.
void TestMainWindow::toolbarPositions()
{
    TestShop shop;
    addShopRow(shop, "대한카센터");
    Main m(shop);
    auto *toolbar = m.window.findChild<QToolBar *>(QStringLiteral("tbrMenu"));
    QVERIFY(toolbar);
    const QStringList captions
            = {"정비등록", "정비조회", "-",        "달력보기",  "사용자등록", "기초자료",
               "-",        "정비목록", "부품단가", "안내장",    "-",          "보험변경",
               "보험조회", "-",        "스케줄",   "문자/팩스", "자료보관",   "종  료"};
    const QStringList entries = {"mnu정비내역",
                                 "mnu정비내역조회",
                                 "",
                                 "mnu작업일자",
                                 "mnu사용자등록",
                                 "mnu기타자료",
                                 "",
                                 "mnu정비부품",
                                 "mnu참조부품",
                                 "mnu안내장",
                                 "",
                                 "mnu보험검사변경",
                                 "mnu보험검사조회",
                                 "",
                                 "mnuSchedule",
                                 "mnuSMS",
                                 "mnu자료백업",
                                 "mnuExit"};
    const auto actions = toolbar->actions();
    QCOMPARE(actions.size(), 18);
    for (int i = 0; i < 18; ++i) {
        const QAction *action = actions.at(i);
        if (captions.at(i) == "-") {
            QVERIFY2(action->isSeparator(), qPrintable(QString::number(i + 1)));
            continue;
        }
        QCOMPARE(action->iconText(), captions.at(i));
        QCOMPARE(action->objectName(), entries.at(i));
        QCOMPARE(toolbar->widgetForAction(const_cast<QAction *>(action))->objectName(),
                 QStringLiteral("tbrMenu_%1").arg(i + 1));
    }
    // A button runs its menu entry: button 4 is the calendar.
    m.startAndShow();
    // Button 4 sits at index 3, which is mnu작업일자, so the one sub-window opened is the calendar
    // form.
    QTest::mouseClick(m.window.findChild<QToolButton *>(QStringLiteral("tbrMenu_4")),
                      Qt::LeftButton);
    QCOMPARE(m.subWindows().size(), 1);
    QCOMPARE(m.subWindows().first()->widget()->objectName(), QStringLiteral("frm달력"));
}

// Triggering an entry twice keeps a single sub-window, placed at (233, 4) and made active.
void TestMainWindow::screensOpenOnceInsideTheWindow()
{
    TestShop shop;
    addShopRow(shop, "대한카센터");
    Main m(shop);
    m.startAndShow();
    m.window.menuAction("mnu비밀")->trigger();
    m.window.menuAction("mnu비밀")->trigger();
    QCOMPARE(m.subWindows().size(), 1);
    QMdiSubWindow *sub = m.subWindows().first();
    QCOMPARE(sub->widget()->objectName(), QStringLiteral("frm입력비밀번호"));
    QCOMPARE(sub->pos(), QPoint(233, 4));
    QCOMPARE(m.window.workArea()->activeSubWindow(), sub);

    m.window.menuAction("mnu작업일자")->trigger();
    QCOMPARE(m.subWindows().size(), 2);
    // Asking again brings the open one to the front.
    m.window.menuAction("mnu비밀")->trigger();
    QCOMPARE(m.window.workArea()->activeSubWindow(), sub);

    // The screen's own close button takes its child window with it.
    QPointer<QMdiSubWindow> gone(sub);
    // cmdexit closes the screen, and its sub-window is deleted later. QTRY therefore waits for the
    // guarded pointer to clear, after which the entry opens a fresh one.
    QTest::mouseClick(sub->widget()->findChild<QPushButton *>(QStringLiteral("cmdexit")),
                      Qt::LeftButton);
    QTRY_VERIFY(gone.isNull());
    QCOMPARE(m.subWindows().size(), 1);
    m.window.menuAction("mnu비밀")->trigger();
    QCOMPARE(m.subWindows().size(), 2);
}

// An entry stays disabled until a screen factory is registered under its name. Registering enables
// it even before start(), and triggering it calls the factory and puts the returned widget in a
// sub-window.
void TestMainWindow::factoryEnablesAnEntry()
{
    TestShop shop;
    Main m(shop);
    QAction *codes = m.window.menuAction("mnu기타자료");
    QVERIFY(!codes->isEnabled());
    m.window.setScreen("mnu기타자료", [](AppContext &) -> QWidget * {
        auto *screen = new QWidget;
        screen->setObjectName("frm기타자료");
        return screen;
    });
    QVERIFY(codes->isEnabled());
    m.window.show();
    codes->trigger();
    QCOMPARE(m.subWindows().size(), 1);
    QCOMPARE(m.subWindows().first()->widget()->objectName(), QStringLiteral("frm기타자료"));
}

// A factory registered for mnu정비내역 before start makes start open that screen, as the only
// sub-window.
void TestMainWindow::ledgerOpensFirstOnceItExists()
{
    TestShop shop;
    addShopRow(shop, "대한카센터");
    Main m(shop);
    m.window.setScreen("mnu정비내역", [](AppContext &) -> QWidget * {
        auto *screen = new QWidget;
        screen->setObjectName("frm정비내역");
        return screen;
    });
    QVERIFY(m.window.start());
    QCOMPARE(m.subWindows().size(), 1);
    QCOMPARE(m.subWindows().first()->widget()->objectName(), QStringLiteral("frm정비내역"));
}

// The service reminders' rows a new layout left to be made are made at the start, under the
// progress window, before any screen reads them.
void TestMainWindow::remindersMadeAtTheStart()
{
    TestShop shop;
    addShopRow(shop, "대한카센터");
    ServiceRule oil;
    oil.name = QStringLiteral("엔진오일");
    oil.keywords = oil.name;
    oil.interval = {10000, 6};
    // add returns a positive id on success; the ledger line below matches this rule by its
    // keyword.
    QVERIFY(ServiceRuleStore(shop.base()).add(oil) > 0);
    LedgerLine line;
    line.customer = shop.addCustomer(QStringLiteral("김하나"), QStringLiteral("11가1111"));
    line.date = QStringLiteral("2005.06.01");
    line.text = QStringLiteral("엔진오일 교환");
    line.mileage = 45000;
    QVERIFY(LedgerStore(shop.stores()).insertLine(line) > 0);
    const auto rules = ServiceRuleStore(shop.base()).active().value();
    ServiceDueSummary summary(shop.maintenance());
    // Before the start the summary reports false for these rules. After start() it reports true
    // with one stored row and no message.
    QCOMPARE(summary.follows(rules), std::optional<bool>(false));

    Main m(shop);
    QVERIFY(m.window.start());
    QCOMPARE(summary.follows(rules), std::optional<bool>(true));
    QCOMPARE(summary.stored().value().size(), 1);
    QVERIFY(shop.prompter().shown().isEmpty());
}

// Setting the session's help line rewrites the status panel at once, even before start().
void TestMainWindow::screensWriteTheHelpLine()
{
    TestShop shop;
    Main m(shop);
    shop.session().setHelpLine(QStringLiteral("도움말 =  F2 : 신규"));
    QCOMPARE(m.panel("spStatus"), QStringLiteral("도움말 =  F2 : 신규"));
}

// A single ampersand before a letter is dropped, a doubled one shows as one, and one at the very
// end stays.
void TestMainWindow::helpLineShowsNoAccessKeys_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("shown");
    QTest::newRow("access key") << "도움말 =  조회(&F) : 기간의 정비내역"
                                << "도움말 =  조회(F) : 기간의 정비내역";
    QTest::newRow("two") << "조회(&F)  출력(&P)"
                         << "조회(F)  출력(P)";
    QTest::newRow("an ampersand itself") << "입금 && 출금"
                                         << "입금 & 출금";
    QTest::newRow("at the end") << "끝&"
                                << "끝&";
}

void TestMainWindow::helpLineShowsNoAccessKeys()
{
    QFETCH(QString, written);
    QFETCH(QString, shown);
    TestShop shop;
    Main m(shop);
    shop.session().setHelpLine(written);
    QCOMPARE(m.panel("spStatus"), shown);
}

void TestMainWindow::helpLineGoesWithItsScreen()
{
    TestShop shop;
    addShopRow(shop, "대한카센터");
    Main m(shop);
    for (const char *entry : {"mnu기타자료", "mnu정비부품"}) {
        const QString name = QString::fromUtf8(entry);
        // Each factory sets the help line to its own entry name as it builds, so the last screen
        // opened owns the line.
        m.window.setScreen(name, [&shop, name](AppContext &) -> QWidget * {
            auto *screen = new QWidget;
            screen->setObjectName(name);
            shop.session().setHelpLine(QStringLiteral("도움말 =  ") + name);
            return screen;
        });
    }
    m.startAndShow();
    m.window.menuAction("mnu기타자료")->trigger();
    m.window.menuAction("mnu정비부품")->trigger();
    QCOMPARE(m.panel("spStatus"), QStringLiteral("도움말 =  mnu정비부품"));
    // A screen behind the one in front closes: the help line is the front one's still.
    QPointer<QMdiSubWindow> first(m.subWindows().first());
    first->close();
    QTRY_VERIFY(first.isNull());
    QCOMPARE(m.panel("spStatus"), QStringLiteral("도움말 =  mnu정비부품"));
    // The last one closes: its help goes with it.
    QPointer<QMdiSubWindow> last(m.subWindows().first());
    // Closing the widget rather than its sub-window also removes the sub-window and brings back
    // the initial help.
    last->widget()->close();
    QTRY_VERIFY(last.isNull());
    QCOMPARE(m.panel("spStatus"), kInitialHelp);
}

void TestMainWindow::calendarSetsTheWorkDatePanel()
{
    TestShop shop;
    addShopRow(shop, "대한카센터");
    Main m(shop, QDateTime(QDate(2005, 3, 20), QTime(10, 0)));
    m.startAndShow();
    QCOMPARE(m.panel("sp작업일자"), QStringLiteral("2005.03.20"));
    m.window.menuAction("mnu작업일자")->trigger();
    auto *calendar = qobject_cast<FrmCalendar *>(m.subWindows().first()->widget());
    QVERIFY(calendar);
    auto *grid = calendar->findChild<QTableWidget *>(QStringLiteral("Sp달력"));
    // In March 2005 the cell at row 1, column 1 holds 7. Choosing it and pressing OK sets the
    // working date to 2005.03.07 in the session and in the panel, and the calendar closes itself
    // afterwards.
    QCOMPARE(calendar->cellText(1, 1), QStringLiteral("7"));
    grid->setCurrentCell(1, 1);
    QTest::mouseClick(calendar->findChild<QPushButton *>(QStringLiteral("cmdok")), Qt::LeftButton);
    QCOMPARE(shop.session().workDate, QStringLiteral("2005.03.07"));
    QCOMPARE(m.panel("sp작업일자"), QStringLiteral("2005.03.07"));
    QTRY_COMPARE(m.subWindows().size(), 0);
}

void TestMainWindow::shopNameFollowsTheShopScreen()
{
    TestShop shop;
    addShopRow(shop, "대한카센터");
    Main m(shop);
    m.startAndShow();
    m.window.menuAction("mnu사용자등록")->trigger();
    auto *form = qobject_cast<FrmShopInfo *>(m.subWindows().first()->widget());
    QVERIFY(form);
    // Its documented place, moved up where the work area is too low for it.
    QVERIFY(m.window.workArea()->viewport()->rect().contains(m.subWindows().first()->geometry()));
    form->field(0)->selectAll();
    typeText(form->field(0), "민국카센터");
    // Saving the form updates the shop name in the status bar without restarting.
    form->save();
    QCOMPARE(m.panel("sp사용자"), QStringLiteral("민국카센터"));
}

// answer is the choice the backup dialog returns. started lists the arguments the tool must be
// launched with, "-" meaning no launch. Answer 0 launches with SERVERUP and closes, 1 launches
// with 하드 and closes, 2 closes without a backup, 3 keeps the window.
void TestMainWindow::closing_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QStringList>("started"); // arguments, "-" for none
    QTest::newRow("서버백업") << 0 << true << QStringList {"SERVERUP"};
    QTest::newRow("하드백업") << 1 << true << QStringList {"하드"};
    QTest::newRow("종료") << 2 << true << QStringList {"-"};
    QTest::newRow("취소") << 3 << false << QStringList {"-"};
}

void TestMainWindow::closing()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(QStringList, started);
    TestShop shop;
    addShopRow(shop, "대한카센터");
    Main m(shop);
    m.placeTool();
    m.backupAnswer = answer;
    m.startAndShow();
    m.window.menuAction("mnu작업일자")->trigger();
    // The open calendar must go away with a close and must stay after a cancel.
    QPointer<QMdiSubWindow> calendar(m.subWindows().first());

    // The exit entry, the toolbar's last button and the close box all ask the same.
    QCOMPARE(m.window.close(), closes);
    QCOMPARE(m.backupDialogs, 1);
    QCOMPARE(m.window.isVisible(), !closes);
    // backupStarted is set exactly when the tool was launched.
    QCOMPARE(shop.session().backupStarted, started != QStringList {"-"});
    if (started == QStringList {"-"}) {
        QVERIFY(m.launcher.starts().isEmpty());
    } else {
        QCOMPARE(m.launcher.starts().size(), 1);
        QCOMPARE(m.launcher.starts().first().arguments, started);
    }
    QVERIFY(shop.prompter().shown().isEmpty());
    if (closes)
        QTRY_VERIFY(calendar.isNull());
    else
        QVERIFY(!calendar.isNull());

    // After a cancel, the exit entry with EndOnly closes the window, asking the backup question a
    // second time.
    if (!closes) {
        m.backupAnswer = BackupTool::EndOnly;
        m.window.menuAction("mnuExit")->trigger();
        QVERIFY(!m.window.isVisible());
        QCOMPARE(m.backupDialogs, 2);
    }
}

// Closing a window that was never started or shown asks no backup question.
void TestMainWindow::closingBeforeShownAsksNothing()
{
    TestShop shop;
    Main m(shop);
    QVERIFY(m.window.close());
    QCOMPARE(m.backupDialogs, 0);
}

// Each backup entry has its own confirmation title and launch arguments.
void TestMainWindow::menuBackupEndsTheProgram_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("backup") << "mnu자료백업"
                            << "데이터 백업(하드)" << QStringList {"하드"};
    QTest::newRow("A/S") << "mnuDataManagerAS"
                         << "데이터 백업(AS)" << QStringList {"AS"};
    QTest::newRow("restore") << "mnuDataManagerDN"
                             << "데이터 내려받기" << QStringList {"UNZIP"};
}

// A No answer does nothing. Yes launches the tool once, from the program folder, with the entry's
// arguments. The title appears twice, once for the refused question and once for the accepted one.
void TestMainWindow::menuBackupEndsTheProgram()
{
    QFETCH(QString, entry);
    QFETCH(QString, title);
    QFETCH(QStringList, arguments);
    TestShop shop;
    addShopRow(shop, "대한카센터");
    Main m(shop);
    m.placeTool();
    m.startAndShow();

    shop.prompter().answerNo();
    m.window.menuAction(entry)->trigger();
    QVERIFY(m.window.isVisible());
    QVERIFY(m.launcher.starts().isEmpty());

    shop.prompter().answerYes();
    m.window.menuAction(entry)->trigger();
    QCOMPARE(shop.prompter().titles(), (QStringList {title, title}));
    QCOMPARE(m.launcher.starts().size(), 1);
    QCOMPARE(m.launcher.starts().first().program, m.folder.path() + "/" + BackupTool::toolName());
    QCOMPARE(m.launcher.starts().first().arguments, arguments);
    // Once the tool runs the program ends without asking about a backup again.
    QVERIFY(!m.window.isVisible());
    QCOMPARE(m.backupDialogs, 0);
}

// Without the tool file, Yes leads to a second message ending with the procedure name. The program
// keeps running and no backup is marked as started.
void TestMainWindow::menuBackupWithoutToolKeepsRunning()
{
    TestShop shop;
    addShopRow(shop, "대한카센터");
    Main m(shop);
    m.startAndShow();
    shop.prompter().answerYes();
    m.window.menuAction("mnu자료백업")->trigger();
    QVERIFY(m.window.isVisible());
    QVERIFY(!shop.session().backupStarted);
    QCOMPARE(shop.prompter().texts().size(), 2);
    QVERIFY(shop.prompter().texts().at(1).endsWith("in procedure ExecBackUp of Module mdlBackUp"));
}

// Generates the main() that runs every private slot of TestMainWindow under one application
// object.
QTEST_MAIN(TestMainWindow)
void TestMainWindow::screenKeysComeBeforeTheMenus()
{
    TestShop shop;
    addShopRow(shop, "대한카센터");
    Main m(shop);
    m.startAndShow();
    // A screen whose buttons share their keys with the menu bar: 종료(&X), 메모장(&M).
    int closes = 0;
    int memos = 0;
    QLineEdit *word = nullptr;
    QLineEdit *found = nullptr;
    m.window.setScreen("mnu기타자료", [&](AppContext &) -> QWidget * {
        auto *screen = new QWidget;
        screen->setObjectName("frm기타자료");
        auto *layout = new QVBoxLayout(screen);
        word = new QLineEdit(screen);
        found = new QLineEdit(screen);
        auto *label = new QLabel(QStringLiteral("찾기(&H)"), screen);
        label->setBuddy(found);
        auto *memo = new QPushButton(QStringLiteral("메모장(&M)"), screen);
        auto *exit = new QPushButton(QStringLiteral("종료(&X)"), screen);
        // Hidden, so the screen does not offer Alt+T anywhere a user can see it.
        auto *hidden = new QPushButton(QStringLiteral("보험(&T)"), screen);
        hidden->hide();
        for (QWidget *w : std::initializer_list<QWidget *> {word, label, found, memo, exit})
            layout->addWidget(w);
        QObject::connect(memo, &QPushButton::clicked, [&memos] { ++memos; });
        QObject::connect(exit, &QPushButton::clicked, [&closes] { ++closes; });
        return screen;
    });
    m.window.menuAction("mnu기타자료")->trigger();
    QVERIFY(QTest::qWaitForWindowActive(&m.window));
    word->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), word);

    // Alt+M reaches the screen's button instead of a menu: one click is counted and no menu popup
    // is open.
    QTest::keyClick(word, Qt::Key_M, Qt::AltModifier);
    QTRY_COMPARE(memos, 1);
    QVERIFY(!QApplication::activePopupWidget());
    // Alt+X goes to whatever has focus and presses the screen's exit button, without the program's
    // closing backup question.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
    QTRY_COMPARE(closes, 1);
    QCOMPARE(m.backupDialogs, 0);
    // A label's key takes the keyboard to its field.
    word->setFocus();
    QTest::keyClick(word, Qt::Key_H, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), found);
    QVERIFY(!QApplication::activePopupWidget());

    // A key the screen shows nowhere (its button is hidden) stays the menu's.
    QTest::keyClick(found, Qt::Key_T, Qt::AltModifier);
    // A popup opening here shows the menu bar took Alt+T. Closing it leaves no popup behind.
    QTRY_VERIFY(QApplication::activePopupWidget());
    QApplication::activePopupWidget()->close();
}

#include "tst_mainwindow.moc"
