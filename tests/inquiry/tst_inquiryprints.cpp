/*
 * Tests of the inquiry prints. A data table checks that each tab's search becomes the expected
 * report conditions, formula values and store. The six print buttons are then clicked on one
 * screen to see which values carry over from one print to the next. Each print is also run through
 * the report engine on the fixture shop, and the page texts are checked against totals derived
 * from its lines. Further tests cover a broken template and quotes typed into the search text.
 */
#include "FrmDailyList.h"
#include "FrmInquiry.h"
#include "InquiryFixture.h"
#include "InquiryPage.h"
#include "InquiryPrints.h"
#include "PageModel.h"
#include "TestShop.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {

using Tab = InquiryTab;
using C = ReportCondition;
using Conditions = QList<ReportCondition>;
using Values = QHash<QString, QVariant>;

// Report fields are given as table and column pairs, and the expected conditions are built from
// them so they compare equal to what InquiryPrints produces.
const ReportField kName {"고객", "고객명"};
const ReportField kVehicle {"고객", "차량번호"};
const ReportField kCompany {"고객", "소속회사"};
const ReportField kBalance {"고객미수금", "미수금"};
const ReportField kDate {"정비내역", "정비일자"};
// This condition appears in every line print and in the daily list, and those prints are expected
// not to show "< 입금 >".
const C kService = C::equals({"정비내역", "구분"}, "1");

// All pages' texts are collected in order, so the checks do not depend on which page a text falls
// on.
QStringList allTexts(const PageModel &model)
{
    QStringList out;
    for (int page = 0; page < model.pageCount(); ++page)
        out << model.texts(page);
    return out;
}

// The screen with its tab's boxes set as a user leaves them.
void setBoxes(FrmInquiry &screen, Tab tab, const QString &kind, const QString &text,
              const QString &from, const QString &to)
{
    // The tab widget's index is taken to be the InquiryTab value, the same mapping the print table
    // relies on with Tab(print).
    screen.tabs()->setCurrentIndex(int(tab));
    InquiryPage *page = screen.page(tab);
    // Company tabs may have no kind list and some tabs no date boxes, so these boxes are set only
    // where the page has them.
    if (page->kindList())
        page->kindList()->setCurrentText(kind);
    page->searchBox()->setText(text);
    if (page->fromBox()) {
        page->fromBox()->setText(from);
        page->toBox()->setText(to);
    }
}

} // namespace

// Registering the type is needed for InquiryTab to serve as a QTest column and in QFETCH.
Q_DECLARE_METATYPE(InquiryTab)

// What the print buttons hand the report component, and what the templates then print.
class TestInquiryPrints : public QObject
{
    Q_OBJECT
private slots:
    void requests_data();
    void requests();
    void formulasStayUntilSetAgain();
    void printsShowWhatTheTabsShow_data();
    void printsShowWhatTheTabsShow();
    void failedPrintSaysWhy();
    void typedQuotesStayOneValue();
};

void TestInquiryPrints::requests_data()
{
    QTest::addColumn<InquiryTab>("tab");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<Conditions>("conditions");
    QTest::addColumn<Values>("values");

    const QString f = QStringLiteral("2005.12.01");
    const QString t = QStringLiteral("2005.12.31");
    // Receivables prints set both dates to a null QVariant instead of leaving them out, so these
    // rows expect both keys to be present with null values.
    const Values noDates = {{"XDate", QVariant()}, {"EDate", QVariant()}};
    // The map is taken by value, so each row gets its own copy with one entry added.
    const auto with = [](Values m, const QString &name, const QString &text) {
        m.insert(name, text);
        return m;
    };
    const Conditions dates = {C::atLeast(kDate, f), C::atMost(kDate, t)};
    const Values dated = {{"XDate", f}, {"EDate", t}};
    // Customer receivables keep any nonzero balance, while company receivables keep only balances
    // above zero.
    const C owing = C::notEquals(kBalance, 0);
    const C owingAbove = C::greater(kBalance, 0);

    // With empty text, a name search becomes "name not empty" and the heading shows 전체. The dates
    // given are ignored by this print.
    QTest::newRow("p1 name, empty") << Tab::Receivables << "고객명"
                                    << "" << f << t << Conditions {C::notEmpty(kName), owing}
                                    << with(noDates, "Type", "전체");
    QTest::newRow("p1 name") << Tab::Receivables << "고객명"
                             << "김"
                             << ""
                             << "" << Conditions {C::beginsWith(kName, "김"), owing}
                             << with(noDates, "Type", "김");
    QTest::newRow("p1 vehicle, empty")
            << Tab::Receivables << "차량번호"
            << ""
            << ""
            << "" << Conditions {C::notEmpty(kVehicle), owing} << with(noDates, "Type", "전체");
    QTest::newRow("p1 vehicle") << Tab::Receivables << "차량번호"
                                << "3456"
                                << ""
                                << "" << Conditions {C::contains(kVehicle, "3456"), owing}
                                << with(noDates, "Type", "3456");
    // A kind this print does not handle gives no conditions and no Type, only the two null dates.
    QTest::newRow("p1 other kind") << Tab::Receivables << "휴대폰"
                                   << "010"
                                   << ""
                                   << "" << Conditions {} << noDates;

    QTest::newRow("p2 name, empty") << Tab::CustomerDays << "고객명"
                                    << "" << f << t << Conditions {C::notEmpty(kName)} + dates
                                    << with(dated, "Name", "전체");
    // Here a name is matched exactly, whereas on the receivables tab it is matched by prefix.
    // Empty dates add neither conditions nor date keys.
    QTest::newRow("p2 name") << Tab::CustomerDays << "고객명"
                             << "김철수"
                             << ""
                             << "" << Conditions {C::equals(kName, "김철수")}
                             << Values {{"Name", "김철수"}};
    // An empty vehicle search adds no vehicle condition at all, only the period.
    QTest::newRow("p2 vehicle, empty, dates: the period only")
            << Tab::CustomerDays << "차량번호"
            << "" << f << t << dates << with(dated, "Name", "전체");
    QTest::newRow("p2 vehicle, empty, no dates: everything")
            << Tab::CustomerDays << "차량번호"
            << ""
            << ""
            << "" << Conditions {} << Values {{"Name", "전체"}};
    // Only the filled end of the period is used: the lower bound and XDate, with no upper bound
    // and no EDate.
    QTest::newRow("p2 vehicle, from only")
            << Tab::CustomerDays << "차량번호"
            << "서울12가3456" << f << ""
            << Conditions {C::equals(kVehicle, "서울12가3456"), C::atLeast(kDate, f)}
            << Values {{"Name", "서울12가3456"}, {"XDate", f}};
    // For an unhandled kind this tab sets nothing, not even Name.
    QTest::newRow("p2 other kind, no date part") << Tab::CustomerDays << "휴대폰"
                                                 << "010" << f << t << Conditions {} << Values {};

    // The order is search, then service lines, then dates; QCOMPARE on the lists depends on that
    // order.
    QTest::newRow("p3 name, empty")
            << Tab::CustomerLines << "고객명"
            << "" << f << t << Conditions {kService} + dates << with(dated, "Name", "전체");
    QTest::newRow("p3 name, dates")
            << Tab::CustomerLines << "고객명"
            << "김철수" << f << t << Conditions {C::equals(kName, "김철수"), kService} + dates
            << with(dated, "Name", "김철수");
    QTest::newRow("p3 vehicle") << Tab::CustomerLines << "차량번호"
                                << "서울12가3456"
                                << ""
                                << "" << Conditions {C::equals(kVehicle, "서울12가3456"), kService}
                                << Values {{"Name", "서울12가3456"}};
    QTest::newRow("p3 vehicle, empty") << Tab::CustomerLines << "차량번호"
                                       << ""
                                       << ""
                                       << "" << Conditions {kService} << Values {{"Name", "전체"}};

    // The company receivables tab uses no dates, so f and t leave no trace in the request.
    QTest::newRow("p4 empty, dates ignored")
            << Tab::CompanyReceivables << "소속회사"
            << "" << f << t << Conditions {C::notEmpty(kCompany), owingAbove}
            << Values {{"Name", "전체"}};
    QTest::newRow("p4 company") << Tab::CompanyReceivables << "소속회사"
                                << "대성운수"
                                << ""
                                << "" << Conditions {C::equals(kCompany, "대성운수"), owingAbove}
                                << Values {{"Name", "대성운수"}};
    QTest::newRow("p5 empty") << Tab::CompanyDays << "소속회사"
                              << "" << f << t << Conditions {C::notEmpty(kCompany)} + dates
                              << with(dated, "Name", "전체");
    QTest::newRow("p5 company, to only")
            << Tab::CompanyDays << "소속회사"
            << "대성운수"
            << "" << t << Conditions {C::equals(kCompany, "대성운수"), C::atMost(kDate, t)}
            << Values {{"Name", "대성운수"}, {"EDate", t}};
    QTest::newRow("p6 empty") << Tab::CompanyLines << "소속회사"
                              << "" << f << t
                              << Conditions {C::notEmpty(kCompany), kService} + dates
                              << with(dated, "Name", "전체");
    QTest::newRow("p6 company") << Tab::CompanyLines << "소속회사"
                                << "한빛물류"
                                << ""
                                << "" << Conditions {C::equals(kCompany, "한빛물류"), kService}
                                << Values {{"Name", "한빛물류"}};
}

// Besides the table rows, the store is checked: the two receivables tabs read Base and the other
// tabs read Maintenance. The daily list is checked once per row, with its period first and the
// service condition last.
void TestInquiryPrints::requests()
{
    QFETCH(InquiryTab, tab);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(Conditions, conditions);
    QFETCH(Values, values);
    const InquiryPrint p
            = InquiryPrints::request(tab, InquiryFixture::search(kind, text, from, to));
    QCOMPARE(p.conditions, conditions);
    QCOMPARE(p.values, values);
    const bool receivables = tab == Tab::Receivables || tab == Tab::CompanyReceivables;
    QCOMPARE(p.store, receivables ? ReportStore::Base : ReportStore::Maintenance);

    const InquiryPrint daily = InquiryPrints::dailyList("2005.12.05", "2005.12.11");
    QCOMPARE(daily.templateName, QStringLiteral("일자별정비현황"));
    QCOMPARE(daily.conditions,
             (Conditions {C::atLeast(kDate, "2005.12.05"), C::atMost(kDate, "2005.12.11"),
                          kService}));
}

// One report component serves the six buttons: a value a button does not set keeps what the
// print before left in it, and the receivables print gives the dates back to the template.
void TestInquiryPrints::formulasStayUntilSetAgain()
{
    TestShop shop;
    InquiryFixture::fill(shop);
    FrmInquiry screen(shop.context());
    screen.show();
    // The template must match the tab's request for an empty search, so the template does not
    // depend on what was searched.
    const auto click = [&screen](Tab tab) {
        QTest::mouseClick(screen.page(tab)->printButton(), Qt::LeftButton);
        QCOMPARE(screen.report().request().templateName,
                 InquiryPrints::request(tab, {}).templateName);
    };
    const auto value = [&screen](const char *name) {
        return screen.report().request().values.value(name);
    };
    setBoxes(screen, Tab::CustomerDays, "차량번호", "", "2005.12.01", "2005.12.03");
    click(Tab::CustomerDays);
    QCOMPARE(value("XDate"), QVariant("2005.12.01"));
    // The company receivables request sets no dates, so EDate 2005.12.03 is still there from the
    // customer days print.
    setBoxes(screen, Tab::CompanyReceivables, "", "대성운수", "", "");
    click(Tab::CompanyReceivables);
    QCOMPARE(value("Name"), QVariant("대성운수"));
    QCOMPARE(value("EDate"), QVariant("2005.12.03"));
    // Only the end date is filled, so XDate stays 2005.12.01 from the first print while EDate
    // becomes 2005.12.02.
    setBoxes(screen, Tab::CustomerLines, "고객명", "", "", "2005.12.02");
    click(Tab::CustomerLines);
    QCOMPARE(value("XDate"), QVariant("2005.12.01"));
    QCOMPARE(value("EDate"), QVariant("2005.12.02"));
    setBoxes(screen, Tab::Receivables, "고객명", "", "", "");
    click(Tab::Receivables);
    // The receivables request's null dates leave no entry in the values. Name 전체 is left over from
    // the customer lines print, since this request sets only Type.
    QCOMPARE(screen.report().request().values, (Values {{"Name", "전체"}, {"Type", "전체"}}));
    QCOMPARE(screen.report().request().store, ReportStore::Base);
    QVERIFY(screen.report().preview());
    QVERIFY(shop.prompter().shown().isEmpty());
}

void TestInquiryPrints::printsShowWhatTheTabsShow_data()
{
    // Values 0 to 5 are cast straight to InquiryTab.
    QTest::addColumn<int>("print"); // 0..5 the tabs, 6 the daily list
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("absent");
    // 32,000 + 90,000 = 122,000. 박민수's balance is 0, so the nonzero condition leaves him out.
    QTest::newRow("고객미수현황") << 0 << "고객명"
                                  << ""
                                  << QStringList {"고 객 미 수 현 황", "검색 : 전체", "32,000",
                                                  "90,000", "122,000"}
                                  << QStringList {"박민수"};
    // 262,000 is the fixture's due total, and 140,000 is the two payments, 50,000 + 90,000.
    QTest::newRow("고객판매현황") << 1 << "차량번호"
                                  << ""
                                  << QStringList {"검색 : 전체",  "기간 : 2005.12.01 ~ 2005.12.03",
                                                  "<고객별소계>", "2005.12.02",
                                                  "262,000",      "140,000"}
                                  << QStringList {};
    // 82,000 is 김철수's due total, 30,000 + 12,000 + 40,000. The service condition keeps his payment
    // out.
    QTest::newRow("고객정비내역") << 2 << "고객명"
                                  << "김철수"
                                  << QStringList {"검색 : 김철수", "<일자별소계>", "<고객별소계>",
                                                  "에어필터", "82,000"}
                                  << QStringList {"이영희", "< 입금 >"};
    // "2 명" counts 김철수 and 이영희 of 대성운수.
    QTest::newRow("회사미수현황") << 3 << ""
                                  << "대성운수"
                                  << QStringList {"소속회사 : 대성운수", "<합계>  2 명", "122,000"}
                                  << QStringList {"박민수"};
    // 277,000 is price x quantity before discounts: 30,000 + 100,000 + 12,000 + 80,000 + 45,000 +
    // 10,000.
    QTest::newRow("회사판매현황") << 4 << ""
                                  << ""
                                  << QStringList {"소속회사 : 전체", "<회사별소계>", "한빛물류",
                                                  "277,000", "140,000"}
                                  << QStringList {};
    // 90,000 is the 배터리 line, 100,000 less 10,000.
    QTest::newRow("회사정비내역") << 5 << ""
                                  << "한빛물류"
                                  << QStringList {"소속회사 : 한빛물류", "배터리", "<일자별소계>",
                                                  "<회사별소계>", "90,000"}
                                  << QStringList {"김철수", "< 입금 >"};
    QTest::newRow("일자별정비현황") << 6 << ""
                                    << ""
                                    << QStringList {"일 자 별 정 비 현 황",
                                                    "기간 : 2005.12.01 ~ 2005.12.03",
                                                    "12.01",
                                                    "타이어",
                                                    "박민수",
                                                    "김정비",
                                                    "262,000"}
                                    << QStringList {"< 입금 >"};
}

// Each print through the engine on the small shop: what was searched, the period, the groups
// and the totals of its tab.
void TestInquiryPrints::printsShowWhatTheTabsShow()
{
    QFETCH(int, print);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, absent);
    TestShop shop;
    InquiryFixture::fill(shop);
    // The 사용자등록 row gives the heading its shop name, which every print is then checked for.
    QVERIFY(shop.base().exec(
            "INSERT INTO 사용자등록 (코드, 사용자명) VALUES (1, '한빛 자동차정비')"));
    const QString from = QStringLiteral("2005.12.01");
    const QString to = QStringLiteral("2005.12.03");
    QWidget parent;
    ReportRunner runner(shop.context(), &parent);
    // Every row uses the same fixed period, which covers the fixture's three days.
    const InquiryPrint request = print == 6
            ? InquiryPrints::dailyList(from, to)
            : InquiryPrints::request(Tab(print), InquiryFixture::search(kind, text, from, to));
    QVERIFY(InquiryPrints::run(runner, request));
    const QStringList texts = allTexts(runner.lastPages());
    QVERIFY(texts.contains(QStringLiteral("한빛 자동차정비")));
    // "1 / 1" means each print fits on a single page for this small shop.
    QVERIFY(texts.contains(QStringLiteral("1 / 1")));
    for (const QString &s : shown)
        QVERIFY2(texts.contains(s), qPrintable(s + " in " + texts.join(',')));
    // Texts that must appear are matched as whole page texts, while absent texts are looked for as
    // substrings of every text.
    for (const QString &s : absent) {
        for (const QString &t : texts)
            QVERIFY2(!t.contains(s), qPrintable(s));
    }
}

// A print that cannot be made says why instead of leaving the user without a report.
void TestInquiryPrints::failedPrintSaysWhy()
{
    TestShop shop;
    InquiryFixture::fill(shop);
    QDir().mkpath(shop.session().paths.reportDir);
    // A file with the template's name is written holding an unfinished JSON object, so loading the
    // 회사미수현황 template fails.
    QFile broken(shop.session().paths.reportDir + QStringLiteral("/회사미수현황.json"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("{ \"title\": ");
    broken.close();
    FrmInquiry screen(shop.context());
    screen.show();
    setBoxes(screen, Tab::CompanyReceivables, "", "", "", "");
    QTest::mouseClick(screen.page(Tab::CompanyReceivables)->printButton(), Qt::LeftButton);
    // Exactly one message is expected, titled 출력 오류 and naming the template, and no preview may be
    // left open.
    QCOMPARE(shop.prompter().titles(), QStringList {QStringLiteral("출력 오류")});
    QVERIFY(shop.prompter().texts().first().contains(QStringLiteral("회사미수현황")));
    QVERIFY(!screen.report().preview());
}

void TestInquiryPrints::typedQuotesStayOneValue()
{
    // A company or name with a quote stays one value of its condition and of the heading.
    const QString typed = QStringLiteral("대성' or '1");
    // The whole typed text, quotes included, stays a single value of the company condition and of
    // the Name heading.
    const InquiryPrint company = InquiryPrints::request(
            InquiryTab::CompanyDays,
            InquirySearch {SearchKind::Company, typed, QString(), QString()});
    QCOMPARE(company.conditions, Conditions {C::equals(kCompany, typed)});
    QCOMPARE(company.values.value("Name"), QVariant(typed));
    const InquiryPrint name = InquiryPrints::request(
            InquiryTab::Receivables,
            InquirySearch {SearchKind::Name, "O'Neil", QString(), QString()});
    // An apostrophe in a name also stays inside the single beginsWith value.
    QCOMPARE(name.conditions.first(), C::beginsWith(kName, "O'Neil"));
}

QTEST_MAIN(TestInquiryPrints)
#include "tst_inquiryprints.moc"
