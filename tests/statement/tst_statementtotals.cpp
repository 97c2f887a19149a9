#include "StatementTotals.h"

#include <QtTest>

Q_DECLARE_METATYPE(StatementTotals)

// The money at the foot of a maintenance statement: a tenth of the subtotal as VAT, rounded
// half away from zero to the won, and a total that is subtotal plus that VAT.
class TestStatementTotals : public QObject
{
    Q_OBJECT
private slots:
    void vatAtTheRoundingEdges_data();
    void vatAtTheRoundingEdges();
    void totalsOfLines_data();
    void totalsOfLines();
};

void TestStatementTotals::vatAtTheRoundingEdges_data()
{
    QTest::addColumn<qint64>("subtotal");
    QTest::addColumn<qint64>("vat");
    QTest::addColumn<qint64>("total");

    QTest::newRow("nothing") << 0LL << 0LL << 0LL;
    QTest::newRow("0.4 rounds down") << 4LL << 0LL << 4LL;
    QTest::newRow("0.5 rounds up") << 5LL << 1LL << 6LL;
    QTest::newRow("1.4 rounds down") << 14LL << 1LL << 15LL;
    QTest::newRow("1.5 rounds up") << 15LL << 2LL << 17LL;
    QTest::newRow("1,234.4") << 12344LL << 1234LL << 13578LL;
    QTest::newRow("1,234.5: the shop's example") << 12345LL << 1235LL << 13580LL;
    QTest::newRow("1,234.9") << 12349LL << 1235LL << 13584LL;
    QTest::newRow("whole tenth") << 350000LL << 35000LL << 385000LL;
    QTest::newRow("credit -0.5 away from zero") << -5LL << -1LL << -6LL;
    QTest::newRow("credit -0.4") << -4LL << 0LL << -4LL;
    QTest::newRow("credit -1,234.5") << -12345LL << -1235LL << -13580LL;
    // Beyond what a double holds exactly: the VAT is still exact to the won.
    QTest::newRow("17 digits, .5")
            << 12345678901234565LL << 1234567890123457LL << 13580246791358022LL;
    QTest::newRow("17 digits, .4")
            << 12345678901234564LL << 1234567890123456LL << 13580246791358020LL;
}

void TestStatementTotals::vatAtTheRoundingEdges()
{
    QFETCH(qint64, subtotal);
    QFETCH(qint64, vat);
    QFETCH(qint64, total);
    QCOMPARE(StatementTotals::vatOf(subtotal), vat);
    const StatementTotals withVat = StatementTotals::of(subtotal, true);
    QCOMPARE(withVat.subtotal, subtotal);
    QCOMPARE(withVat.vat, vat);
    QCOMPARE(withVat.total, total);
    QVERIFY(withVat.vatApplied);
    // Without VAT the total is the subtotal.
    const StatementTotals without = StatementTotals::of(subtotal, false);
    QCOMPARE(without.vat, 0LL);
    QCOMPARE(without.total, subtotal);
}

void TestStatementTotals::totalsOfLines_data()
{
    QTest::addColumn<QList<qint64>>("amounts");
    QTest::addColumn<bool>("applyVat");
    QTest::addColumn<StatementTotals>("expected");

    QTest::newRow("no lines") << QList<qint64>() << true << StatementTotals {0, 0, 0, true};
    QTest::newRow("two lines, VAT")
            << QList<qint64> {12000, 345} << true << StatementTotals {12345, 1235, 13580, true};
    QTest::newRow("two lines, no VAT")
            << QList<qint64> {12000, 345} << false << StatementTotals {12345, 0, 12345, false};
    // VAT on the sum, not per line: three lines of 5 won give 2 won, not 3.
    QTest::newRow("rounded once") << QList<qint64> {5, 5, 5} << true
                                  << StatementTotals {15, 2, 17, true};
    QTest::newRow("a credit line")
            << QList<qint64> {30000, -5000} << true << StatementTotals {25000, 2500, 27500, true};
}

void TestStatementTotals::totalsOfLines()
{
    QFETCH(QList<qint64>, amounts);
    QFETCH(bool, applyVat);
    QFETCH(StatementTotals, expected);
    QCOMPARE(StatementTotals::of(amounts, applyVat), expected);
}

QTEST_APPLESS_MAIN(TestStatementTotals)
#include "tst_statementtotals.moc"
