/*
 * Checks the grids, look-ups and daily list that InquiryService builds, against the small shop of
 * InquiryFixture and a generated demo shop. Most cases build a fresh TestShop, fill it, call
 * InquiryService::fill with a search made from a kind, a text and a period, and compare the grid
 * through gridRows, gridColours and gridBorders. The totals test recomputes the sums with SQL on
 * the stored tables. It then walks the grid with the anonymous-namespace helpers, which read
 * amounts and labels through InquiryLayout's 1-based column numbers. The other cases cover literal
 * matching of typed text, lines without a customer record, balances without lines and the daily
 * list's range and order.
 */
#include "DemoShop.h"
#include "InquiryFixture.h"
#include "InquiryLayout.h"
#include "InquiryService.h"
#include "KindOf.h"
#include "ShopCopy.h"
#include "TestShop.h"

#include <QtTest>

namespace {

using Tab = InquiryTab;

// The three-day period that all fixture expectations below are written for; dates are compared as
// yyyy.MM.dd text.
const QString kFrom = QStringLiteral("2005.12.01");
const QString kTo = QStringLiteral("2005.12.03");

// The sums of one grid row's amount columns, 0 for an empty cell.
QList<qint64> amountsOf(const InquiryLayout &layout, const QStringList &row)
{
    // Amount columns in InquiryLayout are 1-based, hence col - 1. A missing or empty cell gives 0
    // through value() and toLongLong(): with amount columns {4, 5, 6, 7}, the row
    // "a|b|c|100|0|100|" gives {100, 0, 100, 0}.
    QList<qint64> out;
    for (int col : layout.amountColumns)
        out << row.value(col - 1).toLongLong();
    return out;
}

// Adds b into a copy of a element by element. The result keeps a's length, and entries b lacks
// count as 0.
QList<qint64> plus(QList<qint64> a, const QList<qint64> &b)
{
    for (int i = 0; i < a.size(); ++i)
        a[i] += b.value(i);
    return a;
}

// True when the level carrying this label has the label in its own label column. This is how
// subtotal rows are told apart from data rows, whose label cells hold names, dates or nothing.
bool isLabelRow(const InquiryLayout &layout, const QStringList &row, const QString &label)
{
    for (const InquiryLevel &l : layout.levels) {
        if (l.label == label && row.value(l.labelColumn - 1) == label)
            return true;
    }
    return false;
}

} // namespace

// Lets InquiryTab be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(InquiryTab)

// The statements and control breaks of the six tabs, the look-up of 고객검색조건2 and the
// daily list, on the small shop of InquiryFixture and on a generated demo shop.
class TestInquiryService : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs each slot ending in _data first, and the slot of the same name then runs once
    // per row it adds.
    void controlBreaks_data();
    void controlBreaks();
    void totalsAreTheSumsOfTheStoredLines_data();
    void totalsAreTheSumsOfTheStoredLines();
    void typedTextIsData_data();
    void typedTextIsData();
    void linesWithoutCustomerRecord();
    void customersWithoutLinesOrBalance();
    void lookUp_data();
    void lookUp();
    void dailyListRangeAndOrder();
};

void TestInquiryService::controlBreaks_data()
{
    // Rows are compared with their cells joined by '|'. Colours and borders take the
    // "row:first-last[:colour]" form the grid helpers produce; in the first case, row 3 over
    // columns 1 to 7 is the <총계> row.
    QTest::addColumn<InquiryTab>("tab");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("colours");
    QTest::addColumn<QStringList>("borders");

    // Without text, every customer with a balance is listed. The total is summed column by column,
    // e.g. 87000 + 90000 = 177000 and 32000 + 90000 = 122000.
    QTest::newRow("0 미수고객, every balance")
            << Tab::Receivables << "차량번호"
            << ""
            << QStringList {"김철수|서울12가3456|87000|5000|82000|50000|32000",
                            "이영희|경기34나5678|90000|0|90000|0|90000",
                            "<총계>||177000|5000|172000|50000|122000"}
            << QStringList {"3:1-7:yellow"} << QStringList {};
    // The name match is a prefix match, so "이" finds only 이영희, and the total equals that one row.
    QTest::newRow("0 미수고객, a name") << Tab::Receivables << "고객명"
                                        << "이"
                                        << QStringList {"이영희|경기34나5678|90000|0|90000|0|90000",
                                                        "<총계>||90000|0|90000|0|90000"}
                                        << QStringList {"2:1-7:yellow"} << QStringList {};
    // By vehicle, the vehicle column comes first and customers follow in the text order of their
    // vehicle numbers. A day with only a payment (박민수, last day) shows zero amounts and its
    // payment. The customer subtotal sums the days, e.g. 42000 + 45000 = 87000. The total is 90000
    // + 100000 + 87000 = 277000.
    QTest::newRow("1 일자별집계, by vehicle")
            << Tab::CustomerDays << "차량번호"
            << ""
            << QStringList {"경기34나5678|이영희|2005.12.02|80000|0|80000|0",
                            "||2005.12.03|10000|0|10000|0",
                            "||<고객별소계>|90000|0|90000|0",
                            "부산56다7890|박민수|2005.12.01|100000|10000|90000|0",
                            "||2005.12.03|0|0|0|90000",
                            "||<고객별소계>|100000|10000|90000|90000",
                            "서울12가3456|김철수|2005.12.01|42000|0|42000|0",
                            "||2005.12.02|45000|5000|40000|0",
                            "||2005.12.03|0|0|0|50000",
                            "||<고객별소계>|87000|5000|82000|50000",
                            "<총계>|||277000|15000|262000|140000"}
            << QStringList {"3:3-7:green", "6:3-7:green", "10:3-7:green", "11:1-7:yellow"}
            << QStringList {"3:1-2", "6:1-2", "10:1-2"};
    // By name, the name column comes first and the vehicle second, the reverse of the vehicle
    // search.
    QTest::newRow("1 일자별집계, one customer by name")
            << Tab::CustomerDays << "고객명"
            << "박민수"
            << QStringList {"박민수|부산56다7890|2005.12.01|100000|10000|90000|0",
                            "||2005.12.03|0|0|0|90000", "||<고객별소계>|100000|10000|90000|90000",
                            "<총계>|||100000|10000|90000|90000"}
            << QStringList {"3:3-7:green", "4:1-7:yellow"} << QStringList {"3:1-2"};
    // The lines tab adds a part column and breaks first by day, then by customer. Two lines on one
    // day share a day subtotal (30000 + 12000 = 42000). Payment-only days drop out, matching the
    // l.구분 = '1' condition the totals test uses for this tab. The total row is peach, while
    // customer subtotals are yellow.
    QTest::newRow("2 일자별내역, by name")
            << Tab::CustomerLines << "고객명"
            << ""
            << QStringList {"이영희|경기34나5678|2005.12.02|타이어|80000|0|80000",
                            "||<일자별소계>||80000|0|80000",
                            "||2005.12.03|와이퍼|10000|0|10000",
                            "||<일자별소계>||10000|0|10000",
                            "||<고객별소계>||90000|0|90000",
                            "박민수|부산56다7890|2005.12.01|배터리|100000|10000|90000",
                            "||<일자별소계>||100000|10000|90000",
                            "||<고객별소계>||100000|10000|90000",
                            "김철수|서울12가3456|2005.12.01|엔진오일|30000|0|30000",
                            "|||에어필터|12000|0|12000",
                            "||<일자별소계>||42000|0|42000",
                            "||2005.12.02|브레이크패드|45000|5000|40000",
                            "||<일자별소계>||45000|5000|40000",
                            "||<고객별소계>||87000|5000|82000",
                            "<총계>||||277000|15000|262000"}
            << QStringList {"2:3-7:green",  "4:3-7:green",   "5:3-7:yellow",
                            "7:3-7:green",  "8:3-7:yellow",  "11:3-7:green",
                            "13:3-7:green", "14:3-7:yellow", "15:1-7:peach"}
            << QStringList {"1:3-3", "2:3-3",  "3:3-3",  "4:3-3",  "5:1-3",  "6:3-3",  "7:3-3",
                            "8:1-3", "10:3-3", "11:3-3", "12:3-3", "13:3-3", "14:1-3", "15:1-3"};
    // Only customers with a balance appear, so 박민수 and his company 한빛물류 are absent. The company
    // subtotal <합계> equals the total because only one company remains.
    QTest::newRow("3 회사별미수, every company")
            << Tab::CompanyReceivables << ""
            << ""
            << QStringList {"대성운수|김철수|서울12가3456|87000|5000|82000|50000|32000",
                            "|이영희|경기34나5678|90000|0|90000|0|90000",
                            "|<합계>||177000|5000|172000|50000|122000",
                            "<총계>|||177000|5000|172000|50000|122000"}
            << QStringList {"3:2-8:green", "4:1-8:yellow"} << QStringList {"3:1-1"};
    // Companies break above customers: 대성운수's subtotal is 90000 + 87000 = 177000, and the total
    // adds 한빛물류's 100000 to reach 277000.
    QTest::newRow("4 회사별/일자별집계, every company")
            << Tab::CompanyDays << ""
            << ""
            << QStringList {"대성운수|이영희|경기34나5678|2005.12.02|80000|0|80000|0",
                            "|||2005.12.03|10000|0|10000|0",
                            "|||<고객별소계>|90000|0|90000|0",
                            "|김철수|서울12가3456|2005.12.01|42000|0|42000|0",
                            "|||2005.12.02|45000|5000|40000|0",
                            "|||2005.12.03|0|0|0|50000",
                            "|||<고객별소계>|87000|5000|82000|50000",
                            "|||<회사별소계>|177000|5000|172000|50000",
                            "한빛물류|박민수|부산56다7890|2005.12.01|100000|10000|90000|0",
                            "|||2005.12.03|0|0|0|90000",
                            "|||<고객별소계>|100000|10000|90000|90000",
                            "|||<회사별소계>|100000|10000|90000|90000",
                            "<총계>||||277000|15000|262000|140000"}
            << QStringList {"3:4-8:green",  "7:4-8:green",   "8:4-8:yellow",
                            "11:4-8:green", "12:4-8:yellow", "13:1-8:peach"}
            << QStringList {"3:2-3", "7:2-3", "8:1-3", "11:2-3", "12:1-3", "12:1-8", "13:1-8"};
    // The text restricts this tab to one company. The company subtotal becomes peach and the total
    // row blue, one shade lower than in the tabs without a company level.
    QTest::newRow("5 회사별/일자별내역, one company")
            << Tab::CompanyLines << ""
            << "대성운수"
            << QStringList {"대성운수|이영희|경기34나5678|2005.12.02|타이어|80000|0|80000",
                            "|||<일자별소계>||80000|0|80000",
                            "|||2005.12.03|와이퍼|10000|0|10000",
                            "|||<일자별소계>||10000|0|10000",
                            "|||<고객별소계>||90000|0|90000",
                            "|김철수|서울12가3456|2005.12.01|엔진오일|30000|0|30000",
                            "||||에어필터|12000|0|12000",
                            "|||<일자별소계>||42000|0|42000",
                            "|||2005.12.02|브레이크패드|45000|5000|40000",
                            "|||<일자별소계>||45000|5000|40000",
                            "|||<고객별소계>||87000|5000|82000",
                            "|||<회사별소계>||177000|5000|172000",
                            "<총계>|||||177000|5000|172000"}
            << QStringList {"2:4-8:green",  "4:4-8:green",   "5:4-8:yellow", "8:4-8:green",
                            "10:4-8:green", "11:4-8:yellow", "12:4-8:peach", "13:1-8:blue"}
            << QStringList {"1:4-4", "2:4-4",  "3:4-4",  "4:4-4",  "5:2-4",  "7:4-4", "8:4-4",
                            "9:4-4", "10:4-4", "11:2-4", "12:1-4", "12:1-8", "13:1-8"};
}

// Each data row gets a new shop, so nothing carries over between rows.
void TestInquiryService::controlBreaks()
{
    QFETCH(InquiryTab, tab);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, colours);
    QFETCH(QStringList, borders);
    TestShop shop;
    InquiryFixture::fill(shop);
    InquiryService service(shop.stores());
    const auto grid = service.fill(tab, InquiryFixture::search(kind, text, kFrom, kTo));
    // fill yields nothing on failure, and lastError then holds the reason printed with the
    // failure.
    QVERIFY2(grid, qPrintable(service.lastError()));
    QCOMPARE(gridRows(*grid), rows);
    QCOMPARE(gridColours(*grid), colours);
    QCOMPARE(gridBorders(*grid), borders);
}

void TestInquiryService::totalsAreTheSumsOfTheStoredLines_data()
{
    // The lines column is an SQL condition pasted after WHERE, on 정비내역 aliased l left-joined to 고객
    // aliased c. Its '?' marks take the period.
    QTest::addColumn<InquiryTab>("tab");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    // The lines that count, as a condition on 정비내역 l and 고객 c.
    QTest::addColumn<QString>("lines");
    // Receivables ignore both the kind and the period, so both kinds share one condition with no
    // placeholders.
    for (const char *kind : {"차량번호", "고객명"}) {
        QTest::addRow("0 %s", kind)
                << Tab::Receivables << kind << ""
                << "c.고객코드 IN (SELECT 고객코드 FROM 고객미수금 WHERE 미수금 <> 0)";
    }
    const QString period = QStringLiteral("l.정비일자 BETWEEN ? AND ?");
    // The left join keeps lines whose customer is missing. By vehicle they are excluded through
    // c.고객코드 IS NOT NULL, while by name they count, as linesWithoutCustomerRecord shows in the
    // fixture shop.
    QTest::newRow("1 by vehicle") << Tab::CustomerDays << "차량번호"
                                  << "" << period + " AND c.고객코드 IS NOT NULL";
    QTest::newRow("1 by name, the lines of nobody too") << Tab::CustomerDays << "고객명"
                                                        << "" << period;
    QTest::newRow("2") << Tab::CustomerLines << "차량번호"
                       << "" << period + " AND c.고객코드 IS NOT NULL AND l.구분 = '1'";
    QTest::newRow("3") << Tab::CompanyReceivables << ""
                       << ""
                       << "c.고객코드 IN (SELECT 고객코드 FROM 고객미수금 WHERE 미수금 <> 0)";
    QTest::newRow("3 one company")
            << Tab::CompanyReceivables << ""
            << "서울택시"
            << "c.소속회사 = '서울택시' AND "
               "c.고객코드 IN (SELECT 고객코드 FROM 고객미수금 WHERE 미수금 <> 0)";
    // The company tabs leave out customers with an empty 소속회사.
    QTest::newRow("4") << Tab::CompanyDays << ""
                       << "" << period + " AND c.소속회사 <> ''";
    QTest::newRow("5") << Tab::CompanyLines << ""
                       << "" << period + " AND c.소속회사 <> '' AND l.구분 = '1'";
}

// On a generated shop every tab's total is what the stored lines add up to, the receivables'
// 미수금 what 고객미수금 holds, and the subtotals of each level add up to the total.
void TestInquiryService::totalsAreTheSumsOfTheStoredLines()
{
    QFETCH(InquiryTab, tab);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, lines);
    // Both statics are shared by every data row, so the demo shop is generated once per process.
    // Each row copies it into its own TestShop, so the line inserted below never accumulates.
    static QTemporaryDir root;
    static const bool made = [] {
        DemoShop::Options options;
        options.customers = 400;
        options.lines = 6000;
        options.parts = 60;
        options.years = 1;
        return DemoShop::generate(root.path(), options).error.isEmpty();
    }();
    QVERIFY(made);
    TestShop shop;
    QString error;
    QVERIFY2(copyShop(DataPaths::fromRoot(root.path()), shop.stores(), &error), qPrintable(error));
    Stores &stores = shop.stores();
    // Lines whose customer record is gone belong to nobody.
    QVERIFY(stores.maintenance().exec(
            "INSERT INTO 정비내역 (정비일자, 구분, 고객코드, 부품명, 금액, 판매금액) "
            "SELECT max(정비일자), '1', 999999, '주인없음', 7000, 7000 FROM 정비내역"));
    // The period is the three months ending at the latest stored line date, which includes the
    // ownerless line just inserted at that date.
    const QString to = stores.maintenance().scalar("SELECT max(정비일자) FROM 정비내역").toString();
    const QString from = QDate::fromString(to, "yyyy.MM.dd").addMonths(-3).toString("yyyy.MM.dd");

    InquiryService service(stores);
    const auto grid = service.fill(tab, InquiryFixture::search(kind, text, from, to));
    QVERIFY2(grid, qPrintable(service.lastError()));
    QVERIFY(grid->records > 0);
    const InquiryLayout layout = InquiryLayout::of(tab);

    // Only the period conditions have placeholders, so from and to are bound only for them.
    const QVariantList params = lines.contains('?') ? QVariantList {from, to} : QVariantList {};
    // coalesce turns the sum of no lines into 0, and the BIGINT cast lets the values compare
    // exactly with the grid's qint64 totals.
    auto direct = stores.maintenance().query(
            "SELECT CAST(coalesce(sum(l.금액), 0) AS BIGINT), "
            "CAST(coalesce(sum(l.활인), 0) AS BIGINT), "
            "CAST(coalesce(sum(l.판매금액), 0) AS BIGINT), "
            "CAST(coalesce(sum(l.입금액), 0) AS BIGINT) FROM 정비내역 l "
            "LEFT JOIN 고객 c ON c.고객코드 = l.고객코드 WHERE "
                    + lines,
            params);
    QVERIFY(direct && direct->next());
    // The receivable tabs have five amount columns, the last being the balance, which is checked
    // separately against 고객미수금.
    const int sums = int(layout.amountColumns.size());
    // Tabs 2 and 5 show no payments: their three sums are the first three.
    for (int i = 0; i < qMin(sums, 4); ++i)
        QCOMPARE(grid->totals.at(i), direct->value(i).toLongLong());
    if (tab == Tab::Receivables || tab == Tab::CompanyReceivables) {
        QString customers = lines;
        // The balance query names 고객 as k, so the tab's condition is renamed to that alias before
        // it is appended.
        customers.replace("c.", "k.");
        // Only the balances of customers with at least one stored line are summed.
        const qint64 balance = stores.maintenance()
                                       .scalar("SELECT CAST(sum(b.미수금) AS BIGINT) "
                                               "FROM 고객미수금 b "
                                               "JOIN 고객 k ON k.고객코드 = b.고객코드 "
                                               "WHERE k.고객코드 IN (SELECT 고객코드 FROM "
                                               "정비내역) AND "
                                               + customers)
                                       .toLongLong();
        QCOMPARE(grid->totals.last(), balance);
    }
    // The rows of the statement and the subtotals of every level add up to the total.
    QList<qint64> data(sums, 0);
    QList<QList<qint64>> levels(layout.levels.size(), QList<qint64>(sums, 0));
    // mid drops the last row, the total; rows is not empty because records was checked above.
    for (const QStringList &row : std::as_const(grid->rows).mid(0, grid->rows.size() - 1)) {
        bool subtotal = false;
        for (int l = 0; l < layout.levels.size(); ++l) {
            if (isLabelRow(layout, row, layout.levels.at(l).label)) {
                levels[l] = plus(levels[l], amountsOf(layout, row));
                subtotal = true;
            }
        }
        if (!subtotal)
            data = plus(data, amountsOf(layout, row));
    }
    QCOMPARE(data, grid->totals);
    for (const QList<qint64> &level : std::as_const(levels))
        QCOMPARE(level, grid->totals);
    QCOMPARE(amountsOf(layout, grid->rows.last()), grid->totals);
}

void TestInquiryService::typedTextIsData_data()
{
    // Each case puts a quote or a % in the text to show it is matched literally. found is the
    // first cell of the first row.
    QTest::addColumn<InquiryTab>("tab");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("found"); // the first row's first cell; "" for no rows
    QTest::newRow("name with a quote") << Tab::CustomerDays << "고객명"
                                       << "O'Neil%"
                                       << "O'Neil%";
    QTest::newRow("a quote alone finds nobody") << Tab::CustomerDays << "고객명"
                                                << "'"
                                                << "";
    // As a wildcard, "O'N%" would find both O'Neil% and O'Nxil. Read literally, it is no prefix of
    // either.
    QTest::newRow("% is no wildcard") << Tab::Receivables << "고객명"
                                      << "O'N%"
                                      << "";
    QTest::newRow("begins with, quote and %") << Tab::Receivables << "고객명"
                                              << "O'Neil"
                                              << "O'Neil%";
    QTest::newRow("company with a quote") << Tab::CompanyDays << ""
                                          << "A'B%C"
                                          << "A'B%C";
    // A wildcard % would also match A'BxC. Finding exactly one record shows the % is taken
    // literally.
    QTest::newRow("company prefix with %") << Tab::CompanyReceivables << ""
                                           << "A'B%"
                                           << "A'B%C";
    // "A%" would match A'B%C only as a wildcard.
    QTest::newRow("company prefix, % literal") << Tab::CompanyReceivables << ""
                                               << "A%"
                                               << "";
    QTest::newRow("injection attempt") << Tab::CompanyLines << ""
                                       << "' OR '1'='1"
                                       << "";
}

// The two added customers differ only where a quote or % would be read as SQL rather than text.
// records == 1 therefore shows that only the literal match was found.
void TestInquiryService::typedTextIsData()
{
    QFETCH(InquiryTab, tab);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, found);
    TestShop shop;
    InquiryFixture::fill(shop);
    const qint64 odd = addInquiryCustomer(shop, "O'Neil%", "서울99허9999", "A'B%C");
    const qint64 other = addInquiryCustomer(shop, "O'Nxil", "서울98허9998", "A'BxC");
    addServiceLine(shop, odd, kFrom, "점검", 20000);
    addServiceLine(shop, other, kFrom, "점검", 30000);
    InquiryService service(shop.stores());
    const auto grid = service.fill(tab, InquiryFixture::search(kind, text, kFrom, kTo));
    QVERIFY2(grid, qPrintable(service.lastError()));
    QCOMPARE(grid->rows.isEmpty() ? QString() : grid->rows.first().first(), found);
    if (!found.isEmpty())
        QCOMPARE(grid->records, 1);
}

// Tab 1 by name without a name lists lines whose customer record is missing as one group of
// days without name and vehicle, first; the other searches leave them out.
void TestInquiryService::linesWithoutCustomerRecord()
{
    TestShop shop;
    InquiryFixture::fill(shop);
    // Both codes have no customer record: a line of 5000 and, as 구분 '2', a payment of 3000 on the
    // same day. By name they form one group without name or vehicle, giving 277000 + 5000 = 282000
    // and 140000 + 3000 = 143000. The vehicle search and the lines tab keep the fixture totals.
    QVERIFY(shop.maintenance().exec(
            "INSERT INTO 정비내역 (정비일자, 구분, 고객코드, 부품명, 금액, 판매금액, 입금액) "
            "VALUES ('2005.12.02', '1', 777, '세차', 5000, 5000, 0), "
            "('2005.12.02', '2', 778, '< 입금 >', 0, 0, 3000)"));
    InquiryService service(shop.stores());
    const auto byName = service.fill(Tab::CustomerDays, {SearchKind::Name, "", kFrom, kTo});
    QVERIFY(byName);
    QCOMPARE(byName->rows.at(0).join('|'), QStringLiteral("||2005.12.02|5000|0|5000|3000"));
    QCOMPARE(byName->rows.at(1).join('|'), QStringLiteral("||<고객별소계>|5000|0|5000|3000"));
    QCOMPARE(byName->totals, (QList<qint64> {282000, 15000, 267000, 143000}));
    const auto byVehicle = service.fill(Tab::CustomerDays, {SearchKind::Vehicle, "", kFrom, kTo});
    QVERIFY(byVehicle);
    QCOMPARE(byVehicle->totals, (QList<qint64> {277000, 15000, 262000, 140000}));
    const auto lines = service.fill(Tab::CustomerLines, {SearchKind::Name, "", kFrom, kTo});
    QVERIFY(lines);
    QCOMPARE(lines->totals, (QList<qint64> {277000, 15000, 262000}));
}

// A balance without lines shows on tab 0 with empty sums that count 0, not on tab 3; an
// empty search box or empty dates find what the boxes say.
void TestInquiryService::customersWithoutLinesOrBalance()
{
    TestShop shop;
    InquiryFixture::fill(shop);
    // A customer of 대성운수 with a balance of 15000 but no stored lines.
    const qint64 carried = addInquiryCustomer(shop, "최이월", "인천11라1111", "대성운수");
    QVERIFY(shop.base().exec("UPDATE 고객미수금 SET 미수금 = 15000 WHERE 고객코드 = ?", {carried}));
    InquiryService service(shop.stores());
    // Receivables ignore the dates. Without lines the amount cells stay empty, yet the total row
    // counts them as 0 and carries the 15000 balance.
    const auto receivables = service.fill(Tab::Receivables, {SearchKind::Name, "최", "", ""});
    QVERIFY(receivables);
    QCOMPARE(gridRows(*receivables),
             (QStringList {"최이월|인천11라1111|||||15000", "<총계>||0|0|0|0|15000"}));
    const auto company
            = service.fill(Tab::CompanyReceivables, {SearchKind::Company, "대성", "", ""});
    QVERIFY(company);
    QCOMPARE(company->totals.last(), 122000);
    // Empty dates compare with '' and find nothing.
    const auto undated = service.fill(Tab::CompanyDays, {SearchKind::Company, "", "", ""});
    QVERIFY(undated);
    QCOMPARE(undated->records, 0);
    QVERIFY(undated->rows.isEmpty());
    // A kind this tab does not search by gives an empty grid, not an error.
    const auto unknownKind = service.fill(Tab::CustomerLines, {SearchKind::Mobile, "", kFrom, kTo});
    QVERIFY(unknownKind);
    QVERIFY(unknownKind->rows.isEmpty());
}

void TestInquiryService::lookUp_data()
{
    // Vehicle look-up matches anywhere in the number, name look-up only at the start, and company
    // look-up returns each company once.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("vehicle, none") << "차량번호"
                                   << "9999" << QStringList {};
    QTest::newRow("vehicle, one, contained") << "차량번호"
                                             << "3456" << QStringList {"서울12가3456"};
    QTest::newRow("vehicle, several") << "차량번호"
                                      << "5" << QStringList {"서울12가3456", "경기34나5678"};
    QTest::newRow("name, begins with") << "고객명"
                                       << "이" << QStringList {"이영희"};
    QTest::newRow("name, not inside") << "고객명"
                                      << "영희" << QStringList {};
    QTest::newRow("company, each once") << "소속회사"
                                        << "대성" << QStringList {"대성운수"};
    QTest::newRow("company, several") << "소속회사"
                                      << "" << QStringList {"대성운수", "한빛물류"};
    // The % is literal, so only O'N%il matches and O'Nxil does not.
    QTest::newRow("quote and %") << "고객명"
                                 << "O'N%" << QStringList {"O'N%il"};
}

void TestInquiryService::lookUp()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, values);
    TestShop shop;
    InquiryFixture::fill(shop);
    // The two extra customers have no vehicle or company, so they only affect name look-ups.
    addInquiryCustomer(shop, "O'N%il", "", "");
    addInquiryCustomer(shop, "O'Nxil", "", "");
    InquiryService service(shop.stores());
    // At most 2 values come back. Cases that expect two check only the count, because which two
    // come back is not fixed.
    const auto found = service.lookUp(KindOf(kind), text, 2);
    QVERIFY2(found, qPrintable(service.lastError()));
    QStringList sorted = *found;
    // Which two of several come back does not matter; that there are two does.
    if (values.size() == 2)
        QCOMPARE(sorted.size(), 2);
    else
        QCOMPARE(sorted, values);
    // Mobile is not a look-up kind, so the call yields nothing.
    QVERIFY(!service.lookUp(SearchKind::Mobile, text, 2));
}

void TestInquiryService::dailyListRangeAndOrder()
{
    TestShop shop;
    const InquiryFixture f = InquiryFixture::fill(shop);
    // Entered after the others but dated earlier; one of nobody; one outside the period.
    addServiceLine(shop, f.lee, "2005.12.02", "워셔액", 3000);
    // The line with no customer record still appears, with empty vehicle and name but with its
    // 정비담당.
    QVERIFY(shop.maintenance().exec(
            "INSERT INTO 정비내역 (정비일자, 구분, 고객코드, 부품명, 판매금액, 정비담당) "
            "VALUES ('2005.12.01', '1', 555, '세차', 5000, '박기사')"));
    addServiceLine(shop, f.kim, "2005.12.04", "점검", 1000);
    InquiryService service(shop.stores());
    const auto list = service.dailyList(kFrom, kTo);
    QVERIFY2(list, qPrintable(service.lastError()));
    QStringList rows;
    for (const QStringList &row : list->rows)
        rows << row.join('|');
    // The date shows only on the first row of each day. The amount is 판매금액, e.g. 90000 for 배터리
    // where 금액 is 100000.
    QCOMPARE(rows,
             (QStringList {"2005.12.01|서울12가3456|엔진오일|30000|김철수|김정비",
                           "|부산56다7890|배터리|90000|박민수|김정비",
                           "|서울12가3456|에어필터|12000|김철수|김정비", "||세차|5000||박기사",
                           "2005.12.02|경기34나5678|타이어|80000|이영희|김정비",
                           "|서울12가3456|브레이크패드|40000|김철수|김정비",
                           "|경기34나5678|워셔액|3000|이영희|김정비",
                           "2005.12.03|경기34나5678|와이퍼|10000|이영희|김정비"}));
    // 30000 + 90000 + 12000 + 5000 + 80000 + 40000 + 3000 + 10000 = 270000. The line after the
    // period is left out.
    QCOMPARE(list->total, 270000);
    // Both ends of the range are included.
    const auto oneDay = service.dailyList("2005.12.03", "2005.12.03");
    QVERIFY(oneDay);
    QCOMPARE(oneDay->rows.size(), 1);
    // A reversed range gives an empty list, not an error.
    const auto reversed = service.dailyList(kTo, kFrom);
    QVERIFY(reversed && reversed->rows.isEmpty());
}

QTEST_MAIN(TestInquiryService)
#include "tst_inquiryservice.moc"
