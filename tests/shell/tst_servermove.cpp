/*
 * Moves a test shop kept in files onto a fresh database on a test server through FrmServerMove,
 * then checks the saved server choice, the progress calls, the prompts and what the server
 * database holds. init skips the test when no test server is available. Otherwise it builds a
 * TestShop with one customer, creates a new server database and resets the backup hook, and
 * cleanup drops that database again. move() connects the progress recorder and a before-replace
 * callback that records what it was asked for and can be made to fail. It then clicks the move
 * button and returns the text of the result label. Whether this PC was switched over is read back
 * with ServerSettings::load.
 */
#include "FrmServerMove.h"
#include "FrmServerSettings.h"
#include "RecordingProgress.h"
#include "ServerSettings.h"
#include "TestShop.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// "자료를 서버로 옮기기" from "자료 서버 설정": this PC is set to the server only after a
// move that was compared; a server with a shop is replaced only when the user says Yes.
class TestServerMove : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs init and cleanup around every test function and every data row, so each one gets
    // its own shop and its own server database.
    void init();
    void cleanup();
    void movesThenSwitches();
    void aServerWithAShopIsAskedAbout_data();
    void aServerWithAShopIsAskedAbout();
    void aFailedMoveKeepsTheSettings();
    void reachedFromTheServerSettings();

private:
    // Runs the window's move into the test server's database; the window's result text.
    QString move(bool keepPassword = false);

    std::unique_ptr<TestShop> m_shop;
    std::optional<ServerSettings> m_server;
    // Counts the calls to start, step and finish that the window makes.
    std::unique_ptr<RecordingProgress> m_progress;
    // The backup before a replace: which databases it was asked for, and whether it works.
    QStringList m_backedUp;
    bool m_backupWorks = true;
};

void TestServerMove::init()
{
    if (!TestServer::available())
        QSKIP("needs the test server (TORVIK_TEST_PGHOST; scripts/test starts one)");
    m_shop = std::make_unique<TestShop>(TestShop::Engine::Files);
    m_shop->addCustomer("박영희", "56마7890");
    m_server = TestServer::createServerDatabase();
    m_progress = std::make_unique<RecordingProgress>();
    m_backedUp.clear();
    m_backupWorks = true;
}

void TestServerMove::cleanup()
{
    // Releases the shop before the database is dropped; the database is only dropped when init got
    // far enough to create it.
    m_shop.reset();
    if (m_server)
        TestServer::dropDatabase(*m_server);
    m_server.reset();
}

// The result label is read straight after click(), so the whole move, including any question and
// backup, must be finished by the time click() returns.
QString TestServerMove::move(bool keepPassword)
{
    FrmServerMove window(m_shop->settings(), m_shop->prompter(), m_shop->stores().paths(),
                         *m_server, keepPassword);
    window.setProgress(m_progress.get());
    // Records the database it was asked to back up. When m_backupWorks is false it fills in a
    // reason, which the result text is then expected to contain, and returns false.
    window.setBeforeReplace([this](const ServerSettings &server, QString *why) {
        m_backedUp << server.database;
        if (!m_backupWorks)
            *why = QStringLiteral("백업 도구가 멈추었습니다.");
        return m_backupWorks;
    });
    window.findChild<QPushButton *>("cmd옮기기")->click();
    return window.findChild<QLabel *>("lbl결과")->text();
}

void TestServerMove::movesThenSwitches()
{
    QVERIFY(!ServerSettings::load(m_shop->settings()));
    const QString result = move();
    QVERIFY2(result.contains("자료를 서버로 옮겼습니다"), qPrintable(result));
    // The one customer added in init must be counted in the result.
    QVERIFY(result.contains("고객 1명"));
    const auto chosen = ServerSettings::load(m_shop->settings());
    QVERIFY(chosen);
    QCOMPARE(chosen->database, m_server->database);
    // The progress went the whole way, once.
    QCOMPARE(m_progress->starts(), 1);
    // One start, 100 steps and one finish: the progress ran to the end exactly once.
    QCOMPARE(m_progress->steps(), 100);
    QCOMPARE(m_progress->finishes(), 1);
    QCOMPARE(m_shop->prompter().shown().last().icon, MsgIcon::Information);
}

// The server's shop is replaced only in the second row, where the user says Yes and the backup
// works.
void TestServerMove::aServerWithAShopIsAskedAbout_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("backupWorks");
    QTest::newRow("No keeps the server's shop") << false << true;
    QTest::newRow("Yes backs it up and replaces it") << true << true;
    QTest::newRow("Yes, but its backup fails: kept") << true << false;
}

void TestServerMove::aServerWithAShopIsAskedAbout()
{
    QFETCH(bool, yes);
    QFETCH(bool, backupWorks);
    m_backupWorks = backupWorks;
    {
        TestShop other(TestShop::Engine::Files);
        other.addCustomer("다른 가게 손님", "78바1234");
        FrmServerMove first(other.settings(), other.prompter(), other.stores().paths(), *m_server,
                            false);
        first.setProgress(m_progress.get());
        first.start();
        QVERIFY(first.moved());
    }
    if (yes)
        m_shop->prompter().answerYes();
    else
        m_shop->prompter().answerNo();
    const QString result = move();
    const auto &shown = m_shop->prompter().shown();
    QCOMPARE(shown.first().kind, ScriptedPrompter::Kind::Question);
    QVERIFY(shown.first().text.contains("서버(") && shown.first().text.contains("이미 다른 자료"));
    // The question about replacing must default to No.
    QVERIFY(!shown.first().defaultYes);
    const bool replaced = yes && backupWorks;
    QCOMPARE(bool(ServerSettings::load(m_shop->settings())), replaced);
    // The shop on the server is backed up only when it is to be replaced, and first.
    QCOMPARE(m_backedUp, yes ? QStringList {m_server->database} : QStringList());
    if (yes && !backupWorks)
        QVERIFY2(result.contains("백업 도구가 멈추었습니다")
                         && result.contains("바꾸지 않았습니다"),
                 qPrintable(result));
    // Opens a separate connection to check the server database itself, rather than trusting the
    // window's result.
    Database check("servermove-check");
    QVERIFY(check.openServer(*m_server));
    // The other shop's customer must be gone after a replace (0) and still there otherwise (1).
    const int others = check.scalar("SELECT count(*) FROM \"기초자료\".고객 WHERE 고객명 = "
                                    "'다른 가게 손님'")
                               .toInt();
    QCOMPARE(others, replaced ? 0 : 1);
    if (!yes)
        QVERIFY(result.contains("옮기지 않았습니다"));
}

void TestServerMove::aFailedMoveKeepsTheSettings()
{
    // A database that is not there: nothing moved, nothing switched, the reason in Korean.
    m_server->database += "_none";
    const QString result = move();
    m_server->database.chop(5);
    QVERIFY2(result.contains("데이터베이스") && result.contains("이 컴퓨터의 설정은 그대로입니다"),
             qPrintable(result));
    QVERIFY(!ServerSettings::load(m_shop->settings()));
    QCOMPARE(m_shop->prompter().shown().last().icon, MsgIcon::Warning);
}

void TestServerMove::reachedFromTheServerSettings()
{
    // Built with no current server. The move button stays hidden until setMove gives it a
    // callback.
    FrmServerSettings dialog(m_shop->settings(), m_shop->prompter(), std::nullopt);
    auto *button = dialog.findChild<QPushButton *>("cmd서버로옮기기");
    QVERIFY(button);
    QVERIFY(button->isHidden());
    std::optional<ServerSettings> asked;
    // The callback records the server it was given and reports success, so the click should accept
    // the dialog with that server chosen.
    dialog.setMove([&](const ServerSettings &to, bool keepPassword) {
        asked = to;
        Q_UNUSED(keepPassword);
        return true;
    });
    QVERIFY(!button->isHidden());
    dialog.findChild<QRadioButton *>("opt서버")->setChecked(true);
    dialog.findChild<QLineEdit *>("txtHost")->setText("10.0.0.5");
    dialog.findChild<QLineEdit *>("txtDatabase")->setText("shop");
    button->click();
    QVERIFY(asked);
    QCOMPARE(asked->host, "10.0.0.5");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.chosen());
    QCOMPARE(dialog.chosen()->database, "shop");
}

QTEST_MAIN(TestServerMove)
#include "tst_servermove.moc"
