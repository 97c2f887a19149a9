/*
 * Builds a FrmMain over a TestShop and checks the Register functions against its menu. Every
 * registration succeeds and leaves its entries enabled, and undo opens the ledger. Unknown names
 * are refused with a warning. The companion entries either start programs with the shop's data
 * folder or open the support page after a question.
 */
#include "AppScreens.h"
#include "BackupTool.h"
#include "CompanionLink.h"
#include "FrmLedger.h"
#include "FrmMain.h"
#include "RecordingLauncher.h"
#include "SupportPages.h"
#include "TestShop.h"

#include <QAction>
#include <QtTest>

// Which screen sits behind which menu entry: every registration of the application names a
// menu entry that exists, and a name that does not exist is refused, not ignored.
class TestAppScreens : public QObject
{
    Q_OBJECT
private slots:
    void everyRegistrationFindsItsEntry();
    void undoFromTheMenu();
    void unknownEntryIsRefused();
    void companionEntriesReachTheirPrograms();
};

void TestAppScreens::everyRegistrationFindsItsEntry()
{
    TestShop shop;
    RecordingLauncher launcher;
    // The backup tool and the SMS screen get the recording launcher, which keeps the list of
    // starts it was asked for.
    BackupTool backup(shop.context(), launcher);
    FrmMain window(shop.context());
    QVERIFY(RegisterLedgerScreen(window));
    QVERIFY(RegisterStatementScreen(window));
    QVERIFY(RegisterCatalogueScreens(window));
    QVERIFY(RegisterInquiryScreens(window));
    QVERIFY(RegisterEstimateScreen(window));
    QVERIFY(RegisterExpiryScreens(window));
    QVERIFY(RegisterSmsScreen(window, launcher));
    QVERIFY(RegisterDashboard(window));
    QVERIFY(RegisterBackup(window, backup));
    // Each listed entry must exist and be enabled; QVERIFY2 names the first one that fails.
    for (const char *entry :
         {"mnu정비내역", "mnu정비내역서", "mnu기타자료",      "mnu우편번호가져오기", "mnu정비부품",
          "mnu참조부품", "mnu정비주기",   "mnu정비내역조회",  "mnu일자별정비현황",   "mnu정비알림",
          "mnu일일마감", "mnu견적서",     "mnu보험검사조회",  "mnu보험검사변경",     "mnu안내장",
          "mnuSMS",      "mnu자료백업",   "mnuDataManagerAS", "mnuDataManagerDN",    "mnu변경기록",
          "mnu되돌리기", "mnu현황판",     "mnu월별매출",      "mnu미수금경과"}) {
        QAction *action = window.menuAction(QString::fromUtf8(entry));
        QVERIFY2(action && action->isEnabled(), entry);
    }
}

// The menu's undo opens the ledger (or brings it to the front) and asks there.
void TestAppScreens::undoFromTheMenu()
{
    TestShop shop;
    FrmMain window(shop.context());
    QVERIFY(RegisterLedgerScreen(window));
    // Only the ledger screen is registered. The trigger must leave an FrmLedger open under
    // mnu정비내역, and the prompter must hold exactly one text.
    window.menuAction("mnu되돌리기")->trigger();
    QVERIFY(qobject_cast<FrmLedger *>(window.openScreen("mnu정비내역")));
    QCOMPARE(shop.prompter().texts(), QStringList {"되돌릴 변경이 없습니다."});
}

void TestAppScreens::unknownEntryIsRefused()
{
    TestShop shop;
    FrmMain window(shop.context());
    // ignoreMessage makes the warning expected: the test fails if the warning is not printed.
    QTest::ignoreMessage(QtWarningMsg, "FrmMain::setScreen: there is no menu entry mnu없는화면");
    QVERIFY(!window.setScreen("mnu없는화면", [](AppContext &) { return nullptr; }));
    QTest::ignoreMessage(QtWarningMsg, "FrmMain::setCommand: there is no menu entry mnu없는명령");
    QVERIFY(!window.setCommand("mnu없는명령", [] {}));
}

void TestAppScreens::companionEntriesReachTheirPrograms()
{
    TestShop shop;
    RecordingLauncher launcher;
    CompanionLink companions(shop.context(), launcher);
    const QString programFolder = shop.root() + QStringLiteral("/program");
    QVERIFY(QDir().mkpath(programFolder));
    // Empty files with the two program names are created in the program folder before it is handed
    // to the link.
    for (const char *exe : {"HVSchedule.exe", "Rivodoro.exe"}) {
        QFile file(QDir(programFolder).filePath(QString::fromUtf8(exe)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    companions.setProgramFolder(programFolder);
    QStringList opened;
    // The support pages get an opener that records each address and reports success.
    SupportPages support(shop.prompter(), [&opened](const QString &address) {
        opened << address;
        return true;
    });
    FrmMain window(shop.context());
    QVERIFY(RegisterCompanions(window, shop.context(), companions, support));
    for (const char *entry : {"mnuSchedule", "mnu현금출납장등록", "mnuHome", "mnu_Teminal"})
        QVERIFY2(window.menuAction(QString::fromUtf8(entry))->isEnabled(), entry);

    // The companions are handed the data directory of the shop in use.
    window.menuAction("mnuSchedule")->trigger();
    window.menuAction("mnu현금출납장등록")->trigger();
    // The two triggers must give two starts, in the order they were triggered.
    QCOMPARE(launcher.starts().size(), 2);
    QCOMPARE(QFileInfo(launcher.starts().at(0).program).fileName(), "HVSchedule.exe");
    QCOMPARE(QFileInfo(launcher.starts().at(1).program).fileName(), "Rivodoro.exe");
    // Each start gets exactly one argument: the shop's database folder with native separators.
    for (const RecordingLauncher::Start &start : launcher.starts()) {
        QCOMPARE(start.arguments,
                 QStringList {QDir::toNativeSeparators(shop.stores().paths().dbsDir)});
    }

    // Yes on mnuHome opens the support address once. No on mnu_Teminal opens nothing, though both
    // questions are shown.
    shop.prompter().answerYes();
    window.menuAction("mnuHome")->trigger();
    shop.prompter().answerNo();
    window.menuAction("mnu_Teminal")->trigger();
    QCOMPARE(opened, QStringList {SupportPages::supportAddress()});
    QCOMPARE(shop.prompter().shown().size(), 2);
}

// A full application main, since the main window needs widgets.
QTEST_MAIN(TestAppScreens)
#include "tst_appscreens.moc"
