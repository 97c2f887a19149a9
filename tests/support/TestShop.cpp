/*
 * TestShop builds a shop in a temporary folder. The engine decides whether the stores are files or
 * a fresh server database, and the stores are then created and opened. The destructor closes them
 * before dropping any server database. Helpers add customers, set triggers that refuse writes and
 * probe SQLite files for locks, and typeText sends characters as key events.
 */
#include "TestShop.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QWidget>

namespace {
Settings *makeSettings(const QString &root)
{
    return new Settings(root + QStringLiteral("/settings"));
}

std::optional<ServerSettings> databaseFor(TestShop::Engine engine)
{
    // AsRun follows the run's environment, while Server makes a database even in a run on files.
    switch (engine) {
    case TestShop::Engine::AsRun:
        return TestServer::createDatabase();
    case TestShop::Engine::Files:
        return std::nullopt;
    case TestShop::Engine::Server:
        return TestServer::createServerDatabase();
    }
    return std::nullopt;
}
} // namespace

TestShop::TestShop(bool create, bool open)
    : TestShop(Engine::AsRun, create, open)
{ }

// Members are initialised in declaration order. m_dir therefore exists before the settings and
// stores take its path, and m_server is set before the stores receive it.
TestShop::TestShop(Engine engine, bool create, bool open)
    : m_server(databaseFor(engine))
    , m_settings(makeSettings(m_dir.path()))
    , m_stores(std::make_unique<Stores>(DataPaths::fromRoot(m_dir.path()), m_server))
    , m_context {m_session, m_prompter, *m_settings, *m_stores, &m_dialogs}
{
    m_session.paths = m_stores->paths();
    // A fixed work date keeps date-dependent results the same from run to run.
    m_session.workDate = QStringLiteral("2005.12.31");
    if (create) {
        QString error;
        if (!m_stores->createMissing(&error))
            qFatal("TestShop: %s", qPrintable(error));
    }
    if (create && open) {
        if (!m_stores->openBase(m_prompter) || !m_stores->openMaintenance(m_prompter)
            || !m_stores->openPostal(m_prompter)) {
            qFatal("TestShop: the stores do not open");
        }
    }
}

TestShop::~TestShop()
{
    // The stores are closed before the database drop, and before m_dir removes the folder as the
    // last member destroyed.
    m_stores->closeAll();
    if (m_server)
        TestServer::dropDatabase(*m_server);
}

qint64 TestShop::addCustomer(const QString &name, const QString &vehicle)
{
    Database &db = m_stores->base();
    const qint64 code
            = db.insert(QStringLiteral("INSERT INTO 고객 (고객명, 차량번호) VALUES (?, ?)"),
                        {name, vehicle}, QStringLiteral("고객코드"));
    if (code == 0)
        qFatal("addCustomer: %s", qPrintable(db.lastError()));
    db.exec(QStringLiteral("INSERT INTO 통장 (Code, line) VALUES (?, 0)"), {code});
    return code;
}

bool TestShop::forgetVersion(Database &db)
{
    return db.exec(QStringLiteral("DROP TABLE schema_version"));
}

bool TestShop::refuseWrites(Database &db, const QString &table, const QString &event,
                            const QString &message)
{
    // The counter gives every trigger a new name, so several traps can be set in one shop.
    static int counter = 0;
    const QString name = QStringLiteral("refuse_%1").arg(++counter);
    QString quoted = message;
    // Doubling single quotes keeps the message a valid SQL string literal.
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    // SQLite raises the error inside the trigger body. PostgreSQL first needs a trigger function,
    // and both of its statements must succeed.
    if (!m_server) {
        return db.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 "
                                      "BEGIN SELECT RAISE(ABORT, '%4'); END")
                               .arg(name, event, table, quoted));
    }
    return db.exec(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS "
                                  "$$ BEGIN RAISE EXCEPTION '%2'; END $$")
                           .arg(name, quoted))
            && db.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW "
                                      "EXECUTE FUNCTION %1()")
                               .arg(name, event, table));
}

QStringList TestShop::lockedStores() const
{
    QStringList locked;
    if (m_server)
        return locked;
    const DataPaths &paths = m_stores->paths();
    for (const QString &path : {paths.basePath, paths.maintenancePath, paths.postalPath}) {
        if (!QFileInfo::exists(path))
            continue;
        const QString name = QStringLiteral("lock-probe");
        bool free = false;
        {
            QSqlDatabase probe = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            probe.setDatabaseName(path);
            // A zero busy timeout makes a held lock fail at once instead of waiting.
            probe.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            if (probe.open()) {
                QSqlQuery q(probe);
                // An exclusive lock is refused while any connection reads or writes.
                free = q.exec(QStringLiteral("BEGIN EXCLUSIVE"));
                q.exec(QStringLiteral("ROLLBACK"));
            }
        }
        // The inner block destroys the probe's QSqlDatabase handle before removeDatabase, which Qt
        // otherwise warns about as a connection still in use.
        QSqlDatabase::removeDatabase(name);
        if (!free)
            locked << QFileInfo(path).fileName();
    }
    return locked;
}

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        // ASCII characters go through keyClick, which maps them to keys. Any other character is
        // sent as event text with an unknown key.
        if (ch.unicode() < 0x80) {
            QTest::keyClick(widget, ch.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
}
