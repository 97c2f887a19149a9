/*
 * Checks the store actions that write to both the base file and the maintenance file when the disk
 * fails part-way through. WriteFault is installed once and then armed by file name, either to fail
 * the commit or to fail only after the commit point. contents() turns the four tables involved
 * into sorted text, so that the states before and after can be compared. inconsistencies() lists
 * every customer whose 미수금 disagrees with their lines, and every line whose customer is gone.
 * After each action lockedStores() must be empty, and reopening the files from disk must show the
 * same state.
 */
#include "CustomerStore.h"
#include "LedgerStore.h"
#include "TestShop.h"
#include "WriteFault.h"

#include <QFileInfo>
#include <QSqlRecord>
#include <QtTest>

// The actions that write 정비내역 and the base file's 고객미수금 (or 고객) in one transaction.
// A disk that fails while the base file's part of the commit is written must leave both files
// as they were, and the action must say that it failed.
class TestTwoFileActions : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before all tests. If WriteFault cannot install itself, no disk failure can be made
    // to happen.
    void initTestCase();
    void failedCommitChangesNeitherFile_data();
    void failedCommitChangesNeitherFile();
    void storesAreFreeAfterEveryAction();
    void uncertainCommitIsCheckedAgainstTheFile_data();
    void uncertainCommitIsCheckedAgainstTheFile();

private:
    // Shared by both data-driven tests. InsertCustomer and UpdateCustomer are used only by
    // uncertainCommitIsCheckedAgainstTheFile; the run lambda in failedCommitChangesNeitherFile
    // returns false for them.
    enum Action {
        InsertLine,
        UpdateLine,
        DeleteLine,
        Payment,
        DeleteCustomer,
        InsertCustomer,
        UpdateCustomer
    };
};

namespace {

// Builds a one-item line dated 2005.12.31 with quantity 1, so that amount and due both equal the
// price. For example, a price of 35000 gives amount 35000 and due 35000.
LedgerLine service(qint64 customer, const QString &text, qint64 price)
{
    LedgerLine l;
    l.customer = customer;
    l.date = QStringLiteral("2005.12.31");
    l.text = text;
    l.price = price;
    l.quantity = 1;
    l.amount = l.due = price;
    return l;
}

// Every row of the four tables the actions touch, as text.
QStringList contents(Database &base, Database &maintenance)
{
    QStringList out;
    // ORDER BY the key makes the text independent of storage order, so equal contents compare
    // equal. A table that cannot be read adds one line with the error text instead of its rows.
    const auto dump = [&out](Database &db, const QString &table, const QString &key) {
        auto q = db.query(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, key));
        if (!q) {
            out << QStringLiteral("%1: %2").arg(table, db.lastError());
            return;
        }
        while (q->next()) {
            QStringList row;
            // Each column goes in as text, joined with '|' and prefixed with the table name, so
            // rows from different tables cannot look alike.
            for (int i = 0; i < q->record().count(); ++i)
                row << q->value(i).toString();
            out << table + QLatin1Char(':') + row.join(QLatin1Char('|'));
        }
    };
    dump(base, QStringLiteral("고객"), QStringLiteral("고객코드"));
    dump(base, QStringLiteral("고객미수금"), QStringLiteral("고객코드"));
    dump(base, QStringLiteral("통장"), QStringLiteral("Code"));
    dump(maintenance, QStringLiteral("정비내역"), QStringLiteral("정비코드"));
    return out;
}

// The summary agrees with the lines for every customer, and no line lost its customer.
QStringList inconsistencies(Database &maintenance)
{
    QStringList out;
    // Runs on the maintenance connection and reaches the base file's tables under the schema name
    // base. coalesce makes a customer with no lines expect 0: sum over no rows is NULL, and a
    // comparison with NULL would never select the row. For example, 판매금액 of 35,000 and 12,000 with
    // 입금액 of 20,000 require 미수금 27,000.
    auto q = maintenance.query(QStringLiteral(
            "SELECT m.고객코드 FROM base.고객미수금 m WHERE m.미수금 <> "
            "(SELECT coalesce(sum(판매금액), 0) - coalesce(sum(입금액), 0) FROM 정비내역 l "
            "WHERE l.고객코드 = m.고객코드) "
            "UNION ALL SELECT l.고객코드 FROM 정비내역 l "
            "WHERE l.고객코드 NOT IN (SELECT 고객코드 FROM base.고객)"));
    // A failed query returns its error as the only entry, so a comparison with an empty list fails
    // and shows the error.
    if (!q)
        return {maintenance.lastError()};
    while (q->next())
        out << q->value(0).toString();
    return out;
}

} // namespace

void TestTwoFileActions::initTestCase()
{
    QVERIFY(WriteFault::install());
}

void TestTwoFileActions::failedCommitChangesNeitherFile_data()
{
    QTest::addColumn<int>("action");
    QTest::newRow("line insert") << int(InsertLine);
    QTest::newRow("line update") << int(UpdateLine);
    QTest::newRow("line delete") << int(DeleteLine);
    QTest::newRow("payment") << int(Payment);
    QTest::newRow("customer delete") << int(DeleteCustomer);
}

void TestTwoFileActions::failedCommitChangesNeitherFile()
{
    QFETCH(int, action);
    TestShop shop;
    CustomerStore customers(shop.stores());
    LedgerStore ledger(shop.stores());
    CustomerRecord record;
    record[CustomerRecord::Name] = QStringLiteral("홍길동");
    record[CustomerRecord::VehicleNumber] = QStringLiteral("12가3456");
    // Two customers, so that deleting one must leave the other and its 9,000 line as they are. The
    // first customer ends up owing 35,000 + 12,000 - 20,000 = 27,000.
    const qint64 code = customers.insert(record);
    record[CustomerRecord::Name] = QStringLiteral("김철수");
    record[CustomerRecord::VehicleNumber] = QStringLiteral("34나7890");
    const qint64 other = customers.insert(record);
    LedgerLine oil = service(code, QStringLiteral("엔진오일"), 35000);
    oil.lineCode = ledger.insertLine(oil);
    QVERIFY(oil.lineCode > 0);
    QVERIFY(ledger.insertLine(service(code, QStringLiteral("에어필터"), 12000)));
    QVERIFY(ledger.insertPayment(code, QStringLiteral("2005.12.31"), 20000));
    QVERIFY(ledger.insertLine(service(other, QStringLiteral("와이퍼"), 9000)));

    // Returns whether the action reported success. The same action runs once with the disk failing
    // and once more after it is well.
    const auto run = [&]() -> bool {
        switch (action) {
        case InsertLine:
            return ledger.insertLine(service(code, QStringLiteral("브레이크패드"), 45000)) > 0;
        case UpdateLine: {
            LedgerLine changed = oil;
            // Raises the oil line from 35,000 to 70,000, which changes the line and the customer's
            // 미수금 together.
            changed.price = changed.amount = changed.due = 70000;
            return ledger.updateLine(changed);
        }
        case DeleteLine:
            return ledger.deleteLine(oil.lineCode, code);
        case Payment:
            // 27,000 is exactly what the customer owes, so a successful payment brings their 미수금
            // to 0.
            return ledger.insertPayment(code, QStringLiteral("2005.12.31"), 27000) > 0;
        case DeleteCustomer:
            return customers.remove(code);
        case InsertCustomer:
        case UpdateCustomer:
            break;
        }
        return false;
    };
    // Customer deletion reports through CustomerStore; every other action here reports through
    // LedgerStore.
    const auto lastError = [&] {
        return action == DeleteCustomer ? customers.lastError() : ledger.lastError();
    };

    const QStringList before = contents(shop.base(), shop.maintenance());
    // WriteFault matches by file name, so only the base file's writes fail and the maintenance
    // file's writes go through.
    const QString baseName = QFileInfo(shop.stores().paths().basePath).fileName();
    WriteFault::arm(baseName);
    const bool reported = run();
    // Disarmed at once, so that the reads and the reopening below see a healthy disk.
    WriteFault::disarm();
    QCOMPARE(WriteFault::failures(), 1); // the disk did fail, at the base file's commit
    QVERIFY(!reported);
    QVERIFY(!lastError().isEmpty());
    QCOMPARE(contents(shop.base(), shop.maintenance()), before);
    // A failed action must not leave either store locked.
    QCOMPARE(shop.lockedStores(), QStringList());

    // What a restart finds on the disk is the same.
    {
        ScriptedPrompter prompter;
        // A fresh Stores reads what is actually on disk, so changes rolled back only in memory
        // would show up here.
        Stores again(shop.stores().paths());
        QVERIFY(again.openBase(prompter));
        QVERIFY(again.openMaintenance(prompter));
        QCOMPARE(contents(again.base(), again.maintenance()), before);
        for (Database *db : {&again.base(), &again.maintenance()}) {
            QCOMPARE(db->scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                     QStringLiteral("ok"));
        }
        again.closeAll();
    }

    // With the disk well again the same action is stored in both files.
    QVERIFY2(run(), qPrintable(lastError()));
    QVERIFY(contents(shop.base(), shop.maintenance()) != before);
    QCOMPARE(inconsistencies(shop.maintenance()), QStringList());
    QCOMPARE(shop.lockedStores(), QStringList());
}

void TestTwoFileActions::storesAreFreeAfterEveryAction()
{
    // A statement left open on one connection would make the other's commit wait and fail.
    TestShop shop;
    CustomerStore customers(shop.stores());
    LedgerStore ledger(shop.stores());
    CustomerRecord record;
    record[CustomerRecord::Name] = QStringLiteral("홍길동");
    record[CustomerRecord::VehicleNumber] = QStringLiteral("12가3456");
    const qint64 code = customers.insert(record);
    QCOMPARE(shop.lockedStores(), QStringList());
    // Reads are checked as well as writes, because a read that leaves a statement open would also
    // keep a store locked.
    QCOMPARE(customers.search(SearchKind::Vehicle, QStringLiteral("3456"), 2)->size(), 1);
    QVERIFY(customers.load(code));
    QVERIFY(!customers.isDuplicateVehicle(QStringLiteral("99하9999"), 0));
    QCOMPARE(shop.lockedStores(), QStringList());
    const qint64 line = ledger.insertLine(service(code, QStringLiteral("엔진오일"), 35000));
    QVERIFY(line > 0);
    QVERIFY(ledger.lines(code));
    QVERIFY(ledger.storedSummary(code));
    QVERIFY(ledger.computeSummary(code));
    QVERIFY(ledger.refreshSummary(code));
    QCOMPARE(shop.lockedStores(), QStringList());
    QVERIFY(ledger.insertPayment(code, QStringLiteral("2005.12.31"), 35000));
    QVERIFY(ledger.deleteLine(line, code));
    const CustomerRecord loaded = *customers.load(code);
    CustomerRecord changed = loaded;
    changed[CustomerRecord::Remarks] = QStringLiteral("단골");
    // update gets both the changed record and the record as it was loaded.
    QCOMPARE(customers.update(changed, loaded), CustomerStore::UpdateResult::Updated);
    QVERIFY(customers.remove(code));
    QCOMPARE(shop.lockedStores(), QStringList());
}

void TestTwoFileActions::uncertainCommitIsCheckedAgainstTheFile_data()
{
    // A disk error reported by the commit: before its commit point nothing was stored, after
    // it everything was. The user is told what the file holds, so that an action that was
    // stored is not entered a second time.
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("store"); // whose file fails
    QTest::addColumn<bool>("afterCommitPoint");
    // WriteFault matches these literal names, so they must be the file names the shop's paths use.
    const QString base = QStringLiteral("기초자료.db");
    const QString maintenance = QStringLiteral("정비내역.db");
    // Only the customer actions also have "before" rows; the line, payment and deletion actions
    // are tried only after the commit point, on one file or the other.
    QTest::newRow("customer insert, after") << int(InsertCustomer) << base << true;
    QTest::newRow("customer insert, before") << int(InsertCustomer) << base << false;
    QTest::newRow("customer update (one statement), after") << int(UpdateCustomer) << base << true;
    QTest::newRow("customer update (one statement), before")
            << int(UpdateCustomer) << base << false;
    QTest::newRow("line insert, after, base file") << int(InsertLine) << base << true;
    QTest::newRow("line insert, after, maintenance file") << int(InsertLine) << maintenance << true;
    QTest::newRow("payment, after, base file") << int(Payment) << base << true;
    QTest::newRow("customer delete, after, maintenance file")
            << int(DeleteCustomer) << maintenance << true;
}

void TestTwoFileActions::uncertainCommitIsCheckedAgainstTheFile()
{
    QFETCH(int, action);
    QFETCH(QString, store);
    QFETCH(bool, afterCommitPoint);
    TestShop shop;
    CustomerStore customers(shop.stores());
    LedgerStore ledger(shop.stores());
    CustomerRecord record;
    record[CustomerRecord::Name] = QStringLiteral("홍길동");
    record[CustomerRecord::VehicleNumber] = QStringLiteral("12가3456");
    const qint64 code = customers.insert(record);
    // One line gives the customer a 미수금 row and a line, so the checks have something to compare.
    QVERIFY(ledger.insertLine(service(code, QStringLiteral("엔진오일"), 35000)));

    const auto run = [&]() -> bool {
        switch (action) {
        case InsertCustomer: {
            CustomerRecord other;
            other[CustomerRecord::Name] = QStringLiteral("김철수");
            other[CustomerRecord::VehicleNumber] = QStringLiteral("34나7890");
            return customers.insert(other) > 0;
        }
        case UpdateCustomer: {
            const CustomerRecord loaded = *customers.load(code);
            CustomerRecord changed = loaded;
            changed[CustomerRecord::Name] = QStringLiteral("홍길순");
            return customers.update(changed, loaded) == CustomerStore::UpdateResult::Updated;
        }
        case InsertLine:
            return ledger.insertLine(service(code, QStringLiteral("브레이크패드"), 45000)) > 0;
        case Payment:
            return ledger.insertPayment(code, QStringLiteral("2005.12.31"), 27000) > 0;
        case DeleteCustomer:
            return customers.remove(code);
        }
        return false;
    };

    const QStringList before = contents(shop.base(), shop.maintenance());
    // armAfterCommit fails the disk only once the commit point has passed, so the data is stored
    // but the commit still reports an error.
    if (afterCommitPoint)
        WriteFault::armAfterCommit(store);
    else
        WriteFault::arm(store);
    const bool reported = run();
    WriteFault::disarm();
    QCOMPARE(WriteFault::failures(), 1);
    const QStringList after = contents(shop.base(), shop.maintenance());
    // The action must report success exactly when its data reached the file, and the contents must
    // change in exactly those cases.
    QCOMPARE(reported, afterCommitPoint);
    QCOMPARE(after != before, afterCommitPoint);
    QCOMPARE(inconsistencies(shop.maintenance()), QStringList());
    QCOMPARE(shop.lockedStores(), QStringList());

    // A restart finds the same, and the stores take the next action as usual.
    {
        ScriptedPrompter prompter;
        Stores again(shop.stores().paths());
        QVERIFY(again.openBase(prompter));
        QVERIFY(again.openMaintenance(prompter));
        // Reopening from disk must show exactly what the live connections showed right after the
        // action.
        QCOMPARE(contents(again.base(), again.maintenance()), after);
        again.closeAll();
    }
    // Skipped after a customer deletion, because the customer is gone and a new line for them
    // would show up as a line without its customer.
    if (action != DeleteCustomer)
        QVERIFY(ledger.insertLine(service(code, QStringLiteral("와이퍼"), 9000)) > 0);
    QCOMPARE(inconsistencies(shop.maintenance()), QStringList());
}

QTEST_GUILESS_MAIN(TestTwoFileActions)
#include "tst_twofileactions.moc"
