/*
 * All server work goes through one named admin connection to the postgres database, opened on
 * first use and then reused. run() stops the program when any statement fails.
 * createServerDatabase names each database after the process id and a counter, so test programs
 * running side by side and the cases within one program get different names. It drops any leftover
 * database of that name before creating it.
 */
#include "TestServer.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <atomic>

namespace {

const QString kAdminConnection = QStringLiteral("test-server-admin");

QString host()
{
    return qEnvironmentVariable("TORVIK_TEST_PGHOST");
}

QSqlDatabase admin()
{
    if (QSqlDatabase::contains(kAdminConnection))
        return QSqlDatabase::database(kAdminConnection);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kAdminConnection);
    db.setHostName(host());
    db.setDatabaseName(QStringLiteral("postgres"));
    db.setUserName(QStringLiteral("postgres"));
    if (!db.open()) {
        // A server that does not answer stops the whole run instead of letting every test fail on
        // its own.
        qFatal("TestServer: the test server at %s does not answer: %s", qPrintable(host()),
               qPrintable(db.lastError().text()));
    }
    // Lowering the message level keeps notices, such as the one DROP DATABASE IF EXISTS gives for
    // a missing database, out of the test output.
    QSqlQuery(db).exec(QStringLiteral("SET client_min_messages TO warning"));
    return db;
}

void run(const QString &sql)
{
    QSqlQuery q(admin());
    if (!q.exec(sql))
        qFatal("TestServer: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

} // namespace

namespace TestServer {

bool wanted()
{
    return qEnvironmentVariable("TORVIK_TEST_ENGINE") == QLatin1String("postgresql");
}

bool available()
{
    return !host().isEmpty();
}

std::optional<ServerSettings> createDatabase()
{
    if (!wanted())
        return std::nullopt;
    return createServerDatabase();
}

ServerSettings createServerDatabase()
{
    if (host().isEmpty()) {
        qFatal("TestServer: TORVIK_TEST_PGHOST is not set; scripts/test starts a test server "
               "and sets it");
    }
    static std::atomic<int> counter {0};
    ServerSettings s;
    s.host = host();
    s.user = QStringLiteral("postgres");
    // For process 4321, the second database made is torvik_test_4321_2.
    s.database = QStringLiteral("torvik_test_%1_%2")
                         .arg(QCoreApplication::applicationPid())
                         .arg(++counter);
    run(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(s.database));
    run(QStringLiteral("CREATE DATABASE %1").arg(s.database));
    return s;
}

QString url(const ServerSettings &database)
{
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setUserName(database.user);
    url.setHost(QStringLiteral("localhost"));
    url.setPath(QLatin1Char('/') + database.database);
    // The socket folder as the host, which a URL's host part cannot hold.
    url.setQuery(QStringLiteral("host=")
                 + QString::fromLatin1(QUrl::toPercentEncoding(database.host)));
    return url.toString(QUrl::FullyEncoded);
}

int connections(const ServerSettings &database)
{
    QSqlQuery q(admin());
    q.prepare(QStringLiteral("SELECT count(*) FROM pg_stat_activity "
                             "WHERE datname = ? AND backend_type = 'client backend'"));
    q.addBindValue(database.database);
    // -1 covers both a failed query and a missing row.
    if (!q.exec() || !q.next())
        return -1;
    return q.value(0).toInt();
}

bool cutConnections(const ServerSettings &database)
{
    QSqlQuery q(admin());
    // With the 5000 ms timeout, each termination waits for its backend to end. The backend running
    // this query is excluded.
    q.prepare(QStringLiteral("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity "
                             "WHERE datname = ? AND pid <> pg_backend_pid()"));
    q.addBindValue(database.database);
    return q.exec();
}

void dropDatabase(const ServerSettings &database)
{
    // FORCE ends any connections still open, so the drop does not fail when a test left one
    // behind.
    run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database.database));
}

} // namespace TestServer
