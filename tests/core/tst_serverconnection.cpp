#include "Database.h"
#include "ServerCheck.h"
#include "ServerSettings.h"
#include "Settings.h"
#include "TestServer.h"
#include "TestShop.h"
#include "Transaction.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

#define SERVER_ONLY()                                                                              \
    if (!TestServer::wanted())                                                                     \
        QSKIP("needs the test server (scripts/test runs this on it)");

// Ends the server side of a store's connection, as a server restart or a cut cable does.
void cutConnection(Database &db)
{
    const qint64 pid = db.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    QVERIFY(pid > 0);
    const QString name = QStringLiteral("cutter");
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        admin.setHostName(qEnvironmentVariable("TORVIK_TEST_PGHOST"));
        admin.setDatabaseName(QStringLiteral("postgres"));
        admin.setUserName(QStringLiteral("postgres"));
        QVERIFY(admin.open());
        QSqlQuery q(admin);
        QVERIFY(q.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)));
        // The backend ends a moment later.
        QTRY_VERIFY(q.exec(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1")
                                   .arg(pid))
                    && q.next() && q.value(0).toInt() == 0);
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

class TestServerConnection : public QObject
{
    Q_OBJECT
private slots:
    void addresses_data();
    void addresses();
    void settingsKeepThePasswordOnlyWhenAsked();
    void checkSaysWhatIsWrong_data();
    void checkSaysWhatIsWrong();
    void lostConnectionIsToldAndTheNextActionConnectsAgain();
};

void TestServerConnection::addresses_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("user");
    QTest::newRow("full") << "postgresql://torvik@192.168.0.10:5433/shop" << true << "192.168.0.10"
                          << 5433 << "shop"
                          << "torvik";
    QTest::newRow("default port") << "postgres://kim@server/books" << true << "server" << 5432
                                  << "books"
                                  << "kim";
    QTest::newRow("socket folder") << "postgresql:///books?host=/var/run/postgresql" << true
                                   << "/var/run/postgresql" << 5432 << "books"
                                   << "";
    QTest::newRow("password and Hangul names")
            << "postgresql://%EA%B9%80:%EB%B9%84%EB%B0%80@server:5433/%EC%A0%95%EB%B9%84" << true
            << "server" << 5433 << "정비"
            << "김";
    QTest::newRow("no database") << "postgresql://kim@server" << false << "" << 0 << ""
                                 << "";
    QTest::newRow("other scheme") << "mysql://kim@server/books" << false << "" << 0 << ""
                                  << "";
    QTest::newRow("no address") << "books" << false << "" << 0 << ""
                                << "";
}

void TestServerConnection::addresses()
{
    QFETCH(QString, url);
    QFETCH(bool, valid);
    const auto s = ServerSettings::fromUrl(url);
    QCOMPARE(s.has_value(), valid);
    if (!valid)
        return;
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, database);
    QFETCH(QString, user);
    QCOMPARE(s->host, host);
    QCOMPARE(s->port, port);
    QCOMPARE(s->database, database);
    QCOMPARE(s->user, user);
    // Read back from the address given to another program, all but the password is the same.
    ServerSettings withoutPassword = *s;
    withoutPassword.password.clear();
    QCOMPARE(ServerSettings::fromUrl(s->toUrl()), withoutPassword);
}

void TestServerConnection::settingsKeepThePasswordOnlyWhenAsked()
{
    QTemporaryDir dir;
    Settings settings(dir.path());
    QVERIFY(!ServerSettings::load(settings)); // files unless chosen
    ServerSettings s {QStringLiteral("server"), 5433, QStringLiteral("books"),
                      QStringLiteral("kim"), QStringLiteral("비밀")};
    ServerSettings::save(settings, s, false);
    auto back = ServerSettings::load(settings);
    QVERIFY(back);
    QCOMPARE(back->host, s.host);
    QCOMPARE(back->port, 5433);
    QCOMPARE(back->password, QString());
    ServerSettings::save(settings, s, true);
    QCOMPARE(ServerSettings::load(settings)->password, QStringLiteral("비밀"));
    QVERIFY(!ServerSettings::load(settings)->displayName().contains(QStringLiteral("비밀")));
    ServerSettings::useFiles(settings);
    QVERIFY(!ServerSettings::load(settings));
}

void TestServerConnection::checkSaysWhatIsWrong_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("result");
    QTest::newRow("reached") << "" << int(ServerCheck::Result::Reached);
    QTest::newRow("no such database") << "database" << int(ServerCheck::Result::NoDatabase);
    QTest::newRow("no such user") << "user" << int(ServerCheck::Result::LoginRefused);
    QTest::newRow("no server on that port") << "port" << int(ServerCheck::Result::NotFound);
    QTest::newRow("no such address") << "host" << int(ServerCheck::Result::NotFound);
}

void TestServerConnection::checkSaysWhatIsWrong()
{
    SERVER_ONLY();
    QFETCH(QString, change);
    QFETCH(int, result);
    TestShop shop;
    ServerSettings s = *shop.stores().server();
    if (change == QLatin1String("database"))
        s.database = QStringLiteral("없는_자료");
    else if (change == QLatin1String("user"))
        s.user = QStringLiteral("nobody_here");
    else if (change == QLatin1String("port"))
        s.port = 1;
    else if (change == QLatin1String("host"))
        s.host = shop.root() + QStringLiteral("/no-server");
    QElapsedTimer clock;
    clock.start();
    const ServerCheck::Outcome outcome = ServerCheck::check(s);
    QCOMPARE(int(outcome.result), result);
    QCOMPARE(outcome.message, ServerCheck::message(outcome.result, s));
    QCOMPARE(outcome.message.isEmpty(), outcome.reached());
}

void TestServerConnection::lostConnectionIsToldAndTheNextActionConnectsAgain()
{
    SERVER_ONLY();
    TestShop shop;
    Database &db = shop.base();
    const qint64 code = shop.addCustomer(QStringLiteral("갑"), QStringLiteral("12가3456"));

    // Cut in the middle of an action: it fails with the sentence of a lost connection, and
    // the server has undone what the action began.
    {
        Transaction t(db);
        QVERIFY(db.exec(QStringLiteral("UPDATE 고객 SET 고객명 = '을' WHERE 고객코드 = ?"),
                        {code}));
        cutConnection(db);
        QVERIFY(!db.exec(QStringLiteral("UPDATE 고객 SET 차량번호 = 'x' WHERE 고객코드 = ?"),
                         {code}));
        QCOMPARE(db.lastErrorKind(), SqlErrorKind::ConnectionLost);
        QVERIFY(db.lastError().startsWith(SqlDialect::describe(SqlErrorKind::ConnectionLost)));
        QVERIFY(!t.commit());
    }
    // The next action finds the connection again.
    QCOMPARE(db.scalar(QStringLiteral("SELECT 고객명 FROM 고객 WHERE 고객코드 = ?"), {code})
                     .toString(),
             QStringLiteral("갑"));

    // Lost between two actions: the next one finds the server again without a word.
    cutConnection(db);
    QVERIFY(db.exec(QStringLiteral("UPDATE 고객 SET 고객명 = '병' WHERE 고객코드 = ?"), {code}));
    cutConnection(db);
    QCOMPARE(db.scalar(QStringLiteral("SELECT 고객명 FROM 고객 WHERE 고객코드 = ?"), {code})
                     .toString(),
             QStringLiteral("병"));
}

QTEST_GUILESS_MAIN(TestServerConnection)
#include "tst_serverconnection.moc"
