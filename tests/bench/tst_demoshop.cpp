/*
 * Builds one demo shop in a temporary directory before any test runs, opens its base, maintenance
 * and postal stores, and checks that the shop is usable as data. The tests check row counts, how
 * the per-customer summary matches the ledger lines, line and customer field rules, and that
 * generating into an occupied place is refused. All tests share the generated shop and the open
 * stores. The last test, when a test server is reachable, generates the same options into a server
 * database and compares every table row by row against the file stores.
 */
#include "DemoShop.h"
#include "ScriptedPrompter.h"
#include "Stores.h"
#include "TestServer.h"

#include <QTemporaryDir>
#include <QtTest>

// The benchmarks and the demo start trust the generated shop: it must look like a shop the
// program itself could have written.
class TestDemoShop : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void holdsWhatWasAskedFor();
    void summaryAgreesWithTheLines();
    void linesFollowTheLedgerRules();
    void customersAreComplete();
    void refusesAnExistingShop();
    void sameRowsOnTheServer();

private:
    // Holds the generated shop for the whole run; the stores opened on it read from this
    // directory.
    QTemporaryDir m_dir;
    ScriptedPrompter m_prompter;
    std::unique_ptr<Stores> m_stores;
    // Kept so the server test can generate with exactly the options the file shop was built from.
    DemoShop::Options m_options;
    DemoShop::Result m_result;
};

namespace {

// Every row of a table, in one order on both engines (columns by position; text compares
// byte by byte on both).
QList<QStringList> allRows(Database &db, const QString &table)
{
    // Ordering by every column position gives both engines one total order, e.g. three columns
    // give "ORDER BY 1,2,3".
    const int columns = int(db.columns(table).size());
    QStringList order;
    for (int i = 1; i <= columns; ++i)
        order << QString::number(i);
    QList<QStringList> rows;
    auto q = db.query(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, order.join(',')));
    // A failed query yields an empty list, so an unreadable table compares equal to an empty one.
    if (!q)
        return rows;
    while (q->next()) {
        QStringList row;
        for (int i = 0; i < columns; ++i)
            row << q->value(i).toString();
        rows << row;
    }
    return rows;
}

} // namespace

void TestDemoShop::initTestCase()
{
    // The counts checked in holdsWhatWasAskedFor come from these options.
    m_options.customers = 300;
    m_options.lines = 25000;
    m_options.parts = 150;
    m_result = DemoShop::generate(m_dir.path(), m_options);
    QVERIFY2(m_result.error.isEmpty(), qPrintable(m_result.error));
    // The stores are opened only after generation succeeds, since they read what generate wrote.
    m_stores = std::make_unique<Stores>(DataPaths::fromRoot(m_dir.path()));
    QVERIFY(m_stores->openBase(m_prompter));
    QVERIFY(m_stores->openMaintenance(m_prompter));
    QVERIFY(m_stores->openPostal(m_prompter));
}

void TestDemoShop::holdsWhatWasAskedFor()
{
    Database &base = m_stores->base();
    QCOMPARE(base.scalar("SELECT count(*) FROM 고객").toInt(), 300);
    QCOMPARE(m_stores->maintenance().scalar("SELECT count(*) FROM 정비내역").toInt(), 25000);
    QCOMPARE(base.scalar("SELECT count(*) FROM 정비부품").toInt(), 150);
    QCOMPARE(base.scalar("SELECT count(*) FROM 참조부품").toInt(), 150);
    QCOMPARE(base.scalar("SELECT count(DISTINCT gubun) FROM 기타참조").toInt(), 8);
    QCOMPARE(base.scalar("SELECT count(*) FROM 사용자등록 WHERE 코드 = 9999").toInt(), 1);
    QVERIFY(m_stores->postal().scalar("SELECT count(*) FROM 우편번호").toInt() > 100);
    // The customer named by heavyCustomer must own exactly 999 ledger lines.
    QCOMPARE(m_stores->maintenance()
                     .scalar("SELECT count(*) FROM 정비내역 WHERE 고객코드 = ?",
                             {m_result.heavyCustomer})
                     .toInt(),
             999);
}

void TestDemoShop::summaryAgreesWithTheLines()
{
    // Sums each customer's lines and counts customers whose 고객미수금 row is missing or differs; 미수금
    // must equal sales minus payments, e.g. 판매금액 50000 and 입금액 20000 give 30000.
    const QVariant disagreeing = m_stores->maintenance().scalar(
            "SELECT count(*) FROM (SELECT 고객코드, sum(금액) a, sum(활인) d, sum(판매금액) s, "
            "sum(입금액) p FROM 정비내역 GROUP BY 고객코드) x "
            "LEFT JOIN 고객미수금 m USING (고객코드) WHERE m.고객코드 IS NULL "
            "OR m.판매금액 <> x.a OR m.할인 <> x.d OR m.받을금액 <> x.s OR m.입금액 <> x.p "
            "OR m.미수금 <> x.s - x.p");
    QCOMPARE(disagreeing.toInt(), 0);
    // At least one customer must still owe something.
    QVERIFY(m_stores->base().scalar("SELECT count(*) FROM 고객미수금 WHERE 미수금 > 0").toInt()
            > 0);
}

void TestDemoShop::linesFollowTheLedgerRules()
{
    Database &m = m_stores->maintenance();
    // Kind '1' lines are sales: 금액 is unit price times quantity (3000 × 2 = 6000), 판매금액 subtracts
    // 활인, and no payment is recorded.
    QCOMPARE(m.scalar("SELECT count(*) FROM 정비내역 WHERE 구분 = '1' AND "
                      "(금액 <> 판매단가 * 수량 OR 판매금액 <> 금액 - 활인 OR 입금액 <> 0)")
                     .toInt(),
             0);
    // Kind '2' lines are payments: a fixed 부품명, zero amounts and a positive 입금액.
    QCOMPARE(m.scalar("SELECT count(*) FROM 정비내역 WHERE 구분 = '2' AND "
                      "(부품명 <> '< 입금 >' OR 금액 <> 0 OR 판매금액 <> 0 OR 입금액 <= 0)")
                     .toInt(),
             0);
    // Dates must be ten characters in the dotted year, month, day pattern the GLOB spells out.
    QCOMPARE(m.scalar("SELECT count(*) FROM 정비내역 WHERE 구분 NOT IN ('1', '2') "
                      "OR 상태 <> 'A' OR 통장 <> 0 OR length(정비일자) <> 10 "
                      "OR 정비일자 NOT GLOB '[12][0-9][0-9][0-9].[01][0-9].[0-3][0-9]'")
                     .toInt(),
             0);
    // Keys follow the dates, as when the lines were entered day by day.
    QCOMPARE(m.scalar("SELECT count(*) FROM 정비내역 a JOIN 정비내역 b "
                      "ON b.정비코드 = a.정비코드 + 1 WHERE b.정비일자 < a.정비일자")
                     .toInt(),
             0);
    QVERIFY(m.scalar("SELECT count(*) FROM 정비내역 WHERE 부품명 LIKE '엔진오일%' AND 주행 > 0")
                    .toInt()
            > 0);
    QVERIFY(m.scalar("SELECT count(*) FROM 정비내역 WHERE 활인 > 0").toInt() > 0);
}

void TestDemoShop::customersAreComplete()
{
    Database &base = m_stores->base();
    // Every customer needs a 통장 row, and that row's line must be 0.
    QCOMPARE(base.scalar("SELECT count(*) FROM 고객 c LEFT JOIN 통장 t ON t.Code = c.고객코드 "
                         "WHERE t.Code IS NULL OR t.line <> 0")
                     .toInt(),
             0);
    QCOMPARE(base.scalar("SELECT count(*) FROM 고객 WHERE 고객명 = '' OR 차량번호 = '' "
                         "OR 보험만기 NOT GLOB '[12][0-9][0-9][0-9].[01][0-9].[0-3][0-9]'")
                     .toInt(),
             0);
    // Vehicle numbers fit the 12 bytes the ledger keeps: two Hangul, two digits, one Hangul,
    // four digits.
    QCOMPARE(base.scalar("SELECT count(*) FROM 고객 WHERE length(차량번호) <> 9").toInt(), 0);
}

void TestDemoShop::refusesAnExistingShop()
{
    // Runs with default options on the directory that already holds the shop; the customer count
    // afterwards shows nothing was overwritten.
    const DemoShop::Result again = DemoShop::generate(m_dir.path(), DemoShop::Options());
    QVERIFY(!again.error.isEmpty());
    QCOMPARE(m_stores->base().scalar("SELECT count(*) FROM 고객").toInt(), 300);
}

// The benchmarks compare the engines on the shop the same options write into each.
void TestDemoShop::sameRowsOnTheServer()
{
    if (!TestServer::available())
        QSKIP("no test server (TORVIK_TEST_PGHOST)");
    const ServerSettings database = TestServer::createServerDatabase();
    // Supplies file paths only; the shop's rows go to the server database.
    QTemporaryDir unused;
    DemoShop::Place place {DataPaths::fromRoot(unused.path()), database};
    const DemoShop::Result result = DemoShop::generate(place, m_options);
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    QVERIFY(DemoShop::holdsShop(place));
    // A second generate into the same place must be refused.
    QVERIFY(!DemoShop::generate(place, m_options).error.isEmpty());
    {
        Stores server(place.paths, database);
        QVERIFY(server.openBase(m_prompter));
        QVERIFY(server.openMaintenance(m_prompter));
        QVERIFY(server.openPostal(m_prompter));
        // Each pair joins a file store to the matching server store.
        const QList<std::pair<Database *, Database *>> stores
                = {{&m_stores->base(), &server.base()},
                   {&m_stores->maintenance(), &server.maintenance()},
                   {&m_stores->postal(), &server.postal()}};
        for (const auto &[files, onServer] : stores) {
            for (const QString &table : files->tables()) {
                if (table == QStringLiteral("schema_version")
                    || table == Database::commitMarkTable()) {
                    continue; // the stores' own bookkeeping
                }
                const QList<QStringList> expected = allRows(*files, table);
                // Guards against a vacuous pass: the customer table must have rows to compare.
                QVERIFY2(!expected.isEmpty() || table != QStringLiteral("고객"), qPrintable(table));
                QCOMPARE(allRows(*onServer, table), expected);
            }
        }
        // Closes the server connections before the database is dropped.
        server.closeAll();
    }
    TestServer::dropDatabase(database);
}

QTEST_MAIN(TestDemoShop)
#include "tst_demoshop.moc"
