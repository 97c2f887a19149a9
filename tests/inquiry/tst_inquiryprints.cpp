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
using Formulas = QMap<int, QString>;

const QString kBase = QStringLiteral("/voz/DBS/기초자료.db");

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
    screen.tabs()->setCurrentIndex(int(tab));
    InquiryPage *page = screen.page(tab);
    if (page->kindList())
        page->kindList()->setCurrentText(kind);
    page->searchBox()->setText(text);
    if (page->fromBox()) {
        page->fromBox()->setText(from);
        page->toBox()->setText(to);
    }
}

} // namespace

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
    QTest::addColumn<QString>("selection");
    QTest::addColumn<Formulas>("formulas");

    const QString f = QStringLiteral("2005.12.01");
    const QString t = QStringLiteral("2005.12.31");
    const Formulas noDates = {{1, ""}, {2, ""}};
    const auto with = [](Formulas m, int slot, const QString &text) {
        m.insert(slot, text);
        return m;
    };
    const QString dates = " and {정비내역.정비일자} >= '2005.12.01' and "
                          "{정비내역.정비일자} <= '2005.12.31'";
    const Formulas dated = {{1, "XDate = '2005.12.01'"}, {2, "EDate = '2005.12.31'"}};

    QTest::newRow("p1 name, empty")
            << Tab::Receivables << "고객명"
            << "" << f << t << " {고객.고객명} <>'' and {고객미수금.미수금} <> 0"
            << with(noDates, 0, "Type = '전체'");
    QTest::newRow("p1 name") << Tab::Receivables << "고객명"
                             << "김"
                             << ""
                             << ""
                             << "{고객.고객명} like '김*' and {고객미수금.미수금} <> 0"
                             << with(noDates, 0, "Type = '김'");
    QTest::newRow("p1 vehicle, empty") << Tab::Receivables << "차량번호"
                                       << ""
                                       << ""
                                       << ""
                                       << " {고객.차량번호} <> '' and {고객미수금.미수금} <> 0"
                                       << with(noDates, 0, "Type = '전체'");
    QTest::newRow("p1 vehicle") << Tab::Receivables << "차량번호"
                                << "3456"
                                << ""
                                << ""
                                << "{고객.차량번호} like '*3456*' and {고객미수금.미수금} <> 0"
                                << with(noDates, 0, "Type = '3456'");
    QTest::newRow("p1 other kind") << Tab::Receivables << "휴대폰"
                                   << "010"
                                   << ""
                                   << ""
                                   << "" << noDates;

    QTest::newRow("p2 name, empty")
            << Tab::CustomerDays << "고객명"
            << "" << f << t << "{고객.고객명} <> ''" + dates << with(dated, 0, "Name = '전체'");
    QTest::newRow("p2 name") << Tab::CustomerDays << "고객명"
                             << "김철수"
                             << ""
                             << ""
                             << "{고객.고객명} = '김철수'" << Formulas {{0, "Name = '김철수'"}};
    QTest::newRow("p2 vehicle, empty, dates: no leading and")
            << Tab::CustomerDays << "차량번호"
            << "" << f << t
            << "{정비내역.정비일자} >= '2005.12.01' and {정비내역.정비일자} <= '2005.12.31'"
            << with(dated, 0, "Name = '전체'");
    QTest::newRow("p2 vehicle, empty, no dates: everything")
            << Tab::CustomerDays << "차량번호"
            << ""
            << ""
            << ""
            << "" << Formulas {{0, "Name = '전체'"}};
    QTest::newRow("p2 vehicle, from only")
            << Tab::CustomerDays << "차량번호"
            << "서울12가3456" << f << ""
            << "{고객.차량번호} = '서울12가3456' and {정비내역.정비일자} >= '2005.12.01'"
            << Formulas {{0, "Name = '서울12가3456'"}, {1, "XDate = '2005.12.01'"}};
    QTest::newRow("p2 other kind, no date part") << Tab::CustomerDays << "휴대폰"
                                                 << "010" << f << t << "" << Formulas {};

    QTest::newRow("p3 name, empty")
            << Tab::CustomerLines << "고객명"
            << "" << f << t << "{정비내역.구분} = '1'" + dates << with(dated, 0, "Name = '전체'");
    QTest::newRow("p3 name, dates")
            << Tab::CustomerLines << "고객명"
            << "김철수" << f << t << "{고객.고객명} = '김철수' and {정비내역.구분} = '1'" + dates
            << with(dated, 0, "Name = '김철수'");
    QTest::newRow("p3 vehicle") << Tab::CustomerLines << "차량번호"
                                << "서울12가3456"
                                << ""
                                << ""
                                << "{고객.차량번호} = '서울12가3456' and {정비내역.구분} = '1'"
                                << Formulas {{0, "Name = '서울12가3456'"}};
    QTest::newRow("p3 vehicle, empty")
            << Tab::CustomerLines << "차량번호"
            << ""
            << ""
            << ""
            << "{정비내역.구분} = '1'" << Formulas {{0, "Name = '전체'"}};

    QTest::newRow("p4 empty, dates ignored")
            << Tab::CompanyReceivables << "소속회사"
            << "" << f << t << "{고객.소속회사} <> ''  and {고객미수금.미수금} > 0"
            << Formulas {{0, "Name = '전체'"}};
    QTest::newRow("p4 company") << Tab::CompanyReceivables << "소속회사"
                                << "대성운수"
                                << ""
                                << ""
                                << "{고객.소속회사} = '대성운수' and {고객미수금.미수금} > 0"
                                << Formulas {{0, "Name = '대성운수'"}};
    QTest::newRow("p5 empty") << Tab::CompanyDays << "소속회사"
                              << "" << f << t << "{고객.소속회사} <> ''" + dates
                              << with(dated, 0, "Name = '전체'");
    QTest::newRow("p5 company, to only")
            << Tab::CompanyDays << "소속회사"
            << "대성운수"
            << "" << t << "{고객.소속회사} = '대성운수' and {정비내역.정비일자} <= '2005.12.31'"
            << Formulas {{0, "Name = '대성운수'"}, {2, "EDate = '2005.12.31'"}};
    QTest::newRow("p6 empty") << Tab::CompanyLines << "소속회사"
                              << "" << f << t
                              << "{고객.소속회사} <> '' and {정비내역.구분} = '1'" + dates
                              << with(dated, 0, "Name = '전체'");
    QTest::newRow("p6 company") << Tab::CompanyLines << "소속회사"
                                << "한빛물류"
                                << ""
                                << ""
                                << "{고객.소속회사} = '한빛물류' and {정비내역.구분} = '1'"
                                << Formulas {{0, "Name = '한빛물류'"}};
}

void TestInquiryPrints::requests()
{
    QFETCH(InquiryTab, tab);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, selection);
    QFETCH(Formulas, formulas);
    const InquiryPrint p
            = InquiryPrints::request(tab, InquiryFixture::search(kind, text, from, to), kBase);
    QCOMPARE(p.selection, selection);
    QCOMPARE(p.formulas, formulas);
    const bool receivables = tab == Tab::Receivables;
    QCOMPARE(p.dataFile0, receivables ? kBase : QStringLiteral("c:\\voz\\Dbs\\기초자료.mdb"));
    QCOMPARE(p.dataFile1,
             receivables ? kBase
                     : tab == Tab::CompanyReceivables
                     ? QStringLiteral("c:\\voz\\Dbs\\기초자료.mdb")
                     : QStringLiteral("c:\\voz\\Dbs\\정비내역.mdb"));

    const InquiryPrint daily = InquiryPrints::dailyList("2005.12.05", "2005.12.11");
    QCOMPARE(daily.reportFile, QStringLiteral("C:\\voz\\RPT\\일자별정비현황.rpt"));
    QCOMPARE(daily.selection,
             QStringLiteral("{정비내역.정비일자} >= '2005.12.05' AND "
                            "{정비내역.정비일자} <= '2005.12.11' AND "
                            "{정비내역.구분} = '1'"));
}

// One report component serves the six buttons: a slot a button does not set keeps what the
// print before left in it, and the receivables print empties the dates.
void TestInquiryPrints::formulasStayUntilSetAgain()
{
    TestShop shop;
    InquiryFixture::fill(shop);
    FrmInquiry screen(shop.context());
    screen.show();
    const auto click = [&screen](Tab tab) {
        QTest::mouseClick(screen.page(tab)->printButton(), Qt::LeftButton);
        QCOMPARE(screen.report().request().reportFile,
                 InquiryPrints::request(tab, {}, QString()).reportFile);
    };
    setBoxes(screen, Tab::CustomerDays, "차량번호", "", "2005.12.01", "2005.12.03");
    click(Tab::CustomerDays);
    QCOMPARE(screen.report().request().formulas.value(1), QStringLiteral("XDate = '2005.12.01'"));
    setBoxes(screen, Tab::CompanyReceivables, "", "대성운수", "", "");
    click(Tab::CompanyReceivables);
    QCOMPARE(screen.report().request().formulas.value(0), QStringLiteral("Name = '대성운수'"));
    QCOMPARE(screen.report().request().formulas.value(2), QStringLiteral("EDate = '2005.12.03'"));
    setBoxes(screen, Tab::CustomerLines, "고객명", "", "", "2005.12.02");
    click(Tab::CustomerLines);
    QCOMPARE(screen.report().request().formulas.value(1), QStringLiteral("XDate = '2005.12.01'"));
    QCOMPARE(screen.report().request().formulas.value(2), QStringLiteral("EDate = '2005.12.02'"));
    setBoxes(screen, Tab::Receivables, "고객명", "", "", "");
    click(Tab::Receivables);
    QCOMPARE(screen.report().request().formulas,
             (Formulas {{0, "Type = '전체'"}, {1, ""}, {2, ""}}));
    QCOMPARE(screen.report().request().dataFiles.value(0), shop.stores().paths().basePath);
    QVERIFY(screen.report().preview());
    QVERIFY(shop.prompter().shown().isEmpty());
}

void TestInquiryPrints::printsShowWhatTheTabsShow_data()
{
    QTest::addColumn<int>("print"); // 0..5 the tabs, 6 the daily list
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("고객미수현황") << 0 << "고객명"
                                  << ""
                                  << QStringList {"고 객 미 수 현 황", "검색 : 전체", "32,000",
                                                  "90,000", "122,000"}
                                  << QStringList {"박민수"};
    QTest::newRow("고객판매현황") << 1 << "차량번호"
                                  << ""
                                  << QStringList {"검색 : 전체",  "기간 : 2005.12.01 ~ 2005.12.03",
                                                  "<고객별소계>", "2005.12.02",
                                                  "262,000",      "140,000"}
                                  << QStringList {};
    QTest::newRow("고객정비내역") << 2 << "고객명"
                                  << "김철수"
                                  << QStringList {"검색 : 김철수", "<일자별소계>", "<고객별소계>",
                                                  "에어필터", "82,000"}
                                  << QStringList {"이영희", "< 입금 >"};
    QTest::newRow("회사미수현황") << 3 << ""
                                  << "대성운수"
                                  << QStringList {"소속회사 : 대성운수", "<합계>  2 명", "122,000"}
                                  << QStringList {"박민수"};
    QTest::newRow("회사판매현황") << 4 << ""
                                  << ""
                                  << QStringList {"소속회사 : 전체", "<회사별소계>", "한빛물류",
                                                  "277,000", "140,000"}
                                  << QStringList {};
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
    QVERIFY(shop.base().exec(
            "INSERT INTO 사용자등록 (코드, 사용자명) VALUES (1, '한빛 자동차정비')"));
    const QString from = QStringLiteral("2005.12.01");
    const QString to = QStringLiteral("2005.12.03");
    QWidget parent;
    ReportRunner runner(shop.context(), &parent);
    const InquiryPrint request = print == 6
            ? InquiryPrints::dailyList(from, to)
            : InquiryPrints::request(Tab(print), InquiryFixture::search(kind, text, from, to),
                                     shop.stores().paths().basePath);
    QVERIFY(InquiryPrints::run(runner, request));
    const QStringList texts = allTexts(runner.lastPages());
    QVERIFY(texts.contains(QStringLiteral("한빛 자동차정비")));
    QVERIFY(texts.contains(QStringLiteral("1 / 1")));
    for (const QString &s : shown)
        QVERIFY2(texts.contains(s), qPrintable(s + " in " + texts.join(',')));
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
    QFile broken(shop.session().paths.reportDir + QStringLiteral("/회사미수현황.json"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("{ \"title\": ");
    broken.close();
    FrmInquiry screen(shop.context());
    screen.show();
    setBoxes(screen, Tab::CompanyReceivables, "", "", "", "");
    QTest::mouseClick(screen.page(Tab::CompanyReceivables)->printButton(), Qt::LeftButton);
    QCOMPARE(shop.prompter().titles(), QStringList {QStringLiteral("출력 오류")});
    QVERIFY(shop.prompter().texts().first().contains(QStringLiteral("회사미수현황")));
    QVERIFY(!screen.report().preview());
}

void TestInquiryPrints::typedQuotesStayOneValue()
{
    // A company or name with a quote: the selection and the heading keep it as one value,
    // and nothing typed can add a condition of its own.
    const InquiryPrint company = InquiryPrints::request(
            InquiryTab::CompanyDays,
            InquirySearch {SearchKind::Company, "대성' or '1", QString(), QString()}, QString());
    QCOMPARE(company.selection, QStringLiteral("{고객.소속회사} = '대성'' or ''1'"));
    QCOMPARE(company.formulas.value(0), QStringLiteral("Name = '대성'' or ''1'"));
    const InquiryPrint name = InquiryPrints::request(
            InquiryTab::Receivables,
            InquirySearch {SearchKind::Name, "O'Neil", QString(), QString()}, QString());
    QCOMPARE(name.selection,
             QStringLiteral("{고객.고객명} like 'O''Neil*' and {고객미수금.미수금} <> 0"));
}

QTEST_MAIN(TestInquiryPrints)
#include "tst_inquiryprints.moc"
