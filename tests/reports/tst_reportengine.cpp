/*
 * Tests ReportBuilder, which reads records through a template's selection and sort keys and lays
 * them out into pages with groups, sums, page breaks and fitted texts, and then into a PDF. Each
 * test fills a TestShop fixture database and describes the report in a ReportRequest: a report
 * file or template name, selection text, typed conditions, sort fields, formulas, data files or
 * handed-in rows. The build() helper then builds with a fixed today. The checks read either
 * builder.rows(), in row order, or the texts and rectangles laid out in builder.pages(). Failures
 * come back as a ReportError with a number and a Korean text, and a refused build lays out no
 * pages.
 */
#include "NumberFormat.h"
#include "ReportBuilder.h"
#include "ReportError.h"
#include "ReportMeasure.h"
#include "ReportOutput.h"
#include "ReportRequest.h"
#include "ReportTestTools.h"
#include "TestShop.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace ReportTestTools;

// Records read with the screens' selections and sort keys, laid out into pages: control
// breaks, sums, page breaks, fitting texts into their columns, and the PDF made from it.
class TestReportEngine : public QObject
{
    Q_OBJECT
private slots:
    void sortAndSelection_data();
    void sortAndSelection();
    void conditions_data();
    void conditions();
    void conditionsThatCannotBeRead_data();
    void conditionsThatCannotBeRead();
    void selectionAcrossJoinedStores();
    void latinColumnsInAnyCase();
    void rowsComeInOneOrder_data();
    void rowsComeInOneOrder();
    void groupBreaksAndSums();
    void pageBreaksRepeatThePageHeader();
    void groupHeaderRepeatsOnEveryPageOfItsGroup();
    void groupFooterKeepsItsLastRecord();
    void textsStayInTheirColumns();
    void emptyResultStillPrintsItsFrame();
    void pdfHoldsTheRows();
    void dataFilesNameStores_data();
    void dataFilesNameStores();
    void rowsHandedIn();

private:
    static void addCustomers(TestShop &shop);
    static QStringList names(const ReportBuilder &builder);
};

namespace {

bool build(ReportBuilder &builder, const ReportRequest &request)
{
    // Fixes today's date, so a printed date comes out the same on every run.
    builder.setToday(QStringLiteral("2006.01.02"));
    ReportError error;
    const bool ok = builder.build(request, error);
    if (!ok)
        qWarning("%s", qPrintable(error.text));
    return ok;
}

} // namespace

void TestReportEngine::addCustomers(TestShop &shop)
{
    // Names with a quote, a percent sign and digits test how patterns are escaped; the empty
    // vehicle and mobiles test empty-value matching.
    const struct
    {
        const char *name;
        const char *vehicle;
        const char *mobile;
    } customers[] = {
            {"김민수", "서울12가3456", "010-1234-5678"},
            {"김영희", "경기34나1234", "010-9999-0000"},
            {"이철수", "서울56다7890", "010-5555-1234"},
            {"O'Neil", "인천12가0001", ""},
            {"100%상사", "서울99라9999", ""},
            {"1000상사", "부산11마1111", ""},
            {"박지훈", "", "010-2222-3333"},
    };
    for (const auto &c : customers) {
        // addCustomer takes only a name and a vehicle, so the mobile is set afterwards by an
        // update on the returned code.
        const qint64 code
                = shop.addCustomer(QString::fromUtf8(c.name), QString::fromUtf8(c.vehicle));
        shop.base().exec(QStringLiteral("UPDATE 고객 SET 휴대폰 = ? WHERE 고객코드 = ?"),
                         {QString::fromUtf8(c.mobile), code});
    }
}

QStringList TestReportEngine::names(const ReportBuilder &builder)
{
    QStringList out;
    const ReportField name {QStringLiteral("고객"), QStringLiteral("고객명")};
    // Reads rows in the builder's order, so comparisons check the order as well as which rows came
    // through.
    for (int r = 0; r < builder.rows().count(); ++r)
        out << builder.rows().value(r, name).toString();
    return out;
}

void TestReportEngine::sortAndSelection_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QStringList>("names");

    // Ordered by code point: digits and Latin come before Hangul, and "100%" comes before "1000"
    // because '%' sorts below '0'.
    QTest::newRow("all, by the template's own key")
            << ""
            << "" << QStringList {"100%상사", "1000상사", "O'Neil", "김민수",
                                  "김영희",   "박지훈",   "이철수"};
    QTest::newRow("name begins with") << "{고객.고객명} like '김*'"
                                      << "+{고객.고객명}" << QStringList {"김민수", "김영희"};
    QTest::newRow("vehicle contains, by vehicle")
            << "{고객.차량번호} like '*12가*'"
            << "+{고객.차량번호}" << QStringList {"김민수", "O'Neil"};
    QTest::newRow("mobile contains") << "{고객.휴대폰} like '*1234*'"
                                     << "+{고객.고객명}" << QStringList {"김민수", "이철수"};
    // The quote inside the typed pattern is taken as a literal character and does not end the
    // string.
    QTest::newRow("quote typed in the name") << "{고객.고객명} like 'O'N*'"
                                             << "+{고객.고객명}" << QStringList {"O'Neil"};
    QTest::newRow("typed % is a percent sign") << "{고객.고객명} like '100%*'"
                                               << "+{고객.고객명}" << QStringList {"100%상사"};
    QTest::newRow("descending") << "{고객.고객명} like '김*'"
                                << "-{고객.고객명}" << QStringList {"김영희", "김민수"};
    // The customer with no vehicle is the only one left out.
    QTest::newRow("empty vehicles left out")
            << "{고객.차량번호} <> ''"
            << "+{고객.고객명}"
            << QStringList {"100%상사", "1000상사", "O'Neil", "김민수", "김영희", "이철수"};
    // The brackets bind the or before the and, so only names that also have a vehicle starting
    // with 서울 pass.
    QTest::newRow("or in brackets") << "({고객.고객명} = '김민수' or {고객.고객명} = '이철수') and "
                                       "{고객.차량번호} like '서울*'"
                                    << "" << QStringList {"김민수", "이철수"};
    QTest::newRow("nothing matches") << "{고객.고객명} = '없는 사람'"
                                     << "" << QStringList {};
    // Three customers share the empty mobile, and they come back in the order addCustomers stored
    // them.
    QTest::newRow("equal keys in the order stored")
            << "{고객.휴대폰} = ''"
            << "+{고객.휴대폰}" << QStringList {"O'Neil", "100%상사", "1000상사"};
}

void TestReportEngine::sortAndSelection()
{
    QFETCH(QString, selection);
    QFETCH(QString, sort);
    TestShop shop;
    addCustomers(shop);
    ReportRequest request;
    // The report file is named by a Windows-style path; the test expects the builder to find its
    // template from that path.
    request.reportFile = QStringLiteral("C:\\voz\\RPT\\고객현황.RPT");
    request.selection = selection;
    // With no sort given, the template's own sort key applies.
    if (!sort.isEmpty())
        request.sortFields.insert(0, sort);
    ReportBuilder builder(shop.context());
    QVERIFY(build(builder, request));
    QTEST(names(builder), "names");
}

void TestReportEngine::conditions_data()
{
    QTest::addColumn<QList<ReportCondition>>("conditions");
    // Selection text in the template's {table.column} form.
    QTest::addColumn<QString>("selection"); // the template's text form, AND-ed with them
    QTest::addColumn<QStringList>("names");

    using C = ReportCondition;
    const ReportField name {"고객", "고객명"};
    const ReportField vehicle {"고객", "차량번호"};
    const ReportField code {"고객", "고객코드"};
    const QStringList all {"100%상사", "1000상사", "O'Neil", "김민수",
                           "김영희",   "박지훈",   "이철수"};
    QTest::newRow("none") << QList<C> {} << "" << all;
    QTest::newRow("equals") << QList<C> {C::equals(name, "김영희")} << "" << QStringList {"김영희"};
    QTest::newRow("begins with") << QList<C> {C::beginsWith(name, "김")} << ""
                                 << QStringList {"김민수", "김영희"};
    QTest::newRow("contains") << QList<C> {C::contains(vehicle, "12가")} << ""
                              << QStringList {"O'Neil", "김민수"};
    // Each condition value is taken literally; none of these characters acts as a pattern
    // character.
    QTest::newRow("a quote is a quote")
            << QList<C> {C::beginsWith(name, "O'N")} << "" << QStringList {"O'Neil"};
    QTest::newRow("equals with a quote")
            << QList<C> {C::equals(name, "O'Neil")} << "" << QStringList {"O'Neil"};
    QTest::newRow("% is a percent sign")
            << QList<C> {C::beginsWith(name, "100%")} << "" << QStringList {"100%상사"};
    // An underscore is matched as itself, and no name has one.
    QTest::newRow("_ is an underscore")
            << QList<C> {C::beginsWith(name, "100_")} << "" << QStringList {};
    // The star is matched as itself, so nothing matches.
    QTest::newRow("* is a star") << QList<C> {C::beginsWith(name, "김*")} << "" << QStringList {};
    // Both bounds are included: the two vehicles at the ends are selected.
    QTest::newRow("between, both ends in")
            << QList<C> {C::between(vehicle, "서울12가3456", "서울56다7890")} << ""
            << QStringList {"김민수", "이철수"};
    // Two conditions are AND-ed: vehicles from 부산 up to 서울12가3456 give 부산11마1111 and 서울12가3456,
    // listed by name.
    QTest::newRow("at least and at most")
            << QList<C> {C::atLeast(vehicle, "부산"), C::atMost(vehicle, "서울12가3456")} << ""
            << QStringList {"1000상사", "김민수"};
    QTest::newRow("not empty") << QList<C> {C::notEmpty(vehicle)} << ""
                               << QStringList {"100%상사", "1000상사", "O'Neil",
                                               "김민수",   "김영희",   "이철수"};
    // The number 0 is compared as text against names, so every customer passes.
    QTest::newRow("a number against a text column")
            << QList<C> {C::notEquals(name, 0)} << "" << all;
    // The text "0" is accepted against the numeric code column; only the excluded name drops out.
    QTest::newRow("digits against a number column")
            << QList<C> {C::greater(code, "0"), C::notEquals(name, "박지훈")} << ""
            << QStringList {"100%상사", "1000상사", "O'Neil", "김민수", "김영희", "이철수"};
    QTest::newRow("and the selection text")
            << QList<C> {C::beginsWith(name, "김")} << "{고객.차량번호} like '서울*'"
            << QStringList {"김민수"};
}

// The engine reads the records the conditions mean, on both engines; a typed character
// is never a wildcard or a quote of the statement.
void TestReportEngine::conditions()
{
    QFETCH(QList<ReportCondition>, conditions);
    QFETCH(QString, selection);
    TestShop shop;
    addCustomers(shop);
    ReportRequest request;
    request.templateName = QStringLiteral("고객현황");
    request.conditions = conditions;
    request.selection = selection;
    // Rows are sorted by name, so each expected list is in name order.
    request.sort = {SortField {{"고객", "고객명"}}};
    ReportBuilder builder(shop.context());
    QVERIFY(build(builder, request));
    QTEST(names(builder), "names");
}

void TestReportEngine::conditionsThatCannotBeRead_data()
{
    QTest::addColumn<ReportCondition>("condition");
    QTest::addColumn<QString>("message");
    QTest::newRow("no such column")
            << ReportCondition::equals({"고객", "없는열"}, "x") << "{고객.없는열}";
    QTest::newRow("a table the template does not read")
            << ReportCondition::equals({"정비내역", "구분"}, "1") << "읽지 않는 테이블";
    // Text that is not a number, given for a numeric column.
    QTest::newRow("words for a number column")
            << ReportCondition::equals({"고객", "고객코드"}, "일") << "숫자만";
    // A pattern match needs a text column.
    QTest::newRow("a pattern for a number column")
            << ReportCondition::contains({"고객", "고객코드"}, "1") << "글자 열이 아니어서";
    // Between built directly with a single value, where it needs two.
    QTest::newRow("between without its end")
            << ReportCondition {{"고객", "고객명"}, ReportCondition::Op::Between, {"가"}}
            << "값이 2개";
}

// A condition that cannot be read is said, in Korean, before anything is printed.
void TestReportEngine::conditionsThatCannotBeRead()
{
    QFETCH(ReportCondition, condition);
    QFETCH(QString, message);
    TestShop shop;
    addCustomers(shop);
    ReportRequest request;
    request.templateName = QStringLiteral("고객현황");
    request.conditions = {condition};
    ReportBuilder builder(shop.context());
    ReportError error;
    QVERIFY(!builder.build(request, error));
    // Every case is reported under the Selection number.
    QCOMPARE(error.number, int(ReportError::Selection));
    QVERIFY2(error.text.contains(message), qPrintable(error.text));
    // The refusal comes before layout: no page exists.
    QCOMPARE(builder.pages().pageCount(), 0);
}

// 고객, 고객미수금 and 정비내역 live in two stores; the report reads them in one statement.
void TestReportEngine::selectionAcrossJoinedStores()
{
    TestShop shop;
    const qint64 kim = shop.addCustomer(QStringLiteral("김민수"), QStringLiteral("서울12가3456"));
    const qint64 lee = shop.addCustomer(QStringLiteral("이철수"), QStringLiteral("서울56다7890"));
    addLine(shop, kim, QStringLiteral("2005.11.30"), QStringLiteral("엔진오일"), 30000);
    addLine(shop, kim, QStringLiteral("2005.12.01"), QStringLiteral("타이어"), 120000);
    addLine(shop, kim, QStringLiteral("2005.12.02"), QStringLiteral("< 입금 >"), 0, 50000);
    addLine(shop, lee, QStringLiteral("2005.12.03"), QStringLiteral("와이퍼"), 15000);
    // Lee's receivable of 0 fails the first clause, so only Kim's lines can pass.
    setReceivable(shop, kim, 100000);
    setReceivable(shop, lee, 0);
    installFixture(shop, QStringLiteral("고객별내역"));

    ReportRequest request;
    request.reportFile = QStringLiteral("고객별내역");
    // Data file indexes mapped to paths; storeOfDataFile, tested below, maps each path to a store.
    request.dataFiles = {{0, QStringLiteral("c:\\voz\\Dbs\\기초자료.mdb")},
                         {1, QStringLiteral("c:\\voz\\Dbs\\정비내역.mdb")}};
    request.selection = QStringLiteral("{고객미수금.미수금} <> 0 and {정비내역.구분} = '1' and "
                                       "{정비내역.정비일자} >= '2005.12.01'");
    ReportBuilder builder(shop.context());
    QVERIFY(build(builder, request));
    // Of Kim's lines, only one passes both the kind test and the date cut-off.
    QCOMPARE(builder.rows().count(), 1);
    QCOMPARE(builder.rows().value(0, ReportField {"정비내역", "부품명"}).toString(),
             QStringLiteral("타이어"));
}

// The stores keep Latin column names in their own case (a server in lower case); a template
// or a screen may write them in any.
void TestReportEngine::latinColumnsInAnyCase()
{
    TestShop shop;
    const qint64 lines[] = {5, 7, 3};
    QList<qint64> codes;
    for (const qint64 line : lines) {
        codes << shop.addCustomer(QStringLiteral("고객%1").arg(line), QString());
        // The store's column names are written in two other cases here: line and Code.
        QVERIFY(shop.base().exec(QStringLiteral("UPDATE 통장 SET line = ? WHERE Code = ?"),
                                 {line, codes.last()}));
    }
    writeTemplate(shop, QStringLiteral("통장줄"),
                  "{\"data\": {\"from\": \"통장\", \"sort\": [\"+{통장.CODE}\"]}, "
                  "\"detail\": {\"height\": 6, \"items\": ["
                  "{\"at\": [0, 0, 40, 6], \"text\": \"{통장.Code}\"}, "
                  "{\"at\": [40, 0, 40, 6], \"text\": \"{통장.LINE}\"}]}}");
    ReportRequest request;
    request.reportFile = QStringLiteral("통장줄");
    request.selection = QStringLiteral("{통장.code} >= %1").arg(codes.at(1));
    // The request's sort key replaces the template's +CODE, so the rows come in descending line
    // order: 7, then 3.
    request.sortFields.insert(0, QStringLiteral("-{통장.Line}"));
    ReportBuilder builder(shop.context());
    QVERIFY(build(builder, request));
    QCOMPARE(builder.rows().count(), 2);
    QCOMPARE(builder.rows().value(0, ReportField {"통장", "code"}).toLongLong(), codes.at(1));
    QCOMPARE(builder.rows().value(1, ReportField {"통장", "line"}).toLongLong(), 3);
    // The printed page shows the third customer's code, so the template's {통장.Code} was resolved.
    QVERIFY(builder.pages().texts(0).contains(QString::number(codes.at(2))));
}

void TestReportEngine::rowsComeInOneOrder_data()
{
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QStringList>("lines");
    // A line whose customer is gone has no vehicle: first going up, last going down.
    QTest::newRow("up") << "+{고객.차량번호}"
                        << QStringList {"세차", "와이퍼", "배터리", "타이어", "엔진오일"};
    // Going down, kim's lines come first, still in the order stored, and the missing vehicle comes
    // last.
    QTest::newRow("down") << "-{고객.차량번호}"
                          << QStringList {"타이어", "엔진오일", "와이퍼", "배터리", "세차"};
}

// Rows that sort alike come in the order they were stored, and the missing values of a
// joined table in one place, whatever the engine.
void TestReportEngine::rowsComeInOneOrder()
{
    QFETCH(QString, sort);
    TestShop shop;
    const qint64 kim = shop.addCustomer(QStringLiteral("김민수"), QStringLiteral("서울12가3456"));
    const qint64 lee = shop.addCustomer(QStringLiteral("이철수"), QStringLiteral("경기34나5678"));
    addLine(shop, kim, QStringLiteral("2005.12.02"), QStringLiteral("타이어"), 120000);
    // Code 777 was never added as a customer, so this line's joined vehicle is missing.
    addLine(shop, 777, QStringLiteral("2005.12.03"), QStringLiteral("세차"), 5000);
    addLine(shop, lee, QStringLiteral("2005.12.04"), QStringLiteral("와이퍼"), 15000);
    addLine(shop, kim, QStringLiteral("2005.12.01"), QStringLiteral("엔진오일"), 30000);
    addLine(shop, lee, QStringLiteral("2005.12.01"), QStringLiteral("배터리"), 95000);
    writeTemplate(shop, QStringLiteral("차량순"),
                  "{\"data\": {\"from\": \"정비내역\", \"join\": [{\"table\": \"고객\"}]}, "
                  "\"detail\": {\"height\": 6, \"items\": ["
                  "{\"at\": [0, 0, 40, 6], \"text\": \"{고객.차량번호}\"}, "
                  "{\"at\": [40, 0, 40, 6], \"text\": \"{정비내역.부품명}\"}]}}");
    ReportRequest request;
    request.reportFile = QStringLiteral("차량순");
    request.sortFields.insert(0, sort);
    ReportBuilder builder(shop.context());
    QVERIFY(build(builder, request));
    QStringList lines;
    for (int r = 0; r < builder.rows().count(); ++r)
        lines << builder.rows().value(r, ReportField {"정비내역", "부품명"}).toString();
    QTEST(lines, "lines");
}

void TestReportEngine::groupBreaksAndSums()
{
    TestShop shop;
    const qint64 kim = shop.addCustomer(QStringLiteral("김민수"), QStringLiteral("서울12가3456"));
    const qint64 lee = shop.addCustomer(QStringLiteral("이철수"), QStringLiteral("서울56다7890"));
    // Stored out of order: the report sorts by customer, then date.
    addLine(shop, lee, QStringLiteral("2005.12.05"), QStringLiteral("배터리"), 95000);
    addLine(shop, kim, QStringLiteral("2005.12.03"), QStringLiteral("타이어"), 120000);
    addLine(shop, kim, QStringLiteral("2005.12.01"), QStringLiteral("엔진오일"), 30000);
    addLine(shop, lee, QStringLiteral("2005.12.01"), QStringLiteral("와이퍼"), 15000);
    addLine(shop, kim, QStringLiteral("2005.12.02"), QStringLiteral("< 입금 >"), 0, 20000);
    setReceivable(shop, kim, 130000);
    setReceivable(shop, lee, 110000);
    installFixture(shop, QStringLiteral("고객별내역"));

    ReportRequest request;
    request.reportFile = QStringLiteral("고객별내역");
    request.formulas = {{0, QStringLiteral("발행일자 = '2005.12.31'")},
                        {1, QStringLiteral("전미수 = '1,000'")}};
    ReportBuilder builder(shop.context());
    QVERIFY(build(builder, request));
    QCOMPARE(builder.pages().pageCount(), 1);
    // Kim's subtotal is 30,000 + 120,000 = 150,000; the running balance goes on into lee's group
    // (131,000 + 15,000 = 146,000). The total 260,000 = 150,000 + 110,000, and the page header
    // text comes after the page footer in this list.
    const QStringList expected {
            "발행 2005.12.31 전체",
            "고객 김민수 3건",
            "2005.12.01",
            "엔진오일",
            "30,000",
            "31,000",
            "2005.12.02",
            "< 입금 >",
            "11,000", // a payment: no amount, the balance goes down
            "2005.12.03",
            "타이어",
            "120,000",
            "131,000",
            "소계 150,000 미수 130,000",
            "고객 이철수 2건",
            "2005.12.01",
            "와이퍼",
            "15,000",
            "146,000",
            "2005.12.05",
            "배터리",
            "95,000",
            "241,000",
            "소계 110,000 미수 110,000",
            "합계 260,000",
            "머리글",
            "1 / 1 쪽합계 260,000",
    };
    QCOMPARE(builder.pages().texts(0), expected);
}

void TestReportEngine::pageBreaksRepeatThePageHeader()
{
    TestShop shop;
    installFixture(shop, QStringLiteral("짧은쪽"));
    // Thirty records, to fill more than three pages of nine.
    for (int i = 1; i <= 30; ++i)
        addPart(shop, QStringLiteral("참조부품"), QStringLiteral("부품%1").arg(i), i * 1000);
    ReportRequest request;
    request.reportFile = QStringLiteral("짧은쪽");
    ReportBuilder builder(shop.context());
    QVERIFY(build(builder, request));
    const PageModel &model = builder.pages();
    // 60 mm inside the margins, less an 8 mm header and a 5 mm footer: nine 5 mm records.
    QCOMPARE(model.pageCount(), 4);
    QStringList rows;
    for (int p = 0; p < model.pageCount(); ++p) {
        const QStringList texts = model.texts(p);
        QVERIFY2(texts.contains(QStringLiteral("머리글 2006.01.02")), qPrintable(texts.join('|')));
        QVERIFY(texts.contains(QStringLiteral("부품명")));
        QVERIFY(texts.contains(QStringLiteral("판매단가")));
        QVERIFY(texts.contains(QStringLiteral("%1 / 4").arg(p + 1)));
        int onPage = 0;
        for (const PageItem &item : model.pages.at(p).items) {
            if (item.kind != PageItem::Text || !item.text.startsWith(QStringLiteral("부품")))
                continue;
            // The column caption also starts with 부품 but is not a record.
            if (item.text == QStringLiteral("부품명"))
                continue;
            rows << item.text;
            ++onPage;
            // Below the header, above the footer.
            QVERIFY(item.rect.top() >= 5 + 8 - 0.01);
            QVERIFY(item.rect.bottom() <= 70 - 5 - 5 + 0.01);
        }
        QCOMPARE(onPage, p < 3 ? 9 : 3);
    }
    QStringList expected;
    for (int i = 1; i <= 30; ++i)
        expected << QStringLiteral("부품%1").arg(i);
    // Across all pages, every record appears once and in order.
    QCOMPARE(rows, expected);
}

void TestReportEngine::groupHeaderRepeatsOnEveryPageOfItsGroup()
{
    TestShop shop;
    const qint64 kim = shop.addCustomer(QStringLiteral("김민수"), QStringLiteral("서울12가3456"));
    const qint64 lee = shop.addCustomer(QStringLiteral("이철수"), QStringLiteral("서울56다7890"));
    // Sixteen lines of 1,000 for Kim, enough to spill his group onto a second page.
    for (int day = 1; day <= 16; ++day) {
        addLine(shop, kim, QStringLiteral("2005.12.%1").arg(day, 2, 10, QLatin1Char('0')),
                QStringLiteral("정비%1").arg(day), 1000);
    }
    addLine(shop, lee, QStringLiteral("2005.12.01"), QStringLiteral("와이퍼"), 15000);
    installFixture(shop, QStringLiteral("고객별내역"));
    ReportRequest request;
    request.reportFile = QStringLiteral("고객별내역");
    ReportBuilder builder(shop.context());
    QVERIFY(build(builder, request));
    const PageModel &model = builder.pages();
    QCOMPARE(model.pageCount(), 2);
    QVERIFY(model.texts(0).contains(QStringLiteral("고객 김민수 16건")));
    QVERIFY(model.texts(1).contains(QStringLiteral("고객 김민수 16건")));
    QVERIFY(model.texts(1).contains(QStringLiteral("고객 이철수 1건")));
    QVERIFY(!model.texts(0).contains(QStringLiteral("고객 이철수 1건")));
    // The page header is printed once per page, not once per group.
    QCOMPARE(model.texts(0).count(QStringLiteral("머리글")), 1);
    QCOMPARE(model.texts(1).count(QStringLiteral("머리글")), 1);
    // Page sums count the records of their own page.
    const QString first = model.texts(0).constLast();
    const QString second = model.texts(1).constLast();
    QVERIFY2(first.startsWith(QStringLiteral("1 / 2 쪽합계 ")), qPrintable(first));
    QVERIFY2(second.startsWith(QStringLiteral("2 / 2 쪽합계 ")), qPrintable(second));
    const auto sumOf = [](const QString &footer) {
        // Splitting "1 / 2 쪽합계 N" on spaces gives five fields; field 4 is the sum, with its commas
        // removed.
        return footer.section(QLatin1Char(' '), 4).remove(QLatin1Char(',')).toInt();
    };
    // The two page sums add up to all records: 16 × 1,000 + 15,000 = 31,000.
    QCOMPARE(sumOf(first) + sumOf(second), 31000);
    QVERIFY(model.texts(1).contains(QStringLiteral("합계 31,000")));
}

void TestReportEngine::groupFooterKeepsItsLastRecord()
{
    // With as many lines as it takes for the break to fall on the sum at least once: marked,
    // the sum never opens a page; unmarked it does.
    const auto sumOpensAPage = [](int lines, bool keep) {
        TestShop shop;
        const qint64 kim = shop.addCustomer(QStringLiteral("김민수"), QStringLiteral("12가3456"));
        for (int day = 1; day <= lines; ++day) {
            addLine(shop, kim, QStringLiteral("2005.12.%1").arg(day, 2, 10, QLatin1Char('0')),
                    QStringLiteral("정비%1").arg(day), 1000);
        }
        installFixture(shop, QStringLiteral("고객별내역"));
        QFile file(shop.session().paths.reportDir + QStringLiteral("/고객별내역.json"));
        file.open(QIODevice::ReadOnly);
        QJsonObject report = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        QJsonArray groups = report.value(QStringLiteral("groups")).toArray();
        QJsonObject group = groups.at(0).toObject();
        group.insert(QStringLiteral("keepFooter"), keep);
        groups[0] = group;
        report.insert(QStringLiteral("groups"), groups);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(QJsonDocument(report).toJson());
        file.close();
        ReportRequest request;
        request.reportFile = QStringLiteral("고객별내역");
        ReportBuilder builder(shop.context());
        // The lambda returns a bool, so QVERIFY, which needs a void function, can't be used here;
        // qFatal stops the run instead.
        if (!build(builder, request))
            qFatal("the report was not built");
        const PageModel &model = builder.pages();
        bool opens = false;
        // Page 0 is skipped; only a later page can open with the sum.
        for (int p = 1; p < model.pageCount(); ++p) {
            // The group's header again, then the page's first band (the page header is
            // placed last).
            const QStringList texts = model.texts(p);
            opens = opens || (texts.size() > 1 && texts.at(1).startsWith(QStringLiteral("소계")));
        }
        return opens;
    };
    bool unmarkedOpens = false;
    // Nine line counts move the page break across the group; the marked layout must never open a
    // page with the sum.
    for (int lines = 8; lines <= 16; ++lines) {
        QVERIFY2(!sumOpensAPage(lines, true), qPrintable(QString::number(lines)));
        unmarkedOpens = unmarkedOpens || sumOpensAPage(lines, false);
    }
    // At least one unmarked count does, which shows the mark is what prevents it.
    QVERIFY(unmarkedOpens);
}

void TestReportEngine::textsStayInTheirColumns()
{
    TestShop shop;
    installFixture(shop, QStringLiteral("좁은칸"));
    const QString longName = QStringLiteral("아주 긴 부품 이름이 들어가는 칸");
    const QString longSpec = QStringLiteral("205/55R16 사계절 타이어 한국 키너지");
    // The long name, spec and unit, and the large amount, each exceed their column width.
    addPart(shop, QStringLiteral("참조부품"), longName, 12345678, longSpec,
            QStringLiteral("박스(대형 묶음)"));
    addPart(shop, QStringLiteral("참조부품"), QStringLiteral("오일필터"), 9000,
            QStringLiteral("공용"), QStringLiteral("EA"));
    ReportRequest request;
    request.reportFile = QStringLiteral("좁은칸");
    ReportBuilder builder(shop.context());
    QVERIFY(build(builder, request));
    const QList<PageItem> &items = builder.pages().pages.at(0).items;
    const ReportMeasure measure;
    double firstRowBottom = 0;
    QStringList specLines;
    bool sawName = false, sawAmount = false, sawUnit = false;
    double secondRowTop = 1e9;
    for (const PageItem &item : items) {
        if (item.kind != PageItem::Text)
            continue;
        // Every text fits its box on every device the layout measures for.
        QVERIFY2(measure.width(item.font, item.text) <= item.rect.width() + 0.01,
                 qPrintable(item.text));
        // Each column is told apart by its left edge less the 10 mm margin: under 19 is the name,
        // under 39 the spec, under 51 the amount, and the rest is the unit.
        const double column = item.rect.left() - 10; // left margin
        if (column < 19) {
            if (item.text == QStringLiteral("오일필터")) {
                secondRowTop = item.rect.top();
            } else {
                QVERIFY(longName.startsWith(item.text)); // cut, not squeezed
                QVERIFY(item.text.size() < longName.size());
                QCOMPARE(item.font.size, 9.0);
                sawName = true;
            }
        } else if (column < 39) {
            if (item.text != QStringLiteral("공용")) {
                specLines << item.text;
                // The lowest spec line marks where the wrapped first row ends.
                firstRowBottom = qMax(firstRowBottom, item.rect.bottom());
            }
        } else if (column < 51) {
            if (item.text == QStringLiteral("12,345,678")) {
                QVERIFY(item.font.size < 9.0); // an amount is shrunk, never cut
                sawAmount = true;
            }
        } else if (item.text != QStringLiteral("EA")) {
            QCOMPARE(item.text, QStringLiteral("박스(대형 묶음)"));
            QVERIFY(item.font.size < 9.0);
            sawUnit = true;
        }
    }
    QVERIFY(sawName && sawAmount && sawUnit);
    QVERIFY(specLines.size() >= 2);
    // The wrapped lines joined with spaces give back the whole spec, so wrapping split only at
    // spaces.
    QCOMPARE(specLines.join(QLatin1Char(' ')), longSpec);
    // The wrapped row grew: the next record starts below its last line.
    QVERIFY(secondRowTop >= firstRowBottom - 0.01);
    // Lines marked to stretch follow the grown row.
    bool stretched = false;
    for (const PageItem &item : items) {
        // Vertical lines that start at the top of the first row.
        if (item.kind == PageItem::Line && item.line.x1() == item.line.x2()
            && item.line.y1() == 10) {
            // The first row is 6 mm tall from y = 10, so a line ending past 16 shows it was
            // stretched.
            QVERIFY(item.line.y2() > 16.01);
            QCOMPARE(item.line.y2(), secondRowTop);
            stretched = true;
        }
    }
    QVERIFY(stretched);
}

void TestReportEngine::emptyResultStillPrintsItsFrame()
{
    TestShop shop;
    addShopRecord(shop);
    addPart(shop, QStringLiteral("정비부품"), QStringLiteral("오일필터"), 9000);
    ReportRequest request;
    request.reportFile = QStringLiteral("C:\\voz\\RPT\\정비부품.RPT");
    // Matches no part, so the page holds only the frame.
    request.selection = QStringLiteral("{정비부품.부품명} = '없는 부품'");
    ReportBuilder builder(shop.context());
    QVERIFY(build(builder, request));
    QCOMPARE(builder.pages().pageCount(), 1);
    const QStringList texts = builder.pages().texts(0);
    QVERIFY(texts.contains(QStringLiteral("정비부품 단가표")));
    QVERIFY(texts.contains(QStringLiteral("한빛 카센터")));
    QVERIFY(texts.contains(QStringLiteral("출력일자 : 2006.01.02")));
    // The count band still prints, with 0.
    QVERIFY(texts.contains(QStringLiteral("총 0 품목")));
    QVERIFY(texts.contains(QStringLiteral("1 / 1")));
    QVERIFY(!texts.contains(QStringLiteral("오일필터")));
}

void TestReportEngine::pdfHoldsTheRows()
{
    if (!havePdfToText())
        QSKIP("pdftotext is not installed");
    TestShop shop;
    addShopRecord(shop);
    for (int i = 1; i <= 50; ++i) {
        addPart(shop, QStringLiteral("정비부품"),
                QStringLiteral("엔진오일%1호").arg(i, 2, 10, QLatin1Char('0')), i * 1500,
                QStringLiteral("5W-30"), QStringLiteral("L"));
    }
    // A part with no name; the selection below keeps it out.
    addPart(shop, QStringLiteral("정비부품"), QStringLiteral(""), 1); // no name: not printed
    ReportRequest request;
    request.reportFile = QStringLiteral("C:\\voz\\RPT\\정비부품.RPT");
    request.selection = QStringLiteral("{정비부품.부품명} <> ''");
    ReportBuilder builder(shop.context());
    QVERIFY(build(builder, request));
    const QString pdf = shop.root() + QStringLiteral("/정비부품.pdf");
    QString error;
    QVERIFY2(ReportOutput::writePdf(builder.pages(), pdf, &error), qPrintable(error));
    // The PDF has the same number of pages as the layout.
    QCOMPARE(pdfPages(pdf), builder.pages().pageCount());
    QCOMPARE(builder.pages().pageCount(), 2);
    const QString text = pdfText(pdf);
    // pdftotext output is checked without spaces, so each expected string joins its texts with
    // none between them.
    QVERIFY2(text.contains(QStringLiteral("한빛카센터")), qPrintable(text.left(300)));
    QVERIFY(text.contains(QStringLiteral("정비부품단가표")));
    QVERIFY(text.contains(QStringLiteral("출력일자:2006.01.02")));
    QVERIFY(text.contains(QStringLiteral("부품명규격단위판매단가매입단가")));
    for (int i = 1; i <= 50; ++i) {
        // Each row reads as its index, name, spec and unit, then the sale price i × 1500 and a
        // last column expected to be i × 750.
        const QString row = QStringLiteral("%1엔진오일%2호5W-30L%3%4")
                                    .arg(i)
                                    .arg(i, 2, 10, QLatin1Char('0'))
                                    .arg(FormatNumber(i * 1500), FormatNumber(i * 750));
        QVERIFY2(text.contains(row), qPrintable(row));
    }
    QVERIFY(text.contains(QStringLiteral("1/2")));
    QVERIFY(text.contains(QStringLiteral("2/2")));
    // The count band shows 50: the nameless part is not counted.
    QVERIFY(text.contains(QStringLiteral("총50품목")));
}

void TestReportEngine::dataFilesNameStores_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("store");
    QTest::newRow("base") << "c:\\voz\\Dbs\\기초자료.mdb"
                          << "base";
    // Case and folder make no difference.
    QTest::newRow("maintenance") << "C:\\VOZ\\DBS\\정비내역.MDB"
                                 << "maintenance";
    // A .db path in another folder maps to the same store as the .mdb file of that name.
    QTest::newRow("this program's file") << "/home/shop/voz/DBS/기초자료.db"
                                         << "base";
    QTest::newRow("postal") << "c:\\voz\\Dbs\\우편번호.mdb"
                            << "postal";
    // A file that names no store gives an empty string.
    QTest::newRow("unknown") << "c:\\voz\\Dbs\\InOutCash.mdb"
                             << "";
}

void TestReportEngine::dataFilesNameStores()
{
    QFETCH(QString, path);
    QTEST(ReportBuilder::storeOfDataFile(path), "store");
}

QTEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"

// Computed rows are printed as given, with the template's groups and sums and the shop's
// record; a column the template names that the rows lack, or no rows for a template that
// wants them, is refused before anything prints.
void TestReportEngine::rowsHandedIn()
{
    TestShop shop;
    addShopRecord(shop);
    writeTemplate(shop, QStringLiteral("월합계"),
                  "{\"data\": {\"from\": \"월합계\", \"given\": true}, "
                  "\"groups\": [{\"key\": \"{월합계.년}\", \"footer\": {\"height\": 6, "
                  "\"items\": [{\"at\": [0, 0, 80, 6], "
                  "\"text\": \"{월합계.년}년 {sum(월합계.금액):#,##0}\"}]}}], "
                  "\"detail\": {\"height\": 6, \"items\": ["
                  "{\"at\": [0, 0, 40, 6], \"text\": \"{월합계.월}\"}, "
                  "{\"at\": [40, 0, 40, 6], \"text\": \"{월합계.금액:#,##0}\"}]}, "
                  "\"reportFooter\": {\"height\": 6, \"items\": ["
                  "{\"at\": [0, 0, 80, 6], \"text\": \"{사용자등록.사용자명} "
                  "{sum(월합계.금액):#,##0}\"}]}}");
    ReportRows rows;
    rows.setColumns({{"월합계", "년"}, {"월합계", "월"}, {"월합계", "금액"}});
    // Not in any sorted order: the caller's order is the print order.
    rows.append({2006, QStringLiteral("2006.01"), qint64(1500000)});
    rows.append({2005, QStringLiteral("2005.12"), qint64(2000000)});
    rows.append({2005, QStringLiteral("2005.11"), qint64(250000)});
    ReportRequest request;
    request.templateName = QStringLiteral("월합계");
    request.rows = rows;
    ReportBuilder builder(shop.context());
    QVERIFY(build(builder, request));
    // All three handed-in rows are used as given.
    QCOMPARE(builder.rows().count(), 3);
    const QStringList texts = allTexts(builder.pages());
    const auto at = [&texts](const QString &text) {
        return texts.indexOf(text);
    };
    QVERIFY(at("2006.01") >= 0);
    // The 2006 group's footer follows its only row.
    QVERIFY(at("2006년 1,500,000") > at("2006.01"));
    QVERIFY(at("2005.12") > at("2006년 1,500,000"));
    // The 2005 group's sum is 2,000,000 + 250,000 = 2,250,000, printed after its last row.
    QVERIFY(at("2005년 2,250,000") > at("2005.11"));
    // The report footer ends with the grand total 1,500,000 + 2,250,000 = 3,750,000.
    QVERIFY(texts.last().endsWith(QStringLiteral(" 3,750,000")));

    ReportRows lacking;
    // These rows lack the 년 column that the template names.
    lacking.setColumns({{"월합계", "월"}, {"월합계", "금액"}});
    request.rows = lacking;
    ReportError error;
    QVERIFY(!builder.build(request, error));
    QCOMPARE(error.number, int(ReportError::Data));
    // The error names the missing column in template form.
    QVERIFY2(error.text.contains(QStringLiteral("{월합계.년}")), qPrintable(error.text));
    // A template whose records a screen hands in reads no table without them.
    request.rows.reset();
    QVERIFY(!builder.build(request, error));
    QCOMPARE(error.number, int(ReportError::Data));
}
