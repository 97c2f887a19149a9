#include "AppScreens.h"
#include "BackupTool.h"
#include "FrmMain.h"
#include "RecordingLauncher.h"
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
    void unknownEntryIsRefused();
};

void TestAppScreens::everyRegistrationFindsItsEntry()
{
    TestShop shop;
    RecordingLauncher launcher;
    BackupTool backup(shop.context(), launcher);
    FrmMain window(shop.context());
    QVERIFY(RegisterLedgerScreen(window));
    QVERIFY(RegisterCatalogueScreens(window));
    QVERIFY(RegisterEstimateScreen(window));
    QVERIFY(RegisterBackup(window, backup));
    for (const char *entry : {"mnu정비내역", "mnu기타자료", "mnu정비부품", "mnu참조부품",
                              "mnu견적서", "mnu자료백업", "mnuDataManagerAS", "mnuDataManagerDN"}) {
        QAction *action = window.menuAction(QString::fromUtf8(entry));
        QVERIFY2(action && action->isEnabled(), entry);
    }
}

void TestAppScreens::unknownEntryIsRefused()
{
    TestShop shop;
    FrmMain window(shop.context());
    QTest::ignoreMessage(QtWarningMsg, "FrmMain::setScreen: there is no menu entry mnu없는화면");
    QVERIFY(!window.setScreen("mnu없는화면", [](AppContext &) { return nullptr; }));
    QTest::ignoreMessage(QtWarningMsg, "FrmMain::setCommand: there is no menu entry mnu없는명령");
    QVERIFY(!window.setCommand("mnu없는명령", [] {}));
}

QTEST_MAIN(TestAppScreens)
#include "tst_appscreens.moc"
