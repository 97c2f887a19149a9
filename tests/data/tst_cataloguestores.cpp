/*
 * Checks the catalogue-side store classes, each against a fresh TestShop. It covers code lists and
 * prefix search per category, both part tables through the same data rows, price parsing, postal
 * address text and search, and customer search and value lists. Records go in through fixture
 * functions such as addCode, addPart, addPostal and addCustomer, and are read back through the
 * store class under test. What is compared is the order, the matching rules and how typed text
 * survives. The names and column helpers flatten a result to one text per record and give an empty
 * list when the store returned nothing.
 */
#include "CatalogueFixture.h"
#include "CodeStore.h"
#include "CustomerStore.h"
#include "KindOf.h"
#include "PartStore.h"
#include "PostalStore.h"
#include "Stores.h"
#include "TestShop.h"

#include <QtTest>

// PartTable must be a known metatype for addColumn and QFETCH to carry it as test data.
Q_DECLARE_METATYPE(PartTable)

namespace {

QStringList names(const std::optional<QList<CodeRecord>> &codes)
{
    QStringList out;
    if (codes) {
        for (const CodeRecord &c : *codes)
            out << c.name;
    }
    return out;
}

QStringList names(const std::optional<QList<PartRecord>> &parts)
{
    QStringList out;
    if (parts) {
        for (const PartRecord &p : *parts)
            out << p.name;
    }
    return out;
}

// row.value gives an empty string for a row too short, so a missing cell compares as empty instead
// of failing.
QStringList column(const std::optional<QList<QStringList>> &rows, int index)
{
    QStringList out;
    if (rows) {
        for (const QStringList &row : *rows)
            out << row.value(index);
    }
    return out;
}

// The shared data for the part tests, which run once for each table.
void bothTables()
{
    QTest::addColumn<PartTable>("table");
    QTest::newRow("정비부품") << PartTable::Catalogue;
    QTest::newRow("참조부품") << PartTable::Reference;
}

} // namespace

class TestCatalogueStores : public QObject
{
    Q_OBJECT
private slots:
    void codeListOrderByCategory_data();
    void codeListOrderByCategory();
    void codeFindIsPrefixWithinCategory_data();
    void codeFindIsPrefixWithinCategory();
    void codeChangesRoundTrip();
    void typedTextIsData_data();
    void typedTextIsData();

    void partListByNameThenCode_data();
    void partListByNameThenCode();
    void partFindIsPrefixOnItsOwnTable_data();
    void partFindIsPrefixOnItsOwnTable();
    void partChangesRoundTrip_data();
    void partChangesRoundTrip();
    void priceFromText_data();
    void priceFromText();

    void addressText_data();
    void addressText();
    void postalSearchContains();

    void customerSearch_data();
    void customerSearch();
    void customerValues_data();
    void customerValues();
    void customerRowsCarryTheCode();
};

// The same three names go into every category in the same order; only the sort differs. 차종 is
// ordered by key, 차량색상 by name, and 보험회사 and 지출계정 in entry order. Because keys rise as names are
// added, "by id" and "as added" give the same list here.
void TestCatalogueStores::codeListOrderByCategory_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("expected");
    // Added in the order 쏘나타, 모닝, 그랜저 in every category.
    QTest::newRow("차종 by id") << "차종" << QStringList {"쏘나타", "모닝", "그랜저"};
    QTest::newRow("차량색상 by name") << "차량색상" << QStringList {"그랜저", "모닝", "쏘나타"};
    QTest::newRow("보험회사 as added") << "보험회사" << QStringList {"쏘나타", "모닝", "그랜저"};
    QTest::newRow("지출계정 as added") << "지출계정" << QStringList {"쏘나타", "모닝", "그랜저"};
}

void TestCatalogueStores::codeListOrderByCategory()
{
    QFETCH(QString, category);
    QFETCH(QStringList, expected);
    TestShop shop;
    for (const QString &c : CodeStore::categories()) {
        for (const char *name : {"쏘나타", "모닝", "그랜저"})
            addCode(shop, c, QString::fromUtf8(name));
    }
    CodeStore store(shop.base());
    QCOMPARE(names(store.list(category)), expected);
    // The category list has eight entries in this fixed order, and 고객 is not one of them.
    QCOMPARE(CodeStore::categories(),
             (QStringList {"차종", "차량색상", "소속회사", "보험회사", "차량지역", "정비담당",
                           "수입계정", "지출계정"}));
    QVERIFY(!CodeStore::isCategory("고객"));
}

void TestCatalogueStores::codeFindIsPrefixWithinCategory_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("expected");
    // "흥국 현대" contains 현대 but does not start with it, so it appears only in the empty-prefix row.
    QTest::newRow("empty lists all by name")
            << "" << QStringList {"삼성화재", "현대캐피탈", "현대해상", "흥국 현대"};
    QTest::newRow("prefix") << "현대" << QStringList {"현대캐피탈", "현대해상"};
    // 화재 lies inside 삼성화재, not at its start, so nothing matches.
    QTest::newRow("inside is no match") << "화재" << QStringList {};
    QTest::newRow("whole name") << "삼성화재" << QStringList {"삼성화재"};
}

void TestCatalogueStores::codeFindIsPrefixWithinCategory()
{
    QFETCH(QString, prefix);
    QFETCH(QStringList, expected);
    TestShop shop;
    for (const char *name : {"현대해상", "삼성화재", "흥국 현대", "현대캐피탈"})
        addCode(shop, "보험회사", QString::fromUtf8(name));
    // 현대건설 starts with 현대 but belongs to 소속회사, so the prefix row must not return it.
    addCode(shop, "소속회사", "현대건설");
    CodeStore store(shop.base());
    QCOMPARE(names(store.find("보험회사", prefix)), expected);
}

void TestCatalogueStores::codeChangesRoundTrip()
{
    TestShop shop;
    CodeStore store(shop.base());
    const qint64 first = store.add("정비담당", "김정비");
    const qint64 second = store.add("정비담당", "박기사");
    QVERIFY(first > 0 && second > first);
    // A rename of an existing key reports Saved, and the renamed entry keeps its place ahead of
    // the later key.
    QCOMPARE(store.rename({first, "김반장", "정비담당", 0}), RowVersion::Outcome::Saved);
    QCOMPARE(codeNames(shop, "정비담당"), (QStringList {"김반장", "박기사"}));
    QVERIFY(store.remove(second));
    QCOMPARE(codeNames(shop, "정비담당"), QStringList {"김반장"});
    // Keys are never given out twice.
    QVERIFY(store.add("정비담당", "이기사") > second);
}

void TestCatalogueStores::typedTextIsData_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("quote") << "O'Neil 카센터";
    QTest::newRow("statement") << "x'); delete from 기타참조; --";
    QTest::newRow("percent") << "100%";
    QTest::newRow("star") << "*특가";
    QTest::newRow("underscore") << "a_b";
    QTest::newRow("backslash") << "c:\\voz";
}

// A name with quotes or wildcards is stored as typed and found only by itself.
void TestCatalogueStores::typedTextIsData()
{
    QFETCH(QString, name);
    TestShop shop;
    CodeStore codes(shop.base());
    PartStore parts(shop.base(), PartTable::Catalogue);
    // Decoys a wildcard would match.
    for (const char *decoy : {"100원", "특가", "axb", "c:Xvoz", "O", "x"}) {
        codes.add("차량색상", QString::fromUtf8(decoy));
        parts.insert(PartRecord {0, QString::fromUtf8(decoy), {}, {}, 1, 1, 0});
    }
    const qint64 id = codes.add("차량색상", name);
    QVERIFY(id > 0);
    QVERIFY(parts.insert(PartRecord {0, name, name, {}, 2, 3, 0}) > 0);

    QCOMPARE(names(codes.find("차량색상", name)), QStringList {name});
    QCOMPARE(names(parts.findByPrefix(name)), QStringList {name});
    QCOMPARE(codes.rename({id, name + name, "차량색상", 0}), RowVersion::Outcome::Saved);
    QCOMPARE(names(codes.find("차량색상", name + name)), QStringList {name + name});
    // Seven means the six decoys plus the renamed name, so the statement text removed nothing.
    QCOMPARE(codeNames(shop, "차량색상").size(), 7);
}

void TestCatalogueStores::partListByNameThenCode_data()
{
    bothTables();
}

void TestCatalogueStores::partListByNameThenCode()
{
    QFETCH(PartTable, table);
    TestShop shop;
    // b1 and b2 share a name. list orders by name and then by code, which puts b1 at index 1 and
    // b2 at index 2, while all() keeps insertion order.
    const qint64 b1 = addPart(shop, table, "브레이크패드", 45000);
    addPart(shop, table, "오일필터", 8000);
    const qint64 b2 = addPart(shop, table, "브레이크패드", 40000);
    addPart(shop, table, "냉각수 보충", 5000);
    PartStore store(shop.base(), table);
    const auto parts = store.list();
    QVERIFY(parts);
    QCOMPARE(names(parts),
             (QStringList {"냉각수 보충", "브레이크패드", "브레이크패드", "오일필터"}));
    QCOMPARE(parts->at(1).code, b1);
    QCOMPARE(parts->at(2).code, b2);
    QCOMPARE(parts->at(2).price, 40000);
    QCOMPARE(names(store.all()),
             (QStringList {"브레이크패드", "오일필터", "브레이크패드", "냉각수 보충"}));
}

void TestCatalogueStores::partFindIsPrefixOnItsOwnTable_data()
{
    bothTables();
}

void TestCatalogueStores::partFindIsPrefixOnItsOwnTable()
{
    QFETCH(PartTable, table);
    const PartTable other
            = table == PartTable::Catalogue ? PartTable::Reference : PartTable::Catalogue;
    TestShop shop;
    for (const char *name : {"엔진오일 교환", "합성 엔진오일", "엔진오일(합성유) 교환", "에어필터"})
        addPart(shop, table, QString::fromUtf8(name));
    // A row in the other table that starts with the same prefix must not be found.
    addPart(shop, other, "엔진오일 다른표");
    PartStore store(shop.base(), table);
    // "합성 엔진오일" contains the prefix but does not start with it, so it is left out. An empty prefix
    // gives all four rows of this table.
    QCOMPARE(names(store.findByPrefix("엔진오일")),
             (QStringList {"엔진오일 교환", "엔진오일(합성유) 교환"}));
    QCOMPARE(names(store.findByPrefix("")).size(), 4);
    QCOMPARE(names(store.findByPrefix("없는부품")), QStringList {});
}

void TestCatalogueStores::partChangesRoundTrip_data()
{
    bothTables();
}

void TestCatalogueStores::partChangesRoundTrip()
{
    QFETCH(PartTable, table);
    TestShop shop;
    PartStore store(shop.base(), table);
    QCOMPARE(store.tableName(), PartStore::tableName(table));
    const qint64 code
            = store.insert(PartRecord {0, "타이어 O'Ring", "205/55R16", "EA", 110000, 66000, 0});
    QVERIFY(code > 0);
    PartRecord part = *store.load(code);
    QCOMPARE(part.name, QStringLiteral("타이어 O'Ring"));
    QCOMPARE(part.spec, QStringLiteral("205/55R16"));
    QCOMPARE(part.price, 110000);
    QCOMPARE(part.cost, 66000);
    // A lone quote in the spec and a negative price are both stored exactly as given.
    part.spec = "'";
    part.price = -5;
    QCOMPARE(store.update(part), RowVersion::Outcome::Saved);
    QCOMPARE(store.load(code)->spec, QStringLiteral("'"));
    QCOMPARE(store.load(code)->price, -5);
    QVERIFY(store.remove(code));
    // After remove, load gives an empty optional.
    QVERIFY(!store.load(code));
}

void TestCatalogueStores::priceFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("price");
    QTest::newRow("empty") << "" << qint64(0);
    // Commas are skipped and a minus sign is kept, so "1,234,567" becomes 1234567. Empty text or
    // text without digits gives 0.
    QTest::newRow("plain") << "35000" << qint64(35000);
    QTest::newRow("separators") << "1,234,567" << qint64(1234567);
    QTest::newRow("negative") << "-500" << qint64(-500);
    QTest::newRow("no number") << "abc" << qint64(0);
}

void TestCatalogueStores::priceFromText()
{
    QFETCH(QString, text);
    QFETCH(qint64, price);
    QCOMPARE(PartStore::priceFromText(text), price);
}

void TestCatalogueStores::addressText_data()
{
    QTest::addColumn<QVariant>("province");
    QTest::addColumn<QVariant>("district");
    QTest::addColumn<QVariant>("town");
    QTest::addColumn<QString>("expected");
    // Each part present is followed by one space. A null or empty district is left out entirely,
    // so both Sejong rows give the same text, and three null parts give "".
    QTest::newRow("all parts") << QVariant("서울특별시") << QVariant("강남구") << QVariant("역삼동")
                               << "서울특별시 강남구 역삼동 ";
    QTest::newRow("null district") << QVariant("세종특별자치시") << QVariant()
                                   << QVariant("조치원읍") << "세종특별자치시 조치원읍 ";
    QTest::newRow("empty district") << QVariant("세종특별자치시") << QVariant("")
                                    << QVariant("조치원읍") << "세종특별자치시 조치원읍 ";
    QTest::newRow("nothing") << QVariant() << QVariant() << QVariant() << "";
}

void TestCatalogueStores::addressText()
{
    QFETCH(QVariant, province);
    QFETCH(QVariant, district);
    QFETCH(QVariant, town);
    QFETCH(QString, expected);
    QCOMPARE(PostalStore::addressText(province, district, town), expected);
}

void TestCatalogueStores::postalSearchContains()
{
    TestShop shop;
    addPostal(shop, "135-081", "서울특별시", "강남구", "역삼2동", "1~50");
    addPostal(shop, "135-080", "서울특별시", "강남구", "역삼1동", QVariant());
    addPostal(shop, "463-010", "경기도", "성남시 분당구", "정자동");
    addPostal(shop, "100-100", "서울특별시", "중구", "100%동");
    PostalStore store(shop.stores(), shop.prompter());
    // Town search matches text anywhere in the name: 삼 is found inside 역삼1동 and 역삼2동 but not in
    // 정자동 or 100%동. The 역삼1동 row comes first, and its null lots read as an empty string.
    const QList<AddressChoice> found = store.search(PostalStore::By::Town, "삼");
    QCOMPARE(found.size(), 2);
    QCOMPARE(found.at(0).postalCode, QStringLiteral("135-080"));
    QCOMPARE(found.at(0).address, QStringLiteral("서울특별시 강남구 역삼1동 "));
    QCOMPARE(found.at(0).lots, QString());
    QCOMPARE(found.at(1).lots, QStringLiteral("1~50"));
    // % matches only the literal 100%동, and "-08" matches inside both 135-080 and 135-081.
    QCOMPARE(store.search(PostalStore::By::Town, "%").size(), 1);
    QCOMPARE(store.search(PostalStore::By::PostalCode, "-08").size(), 2);
}

void TestCatalogueStores::customerSearch_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    // 고객명 matches at the start and sorts by name. 휴대폰 matches "1234" inside 010-1234-0000 and
    // 011-1234-3400. 차량번호 matches "12" inside two numbers, sorted by vehicle: 부산12라1111 before
    // 서울12다3456, so 이서연 comes before 김민수.
    QTest::newRow("고객명 begins, by name") << "고객명"
                                            << "김" << QStringList {"김민수", "김영희"};
    QTest::newRow("고객명 not inside") << "고객명"
                                       << "수" << QStringList {};
    QTest::newRow("고객명 empty: all by name")
            << "고객명"
            << "" << QStringList {"김민수", "김영희", "박김철", "이서연"};
    QTest::newRow("휴대폰 four digits anywhere, by name")
            << "휴대폰"
            << "1234" << QStringList {"김영희", "박김철"};
    QTest::newRow("차량번호 anywhere, by vehicle") << "차량번호"
                                                   << "12" << QStringList {"이서연", "김민수"};
    QTest::newRow("quote") << "고객명"
                           << "O'" << QStringList {};
    // For 소속회사 this list ignores the text and gives every customer in entry order.
    QTest::newRow("소속회사, no kind of this list: all in entry order")
            << "소속회사"
            << "김" << QStringList {"김영희", "박김철", "김민수", "이서연"};
}

void TestCatalogueStores::customerSearch()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    TestShop shop;
    addCustomer(shop, "김영희", "서울34가5678", "모닝", "", "010-1234-0000");
    addCustomer(shop, "박김철", "경기56나7890", "K5", "대성운수", "011-1234-3400");
    addCustomer(shop, "김민수", "서울12다3456", "그랜저", "", "010-5555-6666");
    addCustomer(shop, "이서연", "부산12라1111", "레이", "한빛물류", "");
    CustomerStore store(shop.stores());
    // Column 0 of each row is the 고객명.
    QCOMPARE(column(store.customers(KindOf(kind), text), 0), expected);
}

void TestCatalogueStores::customerValues_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected"); // 고객명 of the rows
    // With an empty text, 소속회사 keeps only customers that have a company, sorted by it: 대성운수 before
    // 한빛물류.
    QTest::newRow("소속회사 empty: only with a company, by company")
            << "소속회사"
            << "" << QStringList {"박김철", "이서연"};
    QTest::newRow("소속회사 begins") << "소속회사"
                                     << "한" << QStringList {"이서연"};
    QTest::newRow("고객명 empty: all by name")
            << "고객명"
            << "" << QStringList {"김민수", "김영희", "박김철", "이서연"};
    QTest::newRow("고객명 begins") << "고객명"
                                   << "김" << QStringList {"김민수", "김영희"};
    // "56" is found in three numbers, sorted by vehicle: 경기56나7890, then 서울12다3456, then
    // 서울34가5678.
    QTest::newRow("차량번호 anywhere") << "차량번호"
                                       << "56" << QStringList {"박김철", "김민수", "김영희"};
    QTest::newRow("차량번호 empty: all by vehicle")
            << "차량번호"
            << "" << QStringList {"박김철", "이서연", "김민수", "김영희"};
    QTest::newRow("other kind lists nothing") << "휴대폰"
                                              << "" << QStringList {};
}

void TestCatalogueStores::customerValues()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    TestShop shop;
    addCustomer(shop, "김영희", "서울34가5678", "모닝", "", "");
    addCustomer(shop, "박김철", "경기56나7890", "K5", "대성운수", "");
    addCustomer(shop, "김민수", "서울12다3456", "그랜저", "", "");
    addCustomer(shop, "이서연", "부산12라1111", "레이", "한빛물류", "");
    CustomerStore store(shop.stores());
    QCOMPARE(column(store.values(KindOf(kind), text), 0), expected);
}

void TestCatalogueStores::customerRowsCarryTheCode()
{
    TestShop shop;
    const qint64 code = addCustomer(shop, "김영희", "서울34가5678", "모닝", "대성운수", "010");
    CustomerStore store(shop.stores());
    const auto rows = store.customers(SearchKind::Name, "김");
    QVERIFY(rows && rows->size() == 1);
    // Rows follow pickColumns, with the customer key last as text. A values row for 소속회사 instead
    // gives name, vehicle, company and car name.
    const QStringList columns = CustomerStore::pickColumns();
    QCOMPARE(columns, (QStringList {"고객명", "차량번호", "차량명", "고객코드"}));
    QCOMPARE(rows->first(),
             (QStringList {"김영희", "서울34가5678", "모닝", QString::number(code)}));
    QCOMPARE(store.values(SearchKind::Company, "")->first(),
             (QStringList {"김영희", "서울34가5678", "대성운수", "모닝"}));
}

QTEST_MAIN(TestCatalogueStores)
#include "tst_cataloguestores.moc"
