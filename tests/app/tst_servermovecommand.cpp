/*
 * Moves a file-engine shop holding one customer and one service line to a fresh database on the
 * test server. It checks that this PC's settings name the server only after a successful move.
 * init seeds the shop and creates the database, skipping every test when no test server is
 * available; cleanup drops the database again. run calls ServerMoveCommand with the shop's stores
 * and settings and a backup hook using the backup tool and the shop's BACKUP folder, and returns
 * the exit code and both streams. A replace must back up the server's shop first, and when that
 * backup fails the server's data stays as it was.
 */
#include "BackupCatalog.h"
#include "Database.h"
#include "ReplaceBackup.h"
#include "ServerMoveCommand.h"
#include "ServerSettings.h"
#include "StoreLock.h"
#include "TestShop.h"

#include <QFile>
#include <QTest>
#include <QTextStream>

// torvik --move-to-server: this PC is set to the server only after a move that was compared.
class TestServerMoveCommand : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void movesAndThenSwitches();
    void refusedMovesLeaveTheSettings_data();
    void refusedMovesLeaveTheSettings();
    void aReplaceWhoseBackupFailsKeepsTheServersShop();

private:
    struct Run
    {
        // Stays -1 unless run stores the command's exit code.
        int code = -1;
        QString out;
        QString err;
    };
    Run run(const QString &address, bool replace);
    QString backupFolder() const { return m_shop->root() + QStringLiteral("/BACKUP"); }

    std::unique_ptr<TestShop> m_shop;
    std::optional<ServerSettings> m_server;
};

void TestServerMoveCommand::init()
{
    // Skipping in init skips each test function, and cleanup then has no database to drop.
    if (!TestServer::available())
        QSKIP("needs the test server (TORVIK_TEST_PGHOST; scripts/test starts one)");
    m_shop = std::make_unique<TestShop>(TestShop::Engine::Files);
    const qint64 customer = m_shop->addCustomer("김민수", "34라5678");
    QVERIFY(m_shop->maintenance().exec("INSERT INTO 정비내역 (정비일자, 구분, 고객코드, 부품명, "
                                       "금액, 판매금액) VALUES ('2005.12.01', '1', ?, "
                                       "'타이어', 80000, 80000)",
                                       {customer}));
    // The created database's settings are kept for the addresses built from them and for dropping
    // it in cleanup.
    m_server = TestServer::createServerDatabase();
}

void TestServerMoveCommand::cleanup()
{
    m_shop.reset();
    // m_server is empty when init skipped before creating the database.
    if (m_server)
        TestServer::dropDatabase(*m_server);
    m_server.reset();
}

TestServerMoveCommand::Run TestServerMoveCommand::run(const QString &address, bool replace)
{
    Run result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    // The backup tool beside the program, kept to the test's own settings.
    qputenv("TORVIK_SETTINGS_DIR", (m_shop->root() + QStringLiteral("/tool-settings")).toUtf8());
    result.code = ServerMoveCommand::run(
            address, replace, m_shop->stores().paths(), m_shop->settings(),
            ReplaceBackup::hook(QStringLiteral(BACKUPTOOL_PATH), backupFolder()), out, err);
    return result;
}

void TestServerMoveCommand::movesAndThenSwitches()
{
    const Run moved = run(TestServer::url(*m_server), false);
    QCOMPARE(moved.code, 0);
    QVERIFY2(moved.out.contains("자료를 서버로 옮겼습니다"), qPrintable(moved.out));
    // 고객 1명 matches the single customer added in init.
    QVERIFY(moved.out.contains("고객 1명"));
    QVERIFY(moved.out.contains("정비내역 …"));
    const auto chosen = ServerSettings::load(m_shop->settings());
    QVERIFY(chosen);
    QCOMPARE(chosen->database, m_server->database);
    QCOMPARE(chosen->host, m_server->host);
}

void TestServerMoveCommand::refusedMovesLeaveTheSettings_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("says");
    QTest::newRow("not an address") << "address" << 2 << "postgresql://";
    QTest::newRow("folder held by a program") << "held" << 1 << "다른 Torvik 프로그램";
    QTest::newRow("server holds a shop") << "occupied" << 1 << "--replace";
    QTest::newRow("no such database") << "missing" << 1 << "데이터베이스";
}

void TestServerMoveCommand::refusedMovesLeaveTheSettings()
{
    QFETCH(QString, situation);
    QFETCH(int, code);
    QFETCH(QString, says);
    QString address = TestServer::url(*m_server);
    // Every row builds the lock, but only the "held" row takes it, which makes the folder look
    // held by another program.
    StoreLock held(m_shop->stores().paths().dbsDir);
    if (situation == "address")
        address = "shop@server/torvik";
    if (situation == "held")
        QVERIFY(held.tryLock());
    if (situation == "occupied") {
        // A first move fills the server; useFiles then points this PC back at its files, so the
        // settings are empty again while the server keeps the shop.
        QCOMPARE(run(address, false).code, 0);
        ServerSettings::useFiles(m_shop->settings());
    }
    if (situation == "missing") {
        ServerSettings missing = *m_server;
        // Appending _none gives a database name that was never created.
        missing.database += "_none";
        address = TestServer::url(missing);
    }
    const Run refused = run(address, false);
    QCOMPARE(refused.code, code);
    QVERIFY2(refused.err.contains(says), qPrintable(refused.err));
    // Every refused row leaves no server chosen in the settings.
    QVERIFY(!ServerSettings::load(m_shop->settings()));
    if (situation == "occupied") {
        // The refused move made no verified backup, so a verified backup seen afterwards can only
        // come from the replace.
        QVERIFY(!BackupCatalog(backupFolder()).lastVerifiedBackup());
        // Asked for, the shop on the server is backed up by the tool and then replaced.
        const Run replaced = run(address, true);
        QVERIFY2(replaced.code == 0, qPrintable(replaced.out + replaced.err));
        QVERIFY(replaced.out.contains("먼저 백업합니다"));
        QVERIFY(BackupCatalog(backupFolder()).lastVerifiedBackup());
        QVERIFY(ServerSettings::load(m_shop->settings()));
    }
}

void TestServerMoveCommand::aReplaceWhoseBackupFailsKeepsTheServersShop()
{
    const QString address = TestServer::url(*m_server);
    QCOMPARE(run(address, false).code, 0);
    ServerSettings::useFiles(m_shop->settings());
    Database server("servermovecommand-check");
    QVERIFY(server.openServer(*m_server));
    // The customer name changed on the server marks that shop, so a replace that went ahead would
    // remove it.
    QVERIFY(server.exec("UPDATE \"기초자료\".고객 SET 고객명 = '서버에서 고친 이름'"));

    // A backup folder that cannot be made: the tool fails, nothing is replaced.
    QFile blocker(backupFolder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const Run refused = run(address, true);
    QCOMPARE(refused.code, 1);
    QVERIFY2(refused.err.contains("먼저 백업하지 못했습니다")
                     && refused.err.contains("바꾸지 않았습니다"),
             qPrintable(refused.err));
    QVERIFY(!ServerSettings::load(m_shop->settings()));
    // The edited name still being on the server shows that nothing was replaced.
    QCOMPARE(server.scalar("SELECT count(*) FROM \"기초자료\".고객 WHERE 고객명 = '서버에서 고친 "
                           "이름'")
                     .toInt(),
             1);
}

QTEST_GUILESS_MAIN(TestServerMoveCommand)
#include "tst_servermovecommand.moc"
