/*
 * Checks that every write which changes a customer's lines keeps their stored 미수시작일 equal to the
 * date worked out from all their lines. Each data row builds a fresh Fixture with two customers,
 * performs one write, and then compares every kept date in 고객미수금 with UnpaidSince::workedAll. It
 * also compares customer A's kept date with the expected date, where an empty date means nothing
 * is owed and "gone" means A's row no longer exists. The writes cover ledger and estimate actions,
 * undo, import, repair and the schema upgrade.
 */
#include "ChangeUndo.h"
#include "CustomerRecord.h"
#include "CustomerStore.h"
#include "EstimateStore.h"
#include "LedgerStore.h"
#include "Schema.h"
#include "TestLines.h"
#include "TestShop.h"
#include "Transaction.h"
#include "UnpaidSince.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QtTest>

// The kept date of each customer's oldest unpaid line after every kind of write: it equals
// what the lines give when worked out in full, so the dashboard's ages never go stale.
class TestUnpaidSince : public QObject
{
    Q_OBJECT
private slots:
    void keptAfterEveryWrite_data();
    void keptAfterEveryWrite();
};

namespace {

using TestLines::payment;
using TestLines::service;

// A owes 15,000 since 2005.10.01 (the older charge is paid), B owes 5,000.
struct Fixture
{
    TestShop shop;
    qint64 a = 0;
    qint64 b = 0;
    qint64 older = 0; // A's 2005.08.01 charge of 10,000
    qint64 newer = 0; // A's 2005.10.01 charge of 20,000
    qint64 paid = 0; // A's 2005.11.01 payment of 15,000

    // A's charges total 30,000 and the 15,000 payment clears the 10,000 charge and 5,000 of the
    // 20,000 one, which leaves 2005.10.01 as the oldest unpaid date. Returns false if any insert
    // gives no key.
    bool make()
    {
        a = shop.addCustomer(QStringLiteral("김하나"), QStringLiteral("11가1111"));
        b = shop.addCustomer(QStringLiteral("이두리"), QStringLiteral("22나2222"));
        LedgerStore ledger(shop.stores());
        older = ledger.insertLine(service(a, "2005.08.01", 10000));
        newer = ledger.insertLine(service(a, "2005.10.01", 20000));
        paid = ledger.insertPayment(a, "2005.11.01", 15000);
        return older > 0 && newer > 0 && paid > 0
                && ledger.insertLine(service(b, "2005.12.01", 5000)) > 0;
    }

    // Only A's lines are searched. If the code is not found, or the lines cannot be read, it
    // returns a default LedgerLine.
    LedgerLine line(qint64 code)
    {
        const auto lines = LedgerStore(shop.stores()).lines(a);
        for (const LedgerLine &l : lines.value_or(QList<LedgerLine>())) {
            if (l.lineCode == code)
                return l;
        }
        return {};
    }

    bool undoLast(qint64 customer)
    {
        // Only changes from the last minute are offered for undo, which covers the write the test
        // has just made.
        const QString since
                = QDateTime::currentDateTime().addSecs(-60).toString("yyyy.MM.dd HH:mm:ss");
        ChangeUndo undo(shop.stores(), since);
        const auto action = undo.last(customer);
        return action && undo.undo(*action) == ChangeUndo::Outcome::Undone;
    }

    // A base store of version 8 with its lines, brought up to date as at the next start.
    bool upgradeFromVersion8()
    {
        Database &base = shop.base();
        // The index is dropped first because SQLite refuses to drop a column that an index uses.
        // The stored version is then set back to 8, as in an older base store.
        if (!base.exec(QStringLiteral("DROP INDEX IX_고객미수금_미수시작일"))
            || !base.exec(QStringLiteral("ALTER TABLE 고객미수금 DROP COLUMN 미수시작일"))
            || !base.exec(QStringLiteral("UPDATE schema_version SET version = 8"))) {
            return false;
        }
        Stores &stores = shop.stores();
        // Closing and reopening the stores mimics the next start. Success requires the upgrade to
        // reach version 9 and the maintenance store to open again.
        stores.closeAll();
        return stores.openBase(shop.prompter()) && Schema::upgradeBase(shop.prompter(), base)
                && Schema::storedVersion(base) == 9 && stores.openMaintenance(shop.prompter());
    }
};

} // namespace

void TestUnpaidSince::keptAfterEveryWrite_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("since"); // A's date afterwards; "gone": no row

    QTest::newRow("nothing") << ""
                             << "2005.10.01";
    QTest::newRow("service line") << "service"
                                  << "2005.10.01";
    // A second 15,000 payment makes the total paid 30,000, equal to the charges, so nothing is
    // owed and the date is empty.
    QTest::newRow("payment of the rest") << "payment"
                                         << "";
    // Paying 20,000 leaves the customer 5,000 in credit, which also gives an empty date rather
    // than a date.
    QTest::newRow("payment of more than owed") << "overpaid"
                                               << "";
    // A -10,000 payment leaves only 5,000 paid, which does not clear the 10,000 charge, so
    // 2005.08.01 becomes the oldest unpaid date.
    QTest::newRow("refund") << "refund"
                            << "2005.08.01";
    QTest::newRow("amount changed") << "amount"
                                    << "2005.08.01";
    // With the 20,000 charge moved to 2005.07.01 it becomes the oldest, and 15,000 paid does not
    // clear it.
    QTest::newRow("date changed") << "date"
                                  << "2005.07.01";
    // Without the 20,000 charge, A has 10,000 charged against 15,000 paid and owes nothing.
    QTest::newRow("line to another customer") << "move"
                                              << "";
    QTest::newRow("payment deleted") << "delete"
                                     << "2005.08.01";
    // A's extra 1,000 makes 16,000 paid: 10,000 clears the older charge and 6,000 goes toward the
    // newer one, so A stays at 2005.10.01.
    QTest::newRow("lines as one action") << "lines"
                                         << "2005.10.01";
    QTest::newRow("estimate to the ledger") << "estimate"
                                            << "2005.10.01";
    QTest::newRow("customer deleted") << "customer"
                                      << "gone";
    QTest::newRow("undo of a deleted payment") << "undo-delete"
                                               << "2005.10.01";
    QTest::newRow("undo of a payment") << "undo-payment"
                                       << "2005.10.01";
    QTest::newRow("undo of a deleted customer") << "undo-customer"
                                                << "2005.10.01";
    QTest::newRow("customers imported") << "import"
                                        << "2005.10.01";
    QTest::newRow("wrong date repaired") << "repair"
                                         << "2005.10.01";
    QTest::newRow("upgrade from version 8") << "upgrade"
                                            << "2005.10.01";
}

void TestUnpaidSince::keptAfterEveryWrite()
{
    QFETCH(QString, write);
    QFETCH(QString, since);
    Fixture f;
    QVERIFY(f.make());
    Stores &stores = f.shop.stores();
    LedgerStore ledger(stores);
    CustomerStore customers(stores);

    if (write == "service") {
        QVERIFY(ledger.insertLine(service(f.a, "2005.12.20", 40000)) > 0);
    } else if (write == "payment" || write == "overpaid") {
        QVERIFY(ledger.insertPayment(f.a, "2005.12.20", write == "payment" ? 15000 : 20000) > 0);
    } else if (write == "refund") {
        QVERIFY(ledger.insertPayment(f.a, "2005.12.20", -10000) > 0);
    } else if (write == "amount") {
        LedgerLine l = f.line(f.older);
        l.price = 30000;
        // Recomputes the line's amounts from the new price of 30,000, so that the older charge is
        // not cleared by the 15,000 payment.
        l.computeAmounts();
        QVERIFY(ledger.updateLine(l));
    } else if (write == "date") {
        // Amounts unchanged: only the order of the charges moves.
        LedgerLine l = f.line(f.newer);
        l.date = "2005.07.01";
        QVERIFY(ledger.updateLine(l));
    } else if (write == "move") {
        LedgerLine l = f.line(f.newer);
        l.customer = f.b;
        QVERIFY(ledger.updateLine(l));
    } else if (write == "delete") {
        QVERIFY(ledger.deleteLine(f.paid, f.a));
    } else if (write == "lines") {
        QVERIFY(ledger.insertLines(
                {payment(f.a, "2005.12.02", 1000), service(f.b, "2005.12.02", 3000)}));
    } else if (write == "estimate") {
        QVERIFY(EstimateStore(stores).moveToLedger(0, {service(f.a, "2005.12.10", 7000)},
                                                   "2005.12.10", f.a));
    } else if (write == "customer") {
        QVERIFY(customers.remove(f.a));
    } else if (write == "undo-delete") {
        QVERIFY(ledger.deleteLine(f.paid, f.a));
        QVERIFY(f.undoLast(f.a));
    } else if (write == "undo-payment") {
        QVERIFY(ledger.insertPayment(f.a, "2005.12.20", 15000) > 0);
        QVERIFY(f.undoLast(f.a));
    } else if (write == "undo-customer") {
        QVERIFY(customers.remove(f.a));
        QVERIFY(f.undoLast(f.a));
    } else if (write == "import") {
        CustomerRecord r;
        r.fields[CustomerRecord::Name] = QStringLiteral("박세리");
        // insertMany runs inside a Transaction on the base store that is committed explicitly. The
        // two new customers have no lines, so A's date stays as it was.
        Transaction t(f.shop.base());
        QVERIFY2(customers.insertMany({r, r}, {}), qPrintable(customers.lastError()));
        QVERIFY(t.commit());
    } else if (write == "repair") {
        // Every kept date is set to a wrong value, and refreshSummary must work both customers'
        // dates out again from their lines.
        QVERIFY(f.shop.maintenance().exec(
                QStringLiteral("UPDATE 고객미수금 SET 미수시작일 = '1999.01.01'")));
        QVERIFY(ledger.refreshSummary(f.a));
        QVERIFY(ledger.refreshSummary(f.b));
    } else if (write == "upgrade") {
        QVERIFY(f.upgradeFromVersion8());
    }

    Database &db = f.shop.maintenance();
    // Dates worked out from all the lines for every customer. Each row kept in 고객미수금 must match
    // its customer's date.
    const auto worked = UnpaidSince::workedAll(db);
    QVERIFY2(worked, qPrintable(db.lastError()));
    auto q = db.query(QStringLiteral("SELECT 고객코드, 미수시작일 FROM 고객미수금"));
    QVERIFY2(q, qPrintable(db.lastError()));
    int rows = 0;
    while (q->next()) {
        const qint64 customer = q->value(0).toLongLong();
        QVERIFY(!q->value(1).isNull());
        QCOMPARE(q->value(1).toString(), worked->value(customer));
        ++rows;
    }
    // At least one summary row must exist, so that the loop above actually compared something.
    QVERIFY(rows >= 1);
    // A missing row turns into "gone", which is the expected value only for the customer-deletion
    // row.
    const auto kept = UnpaidSince::kept(db, f.a);
    QCOMPARE(kept.value_or(QStringLiteral("gone")), since);
}

QTEST_MAIN(TestUnpaidSince)
#include "tst_unpaidsince.moc"
