/*
 * Runs list-print requests through a ReportRunner on a TestShop and checks the texts of every
 * printed page. partLists covers the setups of both part screens and proves the report reads only
 * its own table. customerList feeds search texts holding quotes, brackets and stars and expects
 * each to act as one literal value. customerReport does not print: it only compares the template,
 * sort and conditions that ListReports::customerList builds for each search kind.
 */
#include "CatalogueFixture.h"
#include "KindOf.h"
#include "ListReports.h"
#include "PageModel.h"
#include "PartMaintenanceSetup.h"
#include "ReportPreview.h"
#include "ReportRunner.h"
#include "TestShop.h"

#include <QWidget>
#include <QtTest>

namespace {

// Concatenates the texts of all pages in page order; a model with no pages gives an empty list.
QStringList allTexts(const PageModel &model)
{
    QStringList out;
    for (int page = 0; page < model.pages.size(); ++page)
        out << model.texts(page);
    return out;
}

} // namespace

// The print buttons' requests run through the report engine with the shipped templates.
class TestListReports : public QObject
{
    Q_OBJECT
private slots:
    void partLists_data();
    void partLists();
    void customerList_data();
    void customerList();
    void customerReport_data();
    void customerReport();
};

void TestListReports::partLists_data()
{
    QTest::addColumn<QString>("screen");
    QTest::newRow("정비부품") << "catalogue";
    QTest::newRow("부품가격표리스트") << "reference";
}

void TestListReports::partLists()
{
    QFETCH(QString, screen);
    // The row's name picks the setup. other is the table that setup does not use; it is filled
    // with 다른목록 to show the report never reads it.
    const PartMaintenanceSetup setup = screen == "catalogue" ? PartMaintenanceSetup::catalogue()
                                                             : PartMaintenanceSetup::reference();
    const PartTable other
            = setup.table == PartTable::Catalogue ? PartTable::Reference : PartTable::Catalogue;
    TestShop shop;
    addPart(shop, setup.table, "에어필터", 12000, 7000, "표준규격");
    // A name holding a single quote must print as it is.
    addPart(shop, setup.table, "O'Neil 필터", 15000, 9000);
    // A nameless item whose spec is distinctive, so leaving the item out can be seen as the spec's
    // absence.
    addPart(shop, setup.table, "", 1, 1, "이름없는규격");
    addPart(shop, other, "다른목록", 1, 1);
    QWidget parent;
    ReportRunner runner(shop.context(), &parent);
    QVERIFY(ListReports::run(runner, setup.report));
    const QStringList texts = allTexts(runner.lastPages());
    QVERIFY(texts.contains("에어필터"));
    QVERIFY(texts.contains("O'Neil 필터"));
    QVERIFY(texts.contains("표준규격"));
    // The list leaves out items without a name, and those of the other list.
    QVERIFY(!texts.contains("이름없는규격"));
    QVERIFY(!texts.contains("다른목록"));
    // A preview was built and no prompt was shown, so the run raised no message.
    QVERIFY(runner.preview());
    QVERIFY(shop.prompter().shown().isEmpty());
}

void TestListReports::customerList_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QStringList>("left");
    // 010-1234-0000 and 011-1234-3400 contain 1234; 010-5555-6666 does not.
    QTest::newRow("휴대폰 contains")
            << "휴대폰"
            << "1234" << QStringList {"김영희", "박김철"} << QStringList {"김민수"};
    // 박김철 holds 김 but not at the start, so a begins-with search leaves it out.
    QTest::newRow("고객명 begins")
            << "고객명"
            << "김" << QStringList {"김민수", "김영희"} << QStringList {"박김철"};
    QTest::newRow("quote") << "고객명"
                           << "O'N" << QStringList {"O'Neil"} << QStringList {"김영희"};
    // Typed text is one value, whatever quotes it holds; a typed * is a star, as in the
    // look-up's own list.
    QTest::newRow("a condition of its own") << "고객명"
                                            << "x' or {고객.고객코드} > '0" << QStringList {}
                                            << QStringList {"김영희", "박김철", "김민수", "O'Neil"};
    QTest::newRow("a condition true for everybody")
            << "고객명"
            << "x' or {고객.고객명} > '" << QStringList {}
            << QStringList {"김영희", "박김철", "김민수", "O'Neil"};
    QTest::newRow("two quoted words")
            << "고객명"
            << "김' and '이" << QStringList {} << QStringList {"김영희", "김민수"};
    QTest::newRow("star") << "고객명"
                          << "김*수" << QStringList {} << QStringList {"김민수", "김영희"};
    // Ten thousand opening brackets must neither stop the run nor match anyone.
    QTest::newRow("ten thousand brackets")
            << "차량번호" << QString(10000, QLatin1Char('(')) << QStringList {}
            << QStringList {"김영희", "박김철", "김민수", "O'Neil"};
    // 소속회사 gets no condition at all (see the "other" row of customerReport_data), so the text x is
    // ignored and everybody prints.
    QTest::newRow("no selection: everybody")
            << "소속회사"
            << "x" << QStringList {"김영희", "박김철", "김민수", "O'Neil"} << QStringList {};
}

void TestListReports::customerList()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, printed);
    QFETCH(QStringList, left);
    TestShop shop;
    addCustomer(shop, "김영희", "서울34가5678", "모닝", "", "010-1234-0000");
    addCustomer(shop, "박김철", "경기56나7890", "K5", "", "011-1234-3400");
    addCustomer(shop, "김민수", "서울12다3456", "그랜저", "", "010-5555-6666");
    addCustomer(shop, "O'Neil", "서울99라9999", "레이", "", "");
    QWidget parent;
    ReportRunner runner(shop.context(), &parent);
    QVERIFY(ListReports::run(runner, ListReports::customerList(KindOf(kind), text)));
    const QStringList texts = allTexts(runner.lastPages());
    for (const QString &name : printed)
        QVERIFY2(texts.contains(name), qPrintable(name));
    for (const QString &name : left)
        QVERIFY2(!texts.contains(name), qPrintable(name));
    // Checked for every row, including those that print nobody.
    QCOMPARE(shop.lockedStores(), QStringList()); // the records are read to the end
}

void TestListReports::customerReport_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QList<SortField>>("sort");
    QTest::addColumn<QList<ReportCondition>>("conditions");
    // Helpers for the expected values: one sort field, or one contains-"12" condition, on a column
    // of 고객.
    const auto by = [](const QString &column) {
        return QList<SortField> {SortField {{"고객", column}}};
    };
    const auto contains = [](const QString &column) {
        return QList<ReportCondition> {ReportCondition::contains({"고객", column}, "12")};
    };
    QTest::newRow("차량번호") << "차량번호" << by("차량번호") << contains("차량번호");
    // Only 고객명 uses beginsWith. Only 차량번호 also sorts by its own column; the phone kinds
    // contains-match their column but sort by 고객명.
    QTest::newRow("고객명") << "고객명" << by("고객명")
                            << QList<ReportCondition> {
                                       ReportCondition::beginsWith({"고객", "고객명"}, "12")};
    QTest::newRow("자택전화") << "자택전화" << by("고객명") << contains("자택전화");
    QTest::newRow("직장전화") << "직장전화" << by("고객명") << contains("직장전화");
    QTest::newRow("휴대폰") << "휴대폰" << by("고객명") << contains("휴대폰");
    QTest::newRow("other") << "소속회사" << QList<SortField> {} << QList<ReportCondition> {};
}

void TestListReports::customerReport()
{
    QFETCH(QString, kind);
    QFETCH(QList<SortField>, sort);
    QFETCH(QList<ReportCondition>, conditions);
    // The request is built without running it. Every row expects the template 고객현황.
    const ListPrintRequest request = ListReports::customerList(KindOf(kind), "12");
    QCOMPARE(request.templateName, QStringLiteral("고객현황"));
    QCOMPARE(request.sort, sort);
    QCOMPARE(request.conditions, conditions);
}

QTEST_MAIN(TestListReports)
#include "tst_listreports.moc"
