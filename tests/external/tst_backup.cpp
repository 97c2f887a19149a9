/*
 * These tests cover BackupTool, which asks for confirmation and then starts an external backup
 * tool from the program folder through a launcher, and FrmMsgBackUp, the dialog that offers the
 * automatic backup choices. The Backup helper builds a TestShop, a RecordingLauncher that records
 * each start or fails on demand, and a BackupTool pointed at the shop root, optionally with the
 * tool file placed there. Checks read the prompter's recorded questions and errors, the launcher's
 * program and arguments, and the session's backupStarted flag, which stops any later backup or
 * restore once it is set. Dialog tests run the modal exec() and press buttons or keys from a
 * zero-delay timer.
 */
#include "BackupTool.h"
#include "FrmMsgBackUp.h"
#include "RecordingLauncher.h"
#include "TestShop.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

// The tool only has to exist; it is never started here.
static void placeTool(const QString &folder)
{
    // Opening for writing creates an empty file, which QFile closes when it goes out of scope. A
    // failed QVERIFY returns only from this helper, so the calling test goes on after the failure
    // is recorded.
    QFile tool(QDir(folder).filePath(BackupTool::toolName()));
    QVERIFY(tool.open(QIODevice::WriteOnly));
}

// A shop whose program folder holds the backup tool (or not), and the tool run through a
// launcher that only records.
struct Backup
{
    // Members are built in declaration order, so shop and launcher already exist when tool's
    // initializer takes shop.context() and launcher.
    explicit Backup(bool withTool = true)
        : tool(shop.context(), launcher)
    {
        if (withTool)
            placeTool(shop.root());
        tool.setProgramFolder(shop.root());
    }
    TestShop shop;
    RecordingLauncher launcher;
    BackupTool tool;
};

class TestBackup : public QObject
{
    Q_OBJECT
private slots:
    void backupModes_data();
    void backupModes();
    void restoreModes_data();
    void restoreModes();
    void answeringNoStartsNothing();
    void quietBackupAsksNothing();
    void onceStartedNothingStartsAgain();
    void missingToolKeepsProgramRunning();
    void refusedStartKeepsProgramRunning();
    void keepWindowClosesTheOthers();
    void autoAnswers_data();
    void autoAnswers();
    void autoAfterStartClosesWithoutDialog();
    void storesAreFlushedBeforeTheToolStarts();
    void dialogTextAndButtons();
    void dialogAnswers_data();
    void dialogAnswers();
    void dialogKeyboardStartsOnDiskBackup_data();
    void dialogKeyboardStartsOnDiskBackup();
};

void TestBackup::backupModes_data()
{
    // The modes are 0 for disk, 1 for server and 2 for after-sales; each sets the question title
    // and the single argument passed to the tool.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("disk") << 0 << "데이터 백업(하드)" << QStringList {"하드"};
    QTest::newRow("server") << 1 << "데이터 백업(서버)" << QStringList {"SERVERUP"};
    QTest::newRow("after-sales") << 2 << "데이터 백업(AS)" << QStringList {"AS"};
}

void TestBackup::backupModes()
{
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(QStringList, arguments);
    Backup b;
    TestShop &shop = b.shop;
    RecordingLauncher &launcher = b.launcher;
    BackupTool &tool = b.tool;

    // One scripted yes answers the single question; ExecBackUp returns true only when the tool was
    // started.
    shop.prompter().answerYes();
    QVERIFY(tool.ExecBackUp(mode, false, QString()));
    QCOMPARE(shop.prompter().shown().size(), 1);
    const auto &question = shop.prompter().shown().first();
    QCOMPARE(question.kind, ScriptedPrompter::Kind::Question);
    QCOMPARE(question.title, title);
    QCOMPARE(question.text,
             QStringLiteral("안전한 백업을 위하여 현재 사용중인 Torvik 프로그램을 "
                            "종료합니다.\r\n계속하시겠습니까?"));
    QCOMPARE(launcher.starts().size(), 1);
#ifdef Q_OS_WIN
    const QString toolFile = QStringLiteral("/데이터압축.EXE");
#else
    const QString toolFile = QStringLiteral("/데이터압축"); // a Linux program has no extension
#endif
    // The program is the shop root plus the tool name, which has .EXE on Windows and no extension
    // elsewhere.
    QCOMPARE(launcher.starts().first().program, shop.root() + toolFile);
    QCOMPARE(launcher.starts().first().arguments, arguments);
    // A successful start sets backupStarted, which the later tests rely on to block repeats.
    QVERIFY(shop.session().backupStarted);
}

void TestBackup::restoreModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("arguments");
    // Only restore mode 1 passes UNZIP; modes 0 and 2 start the tool with no arguments.
    QTest::newRow("0") << 0 << QStringList();
    QTest::newRow("1 unzips") << 1 << QStringList {"UNZIP"};
    QTest::newRow("2") << 2 << QStringList();
}

void TestBackup::restoreModes()
{
    QFETCH(int, mode);
    QFETCH(QStringList, arguments);
    Backup b;
    TestShop &shop = b.shop;
    RecordingLauncher &launcher = b.launcher;
    BackupTool &tool = b.tool;

    shop.prompter().answerYes();
    QVERIFY(tool.ExecRestore(mode, QString()));
    QCOMPARE(shop.prompter().titles(), QStringList {"데이터 내려받기"});
    QCOMPARE(shop.prompter().texts().first(),
             QStringLiteral("안전한 복구를 위하여 현재 사용중인 Torvik 프로그램을 종료합니다.\r\n"
                            "계속하시겠습니까?"));
    QCOMPARE(launcher.starts().size(), 1);
    QCOMPARE(launcher.starts().first().arguments, arguments);
    QVERIFY(shop.session().backupStarted);
}

void TestBackup::answeringNoStartsNothing()
{
    Backup b;
    TestShop &shop = b.shop;
    RecordingLauncher &launcher = b.launcher;
    BackupTool &tool = b.tool;

    // Two scripted no answers cover the backup question and the restore question; neither call
    // starts the tool or sets backupStarted.
    shop.prompter().answerNo(2);
    QVERIFY(!tool.ExecBackUp(BackupTool::Disk, false, QString()));
    QVERIFY(!tool.ExecRestore(1, QString()));
    QVERIFY(launcher.starts().isEmpty());
    QVERIFY(!shop.session().backupStarted);
}

void TestBackup::quietBackupAsksNothing()
{
    Backup b;
    TestShop &shop = b.shop;
    RecordingLauncher &launcher = b.launcher;
    BackupTool &tool = b.tool;

    // The quiet flag skips the question entirely, so nothing is recorded by the prompter.
    QVERIFY(tool.ExecBackUp(BackupTool::Server, true, QString()));
    QVERIFY(shop.prompter().shown().isEmpty());
    QCOMPARE(launcher.starts().first().arguments, QStringList {"SERVERUP"});
}

void TestBackup::onceStartedNothingStartsAgain()
{
    Backup b;
    TestShop &shop = b.shop;
    RecordingLauncher &launcher = b.launcher;
    BackupTool &tool = b.tool;

    // After a quiet start sets backupStarted, clear() drops the recorded prompts so only the later
    // calls are checked: both return false without asking, and the launcher keeps its one start.
    QVERIFY(tool.ExecBackUp(BackupTool::Disk, true, QString()));
    shop.prompter().clear();
    QVERIFY(!tool.ExecBackUp(BackupTool::Disk, false, QString()));
    QVERIFY(!tool.ExecRestore(1, QString()));
    QVERIFY(shop.prompter().shown().isEmpty());
    QCOMPARE(launcher.starts().size(), 1);
}

void TestBackup::missingToolKeepsProgramRunning()
{
    Backup b(false);
    TestShop &shop = b.shop;
    RecordingLauncher &launcher = b.launcher;
    BackupTool &tool = b.tool;

    // Without the tool file, each call asks its question and then shows an error, so the four
    // texts alternate between question and error.
    shop.prompter().answerYes(2);
    QVERIFY(!tool.ExecBackUp(BackupTool::Disk, false, QString()));
    QVERIFY(!tool.ExecRestore(1, QString()));
    QVERIFY(launcher.starts().isEmpty());
    QVERIFY(!shop.session().backupStarted);
    const QStringList texts = shop.prompter().texts();
    QCOMPARE(texts.size(), 4);
    // Each error follows the form "Error N (...) in procedure X of Module mdlBackUp", naming the
    // tool in the parentheses and the calling procedure at the end.
    QVERIFY(texts.at(1).startsWith("Error 53 ("));
    QVERIFY(texts.at(1).endsWith(") in procedure ExecBackUp of Module mdlBackUp"));
    QVERIFY(texts.at(1).contains(BackupTool::toolName()));
    QVERIFY(texts.at(3).endsWith(") in procedure ExecRestore of Module mdlBackUp"));
}

void TestBackup::refusedStartKeepsProgramRunning()
{
    Backup b;
    TestShop &shop = b.shop;
    RecordingLauncher &launcher = b.launcher;
    BackupTool &tool = b.tool;
    // The launcher refuses every start, so the quiet backup shows only an error quoting the
    // launcher's message, and backupStarted stays false.
    launcher.failWith(QStringLiteral("실행 권한이 없습니다"));

    QVERIFY(!tool.ExecBackUp(BackupTool::Disk, true, QString()));
    QVERIFY(!shop.session().backupStarted);
    QCOMPARE(shop.prompter().texts(),
             QStringList {"Error 75 (실행 권한이 없습니다) in procedure ExecBackUp of Module "
                          "mdlBackUp"});
}

void TestBackup::keepWindowClosesTheOthers()
{
    Backup b;
    TestShop &shop = b.shop;
    BackupTool &tool = b.tool;
    QStringList kept;
    // The callback receives the name of the window to keep open and is called only when a name is
    // given, as the empty first call shows.
    tool.setCloseOthers([&kept](const QString &keep) { kept << keep; });

    QVERIFY(tool.ExecBackUp(BackupTool::Disk, true, QString()));
    QVERIFY(kept.isEmpty());
    // backupStarted is reset by hand, because otherwise the second ExecBackUp would refuse.
    shop.session().backupStarted = false;
    QVERIFY(tool.ExecBackUp(BackupTool::Disk, true, QStringLiteral("frm주화면")));
    QCOMPARE(kept, QStringList {"frm주화면"});
}

void TestBackup::autoAnswers_data()
{
    // answer is what the choice dialog returns: 0 server, 1 disk, 2 close without a backup, 3
    // cancel. closes is ExecBackUpAuto's result, true for every answer except 3.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("starts");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("서버백업") << 0 << true << 1 << QStringList {"SERVERUP"};
    QTest::newRow("하드백업") << 1 << true << 1 << QStringList {"하드"};
    QTest::newRow("종료") << 2 << true << 0 << QStringList();
    QTest::newRow("취소") << 3 << false << 0 << QStringList();
}

void TestBackup::autoAnswers()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(int, starts);
    QFETCH(QStringList, arguments);
    Backup b;
    TestShop &shop = b.shop;
    RecordingLauncher &launcher = b.launcher;
    BackupTool &tool = b.tool;
    int asked = 0;
    shop.dialogs().onBackupChoice = [&] {
        ++asked;
        return answer;
    };

    // The choice dialog is asked exactly once, and it stands in for the confirmation question.
    QCOMPARE(tool.ExecBackUpAuto(QString()), closes);
    QCOMPARE(asked, 1);
    // No further question: the dialog was the question.
    QVERIFY(shop.prompter().shown().isEmpty());
    QCOMPARE(launcher.starts().size(), starts);
    QCOMPARE(shop.session().backupStarted, starts == 1);
    if (starts == 1)
        QCOMPARE(launcher.starts().first().arguments, arguments);
}

void TestBackup::autoAfterStartClosesWithoutDialog()
{
    TestShop shop;
    RecordingLauncher launcher;
    BackupTool tool(shop.context(), launcher);
    int asked = 0;
    shop.dialogs().onBackupChoice = [&] {
        ++asked;
        return 3;
    };
    // With a backup already started, ExecBackUpAuto returns true without asking; the hook's 3
    // would have made it return false.
    shop.session().backupStarted = true;
    QVERIFY(tool.ExecBackUpAuto(QString()));
    QCOMPARE(asked, 0);
}

// A customer is added and then a quiet backup starts. Afterwards no -wal file lies beside the base
// file, and a plain copy of that file, opened as its own Database, still holds the customer, so
// the tool can copy the store file alone.
void TestBackup::storesAreFlushedBeforeTheToolStarts()
{
    TestShop shop;
    placeTool(shop.root());
    shop.addCustomer(QStringLiteral("홍길동"), QStringLiteral("12가3456"));

    RecordingLauncher launcher;
    BackupTool tool(shop.context(), launcher);
    tool.setProgramFolder(shop.root());
    QVERIFY(tool.ExecBackUp(BackupTool::Disk, true, QString()));
    // What the tool copies is complete in the store file alone: no log beside it.
    const QString base = shop.stores().paths().basePath;
    QVERIFY(!QFileInfo::exists(base + QStringLiteral("-wal")));
    const QString copy = shop.root() + QStringLiteral("/copy.db");
    QVERIFY(QFile::copy(base, copy));
    Database db(QStringLiteral("backup-copy"));
    QVERIFY(db.openFile(copy, false));
    QCOMPARE(db.scalar(QStringLiteral("SELECT 고객명 FROM 고객")).toString(),
             QStringLiteral("홍길동"));
}

void TestBackup::dialogTextAndButtons()
{
    FrmMsgBackUp dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("frmMsgBackUp"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("데이터 백업"));
    // The message uses \r\n line breaks, but the QPlainTextEdit holds \n, so the expected text is
    // converted before the comparison.
    const QString expected
            = QStringLiteral("\r\n\r\n                             [데이터 백업]\r\n\r\n"
                             "    ※프로그램의 안전한 사용을 위하여 현재까지 작업한\r\n"
                             "    데이터를 보관하세요.\r\n\r\n"
                             "    데이터 문제 발생시 보관한 파일로 복구가 가능합니다.");
    QCOMPARE(FrmMsgBackUp::messageText(), expected);
    auto *text = dialog.findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
    QVERIFY(text);
    QCOMPARE(text->toPlainText(), QString(expected).replace("\r\n", "\n"));
    // The buttons btnResult_0 to btnResult_3 carry these captions in the same order as the choice
    // numbers.
    const QStringList captions = {"서버백업", "하드백업", "종료", "취소"};
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = dialog.findChild<QPushButton *>(QStringLiteral("btnResult_%1").arg(i));
        QVERIFY(button);
        QCOMPARE(button->text(), captions.at(i));
    }
}

void TestBackup::dialogAnswers_data()
{
    // Closing the window with its close box gives choice 3, the same as 취소.
    QTest::addColumn<int>("button"); // -1: closed by the window's close box
    QTest::addColumn<int>("choice");
    QTest::newRow("서버백업") << 0 << 0;
    QTest::newRow("하드백업") << 1 << 1;
    QTest::newRow("종료") << 2 << 2;
    QTest::newRow("취소") << 3 << 3;
    QTest::newRow("closed") << -1 << 3;
}

void TestBackup::dialogAnswers()
{
    QFETCH(int, button);
    QFETCH(int, choice);
    FrmMsgBackUp dialog;
    // exec() blocks in its own event loop, so the click is queued with a zero timer and runs
    // inside that loop.
    QTimer::singleShot(0, &dialog, [&] {
        if (button < 0)
            dialog.close();
        else
            dialog.button(button)->click();
    });
    dialog.exec();
    QCOMPARE(dialog.choice(), choice);
}

void TestBackup::dialogKeyboardStartsOnDiskBackup_data()
{
    QTest::addColumn<bool>("serverFolderSet");
    QTest::newRow("server folder chosen") << true;
    QTest::newRow("no server folder") << false;
}

// Enter right after the question appears backs up to the disk; a server backup without a
// folder for it cannot be chosen at all.
void TestBackup::dialogKeyboardStartsOnDiskBackup()
{
    QFETCH(bool, serverFolderSet);
    FrmMsgBackUp dialog(serverFolderSet);
    // The server button is enabled only when the dialog is built with a server folder set.
    QCOMPARE(dialog.button(0)->isEnabled(), serverFolderSet);
    QTimer::singleShot(0, &dialog, [&] {
        // Focus starts on button 1, so Return presses it and both rows end with choice 1.
        QCOMPARE(dialog.focusWidget(), dialog.button(1));
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    dialog.exec();
    QCOMPARE(dialog.choice(), 1);
}

// The dialogs are widgets, so this needs the QApplication that QTEST_MAIN creates.
QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
