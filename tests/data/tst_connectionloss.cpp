#include "CustomerStore.h"
#include "EstimateStore.h"
#include "LedgerStore.h"
#include "StoreRows.h"
#include "TestShop.h"

#include <QElapsedTimer>
#include <QtTest>

#include <functional>

namespace {

// Where the connection is cut: at a statement of the action on a table (a trigger ends
// every connection of the shop's database, its own last), at the action's commit (a
// deferred trigger).
struct Cut
{
    enum When { AtStatement, AtCommit };
    When when = AtStatement;
    StoreId owner = StoreId::Base;
    QString table;
    QString event;
};

// The records the actions work on.
struct Fixture
{
    qint64 kim = 0;
    qint64 lee = 0;
    qint64 estimate = 0;
};

// One action of a screen on the shop; true when its store reported success, with the
// store's message in *error otherwise.
using Action = std::function<bool(TestShop &shop, const Fixture &fixture, QString *error)>;

CustomerRecord customer(const QString &name, const QString &vehicle)
{
    CustomerRecord r;
    r[CustomerRecord::Name] = name;
    r.setVehicle(vehicle);
    return r;
}

bool addCustomer(TestShop &shop, const Fixture &, QString *error)
{
    const CustomerRecord r = customer(QStringLiteral("최민호"), QStringLiteral("서울11가1111"));
    CustomerStore store(shop.stores());
    const bool ok = store.insert(r) != 0;
    *error = store.lastError();
    return ok;
}

// The two customers every action starts from.
Fixture customers(Stores &stores)
{
    Fixture f;
    f.kim = CustomerStore(stores).insert(
            customer(QStringLiteral("김철수"), QStringLiteral("서울12가3456")));
    f.lee = CustomerStore(stores).insert(
            customer(QStringLiteral("이영희"), QStringLiteral("경기34나5678")));
    return f;
}

LedgerLine serviceLine(qint64 customer, const QString &date, const QString &text, qint64 price,
                       qint64 quantity)
{
    LedgerLine l;
    l.customer = customer;
    l.date = date;
    l.text = text;
    l.price = price;
    l.quantity = quantity;
    l.computeAmounts();
    return l;
}

bool addLine(TestShop &shop, const Fixture &fixture, QString *error)
{
    LedgerStore store(shop.stores());
    const bool ok = store.insertLine(serviceLine(fixture.kim, QStringLiteral("2005.12.10"),
                                                 QStringLiteral("타이어"), 40000, 4))
            != 0;
    *error = store.lastError();
    return ok;
}

bool addPayment(TestShop &shop, const Fixture &fixture, QString *error)
{
    LedgerStore store(shop.stores());
    const bool ok = store.insertPayment(fixture.kim, QStringLiteral("2005.12.11"), 30000) != 0;
    *error = store.lastError();
    return ok;
}

bool deleteCustomer(TestShop &shop, const Fixture &fixture, QString *error)
{
    CustomerStore store(shop.stores());
    const bool ok = store.remove(fixture.lee);
    *error = store.lastError();
    return ok;
}

bool moveEstimate(TestShop &shop, const Fixture &fixture, QString *error)
{
    EstimateStore store(shop.stores());
    const auto e = store.load(fixture.estimate);
    const QString date = QStringLiteral("2005.12.12");
    const bool ok = e
            && store.moveToLedger(fixture.estimate, e->ledgerLines(fixture.kim, date), date,
                                  fixture.kim);
    *error = store.lastError();
    return ok;
}

bool changeCustomer(TestShop &shop, const Fixture &fixture, QString *error)
{
    CustomerStore store(shop.stores());
    const auto loaded = store.load(fixture.kim);
    if (!loaded) {
        *error = store.lastError();
        return false;
    }
    CustomerRecord r = *loaded;
    r[CustomerRecord::Mobile] = QStringLiteral("010-5555-6666");
    const bool ok = store.update(r, *loaded) == CustomerStore::UpdateResult::Updated;
    *error = store.lastError();
    return ok;
}

// Sets the cut on the table (the test server's user may end connections).
bool setTrap(Database &db, const Cut &cut)
{
    const QString table = db.table(cut.owner, cut.table);
    return db.exec(QStringLiteral(
                   "CREATE FUNCTION cut_connections() RETURNS trigger LANGUAGE plpgsql AS "
                   "$$ BEGIN "
                   "PERFORM pg_terminate_backend(pid) FROM pg_stat_activity "
                   "WHERE datname = current_database() AND pid <> pg_backend_pid(); "
                   "PERFORM pg_terminate_backend(pg_backend_pid()); "
                   // Ended while it waits, before the statement can go on.
                   "PERFORM pg_sleep(10); RETURN NULL; END $$"))
            && db.exec(QStringLiteral("CREATE %1 cut_connections AFTER %2 ON %3 %4 FOR EACH ROW "
                                      "EXECUTE FUNCTION cut_connections()")
                               .arg(cut.when == Cut::AtCommit ? QStringLiteral("CONSTRAINT TRIGGER")
                                                              : QStringLiteral("TRIGGER"),
                                    cut.event, table,
                                    cut.when == Cut::AtCommit
                                            ? QStringLiteral("DEFERRABLE INITIALLY DEFERRED")
                                            : QString()));
}

bool removeTrap(Database &db)
{
    return db.exec(QStringLiteral("DROP FUNCTION IF EXISTS cut_connections() CASCADE"));
}

QStringList differences(const QMap<QString, QStringList> &before,
                        const QMap<QString, QStringList> &after)
{
    QStringList out;
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (after.value(it.key()) != it.value())
            out << it.key();
    }
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Cut)
Q_DECLARE_METATYPE(Action)

// The shop's server goes away in the middle of an action: the action reports failure with
// the one Korean sentence for a lost connection, at once rather than after a network's
// timeout, and the server has rolled back whatever the action had written. The next action,
// once the server answers again, works on a new connection.
class TestConnectionLoss : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void actionFailsWholeAndSaysSo_data();
    void actionFailsWholeAndSaysSo();
    void connectionLostWhileWaitingIsFoundAgain_data();
    void connectionLostWhileWaitingIsFoundAgain();
};

void TestConnectionLoss::initTestCase()
{
    if (!TestServer::available())
        QSKIP("no test server (TORVIK_TEST_PGHOST); scripts/test starts one");
}

void TestConnectionLoss::actionFailsWholeAndSaysSo_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<Cut>("cut");

    const auto at = [](StoreId owner, const char *table, const char *event) {
        return Cut {Cut::AtStatement, owner, QString::fromUtf8(table), QString::fromUtf8(event)};
    };
    QTest::newRow("customer added, cut at its bankbook row")
            << Action(addCustomer) << at(StoreId::Base, "통장", "INSERT");
    QTest::newRow("line added, cut at the customer's summary")
            << Action(addLine) << at(StoreId::Base, "고객미수금", "UPDATE");
    QTest::newRow("customer deleted, cut at its lines")
            << Action(deleteCustomer) << at(StoreId::Maintenance, "정비내역", "DELETE");
    QTest::newRow("estimate moved to the ledger, cut at its mark")
            << Action(moveEstimate) << at(StoreId::Base, "견적보관", "UPDATE");
    QTest::newRow("payment, cut at the commit")
            << Action(addPayment)
            << Cut {Cut::AtCommit, StoreId::Maintenance, QStringLiteral("정비내역"),
                    QStringLiteral("INSERT")};
}

void TestConnectionLoss::actionFailsWholeAndSaysSo()
{
    QFETCH(Action, action);
    QFETCH(Cut, cut);
    TestShop shop(TestShop::Engine::Server);
    Stores &stores = shop.stores();
    Fixture fixture = customers(stores);
    QVERIFY(fixture.kim != 0 && fixture.lee != 0);
    LedgerStore ledger(stores);
    QVERIFY(ledger.insertLine(serviceLine(fixture.kim, QStringLiteral("2005.12.01"),
                                          QStringLiteral("엔진오일"), 30000, 1)));
    QVERIFY(ledger.insertLine(serviceLine(fixture.lee, QStringLiteral("2005.12.01"),
                                          QStringLiteral("와이퍼"), 10000, 1)));
    Estimate e;
    e.customerName = QStringLiteral("김철수");
    e.date = QStringLiteral("2005.12.09");
    e.vehicle = QStringLiteral("서울12가3456");
    EstimateRow row;
    row.row = 1;
    row.name = QStringLiteral("브레이크패드");
    row.price = 45000;
    row.quantity = 1;
    row.amount = 45000;
    e.rows << row;
    fixture.estimate = EstimateStore(stores).save(e);
    QVERIFY(fixture.estimate != 0);

    const QMap<QString, QStringList> before = StoreRows::read(stores);
    Database &owner = cut.owner == StoreId::Base ? stores.base() : stores.maintenance();
    QVERIFY2(setTrap(owner, cut), qPrintable(owner.lastError()));

    QString error;
    QElapsedTimer clock;
    clock.start();
    QVERIFY2(!action(shop, fixture, &error), "the action reported success");
    // A dead server must not keep the user waiting as long as a network would.
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(error.startsWith(SqlDialect::describe(SqlErrorKind::ConnectionLost)),
             qPrintable(error));

    // What the server kept, read through new connections.
    ScriptedPrompter prompter;
    Stores fresh(stores.paths(), stores.server());
    QVERIFY(fresh.openBase(prompter) && fresh.openMaintenance(prompter)
            && fresh.openPostal(prompter));
    Database &trapped = cut.owner == StoreId::Base ? fresh.base() : fresh.maintenance();
    QVERIFY2(removeTrap(trapped), qPrintable(trapped.lastError()));
    const QMap<QString, QStringList> after = StoreRows::read(fresh);
    QVERIFY2(before == after,
             qPrintable(QStringLiteral("changed: ") + differences(before, after).join(", ")));

    // The server answers again: the next action works, on a new connection, and is stored.
    QVERIFY2(action(shop, fixture, &error), qPrintable(error));
    QVERIFY(StoreRows::read(fresh) != before);
}

void TestConnectionLoss::connectionLostWhileWaitingIsFoundAgain_data()
{
    QTest::addColumn<Action>("action");
    QTest::newRow("customer changed") << Action(changeCustomer);
    QTest::newRow("line added") << Action(addLine);
}

// The server ended the connection while the screen waited for the user (a restart of the
// server, an idle connection dropped on the way): the next action opens a new one and is
// stored whole, without a word to the user.
void TestConnectionLoss::connectionLostWhileWaitingIsFoundAgain()
{
    QFETCH(Action, action);
    TestShop shop(TestShop::Engine::Server);
    Stores &stores = shop.stores();
    Fixture fixture = customers(stores);
    QVERIFY(fixture.kim != 0 && fixture.lee != 0);
    const QMap<QString, QStringList> before = StoreRows::read(stores);
    QVERIFY(TestServer::cutConnections(*stores.server()));

    QString error;
    QVERIFY2(action(shop, fixture, &error), qPrintable(error));
    ScriptedPrompter prompter;
    Stores fresh(stores.paths(), stores.server());
    QVERIFY(fresh.openBase(prompter) && fresh.openMaintenance(prompter));
    QVERIFY(StoreRows::read(fresh) != before);
}

QTEST_GUILESS_MAIN(TestConnectionLoss)
#include "tst_connectionloss.moc"
