/*
 * Tests the estimate records against a fresh TestShop in each test, through EstimateStore,
 * Estimate and LedgerStore. The areas covered are row amounts, which rows print, the work table
 * refilled before each print-out, and keeping, reloading, replacing, listing and searching kept
 * estimates. Further tests cover finding a vehicle's only customer, turning rows into service
 * lines, moving those lines to the ledger in one all-or-nothing step, and upgrading stores that
 * lack the estimate tables or the move columns. The helpers build rows and a sample estimate, and
 * turn rows into text so whole lists compare in one QCOMPARE.
 */
#include "Estimate.h"
#include "EstimateStore.h"
#include "LedgerStore.h"
#include "Schema.h"
#include "TestShop.h"

#include <QtTest>

namespace {

// Builds a row with unit EA and a spec of 규격 plus the row number, for example 규격2 for row 2. The
// spec is left empty when the name is empty, so an unnamed row holds only numbers.
EstimateRow row(int at, const QString &name, qint64 price, qint64 quantity, qint64 amount,
                const QString &remark = QString())
{
    EstimateRow r;
    r.row = at;
    r.name = name;
    r.spec = name.isEmpty() ? QString() : QStringLiteral("규격%1").arg(at);
    r.unit = QStringLiteral("EA");
    r.price = price;
    r.quantity = quantity;
    r.amount = amount;
    r.remark = remark;
    return r;
}

// A row as text, for comparing lists of rows.
QString describe(const EstimateRow &r)
{
    // Gives the row number, then name, spec and unit, then price, quantity, amount and remark, so
    // any differing field shows in a failed comparison.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
            .arg(r.row)
            .arg(r.name, r.spec, r.unit)
            .arg(r.price)
            .arg(r.quantity)
            .arg(r.amount)
            .arg(r.remark);
}

QStringList describe(const QList<EstimateRow> &rows)
{
    QStringList out;
    for (const EstimateRow &r : rows)
        out << describe(r);
    return out;
}

// The apostrophes and the quoted remark check that quoting survives storage. Row 3 is absent, so
// row 4 follows a gap, and its amount of 30000 is not price × quantity (0 × 0). The amounts add up
// to 45000 + 2000 + 30000 = 77000.
Estimate sample()
{
    Estimate e;
    e.customerName = QStringLiteral("O'Brien 김");
    e.date = QStringLiteral("2005.12.30");
    e.vehicle = QStringLiteral("서울12가3456");
    e.model = QStringLiteral("쏘나타");
    e.rows = {row(1, QStringLiteral("엔진오일"), 15000, 3, 45000),
              row(2, QStringLiteral("O'Ring 교환"), 2000, 1, 2000, QStringLiteral("'즉시'")),
              row(4, QStringLiteral("공임"), 0, 0, 30000)};
    return e;
}

} // namespace

// The estimate's records: the work table the print-out reads, the kept estimates, and the
// service lines an accepted estimate becomes.
class TestEstimateStore : public QObject
{
    Q_OBJECT
private slots:
    void amountOf_data();
    void amountOf();
    void printedRows_data();
    void printedRows();
    void workTableHoldsThePrintedRowsAndOneEmptyRecord();
    void workTableIsEmptiedWithoutRows();
    void keptEstimateComesBackAsSaved();
    void savingAgainReplacesTheKeptEstimate();
    void listIsNewestFirstAndSearchable_data();
    void listIsNewestFirstAndSearchable();
    void soleCustomer_data();
    void soleCustomer();
    void ledgerLines_data();
    void ledgerLines();
    void linesMoveTheBalanceByTheTotal();
    void oneLineTooLargeStoresNothing();
    void olderStoreGetsTheEstimateTables();
    void movedEstimateRemembersWhereItWent();
    void olderKeptEstimatesGetTheLedgerMark();
};

// Amounts within ±9999999999 are accepted. 5000000000 × 2 = 10000000000 is one over the largest,
// and -9999999999 × 2 is below the smallest, so both are refused.
void TestEstimateStore::amountOf_data()
{
    QTest::addColumn<qint64>("price");
    QTest::addColumn<qint64>("quantity");
    QTest::addColumn<qint64>("expected"); // -1: refused
    QTest::newRow("3 × 15,000") << 15000LL << 3LL << 45000LL;
    QTest::newRow("nothing") << 0LL << 0LL << 0LL;
    QTest::newRow("discount row") << -20000LL << 1LL << -20000LL;
    QTest::newRow("largest amount") << 9999999999LL << 1LL << 9999999999LL;
    QTest::newRow("one won over") << 5000000000LL << 2LL << -1LL;
    QTest::newRow("largest price × largest quantity") << 9999999999LL << 99999999LL << -1LL;
    QTest::newRow("below the smallest") << -9999999999LL << 2LL << -1LL;
}

void TestEstimateStore::amountOf()
{
    QFETCH(qint64, price);
    QFETCH(qint64, quantity);
    QFETCH(qint64, expected);
    // A refused product comes back as an empty optional, not as a clamped value.
    const auto amount = EstimateRow::amountOf(price, quantity);
    QCOMPARE(amount.has_value(), expected != -1);
    if (amount)
        QCOMPARE(*amount, expected);
}

// Rows 1 to 6 are filled from the two lists. Printing takes the run of named rows starting at row
// 1, and rowsLeftOut says whether any row lies beyond that run. For {1, 2, 4, 5}, rows 1 and 2
// print and rows 4 and 5 are left out; with row 1 missing, nothing prints.
void TestEstimateStore::printedRows_data()
{
    QTest::addColumn<QList<int>>("named"); // rows with a name
    QTest::addColumn<QList<int>>("unnamed"); // rows with only an amount
    QTest::addColumn<int>("printed");
    QTest::addColumn<bool>("rowsLeftOut");
    QTest::newRow("three rows") << QList<int> {1, 2, 3} << QList<int> {} << 3 << false;
    QTest::newRow("a gap after two") << QList<int> {1, 2, 4, 5} << QList<int> {} << 2 << true;
    QTest::newRow("first row empty") << QList<int> {2, 3} << QList<int> {} << 0 << true;
    QTest::newRow("an amount without a name") << QList<int> {1} << QList<int> {2} << 1 << true;
    QTest::newRow("nothing") << QList<int> {} << QList<int> {} << 0 << false;
}

void TestEstimateStore::printedRows()
{
    QFETCH(QList<int>, named);
    QFETCH(QList<int>, unnamed);
    Estimate e;
    for (int r = 1; r <= 6; ++r) {
        if (named.contains(r))
            e.rows << row(r, QStringLiteral("품목%1").arg(r), 1000, 1, 1000);
        else if (unnamed.contains(r))
            e.rows << row(r, QString(), 0, 0, 500);
    }
    const QList<EstimateRow> printed = e.printedRows();
    QTEST(int(printed.size()), "printed");
    // The printed rows are numbered 1..n without gaps, since the run always starts at row 1.
    for (int i = 0; i < printed.size(); ++i)
        QCOMPARE(printed[i].row, i + 1);
    QTEST(e.hasRowsAfterPrinted(), "rowsLeftOut");
}

// fillWorkTable replaces the earlier contents, so the one-row fill before it must not survive.
void TestEstimateStore::workTableHoldsThePrintedRowsAndOneEmptyRecord()
{
    TestShop shop;
    EstimateStore store(shop.stores());
    // What an earlier print left behind goes.
    QVERIFY(store.fillWorkTable({row(1, QStringLiteral("지난번"), 1, 1, 1)}));
    const QList<EstimateRow> rows = sample().rows;
    QVERIFY(store.fillWorkTable(rows));
    const auto table = store.workTable();
    QVERIFY(table);
    // Three rows give four records: the rows renumbered 1, 2 and 3 (row 4 becomes 3), plus a
    // closing record numbered 4.
    QCOMPARE(table->size(), rows.size() + 1);
    for (int i = 0; i < rows.size(); ++i) {
        EstimateRow expected = rows[i];
        expected.row = i + 1; // the table knows only the order written
        QCOMPARE(describe(table->at(i)), describe(expected));
    }
    // The closing record: three empty texts, three zeros, one empty text.
    EstimateRow closing;
    closing.row = int(rows.size()) + 1;
    QCOMPARE(describe(table->last()), describe(closing));
    // No record, the closing one included, holds NULL in 부품명, 비고 or 금액; empty texts and zeros are
    // stored instead.
    QVERIFY(shop.base()
                    .scalar(QStringLiteral("SELECT count(*) FROM 견적서 WHERE 부품명 IS NULL "
                                           "OR 비고 IS NULL OR 금액 IS NULL"))
                    .toInt()
            == 0);
}

void TestEstimateStore::workTableIsEmptiedWithoutRows()
{
    TestShop shop;
    EstimateStore store(shop.stores());
    QVERIFY(store.fillWorkTable(sample().rows));
    // An empty list still clears the table and adds no closing record, so the size is zero, not
    // one.
    QVERIFY(store.fillWorkTable({}));
    QCOMPARE(store.workTable()->size(), 0);
}

void TestEstimateStore::keptEstimateComesBackAsSaved()
{
    TestShop shop;
    EstimateStore store(shop.stores());
    const Estimate e = sample();
    // A positive key means the estimate was kept; otherwise lastError says why.
    const qint64 code = store.save(e);
    QVERIFY2(code > 0, qPrintable(store.lastError()));
    const auto back = store.load(code);
    QVERIFY(back);
    QCOMPARE(back->code, code);
    QCOMPARE(back->customerName, e.customerName);
    QCOMPARE(back->date, e.date);
    QCOMPARE(back->vehicle, e.vehicle);
    QCOMPARE(back->model, e.model);
    QCOMPARE(describe(back->rows), describe(e.rows));
    // 견적금액 holds the sum of the row amounts, 45000 + 2000 + 30000 = 77000.
    QCOMPARE(shop.base().scalar("SELECT 견적금액 FROM 견적보관").toLongLong(), 77000LL);

    // A key that does not exist gives an empty result with no error text, so a caller can tell
    // not-found from failure.
    QVERIFY(!store.load(code + 1));
    QVERIFY(store.lastError().isEmpty());
}

void TestEstimateStore::savingAgainReplacesTheKeptEstimate()
{
    TestShop shop;
    EstimateStore store(shop.stores());
    Estimate e = sample();
    // The returned key is stored back into e so the next save targets the same kept estimate.
    e.code = store.save(e);
    e.rows.removeLast();
    e.rows[0].quantity = 4;
    e.rows[0].amount = 60000;
    // Saving with an existing code updates that estimate in place and returns the same key.
    QCOMPARE(store.save(e), e.code);
    QCOMPARE(describe(store.load(e.code)->rows), describe(e.rows));
    QCOMPARE(shop.base().scalar("SELECT count(*) FROM 견적보관").toInt(), 1);
    // The old detail rows are replaced, not appended to: two rows remain, not five.
    QCOMPARE(shop.base().scalar("SELECT count(*) FROM 견적보관내역").toInt(), 2);

    // An estimate removed meanwhile is kept anew rather than lost.
    QVERIFY(store.remove(e.code));
    QCOMPARE(shop.base().scalar("SELECT count(*) FROM 견적보관내역").toInt(), 0);
    // After remove has deleted the estimate and its rows, a save with the stale code inserts a
    // fresh estimate under a new key instead of failing.
    const qint64 again = store.save(e);
    QVERIFY(again > 0 && again != e.code);
    QCOMPARE(store.load(again)->rows.size(), 2);
}

// The four estimates are kept out of date order, and the list sorts by date, newest first. The
// search matches part of the vehicle number or of the customer name, for example 12가 finds 김철수
// (2005.12.01) before 김민지 (2005.11.01). A % in the search is matched literally.
void TestEstimateStore::listIsNewestFirstAndSearchable_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("customers");
    QTest::newRow("all, newest first")
            << QString() << QStringList {"박영수", "김철수", "김민지", "100%고객"};
    QTest::newRow("vehicle number contains") << "12가" << QStringList {"김철수", "김민지"};
    QTest::newRow("name contains") << "철" << QStringList {"김철수"};
    QTest::newRow("% is no wildcard") << "0%" << QStringList {"100%고객"};
    QTest::newRow("no match") << "없음" << QStringList {};
}

void TestEstimateStore::listIsNewestFirstAndSearchable()
{
    TestShop shop;
    EstimateStore store(shop.stores());
    const struct
    {
        const char *date;
        const char *vehicle;
        const char *name;
    } kept[] = {{"2005.11.01", "서울12가1111", "김민지"},
                {"2005.12.01", "부산12가2222", "김철수"},
                {"2005.12.24", "인천34나3333", "박영수"},
                {"2005.10.01", "경기56다4444", "100%고객"}};
    for (const auto &k : kept) {
        Estimate e;
        e.date = QString::fromUtf8(k.date);
        e.vehicle = QString::fromUtf8(k.vehicle);
        e.customerName = QString::fromUtf8(k.name);
        e.rows = {row(1, QStringLiteral("점검"), 10000, 1, 10000)};
        QVERIFY(store.save(e) > 0);
    }
    QFETCH(QString, search);
    const auto list = store.list(search);
    QVERIFY(list);
    QStringList customers;
    for (const EstimateListEntry &entry : *list) {
        customers << entry.customerName;
        // Each entry's total is the sum of its single 10000 row.
        QCOMPARE(entry.total, 10000LL);
    }
    QTEST(customers, "customers");
}

// The key comes back only when exactly one customer has exactly that vehicle number; otherwise the
// result is 0. Two owners, part of a number, no owner and an empty number all give 0, even though
// one customer has an empty vehicle.
void TestEstimateStore::soleCustomer_data()
{
    QTest::addColumn<QString>("vehicle");
    QTest::addColumn<int>("expected"); // index of the customer below, -1 none
    QTest::newRow("one customer") << "서울12가3456" << 0;
    QTest::newRow("two customers") << "부산34나5678" << -1;
    QTest::newRow("part of a number") << "12가3456" << -1;
    QTest::newRow("nobody") << "제주99허9999" << -1;
    QTest::newRow("empty") << QString() << -1;
}

void TestEstimateStore::soleCustomer()
{
    TestShop shop;
    const qint64 one = shop.addCustomer(QStringLiteral("홍길동"), QStringLiteral("서울12가3456"));
    shop.addCustomer(QStringLiteral("갑"), QStringLiteral("부산34나5678"));
    shop.addCustomer(QStringLiteral("을"), QStringLiteral("부산34나5678"));
    shop.addCustomer(QStringLiteral("빈칸"), QString());
    QFETCH(QString, vehicle);
    QFETCH(int, expected);
    EstimateStore store(shop.stores());
    QCOMPARE(store.soleCustomer(vehicle), expected == 0 ? one : 0);
}

// The row's price and quantity carry over only when price × quantity equals the amount; otherwise
// the line charges the amount once with quantity 1. For example 20000 × 3 against 45000 becomes
// 45000 × 1. A quantity of 200000 also falls back to 2000000 × 1, while 5000 × 0 = 0 keeps its
// cells.
void TestEstimateStore::ledgerLines_data()
{
    QTest::addColumn<qint64>("price");
    QTest::addColumn<qint64>("quantity");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<qint64>("linePrice");
    QTest::addColumn<qint64>("lineQuantity");
    QTest::newRow("price × quantity") << 15000LL << 3LL << 45000LL << 15000LL << 3LL;
    QTest::newRow("amount typed alone") << 0LL << 0LL << 30000LL << 30000LL << 1LL;
    QTest::newRow("price changed after the quantity")
            << 20000LL << 3LL << 45000LL << 45000LL << 1LL;
    QTest::newRow("more than a service line's quantity")
            << 10LL << 200000LL << 2000000LL << 2000000LL << 1LL;
    QTest::newRow("no quantity yet") << 5000LL << 0LL << 0LL << 5000LL << 0LL;
    QTest::newRow("discount") << -10000LL << 1LL << -10000LL << -10000LL << 1LL;
}

void TestEstimateStore::ledgerLines()
{
    QFETCH(qint64, price);
    QFETCH(qint64, quantity);
    QFETCH(qint64, amount);
    Estimate e;
    e.rows = {row(1, QStringLiteral("브레이크 패드"), price, quantity, amount)};
    // The customer key and the date given here are copied onto every line.
    const QList<LedgerLine> lines = e.ledgerLines(7, QStringLiteral("2005.12.31"));
    QCOMPARE(lines.size(), 1);
    const LedgerLine &l = lines.first();
    QCOMPARE(l.customer, 7LL);
    QCOMPARE(l.date, QStringLiteral("2005.12.31"));
    QCOMPARE(l.kind, LineKind::Service);
    QCOMPARE(l.text, QStringLiteral("브레이크 패드"));
    QCOMPARE(l.spec, QStringLiteral("규격1"));
    QTEST(l.price, "linePrice");
    QTEST(l.quantity, "lineQuantity");
    // Whatever the cells, the line charges the estimate's amount, and keeps the ledger's
    // rule 금액 = 단가 × 수량.
    QCOMPARE(l.amount, amount);
    QCOMPARE(l.due, amount);
    QCOMPARE(l.price * l.quantity, l.amount);
    QCOMPARE(l.discount, 0LL);
    QCOMPARE(l.paid, 0LL);
    QVERIFY(l.amountsFit());
}

// The customer gets a balance of 80000 − 50000 = 30000, and another customer gets a separate 80000
// line, so the test can show which balance the new lines move.
void TestEstimateStore::linesMoveTheBalanceByTheTotal()
{
    TestShop shop;
    const qint64 customer = shop.addCustomer(QStringLiteral("홍길동"), QStringLiteral("12가3456"));
    const qint64 other = shop.addCustomer(QStringLiteral("이웃"), QStringLiteral("99허9999"));
    LedgerStore ledger(shop.stores());
    LedgerLine earlier;
    earlier.customer = customer;
    earlier.date = QStringLiteral("2005.12.01");
    earlier.text = QStringLiteral("타이어");
    earlier.price = 80000;
    earlier.quantity = 1;
    QVERIFY(earlier.computeAmounts());
    QVERIFY(ledger.insertLine(earlier) > 0);
    QVERIFY(ledger.insertPayment(customer, QStringLiteral("2005.12.02"), 50000) > 0);
    QVERIFY(ledger.insertLine([&] {
        LedgerLine l = earlier;
        l.customer = other;
        return l;
    }()));
    const qint64 before = ledger.storedSummary(customer)->balance;
    QCOMPARE(before, 30000LL);

    Estimate e = sample();
    // Rows after the first row without a name do not become lines.
    e.rows << row(5, QString(), 0, 0, 99999);
    const QList<LedgerLine> lines = e.ledgerLines(customer, QStringLiteral("2005.12.31"));
    QCOMPARE(lines.size(), 2);
    QVERIFY2(ledger.insertLines(lines), qPrintable(ledger.lastError()));
    const auto summary = ledger.storedSummary(customer);
    // Only the first two sample rows become lines, so the balance rises by 45000 + 2000 = 47000.
    QCOMPARE(summary->balance, before + 47000);
    // The stored summary must equal one recomputed from the lines, so insertLines keeps the two in
    // step.
    QCOMPARE(*summary, *ledger.computeSummary(customer));
    QCOMPARE(ledger.storedSummary(other)->balance, 80000LL);

    const auto stored = ledger.lines(customer);
    // There are four entries: the earlier tire line, the payment, then the two estimate lines in
    // row order.
    QCOMPARE(stored->size(), 4);
    QCOMPARE(stored->at(2).text, QStringLiteral("엔진오일"));
    QCOMPARE(stored->at(3).text, QStringLiteral("O'Ring 교환"));
    QCOMPARE(stored->at(3).date, QStringLiteral("2005.12.31"));
    // Three entries for this customer have 통장 = 0, 상태 'A' and 구분 '1': the earlier line and the two
    // new ones. The payment is not among them.
    QCOMPARE(shop.maintenance()
                     .scalar(QStringLiteral("SELECT count(*) FROM 정비내역 WHERE 고객코드 = ? "
                                            "AND 통장 = 0 AND 상태 = 'A' AND 구분 = '1'"),
                             {customer})
                     .toInt(),
             3);
}

// insertLines is all-or-nothing. A quantity of 100000 fails the whole batch, so the valid line
// before it is not stored either, and lastError is set.
void TestEstimateStore::oneLineTooLargeStoresNothing()
{
    TestShop shop;
    const qint64 customer = shop.addCustomer(QStringLiteral("홍길동"), QStringLiteral("12가3456"));
    LedgerStore ledger(shop.stores());
    LedgerLine fine;
    fine.customer = customer;
    fine.date = QStringLiteral("2005.12.31");
    fine.text = QStringLiteral("점검");
    fine.price = fine.amount = fine.due = 10000;
    fine.quantity = 1;
    LedgerLine tooLarge = fine;
    tooLarge.quantity = 100000;
    QVERIFY(!ledger.insertLines({fine, tooLarge}));
    QVERIFY(!ledger.lastError().isEmpty());
    QCOMPARE(ledger.lines(customer)->size(), 0);
}

// Dropping the three estimate tables and the recorded version makes upgradeBase create them again.
// A second upgrade must keep the saved estimate and the four work-table records.
void TestEstimateStore::olderStoreGetsTheEstimateTables()
{
    TestShop shop;
    Database &db = shop.base();
    for (const char *table : {"견적서", "견적보관", "견적보관내역"})
        QVERIFY(db.exec(QStringLiteral("DROP TABLE %1").arg(QString::fromUtf8(table))));
    QVERIFY(TestShop::forgetVersion(db));
    QVERIFY(Schema::upgradeBase(shop.prompter(), db));
    EstimateStore store(shop.stores());
    const qint64 code = store.save(sample());
    QVERIFY(code > 0);
    QVERIFY(store.fillWorkTable(sample().rows));
    // Running the upgrade again keeps what was stored.
    QVERIFY(Schema::upgradeBase(shop.prompter(), db));
    QCOMPARE(store.load(code)->rows.size(), 3);
    QCOMPARE(store.workTable()->size(), 4);
    // Neither upgrade showed the user any message.
    QVERIFY(shop.prompter().shown().isEmpty());
}

// Moving an estimate's rows to the ledger marks the kept estimate with the day and the
// customer, in the same action as the lines: both or neither.
void TestEstimateStore::movedEstimateRemembersWhereItWent()
{
    TestShop shop;
    const qint64 customer = shop.addCustomer(QStringLiteral("홍길동"), QStringLiteral("12가3456"));
    EstimateStore store(shop.stores());
    LedgerStore ledger(shop.stores());
    Estimate e = sample();
    e.code = store.save(e);
    QVERIFY(e.code > 0);
    QVERIFY(store.load(e.code)->ledgerDate.isEmpty());
    QCOMPARE(store.load(e.code)->ledgerCustomer, 0LL);

    const QList<LedgerLine> lines = e.ledgerLines(customer, QStringLiteral("2005.12.31"));
    QVERIFY2(store.moveToLedger(e.code, lines, QStringLiteral("2005.12.31"), customer),
             qPrintable(store.lastError()));
    auto kept = store.load(e.code);
    QCOMPARE(kept->ledgerDate, QStringLiteral("2005.12.31"));
    QCOMPARE(kept->ledgerCustomer, customer);
    QCOMPARE(ledger.lines(customer)->size(), 2);
    // Kept again, it stays marked.
    QCOMPARE(store.save(*kept), e.code);
    QCOMPARE(store.load(e.code)->ledgerDate, QStringLiteral("2005.12.31"));

    // A line too large: no line and no mark.
    Estimate other = sample();
    other.code = store.save(other);
    QList<LedgerLine> tooLarge = lines;
    tooLarge.last().quantity = 100000;
    QVERIFY(!store.moveToLedger(other.code, tooLarge, QStringLiteral("2006.01.02"), customer));
    QVERIFY(!store.lastError().isEmpty());
    QVERIFY(store.load(other.code)->ledgerDate.isEmpty());
    // The failed move added no line, so the count stays at the two from the first move.
    QCOMPARE(ledger.lines(customer)->size(), 2);

    // An estimate never kept: its lines only.
    QVERIFY(store.moveToLedger(0, lines, QStringLiteral("2006.01.02"), customer));
    QCOMPARE(ledger.lines(customer)->size(), 4);
    // Only the first estimate carries a mark. Neither the failed move nor the move with code 0
    // marked anything.
    QCOMPARE(shop.base()
                     .scalar(QStringLiteral("SELECT count(*) FROM 견적보관 "
                                            "WHERE 이관일자 <> ''"))
                     .toInt(),
             1);
}

// Builds a version-2 store by dropping the two move columns and inserting a kept estimate
// directly. upgradeBase must add the columns back, giving the old estimate an empty date and
// customer 0, and a second upgrade must keep a mark saved in between.
void TestEstimateStore::olderKeptEstimatesGetTheLedgerMark()
{
    TestShop shop;
    Database &db = shop.base();
    // 견적보관 as the program kept it before estimates remembered their move (a store of
    // layout version 2).
    QVERIFY(db.exec(QStringLiteral("ALTER TABLE 견적보관 DROP COLUMN 이관일자")));
    QVERIFY(db.exec(QStringLiteral("ALTER TABLE 견적보관 DROP COLUMN 이관고객코드")));
    QVERIFY(db.exec(QStringLiteral("UPDATE schema_version SET version = 2")));
    const qint64 old = db.insert(QStringLiteral("INSERT INTO 견적보관 (견적일자, 고객명, 차량번호, "
                                                "차량명, 견적금액) VALUES ('2005.11.30', "
                                                "'홍길동', '12가3456', '쏘나타', 45000)"),
                                 {}, QStringLiteral("견적코드"));
    QVERIFY(old > 0);
    QVERIFY(Schema::upgradeBase(shop.prompter(), db));
    QVERIFY(db.columns(QStringLiteral("견적보관")).contains(QStringLiteral("이관일자")));
    QVERIFY(db.columns(QStringLiteral("견적보관")).contains(QStringLiteral("이관고객코드")));
    EstimateStore store(shop.stores());
    const auto kept = store.load(old);
    QVERIFY(kept);
    QCOMPARE(kept->customerName, QStringLiteral("홍길동"));
    QVERIFY(kept->ledgerDate.isEmpty());
    QCOMPARE(kept->ledgerCustomer, 0LL);
    Estimate marked = *kept;
    marked.ledgerDate = QStringLiteral("2005.12.01");
    marked.ledgerCustomer = 3;
    QCOMPARE(store.save(marked), old);
    // Running the upgrade again keeps what was stored.
    QVERIFY(Schema::upgradeBase(shop.prompter(), db));
    QCOMPARE(store.load(old)->ledgerDate, QStringLiteral("2005.12.01"));
    QCOMPARE(store.load(old)->ledgerCustomer, 3LL);
    QVERIFY(shop.prompter().shown().isEmpty());
}

QTEST_GUILESS_MAIN(TestEstimateStore)
#include "tst_estimatestore.moc"
