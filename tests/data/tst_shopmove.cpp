/*
 * Checks that ShopMove copies a one-PC shop's three files (base, maintenance, postal) into a
 * server database as a whole or not at all. files() builds one small demo shop per run in a static
 * temporary directory, and every test moves that same shop. checksum() hashes the files before and
 * after each move to show that the move only reads them. shopRows() counts every shop row on the
 * server, so a total of 0 means nothing was left behind. Each test gets its own server-backed
 * TestShop, and the progress callbacks record or stop the move table by table.
 */
#include "DemoShop.h"
#include "Schema.h"
#include "ShopMove.h"
#include "TestShop.h"
#include "UnpaidSince.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// The move of a one-PC shop's files into a server database: all of it, compared, or nothing.
class TestShopMove : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and skips it when no test server is reachable, because each
    // test moves the shop into one.
    void init();
    void movesEveryRowWithItsSums();
    void aFailureHalfWayLeavesTheServerEmpty_data();
    void aFailureHalfWayLeavesTheServerEmpty();
    void aServerWithAShopIsReplacedOnlyWhenAsked();
    void filesOfAnotherVersionAreRefused();

private:
    // A small generated shop with a memo, a kept estimate, a notice and the shop record, made
    // once; the moves only read it.
    static const DataPaths &files();
    // Hashes the base, maintenance and postal files in that fixed order with a zero byte after
    // each, so that bytes shifting from the end of one file to the start of the next still change
    // the result.
    static QByteArray checksum(const DataPaths &paths);
    // Rows of every table of the shop on the server (the stores' own tables left out).
    static qint64 shopRows(Stores &stores);
    // Counts one table's rows, with the name quoted so that Korean table names go into the SQL as
    // they are.
    static qint64 rows(Database &db, const QString &table);
};

void TestShopMove::init()
{
    if (!TestServer::available())
        QSKIP("needs the test server (TORVIK_TEST_PGHOST; scripts/test starts one)");
}

const DataPaths &TestShopMove::files()
{
    // Static, so the directory and the generated files outlive every call and every test, and are
    // removed only at program exit.
    static QTemporaryDir root;
    // A function-local static is initialised only on the first call, so the demo shop is generated
    // once however many tests ask for it.
    static const DataPaths paths = [] {
        DemoShop::Options options;
        // Kept small so each move is quick; movesEveryRowWithItsSums relies on these 60 customers
        // when it checks summary().customers >= 60.
        options.customers = 60;
        options.lines = 800;
        options.parts = 30;
        options.years = 1;
        const DemoShop::Result made = DemoShop::generate(root.path(), options);
        // qFatal ends the whole run, because no test can go on without the files.
        if (!made.error.isEmpty())
            qFatal("demo shop: %s", qPrintable(made.error));
        const DataPaths at = DataPaths::fromRoot(root.path());
        Database base(QStringLiteral("shopmove-extras"));
        // The && chain stops at the first statement that fails. The 견적보관내역 row takes max(견적코드), so
        // it belongs to the estimate inserted just before it. 사용자등록 and 안내장 are emptied first so
        // that each ends with exactly this one row, which the scalar read of 사용자명 in
        // movesEveryRowWithItsSums depends on.
        const bool extras = base.openFile(at.basePath, false)
                && base.exec("INSERT INTO 메모장 (고객코드, 메모) VALUES (1, '브레이크 소음, 다음 "
                             "방문 때 확인')")
                && base.insert("INSERT INTO 견적보관 (견적일자, 고객명, 차량번호, 차량명, "
                               "견적금액) VALUES ('2005.12.01', '김철수', '12가3456', "
                               "'쏘나타', 150000)",
                               {}, "견적코드")
                        > 0
                && base.exec(
                        "INSERT INTO 견적보관내역 (견적코드, 행번호, 부품명, 단가, 수량, 금액) "
                        "SELECT max(견적코드), 1, '엔진오일', 50000, 3, 150000 FROM 견적보관")
                && base.exec("DELETE FROM 사용자등록")
                && base.exec("INSERT INTO 사용자등록 (코드, 사용자명, 사업자번호, 대표자명) "
                             "VALUES (1, '한빛카센터', '123-45-67890', '이정비')")
                && base.exec("DELETE FROM 안내장")
                && base.exec("INSERT INTO 안내장 (코드, 안내장내역) VALUES (1, '검사 만기 "
                             "안내드립니다.')");
        if (!extras)
            qFatal("demo shop extras: %s", qPrintable(base.lastError()));
        // Closes this extra connection once the rows are written, so that the moves and the tests'
        // own Stores are the only ones to open the file.
        base.close();
        return at;
    }();
    return paths;
}

QByteArray TestShopMove::checksum(const DataPaths &paths)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &path : {paths.basePath, paths.maintenancePath, paths.postalPath}) {
        QFile file(path);
        // A file that cannot be opened adds nothing but its separator byte.
        if (file.open(QIODevice::ReadOnly))
            hash.addData(file.readAll());
        hash.addData(QByteArray(1, '\0'));
    }
    return hash.result();
}

qint64 TestShopMove::rows(Database &db, const QString &table)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(Database::quoteName(table)))
            .toLongLong();
}

qint64 TestShopMove::shopRows(Stores &stores)
{
    qint64 all = 0;
    for (Database *db : {&stores.base(), &stores.maintenance(), &stores.postal()}) {
        for (const QString &table : db->tables()) {
            // schema_version and the commit-mark table are left out because their rows are the
            // stores' own bookkeeping rather than shop data.
            if (table != QLatin1String("schema_version") && table != Database::commitMarkTable())
                all += rows(*db, table);
        }
    }
    return all;
}

void TestShopMove::movesEveryRowWithItsSums()
{
    const QByteArray before = checksum(files());
    TestShop target(TestShop::Engine::Server);
    QStringList tables;
    // Starts at -1 so that a first report with done = 0 already counts as moving forward.
    qint64 lastDone = -1;
    bool forward = true;
    ShopMove move(files(), *target.stores().server());
    // Returning true lets the move continue. A name is added only when it differs from the
    // previous report, so a table that reports many times is one entry. Because lastDone carries
    // over from one table to the next, `forward` only stays true if done never falls during the
    // whole move.
    move.setProgress([&](const QString &what, qint64 done, qint64) {
        // Each table in turn (two stores each keep their own change record).
        if (tables.isEmpty() || tables.last() != what)
            tables << what;
        forward = forward && done >= lastDone;
        lastDone = done;
        return true;
    });
    // false means the server was checked and holds no shop, so run(false) may go ahead without
    // replacing anything.
    QCOMPARE(move.serverHoldsShop(), std::optional<bool>(false));
    QCOMPARE(move.run(false), ShopMove::Outcome::Moved);
    QVERIFY2(move.error().isEmpty(), qPrintable(move.error()));
    // The move must leave the files exactly as they were.
    QCOMPARE(checksum(files()), before);

    // Every table of the files came over, counted and told about, the comparison last.
    Stores source(files());
    QVERIFY(source.base().openForeign(files().basePath));
    QVERIFY(source.maintenance().openForeign(files().maintenancePath));
    QVERIFY(source.postal().openForeign(files().postalPath));
    // summary().rows must equal the rows actually found in the files, and the server must hold the
    // same number of rows.
    QCOMPARE(move.summary().rows, shopRows(source));
    QCOMPARE(shopRows(target.stores()), shopRows(source));
    QVERIFY(move.summary().customers >= 60);
    QVERIFY(tables.contains("정비내역") && tables.contains("고객") && tables.contains("우편번호"));
    QCOMPARE(tables.last(), ShopMove::comparingText());
    // The comparison is reported last under comparingText() and is not a table. For example, 20
    // table entries followed by the comparison make 21 list entries and require summary().tables
    // == 20. Since `tables` is a list and not a set, a name reported by two stores counts twice.
    QCOMPARE(move.summary().tables, tables.size() - 1);
    QVERIFY(forward);
    // These are the five tables that files() filled on top of the demo shop.
    for (const char *table : {"메모장", "견적보관", "견적보관내역", "사용자등록", "안내장"})
        QCOMPARE(rows(target.base(), table), rows(source.base(), table));
    QCOMPARE(target.base().scalar("SELECT 사용자명 FROM 사용자등록").toString(), "한빛카센터");

    // The dates of the oldest unpaid lines the files had not worked out yet (the demo shop
    // leaves them to the first start) are worked out from the lines on the server.
    QVERIFY(source.base()
                    .scalar("SELECT count(*) FROM 고객미수금 WHERE 미수시작일 IS NULL")
                    .toLongLong()
            > 0);
    const auto worked = UnpaidSince::workedAll(target.maintenance());
    QVERIFY(worked && !worked->isEmpty());
    auto kept = target.maintenance().query("SELECT 고객코드, 미수시작일 FROM 고객미수금");
    QVERIFY(kept);
    while (kept->next()) {
        QVERIFY(!kept->value(1).isNull());
        // Each kept date must match the date worked out from the copied lines for the same
        // customer code.
        QCOMPARE(kept->value(1).toString(), worked->value(kept->value(0).toLongLong()));
    }

    // New rows on the server get keys after the copied ones.
    const qint64 largest = source.base().scalar("SELECT max(고객코드) FROM 고객").toLongLong();
    QVERIFY(target.addCustomer("새고객", "99가9999") > largest);
    const qint64 lastLine
            = source.maintenance().scalar("SELECT max(정비코드) FROM 정비내역").toLongLong();
    QVERIFY(target.maintenance().insert(
                    "INSERT INTO 정비내역 (고객코드, 부품명) VALUES (1, '점검')", {}, "정비코드")
            > lastLine);
}

void TestShopMove::aFailureHalfWayLeavesTheServerEmpty_data()
{
    QTest::addColumn<int>("store");
    QTest::addColumn<QString>("table");
    // refuse: the server refuses the table's rows; stop: the progress stops the move there;
    // alter, lose: the server keeps a changed amount, or drops one row, unasked.
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("outcome");
    const int base = int(StoreId::Base);
    const int lines = int(StoreId::Maintenance);
    const int failed = int(ShopMove::Outcome::Failed);
    const int stopped = int(ShopMove::Outcome::Stopped);
    // Each row gives the target store, the table at which the failure happens, how it happens and
    // the Outcome that run() must return.
    QTest::newRow("first table refused") << base << "고객"
                                         << "refuse" << failed;
    QTest::newRow("service lines refused") << lines << "정비내역"
                                           << "refuse" << failed;
    QTest::newRow("last store refused") << int(StoreId::Postal) << "우편번호"
                                        << "refuse" << failed;
    QTest::newRow("stopped in the service lines") << lines << "정비내역"
                                                  << "stop" << stopped;
    // With the comparison as the table, the move is stopped after every row has been copied, so it
    // has to undo a copy that is already complete.
    QTest::newRow("stopped at the comparison")
            << lines << ShopMove::comparingText() << "stop" << stopped;
    QTest::newRow("an amount differs") << lines << "정비내역"
                                       << "alter" << failed;
    QTest::newRow("a receivable differs") << base << "고객미수금"
                                          << "alter" << failed;
    QTest::newRow("a row is missing") << base << "메모장"
                                      << "lose" << failed;
}

void TestShopMove::aFailureHalfWayLeavesTheServerEmpty()
{
    QFETCH(int, store);
    QFETCH(QString, table);
    QFETCH(QString, how);
    QFETCH(int, outcome);
    const QByteArray before = checksum(files());
    TestShop target(TestShop::Engine::Server);
    // Picks the server store that holds the named table, and so the one that gets the refusal or
    // the trigger.
    Database &db = store == int(StoreId::Base)   ? target.base()
            : store == int(StoreId::Maintenance) ? target.maintenance()
                                                 : target.stores().postal();
    if (how == "refuse")
        QVERIFY(target.refuseWrites(db, table, "INSERT", "자료를 받지 않습니다"));
    if (how == "alter" || how == "lose") {
        // Used only by "alter". For "lose" the function body is just RETURN NULL and never names a
        // column.
        const QString column = table == "정비내역" ? "금액" : "미수금";
        // In a PostgreSQL BEFORE INSERT row trigger, returning NULL drops the row silently, and
        // changing NEW changes the value that is stored. Either way every insert seems to succeed,
        // so only the move's own comparison can find the difference.
        const QString body = how == "alter"
                ? QString("NEW.%1 := NEW.%1 + 1; RETURN NEW;").arg(column)
                : QString("RETURN NULL;");
        QVERIFY2(db.exec(QString("CREATE FUNCTION changes_rows() RETURNS trigger LANGUAGE plpgsql "
                                 "AS $$ BEGIN %1 END $$")
                                 .arg(body)),
                 qPrintable(db.lastError()));
        QVERIFY(db.exec(QString("CREATE TRIGGER changes_rows BEFORE INSERT ON %1 FOR EACH ROW "
                                "EXECUTE FUNCTION changes_rows()")
                                .arg(table)));
    }
    ShopMove move(files(), *target.stores().server());
    bool sawTable = false;
    move.setProgress([&](const QString &what, qint64 done, qint64) {
        // Stops once the table has had some rows copied, where it has any.
        const bool stopHere = how == "stop" && what == table && (sawTable || done > 0);
        sawTable = sawTable || what == table;
        return !stopHere;
    });
    QCOMPARE(int(move.run(false)), outcome);
    QVERIFY(!move.error().isEmpty());
    // A failed or stopped move reports no rows, leaves no rows on the server and leaves the files
    // as they were.
    QCOMPARE(move.summary().rows, 0);
    QCOMPARE(shopRows(target.stores()), 0);
    QCOMPARE(checksum(files()), before);
    // Nothing half-done stands in the way of trying again.
    if (how == "stop") {
        ShopMove again(files(), *target.stores().server());
        QCOMPARE(again.run(false), ShopMove::Outcome::Moved);
    }
}

void TestShopMove::aServerWithAShopIsReplacedOnlyWhenAsked()
{
    TestShop target(TestShop::Engine::Server);
    // One customer row is enough for the server to count as holding a shop.
    target.addCustomer("서버의 고객", "11나1111");
    const qint64 held = shopRows(target.stores());
    ShopMove move(files(), *target.stores().server());
    QCOMPARE(move.serverHoldsShop(), std::optional<bool>(true));

    // Without the replace flag an occupied server gives Occupied, and nothing on it changes.
    QCOMPARE(move.run(false), ShopMove::Outcome::Occupied);
    QVERIFY(move.error().contains("이미 다른 자료"));
    QCOMPARE(shopRows(target.stores()), held);

    // The hook (the server's backup) may stop the replacing; it hears which server.
    QString asked;
    // The hook gets the target ServerSettings and a place for its reason. Returning false gives
    // Stopped, with the reason at the start of error().
    move.setBeforeReplace([&](const ServerSettings &server, QString *why) {
        asked = server.database;
        *why = QStringLiteral("백업하지 못했습니다.");
        return false;
    });
    QCOMPARE(move.run(true), ShopMove::Outcome::Stopped);
    QCOMPARE(asked, target.stores().server()->database);
    QVERIFY(move.error().startsWith(QStringLiteral("백업하지 못했습니다.")));
    QCOMPARE(shopRows(target.stores()), held);

    // The same ShopMove is run a third time. Once the hook agrees, the server's own customer is
    // gone and only the moved rows remain.
    move.setBeforeReplace([](const ServerSettings &, QString *) { return true; });
    QCOMPARE(move.run(true), ShopMove::Outcome::Moved);
    QCOMPARE(target.base().scalar("SELECT count(*) FROM 고객 WHERE 고객명 = '서버의 고객'").toInt(),
             0);
    QCOMPARE(shopRows(target.stores()), move.summary().rows);
}

void TestShopMove::filesOfAnotherVersionAreRefused()
{
    TestShop source(TestShop::Engine::Files);
    source.addCustomer("홍길동", "22다2222");
    // Sets the stored version one above Schema::currentVersion, to files newer than this program
    // knows. The move must refuse them before it writes anything to the server.
    QVERIFY(source.base().exec("UPDATE schema_version SET version = ?",
                               {Schema::currentVersion(StoreId::Base) + 1}));
    TestShop target(TestShop::Engine::Server);
    ShopMove move(source.stores().paths(), *target.stores().server());
    QCOMPARE(move.run(false), ShopMove::Outcome::Failed);
    QVERIFY(move.error().contains("새 판"));
    QCOMPARE(shopRows(target.stores()), 0);
}

QTEST_MAIN(TestShopMove)
#include "tst_shopmove.moc"
