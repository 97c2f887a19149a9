/*
 * Tests the backup tool's window, FrmBackupTool, in each ToolMode over a fixture shop, and the
 * mapping of command-line arguments to modes. Window wraps the form with a ScriptedPrompter and
 * hooks, so the test answers the folder and archive pickers and the program start through fields
 * it sets before start() or a button click. Lists and counters record what the form asked. Each
 * test drives the form by start() and by clicking controls found by object name. It then reads the
 * result label, the result() value, the catalogue of the shop's backup folder and the shop's dump.
 * backUp makes archives directly through BackupJob to prepare restore cases.
 */
#include "BackupCatalog.h"
#include "BackupFixture.h"
#include "BackupJob.h"
#include "BackupSettings.h"
#include "BackupTool.h"
#include "Database.h"
#include "FrmBackupTool.h"
#include "ScriptedPrompter.h"
#include "StoreLock.h"
#include "ToolMode.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {

// The tool's window over a shop, with the desktop's dialogs answered by the test.
struct Window
{
    // hooks() is called while window is being built, and its lambdas capture this. That works
    // because every member the lambdas touch is declared before window, so it is constructed
    // first.
    Window(BackupShop &shop, ToolMode mode)
        : window(shop.settings(), prompter, mode, hooks())
    { }

    BackupToolHooks hooks()
    {
        BackupToolHooks h;
        // Each question's title is recorded, and the current folderAnswer is returned when the
        // hook runs. Left empty, it acts as a cancelled question, as in the second-folder and
        // after-sales cases.
        h.chooseFolder = [this](const QString &title, const QString &) {
            folderQuestions << title;
            return folderAnswer;
        };
        // archiveAnswer is read only when the form asks, so it can be set after start() and before
        // the click that leads to the question.
        h.chooseArchive = [this](const QString &, const QString &) {
            return archiveAnswer;
        };
        // Starting the program only counts and reports success; diskBackup expects exactly one
        // start after cmd시작.
        h.startProgram = [this] {
            ++programStarts;
            return true;
        };
        // releaseTimeoutMs is set to 400 here, while the server window test sets 1000.
        h.releaseTimeoutMs = 400;
        return h;
    }

    // A missing object name stops the run with the name, instead of a null dereference later.
    template<typename T>
    T *find(const QString &name)
    {
        T *w = window.findChild<T *>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    // This is the text of the result label, which is separate from window.result(), the ToolResult
    // value.
    QString result() { return find<QLabel>(QStringLiteral("lbl결과"))->text(); }
    QPushButton *button(const QString &name) { return find<QPushButton>(name); }

    // prompter must be declared before window, because the form is given a reference to it during
    // construction.
    ScriptedPrompter prompter;
    QStringList folderQuestions;
    QString folderAnswer;
    QString archiveAnswer;
    int programStarts = 0;
    // window is the last member, so the form is destroyed first, before the prompter and the
    // answers its hooks refer to.
    FrmBackupTool window;
};

// Makes a Backup-kind archive straight into the shop's backup folder, tagged "하드" as in disk mode,
// at a fixed time so the restore list shows that time.
BackupOutcome backUp(BackupShop &shop, const QDateTime &when)
{
    return BackupJob().run(shop.dbsDir(), shop.backupDir(), BackupEntry::Kind::Backup,
                           QStringLiteral("하드"), when);
}

} // namespace

class TestBackupWindow : public QObject
{
    Q_OBJECT
private slots:
    void modeArguments_data();
    void modeArguments();
    void moduleFindsTheTool();
    void diskBackup();
    void serverBackupAsksForTheSecondFolderOnce();
    void serverBackupWithoutSecondFolder();
    void afterSalesGoesWhereChosen_data();
    void afterSalesGoesWhereChosen();
    void waitsForTheProgramAndTriesAgain();
    void restoreFromTheList();
    void restoreAnsweredNoChangesNothing();
    void damagedArchiveIsRefusedInTheWindow();
    void startedByHandOffersBackupRestoreAndCheck();
};

void TestBackupWindow::modeArguments_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("mode"); // -1: unknown
    QTest::newRow("none") << "" << int(ToolMode::Disk);
    QTest::newRow("하드") << "하드" << int(ToolMode::Disk);
    // The leading space must be ignored, since the module passes the argument that way.
    QTest::newRow("server, as the module sends it") << " SERVERUP" << int(ToolMode::Server);
    QTest::newRow("after-sales") << "AS" << int(ToolMode::AfterSales);
    QTest::newRow("unzip") << "UNZIP" << int(ToolMode::Restore);
    // Mode words are matched without regard to case.
    QTest::newRow("unzip, lower case") << "unzip" << int(ToolMode::Restore);
    // An unknown word gives no mode, encoded as -1 for the comparison.
    QTest::newRow("unknown") << "FORMAT" << -1;
}

void TestBackupWindow::modeArguments()
{
    QFETCH(QString, argument);
    QFETCH(int, mode);
    const auto parsed = ToolModes::fromArgument(argument);
    // An empty result is compared as -1.
    QCOMPARE(parsed ? int(*parsed) : -1, mode);
}

void TestBackupWindow::moduleFindsTheTool()
{
    // The program's backup module looks for the tool in its own folder, by its name.
    const QFileInfo tool(QStringLiteral(BACKUPTOOL_PATH));
    QCOMPARE(tool.fileName(), BackupTool::toolName());
    QVERIFY(tool.isExecutable());
}

void TestBackupWindow::diskBackup()
{
    BackupShop shop;
    Window w(shop, ToolMode::Disk);
    w.window.show();
    // In disk mode, start() runs the whole backup at once, with no questions.
    w.window.start();
    QCOMPARE(w.window.result(), ToolResult::Done);
    QVERIFY2(w.result().startsWith(QStringLiteral("백업을 마쳤습니다.")), qPrintable(w.result()));
    QVERIFY(w.result().contains(QStringLiteral("검사 완료")));
    // The progress bar ends at 100 once the backup has finished.
    QCOMPARE(w.find<QProgressBar>(QStringLiteral("prg진행"))->value(), 100);
    QCOMPARE(w.find<QLabel>(QStringLiteral("lbl제목"))->text(),
             QStringLiteral("데이터 백업(하드)"));
    QVERIFY(w.button(QStringLiteral("cmd시작"))->isVisible());
    QVERIFY(!w.button(QStringLiteral("cmd다시"))->isVisible());
    // Disk mode never asks for a folder.
    QVERIFY(w.folderQuestions.isEmpty());
    const auto last = BackupCatalog(shop.backupDir()).lastVerifiedBackup();
    QVERIFY(last);
    // The result text names the newest verified archive, with native separators.
    QVERIFY(w.result().contains(QDir::toNativeSeparators(last->path)));

    // cmd시작 starts the program once through the hook, and the window hides.
    w.button(QStringLiteral("cmd시작"))->click();
    QCOMPARE(w.programStarts, 1);
    QVERIFY(!w.window.isVisible());
}

void TestBackupWindow::serverBackupAsksForTheSecondFolderOnce()
{
    BackupShop shop;
    const QString second = shop.root() + QStringLiteral("/share");
    // Each run builds a new Window over the same shop, so on the second run the folder can come
    // only from the Settings written by the first.
    for (int run = 0; run < 2; ++run) {
        Window w(shop, ToolMode::Server);
        w.folderAnswer = second;
        w.window.start();
        QVERIFY2(w.window.result() == ToolResult::Done, qPrintable(w.result()));
        // The folder is asked for on the first run only.
        QCOMPARE(w.folderQuestions.size(), run == 0 ? 1 : 0);
        QVERIFY(w.result().contains(QStringLiteral("두 번째 보관 폴더: ")));
    }
    QCOMPARE(BackupSettings(shop.settings()).secondFolder(), second);
    const QList<BackupEntry> copies = BackupCatalog(second).entries();
    // The second folder holds as many archives as the backup folder.
    QCOMPARE(copies.size(), BackupCatalog(shop.backupDir()).entries().size());
    // Each copy is verified, and its bytes hash the same as the archive of the same name in the
    // backup folder.
    for (const BackupEntry &copy : copies) {
        QVERIFY(copy.verified);
        QCOMPARE(fileSha256(copy.path), fileSha256(QDir(shop.backupDir()).filePath(copy.fileName)));
    }
}

void TestBackupWindow::serverBackupWithoutSecondFolder()
{
    BackupShop shop;
    Window w(shop, ToolMode::Server);
    // folderAnswer stays empty, so the second-folder question counts as cancelled.
    w.window.start(); // the question is cancelled
    // A cancelled second folder still finishes the local backup as Done.
    QCOMPARE(w.window.result(), ToolResult::Done);
    QVERIFY(w.result().contains(QStringLiteral("이 컴퓨터에만 백업했습니다")));
    // Nothing is stored for the second folder after a cancel.
    QCOMPARE(BackupSettings(shop.settings()).secondFolder(), QString());
    QVERIFY(BackupCatalog(shop.backupDir()).lastVerifiedBackup());
}

void TestBackupWindow::afterSalesGoesWhereChosen_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::newRow("folder chosen") << true;
    QTest::newRow("cancelled") << false;
}

// After-sales mode asks for a folder whether or not one is chosen. A chosen folder gets exactly
// one verified AfterSales archive, and the shop's backup folder gets none.
void TestBackupWindow::afterSalesGoesWhereChosen()
{
    QFETCH(bool, chosen);
    BackupShop shop;
    const QString folder = shop.root() + QStringLiteral("/for support");
    Window w(shop, ToolMode::AfterSales);
    if (chosen)
        w.folderAnswer = folder;
    w.window.start();
    QCOMPARE(w.folderQuestions.size(), 1);
    const QList<BackupEntry> made = BackupCatalog(folder).entries();
    // A cancel makes nothing and returns early, so result() is not checked for that row.
    if (!chosen) {
        QVERIFY(made.isEmpty());
        QVERIFY(w.result().contains(QStringLiteral("만들지 않았습니다")));
        return;
    }
    QCOMPARE(w.window.result(), ToolResult::Done);
    QCOMPARE(made.size(), 1);
    QCOMPARE(made.first().kind, BackupEntry::Kind::AfterSales);
    QVERIFY(made.first().verified);
    QVERIFY(BackupCatalog(shop.backupDir()).entries().isEmpty());
    // The chosen folder is remembered in the Settings for after-sales use.
    QCOMPARE(BackupSettings(shop.settings()).afterSalesFolder(), folder);
}

void TestBackupWindow::waitsForTheProgramAndTriesAgain()
{
    BackupShop shop;
    Window w(shop, ToolMode::Disk);
    {
        // The program has not ended yet.
        StoreLock program(shop.dbsDir());
        QVERIFY(program.tryLock());
        // While the lock is held, start() ends with InUse and makes no archive.
        w.window.start();
        QCOMPARE(w.window.result(), ToolResult::InUse);
        QVERIFY(w.result().contains(QStringLiteral("[다시 시도]")));
        // isVisibleTo is used because the window is never shown, so isVisible would be false for
        // every control.
        QVERIFY(w.button(QStringLiteral("cmd다시"))->isVisibleTo(&w.window));
        QVERIFY(BackupCatalog(shop.backupDir()).entries().isEmpty());
    }
    // After the block the lock is gone, so the retry through cmd다시 finishes the backup and hides
    // the retry button again.
    w.button(QStringLiteral("cmd다시"))->click();
    QCOMPARE(w.window.result(), ToolResult::Done);
    QVERIFY(BackupCatalog(shop.backupDir()).lastVerifiedBackup());
    QVERIFY(!w.button(QStringLiteral("cmd다시"))->isVisibleTo(&w.window));
}

void TestBackupWindow::restoreFromTheList()
{
    BackupShop shop;
    // The dump before any change is kept, so the restore can be compared with it.
    const QString monday = shop.dump();
    QVERIFY(backUp(shop, QDateTime(QDate(2024, 6, 3), QTime(18, 30))).ok);
    shop.addCustomers(2, 1, QStringLiteral("화요일"));
    QVERIFY(backUp(shop, QDateTime(QDate(2024, 6, 4), QTime(18, 30))).ok);
    // Changes made after the second backup, so both archives differ from the current data.
    shop.addCustomers(2, 1, QStringLiteral("수요일"));

    Window w(shop, ToolMode::Restore);
    w.window.start();
    auto *list = w.find<QTableWidget>(QStringLiteral("lst보관파일"));
    // The list shows the two archives, newest first, with the time to the second.
    QCOMPARE(list->rowCount(), 2);
    QCOMPARE(list->item(0, 0)->text(), QStringLiteral("2024.06.04 18:30:00"));
    QCOMPARE(list->item(0, 1)->text(), QStringLiteral("백업"));
    QCOMPARE(list->item(0, 3)->text(), QStringLiteral("검사 완료"));
    QCOMPARE(list->currentRow(), 0); // the newest verified backup is offered
    QVERIFY(w.button(QStringLiteral("cmd복구"))->isEnabled());

    // Row 1 is the older 06-03 archive; the answer Yes must be queued before the click that asks.
    list->selectRow(1);
    w.prompter.answerYes();
    w.button(QStringLiteral("cmd복구"))->click();
    // Exactly one question is asked, and its text names the chosen archive's time to the minute.
    QCOMPARE(w.prompter.titles(), QStringList {QStringLiteral("데이터 내려받기")});
    QVERIFY(w.prompter.texts().first().startsWith(QStringLiteral("2024.06.03 18:30 의 자료로")));
    QVERIFY2(w.window.result() == ToolResult::Done, qPrintable(w.result()));
    QVERIFY(w.result().startsWith(QStringLiteral("복구를 마쳤습니다.")));
    QVERIFY(w.result().contains(QStringLiteral("복구 전 자료: ")));
    // After the restore the data equals the Monday dump, taken just before the 06-03 backup.
    QCOMPARE(shop.dump(), monday);
    // The list now shows the copy kept before the restore as well.
    QCOMPARE(list->rowCount(), 3);
    QCOMPARE(list->item(0, 1)->text(), QStringLiteral("복구 전"));
    QVERIFY(w.button(QStringLiteral("cmd시작"))->isVisibleTo(&w.window));
}

void TestBackupWindow::restoreAnsweredNoChangesNothing()
{
    BackupShop shop;
    QVERIFY(backUp(shop, QDateTime(QDate(2024, 6, 3), QTime(18, 30))).ok);
    shop.addCustomers(2, 1, QStringLiteral("화요일"));
    const QString current = shop.dump();
    Window w(shop, ToolMode::Restore);
    w.window.start();
    // The answer No is queued before the click, so the restore question is declined.
    w.prompter.answerNo();
    w.button(QStringLiteral("cmd복구"))->click();
    QCOMPARE(shop.dump(), current);
    // A declined restore leaves the result label empty, and no before-restore copy is made.
    QVERIFY(w.result().isEmpty());
    QCOMPARE(BackupCatalog(shop.backupDir()).entries().size(), 1);
}

void TestBackupWindow::damagedArchiveIsRefusedInTheWindow()
{
    BackupShop shop;
    const BackupOutcome made = backUp(shop, QDateTime(QDate(2024, 6, 3), QTime(18, 30)));
    QVERIFY(made.ok);
    // An archive brought from elsewhere, damaged on the way.
    const QString brought
            = shop.root() + QStringLiteral("/usb/") + QFileInfo(made.archivePath).fileName();
    QDir().mkpath(QFileInfo(brought).absolutePath());
    QVERIFY(QFile::copy(made.archivePath, brought));
    // One byte in the middle of the copy is changed.
    flipByte(brought, QFileInfo(brought).size() / 2);
    const QString current = shop.dump();

    Window w(shop, ToolMode::Restore);
    w.window.start();
    // The damaged copy reaches the form through the archive picker that cmd다른파일 opens.
    w.archiveAnswer = brought;
    w.prompter.answerYes();
    w.button(QStringLiteral("cmd다른파일"))->click();
    // The archive is refused as Damaged, the data is unchanged, and no retry is offered.
    QCOMPARE(w.window.result(), ToolResult::Damaged);
    QVERIFY2(w.result().contains(QStringLiteral("압축 파일이 손상되었습니다")),
             qPrintable(w.result()));
    QVERIFY(w.result().contains(QStringLiteral("자료는 바뀌지 않았습니다")));
    QVERIFY(!w.button(QStringLiteral("cmd다시"))->isVisibleTo(&w.window));
    QCOMPARE(shop.dump(), current);
}

void TestBackupWindow::startedByHandOffersBackupRestoreAndCheck()
{
    BackupShop shop;
    const QString before = shop.dump();
    // Choice mode: start() only shows the controls and does nothing on its own.
    Window w(shop, ToolMode::Choice);
    w.window.show();
    w.window.start();
    // Nothing happens before the user chooses.
    auto *list = w.find<QTableWidget>(QStringLiteral("lst보관파일"));
    QCOMPARE(list->rowCount(), 0);
    QVERIFY(w.result().isEmpty());
    for (const char *name : {"cmd백업", "cmd복구", "cmd검사", "cmd다른파일"})
        QVERIFY2(w.button(QString::fromUtf8(name))->isVisible(), name);

    // 백업: the archive lands in the backup folder and is listed.
    w.button(QStringLiteral("cmd백업"))->click();
    QVERIFY2(w.window.result() == ToolResult::Done, qPrintable(w.result()));
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(list->item(0, 1)->text(), QStringLiteral("백업"));

    // 검사: the archive chosen in the list; without a choice, one picked from the disk.
    list->selectRow(0);
    w.button(QStringLiteral("cmd검사"))->click();
    QVERIFY2(w.window.result() == ToolResult::Done, qPrintable(w.result()));
    QVERIFY(w.result().startsWith(QStringLiteral("압축 파일에 이상이 없습니다.")));
    const QString damaged = shop.root() + QStringLiteral("/망가진.zip");
    // The one archive in the backup folder is copied and then damaged.
    QVERIFY(QFile::copy(BackupCatalog(shop.backupDir()).entries().first().path, damaged));
    flipByte(damaged, QFileInfo(damaged).size() / 2);
    // With no row selected, cmd검사 takes the archive from the picker hook, here the damaged copy.
    list->clearSelection();
    w.archiveAnswer = damaged;
    w.button(QStringLiteral("cmd검사"))->click();
    QCOMPARE(w.window.result(), ToolResult::Damaged);
    // Neither the backup nor either check put a question to the user.
    QVERIFY(w.prompter.shown().isEmpty()); // a check asks nothing

    // 복구: asked as in the restore mode, then the stores are as they were backed up.
    shop.addCustomers(2, 1, QStringLiteral("나중"));
    QVERIFY(shop.dump() != before);
    list->selectRow(0);
    w.prompter.answerYes();
    w.button(QStringLiteral("cmd복구"))->click();
    // The restore asks exactly one question, the same one as restore mode asks.
    QCOMPARE(w.prompter.titles(), QStringList {QStringLiteral("데이터 내려받기")});
    QVERIFY2(w.window.result() == ToolResult::Done, qPrintable(w.result()));
    // The restore brings back the data as it was at the backup, before the added customers.
    QCOMPARE(shop.dump(), before);
}

// The window tests need a full QApplication for widgets.
QTEST_MAIN(TestBackupWindow)
#include "tst_backupwindow.moc"
