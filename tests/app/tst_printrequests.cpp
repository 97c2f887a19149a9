/*
 * Seeds a small shop, lets each print button's code produce its ReportRequest, builds that request
 * with ReportBuilder and compares the resulting rows in order with the expected list. Each data
 * row carries a MakeRequest. It either drives a screen's report component on a ReportRunner and
 * takes the runner's request, or assembles a ReportRequest by hand. Rows are reduced to the fields
 * named in the "columns" cell, joined with '|', so one string compares a whole row. The test also
 * fails if any prompt was shown while the request was made or built.
 */
#include "InquiryFixture.h"
#include "InquiryPrints.h"
#include "LedgerPrintouts.h"
#include "ListReports.h"
#include "PartMaintenanceSetup.h"
#include "ReportBuilder.h"
#include "ReportError.h"
#include "ReportRunner.h"
#include "StatementReport.h"
#include "TestShop.h"

#include <QWidget>
#include <QtTest>

#include <functional>

namespace {

// The small shop of the inquiry tests, with two customers whose texts hold the characters
// a pattern or a formula could mistake for its own: ' * % _.
//   O'Neil*    서울_12%   A'사   12.02 점화플러그 20 000
//   O'Neilson  서울X12Y   A사    12.02 냉각수 5 000
struct Shop
{
    // The shared inquiry fixture filled into the TestShop; the statement and receipt rows read its
    // kim customer id.
    InquiryFixture f;
    qint64 oneil = 0;

    explicit Shop(TestShop &shop)
        : f(InquiryFixture::fill(shop))
    {
        // Both added customers get their one line on d2, so they show up in the daily list from d2
        // to d3 and in the p2 rows only on d2.
        const QString d2 = QStringLiteral("2005.12.02");
        oneil = addInquiryCustomer(shop, "O'Neil*", "서울_12%", "A'사");
        addServiceLine(shop, oneil, d2, "점화플러그", 20000);
        addServiceLine(shop, addInquiryCustomer(shop, "O'Neilson", "서울X12Y", "A사"), d2, "냉각수",
                       5000);
        // The empty part name sits between two named parts; the "parts catalogue" row expects only
        // 에어필터 and 오일필터, so the catalogue report leaves a nameless part out.
        for (const char *part : {"에어필터", "", "오일필터"}) {
            shop.base().exec("INSERT INTO 정비부품 (부품명, 판매단가) VALUES (?, 1000)",
                             {QString::fromUtf8(part)});
        }
        shop.base().exec("INSERT INTO 참조부품 (부품명, 판매단가) VALUES ('와이퍼', 1000)");
    }
};

// A print button's request as the screen hands it to its report component.
using MakeRequest = std::function<ReportRequest(ReportRunner &runner, const Shop &shop)>;

// Captures tab and search texts by value and ignores the Shop, since an inquiry needs only typed
// texts; an empty from or to leaves that end of the period open, as p5 uses with only d2.
MakeRequest inquiry(InquiryTab tab, const QString &kind, const QString &text,
                    const QString &from = {}, const QString &to = {})
{
    return [=](ReportRunner &runner, const Shop &) {
        InquiryPrints::run(
                runner, InquiryPrints::request(tab, InquiryFixture::search(kind, text, from, to)));
        return runner.request();
    };
}

// Same shape for list prints: the ListPrintRequest is copied into the closure and handed to
// ListReports on each call.
MakeRequest list(const ListPrintRequest &request)
{
    return [=](ReportRunner &runner, const Shop &) {
        ListReports::run(runner, request);
        return runner.request();
    };
}

} // namespace

// Registering the std::function type is what lets QTest carry a MakeRequest in a data column.
Q_DECLARE_METATYPE(MakeRequest)

// Every print button's request reads the rows its screen means, on both engines: the same
// rows in the same order, typed texts matched as typed.
class TestPrintRequests : public QObject
{
    Q_OBJECT
private slots:
    void rowsOfEveryPrint_data();
    void rowsOfEveryPrint();
};

void TestPrintRequests::rowsOfEveryPrint_data()
{
    QTest::addColumn<MakeRequest>("request");
    QTest::addColumn<QString>("columns"); // the fields that tell the rows apart, "|" between
    QTest::addColumn<QStringList>("rows");

    using Tab = InquiryTab;
    const QString name = QStringLiteral("고객.고객명");
    const QString text = QStringLiteral("정비내역.부품명");
    const QString paid = QStringLiteral("< 입금 >");
    const QString d1 = QStringLiteral("2005.12.01");
    const QString d2 = QStringLiteral("2005.12.02");
    const QString d3 = QStringLiteral("2005.12.03");

    // An empty name matches every owing customer; O'Neil* sorts before O'Neilson because '*' comes
    // before 's', and both sort before the Hangul names.
    QTest::newRow("p1 every name owing")
            << inquiry(Tab::Receivables, "고객명", "") << name
            << QStringList {"O'Neil*", "O'Neilson", "김철수", "이영희"};
    // If ' broke the condition or * acted as a wildcard, O'Neilson would match too; a single row
    // proves both are matched literally.
    QTest::newRow("p1 name begins, ' and * as typed")
            << inquiry(Tab::Receivables, "고객명", "O'Neil*") << name << QStringList {"O'Neil*"};
    // Read as LIKE wildcards, _12% would also match 서울X12Y; only O'Neil* is expected, so _ and %
    // must be escaped.
    QTest::newRow("p1 vehicle contains, _ and % as typed")
            << inquiry(Tab::Receivables, "차량번호", "_12%") << name << QStringList {"O'Neil*"};
    QTest::newRow("p1 vehicle contains") << inquiry(Tab::Receivables, "차량번호", "12") << name
                                         << QStringList {"O'Neil*", "O'Neilson", "김철수"};
    // The sales prints show days, not lines: whose day it is tells their rows apart.
    const QString day = QStringLiteral("고객.고객명|정비내역.정비일자");
    // Joins with the same '|' that rowsOfEveryPrint puts between cells, so an expected entry
    // equals a built row string.
    const auto on = [](const QString &who, const QString &date) {
        return who + QLatin1Char('|') + date;
    };
    const QString kim = QStringLiteral("김철수");
    const QString lee = QStringLiteral("이영희");
    const QString park = QStringLiteral("박민수");
    // The list keeps the repeated kim/d1 entry, so the print must produce that day row twice.
    QTest::newRow("p2 name, period") << inquiry(Tab::CustomerDays, "고객명", "김철수", d1, d2)
                                     << day << QStringList {on(kim, d1), on(kim, d1), on(kim, d2)};
    // The two added customers come last, and the expected order puts 서울X12Y before 서울_12%, as X
    // comes before _ in code order.
    QTest::newRow("p2 every vehicle, by vehicle")
            << inquiry(Tab::CustomerDays, "차량번호", "") << day
            << QStringList {on(lee, d2),         on(lee, d3),      on(park, d1), on(park, d3),
                            on(kim, d1),         on(kim, d1),      on(kim, d2),  on(kim, d3),
                            on("O'Neilson", d2), on("O'Neil*", d2)};
    QTest::newRow("p3 vehicle equals as typed")
            << inquiry(Tab::CustomerLines, "차량번호", "서울_12%") << text
            << QStringList {"점화플러그"};
    QTest::newRow("p3 name, service lines only")
            << inquiry(Tab::CustomerLines, "고객명", "박민수") << text << QStringList {"배터리"};
    QTest::newRow("p4 every company owing, by company")
            << inquiry(Tab::CompanyReceivables, "", "") << name
            << QStringList {"O'Neil*", "O'Neilson", "김철수", "이영희"};
    // A'사 must reach only O'Neil*'s company and not A사, so the quote is kept in the compared text.
    QTest::newRow("p4 company with a quote")
            << inquiry(Tab::CompanyReceivables, "", "A'사") << name << QStringList {"O'Neil*"};
    // With from empty and to d2, only the upper bound applies: rows on d3 are left out.
    QTest::newRow("p5 company, up to a day")
            << inquiry(Tab::CompanyDays, "", "대성운수", "", d2) << day
            << QStringList {on(lee, d2), on(kim, d1), on(kim, d1), on(kim, d2)};
    QTest::newRow("p6 company, service lines only")
            << inquiry(Tab::CompanyLines, "", "한빛물류") << text << QStringList {"배터리"};
    // The daily list takes its two dates directly; there is no search text.
    QTest::newRow("daily list") << MakeRequest([=](ReportRunner &runner, const Shop &) {
        InquiryPrints::run(runner, InquiryPrints::dailyList(d2, d3));
        return runner.request();
    }) << text << QStringList {"타이어", "브레이크패드", "점화플러그", "냉각수", "와이퍼"};
    QTest::newRow("customer list by name, as typed")
            << list(ListReports::customerList(SearchKind::Name, "O'Neil*")) << name
            << QStringList {"O'Neil*"};
    // Unlike the p1 name rows, this list's expected order puts 김철수 first and O'Neilson before
    // O'Neil*.
    QTest::newRow("customer list by vehicle")
            << list(ListReports::customerList(SearchKind::Vehicle, "12")) << name
            << QStringList {"김철수", "O'Neilson", "O'Neil*"};
    QTest::newRow("parts catalogue") << list(PartMaintenanceSetup::catalogue().report)
                                     << "정비부품.부품명" << QStringList {"에어필터", "오일필터"};
    QTest::newRow("reference prices") << list(PartMaintenanceSetup::reference().report)
                                      << "참조부품.부품명" << QStringList {"와이퍼"};
    // Statement and receipt are the rows that need the Shop, for kim's customer id.
    QTest::newRow("statement") << MakeRequest([=](ReportRunner &runner, const Shop &shop) {
        StatementPrintout p;
        p.customer = shop.f.kim;
        p.from = d1;
        p.to = d3;
        StatementReport::setUp(runner, p);
        return runner.request();
    }) << text << QStringList {"엔진오일", "에어필터", "브레이크패드"};
    // The receipt request is assembled by hand on the maintenance store from the ledger's
    // conditions; the runner is not used, and the payment line shows as "< 입금 >" in the part name
    // column.
    QTest::newRow("receipt") << MakeRequest([=](ReportRunner &, const Shop &shop) {
        ReportRequest r;
        r.templateName = QStringLiteral("영수증");
        r.store = ReportStore::Maintenance;
        r.conditions = LedgerPrintouts::conditions(shop.f.kim, d2, d3);
        return r;
    }) << text << QStringList {"브레이크패드", paid};
}

void TestPrintRequests::rowsOfEveryPrint()
{
    QFETCH(MakeRequest, request);
    QFETCH(QString, columns);
    TestShop shop;
    // Shop is built on the TestShop just made, so every row starts from the same freshly seeded
    // data.
    const Shop fixture(shop);
    QWidget parent;
    ReportRunner runner(shop.context(), &parent);
    const ReportRequest made = request(runner, fixture);
    ReportBuilder builder(shop.context());
    ReportError error;
    // A failed build stops the row with the builder's error text.
    QVERIFY2(builder.build(made, error), qPrintable(error.text));
    QStringList rows;
    // Each built row is read field by field in the order the columns cell lists them, then joined
    // into one string.
    for (int r = 0; r < builder.rows().count(); ++r) {
        QStringList cells;
        for (const QString &column : columns.split(QLatin1Char('|')))
            cells << builder.rows().value(r, *ReportField::parse(column)).toString();
        rows << cells.join(QLatin1Char('|'));
    }
    QTEST(rows, "rows");
    // A prompt during request or build fails the row and lists every prompt text shown.
    QVERIFY2(shop.prompter().shown().isEmpty(), qPrintable(shop.prompter().texts().join('|')));
}

QTEST_MAIN(TestPrintRequests)
#include "tst_printrequests.moc"
