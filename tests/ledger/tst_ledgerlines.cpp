/*
 * Checks LedgerLines on its own, with no window. The fixture stores one service line and one
 * payment for a new customer through LedgerStore, then loads them. The tests read texts, decide
 * which cells take typing, recompute amounts, store and remove rows, and watch the item-model
 * signals. Rows are counted from 1 as ledger lines, while the QAbstractItemModel side uses 0-based
 * rows and columns one less than the L constants. Results are checked both through LedgerLines and
 * through the store or a direct count, so each test sees what reached the database.
 */
#include "LedgerLines.h"
#include "LedgerStore.h"
#include "TestShop.h"

#include <QSignalSpy>
#include <QtTest>

// The ledger's lines without a window: what each column takes, shows and stores.
namespace {

using L = LedgerLines;

// The date of both stored lines, also passed to store() as the working date.
const QString kToday = QStringLiteral("2005.12.31");

// A customer with a stored service line (row 1) and a stored payment (row 2), loaded.
struct Lines
{
    Lines()
        : store(shop.stores())
        , lines(store)
    {
        customer = shop.addCustomer(QStringLiteral("홍길동"), QStringLiteral("서울12가3456"));
        LedgerLine service;
        service.customer = customer;
        service.date = kToday;
        service.text = QStringLiteral("엔진오일");
        service.price = 30000;
        service.quantity = 1;
        service.mechanic = QStringLiteral("0"); // as older versions stored "none"
        // Amounts are computed before inserting, so the stored line already shows an amount of
        // 30000.
        service.computeAmounts();
        store.insertLine(service);
        store.insertPayment(customer, kToday, 10000);
        // The lines are loaded last, after both inserts, so that both rows are present.
        lines.load(customer);
    }

    // Counts the customer's rows in the table directly with SQL, apart from LedgerLines, so a test
    // sees what a write or delete actually left in the database.
    qint64 storedCount()
    {
        return shop.maintenance()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM 정비내역 WHERE 고객코드 = ?"),
                        {customer})
                .toLongLong();
    }

    // Members are built in declaration order: shop first, then store on its stores, then lines on
    // store. Reordering them would build store from a shop not yet constructed.
    TestShop shop;
    LedgerStore store;
    LedgerLines lines;
    qint64 customer = 0;
};

} // namespace

class TestLedgerLines : public QObject
{
    Q_OBJECT
private slots:
    void shownTexts();
    void typingPerColumnAndRow_data();
    void typingPerColumnAndRow();
    void amountsFollowPriceQuantityAndDiscount_data();
    void amountsFollowPriceQuantityAndDiscount();
    void newLineIsStoredWithItsCodes();
    void changeAndDeleteGoThroughTheStore();
    void failedWriteChangesNothing();
    void itemModelSignals();
};

void TestLedgerLines::shownTexts()
{
    Lines t;
    QCOMPARE(t.lines.customer(), t.customer);
    QCOMPARE(t.lines.lineCount(), 2);
    QCOMPARE(t.lines.text(L::Text, 1), QStringLiteral("엔진오일"));
    QCOMPARE(t.lines.text(L::Amount, 1), QStringLiteral("30000"));
    QCOMPARE(t.lines.text(L::Discount, 1), QString()); // zero shows empty
    QCOMPARE(t.lines.text(L::Mechanic, 1), QString()); // "0" shows empty
    // Kind reads 1 for a service line and 2 for a payment.
    QCOMPARE(t.lines.text(L::Kind, 1), QStringLiteral("1"));
    QCOMPARE(t.lines.text(L::Kind, 2), QStringLiteral("2"));
    QCOMPARE(t.lines.text(L::Customer, 2), QString::number(t.customer));
    QVERIFY(!t.lines.text(L::LineCode, 2).isEmpty());
    QCOMPARE(t.lines.text(L::Text, 2), LedgerLine::paymentText());
    QCOMPARE(t.lines.text(L::Paid, 2), QStringLiteral("10000"));
    // A row beyond the lines reads empty; a new row shows no kind or customer until stored.
    QCOMPARE(t.lines.text(L::Text, 40), QString());
    // Setting a cell on row 3 adds that row, and it stays unstored until store() is called.
    t.lines.setText(L::Text, 3, QStringLiteral("세차"));
    QCOMPARE(t.lines.text(L::Kind, 3), QString());
    QCOMPARE(t.lines.text(L::Customer, 3), QString());
    QVERIFY(!t.lines.isStored(3));
    // Typed numbers may carry separators.
    t.lines.setText(L::Price, 3, QStringLiteral("12,500"));
    QCOMPARE(t.lines.line(3).price, qint64(12500));
    // The dated lines end at the first row without a date.
    QCOMPARE(t.lines.datedLines().size(), 2);
    t.lines.setText(L::Date, 3, kToday);
    QCOMPARE(t.lines.datedLines().size(), 3);
    // Only lines dated kToday count: 30000 of service from row 1 and 10000 paid from row 2.
    const DayTotals day = DayTotals::of(t.lines.datedLines(), kToday);
    QCOMPARE(day.service, qint64(30000));
    QCOMPARE(day.paid, qint64(10000));
}

void TestLedgerLines::typingPerColumnAndRow_data()
{
    QTest::addColumn<int>("row"); // 1 service line, 2 payment, 3 new row
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("takes");
    QTest::newRow("service text") << 1 << int(L::Text) << true;
    QTest::newRow("service price") << 1 << int(L::Price) << true;
    QTest::newRow("service paid") << 1 << int(L::Paid) << false;
    QTest::newRow("service mechanic") << 1 << int(L::Mechanic) << true;
    QTest::newRow("payment date") << 2 << int(L::Date) << true;
    QTest::newRow("payment text") << 2 << int(L::Text) << false;
    QTest::newRow("payment price") << 2 << int(L::Price) << false;
    QTest::newRow("payment quantity") << 2 << int(L::Quantity) << false;
    QTest::newRow("payment discount") << 2 << int(L::Discount) << false;
    QTest::newRow("payment paid") << 2 << int(L::Paid) << true;
    QTest::newRow("payment mileage") << 2 << int(L::Mileage) << false;
    QTest::newRow("payment mechanic (its method)") << 2 << int(L::Mechanic) << true;
    QTest::newRow("new row text") << 3 << int(L::Text) << true;
    QTest::newRow("new row paid") << 3 << int(L::Paid) << false;
}

void TestLedgerLines::typingPerColumnAndRow()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(bool, takes);
    Lines t;
    QCOMPARE(t.lines.takesTyping(col, row), takes);
}

void TestLedgerLines::amountsFollowPriceQuantityAndDiscount_data()
{
    QTest::addColumn<qint64>("price");
    QTest::addColumn<qint64>("quantity");
    QTest::addColumn<qint64>("discount");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<qint64>("due");
    // Amount is price times quantity, and due subtracts the discount: 30000 × 2 = 60000, less 5000
    // gives 55000. A quantity of -1 gives -30000.
    QTest::newRow("plain") << qint64(30000) << qint64(2) << qint64(5000) << true << qint64(60000)
                           << qint64(55000);
    QTest::newRow("return") << qint64(30000) << qint64(-1) << qint64(0) << true << qint64(-30000)
                            << qint64(-30000);
    // Fourteen nines is the largest amount that fits. Twice that is 199999999999998, which no
    // longer fits, so recompute returns false.
    QTest::newRow("largest") << qint64(99999999999999) << qint64(1) << qint64(0) << true
                             << qint64(99999999999999) << qint64(99999999999999);
    // Too large: the line keeps the amounts it had.
    QTest::newRow("too large") << qint64(99999999999999) << qint64(2) << qint64(0) << false
                               << qint64(30000) << qint64(30000);
}

void TestLedgerLines::amountsFollowPriceQuantityAndDiscount()
{
    QFETCH(qint64, price);
    QFETCH(qint64, quantity);
    QFETCH(qint64, discount);
    QFETCH(bool, fits);
    QFETCH(qint64, amount);
    QFETCH(qint64, due);
    Lines t;
    t.lines.setNumber(L::Price, 1, price);
    t.lines.setNumber(L::Quantity, 1, quantity);
    t.lines.setNumber(L::Discount, 1, discount);
    // recompute reports whether the new amounts fit; amount and due are checked either way.
    QCOMPARE(t.lines.recompute(1), fits);
    QCOMPARE(t.lines.line(1).amount, amount);
    QCOMPARE(t.lines.line(1).due, due);
}

void TestLedgerLines::newLineIsStoredWithItsCodes()
{
    Lines t;
    // A text without a quantity gets one, and the price sets the amounts.
    t.lines.setText(L::Text, 3, QStringLiteral("타이어 교환"));
    t.lines.setNumber(L::Price, 3, 80000);
    t.lines.setNumber(L::PartCode, 3, 17);
    t.lines.setText(L::Spec, 3, QStringLiteral("205/55R16"));
    // prepareAmounts fills the missing quantity with 1, so due becomes 80000 × 1.
    t.lines.prepareAmounts(3);
    QCOMPARE(t.lines.line(3).quantity, qint64(1));
    QCOMPARE(t.lines.line(3).due, qint64(80000));
    // No date typed: stored with the working date, the cell stays empty.
    QVERIFY(t.lines.store(3, true, kToday));
    QVERIFY(t.lines.isStored(3));
    QCOMPARE(t.lines.text(L::Date, 3), QString());
    QCOMPARE(t.lines.text(L::Kind, 3), QStringLiteral("1"));
    QCOMPARE(t.lines.text(L::Customer, 3), QString::number(t.customer));
    const auto stored = t.store.lines(t.customer);
    QVERIFY(stored);
    QCOMPARE(stored->size(), 3);
    const LedgerLine &l = stored->last();
    QCOMPARE(l.lineCode, t.lines.line(3).lineCode);
    QCOMPARE(l.date, kToday);
    QCOMPARE(l.partCode, qint64(17));
    QCOMPARE(l.spec, QStringLiteral("205/55R16"));
    QCOMPARE(l.due, qint64(80000));
    // Balance: 30000 + 80000 of service less 10000 paid gives 100000.
    QCOMPARE(t.lines.summary()->balance, qint64(30000 + 80000 - 10000));
    // A payment line is not priced by the rules.
    t.lines.prepareAmounts(2);
    QCOMPARE(t.lines.line(2).quantity, qint64(0));
}

void TestLedgerLines::changeAndDeleteGoThroughTheStore()
{
    Lines t;
    t.lines.setNumber(L::Discount, 1, 5000);
    QVERIFY(t.lines.recompute(1));
    QVERIFY(t.lines.store(1, false, kToday));
    // A 5000 discount on the 30000 line leaves 25000 due in the store. The balance is 25000 −
    // 10000 = 15000.
    QCOMPARE(t.store.lines(t.customer)->first().due, qint64(25000));
    QCOMPARE(t.lines.summary()->balance, qint64(15000));
    // The payment's code is kept before row 1 is removed, so the test can check that the payment
    // moved up.
    const qint64 payment = t.lines.line(2).lineCode;
    QVERIFY(t.lines.remove(1));
    QCOMPARE(t.lines.lineCount(), 1);
    QCOMPARE(t.lines.line(1).lineCode, payment); // the rows below moved up
    QCOMPARE(t.storedCount(), qint64(1));
    // Only the 10000 payment remains, so the balance is −10000.
    QCOMPARE(t.lines.summary()->balance, qint64(-10000));
    // A row that holds no stored line has nothing to delete.
    QVERIFY(!t.lines.remove(5));
    // addPayment writes at once, raising the stored count from 1 to 2.
    QVERIFY(t.lines.addPayment(kToday, 500));
    QCOMPARE(t.storedCount(), qint64(2));
}

void TestLedgerLines::failedWriteChangesNothing()
{
    Lines t;
    // From here on, every INSERT into the table fails with the given text, and lastError is
    // expected to carry that text.
    QVERIFY(t.shop.refuseWrites(t.shop.maintenance(), QStringLiteral("정비내역"),
                                QStringLiteral("INSERT"), QStringLiteral("디스크 가득 참")));
    t.lines.setText(L::Text, 3, QStringLiteral("세차"));
    QVERIFY(!t.lines.store(3, true, kToday));
    QVERIFY(t.lines.lastError().contains(QStringLiteral("디스크 가득 참")));
    QVERIFY(!t.lines.isStored(3));
    QCOMPARE(t.storedCount(), qint64(2));
    // An amount too large for the store is refused before writing.
    t.lines.setNumber(L::Paid, 2, 999999999999999);
    QVERIFY(!t.lines.store(2, false, kToday));
    QCOMPARE(t.lines.lastError(), QStringLiteral("금액이 너무 큽니다."));
    QCOMPARE(t.store.lines(t.customer)->last().paid, qint64(10000));
}

void TestLedgerLines::itemModelSignals()
{
    Lines t;
    QCOMPARE(t.lines.rowCount(), 2);
    QCOMPARE(t.lines.columnCount(), int(L::ColumnCount));
    QCOMPARE(t.lines.data(t.lines.index(0, L::Text - 1), Qt::DisplayRole).toString(),
             QStringLiteral("엔진오일"));
    // The computed Amount column is read-only in the model, while Price is editable.
    QVERIFY(!(t.lines.flags(t.lines.index(0, L::Amount - 1)) & Qt::ItemIsEditable));
    QVERIFY(t.lines.flags(t.lines.index(0, L::Price - 1)) & Qt::ItemIsEditable);

    QSignalSpy changed(&t.lines, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&t.lines, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&t.lines, &QAbstractItemModel::rowsRemoved);
    QVERIFY(t.lines.setData(t.lines.index(0, L::Mileage - 1), QStringLiteral("52000"),
                            Qt::EditRole));
    QCOMPARE(t.lines.line(1).mileage, qint64(52000));
    QCOMPARE(changed.size(), 1);
    t.lines.setText(L::Date, 5, kToday); // rows 3 to 5 come in at once
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(t.lines.rowCount(), 5);
    QVERIFY(t.lines.remove(2));
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.first().at(1).toInt(), 1);
    t.lines.clear();
    QCOMPARE(t.lines.rowCount(), 0);
    // clear also drops the customer, resetting it to 0.
    QCOMPARE(t.lines.customer(), 0);
}

QTEST_MAIN(TestLedgerLines)
#include "tst_ledgerlines.moc"
