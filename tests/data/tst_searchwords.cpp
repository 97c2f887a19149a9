/*
 * Runs every store search that takes a typed word against one shop filled with a few known rows,
 * feeding each search the same set of awkward words. initTestCase builds and fills the shop once.
 * The data function writes seven rows per search: the plain hit, a NUL inside or first, a pasted
 * line end, a word of exactly the maximum length, one character longer, and a 60000-character
 * paste. Each row goes through run, which builds the right store and turns its result into an
 * Outcome, either a row count or the store's error text.
 */
#include "CodeStore.h"
#include "CustomerStore.h"
#include "EstimateStore.h"
#include "ExpiryStore.h"
#include "LikePattern.h"
#include "PartStore.h"
#include "PostalStore.h"
#include "TestShop.h"

#include <QtTest>

// Every store search a typed word reaches, with the words that went wrong in them: a NUL
// (SQLite ended the pattern there, so "<NUL>x" found everyone) and a word too long for a
// pattern (SQLite's English "LIKE or GLOB pattern too complex").
class TestSearchWords : public QObject
{
    Q_OBJECT
private slots:
    // Builds the shared shop once, before any data row runs, so every row searches the same rows.
    void initTestCase();
    void everySearchTakesAnyWord_data();
    void everySearchTakesAnyWord();

private:
    std::unique_ptr<TestShop> m_shop; // searched only, never changed
};

namespace {

// Carried through the data table as an int and cast back in everySearchTakesAnyWord, since the
// column is declared int.
enum Search {
    CustomerByVehicle, // the ledger's search word
    LookupByName,
    LookupByMobile,
    ValuesByCompany,
    CatalogueFind,
    ReferencePartPrefix,
    CodePrefix,
    KeptEstimates,
    AddressByTown,
    ExpiryInquiry,
    ExpiryChangeByName
};

struct Case
{
    Search search;
    const char *name;
    QString hit; // finds exactly one row of the shop below
};

// Each hit matches exactly one row written by fillShop, e.g. "3456" is in the vehicle 12가3456 but
// not in 34나7890, and "김정" starts 김정비 but not 박기사.
QList<Case> searches()
{
    return {{CustomerByVehicle, "ledger search", QStringLiteral("3456")},
            {LookupByName, "customer look-up by name", QStringLiteral("홍길")},
            {LookupByMobile, "customer look-up by mobile", QStringLiteral("1234")},
            {ValuesByCompany, "company look-up", QStringLiteral("한빛")},
            {CatalogueFind, "catalogue find box", QStringLiteral("오일")},
            {ReferencePartPrefix, "reference price prefix", QStringLiteral("엔진")},
            {CodePrefix, "code prefix", QStringLiteral("김정")},
            {KeptEstimates, "kept estimates", QStringLiteral("3456")},
            {AddressByTown, "address by town", QStringLiteral("역삼")},
            {ExpiryInquiry, "expiry inquiry", QStringLiteral("3456")},
            {ExpiryChangeByName, "expiry change by name", QStringLiteral("홍")}};
}

// How many rows the search found, or its failure.
struct Outcome
{
    // Stays -1 when the search failed or when run falls through its switch.
    int found = -1;
    QString error;
};

// The store's error is read once the search has run.
template<typename Store, typename Search>
Outcome outcome(Store &store, Search search)
{
    const auto rows = search();
    // rows converts to false when the search fails; only then is lastError read, and it is read
    // after the call so it belongs to this search.
    return rows ? Outcome {int(rows->size()), QString()} : Outcome {-1, store.lastError()};
}

Outcome run(TestShop &shop, Search search, const QString &word)
{
    // Shared by the four customer searches; the other cases build their own store over shop.base()
    // or shop.stores().
    CustomerStore customers(shop.stores());
    switch (search) {
    case CustomerByVehicle:
        return outcome(customers, [&] { return customers.search(SearchKind::Vehicle, word, 10); });
    case LookupByName:
        return outcome(customers, [&] { return customers.customers(SearchKind::Name, word); });
    case LookupByMobile:
        return outcome(customers, [&] { return customers.customers(SearchKind::Mobile, word); });
    case ValuesByCompany:
        return outcome(customers, [&] { return customers.values(SearchKind::Company, word); });
    case CatalogueFind: {
        PartStore parts(shop.base(), PartTable::Catalogue);
        return outcome(parts, [&] { return parts.list(word); });
    }
    case ReferencePartPrefix: {
        PartStore parts(shop.base(), PartTable::Reference);
        return outcome(parts, [&] { return parts.findByPrefix(word); });
    }
    case CodePrefix: {
        CodeStore codes(shop.base());
        return outcome(codes, [&] { return codes.find(QStringLiteral("정비담당"), word); });
    }
    case KeptEstimates: {
        EstimateStore estimates(shop.stores());
        return outcome(estimates, [&] { return estimates.list(word); });
    }
    case AddressByTown: {
        // This one tells the user itself and answers with no rows.
        const int before = int(shop.prompter().shown().size());
        const auto rows
                = PostalStore(shop.stores(), shop.prompter()).search(PostalStore::By::Town, word);
        if (shop.prompter().shown().size() > before)
            return {-1, shop.prompter().shown().last().text};
        return {int(rows.size()), QString()};
    }
    case ExpiryInquiry: {
        ExpiryStore expiry(shop.stores());
        return outcome(expiry, [&] {
            // The range covers the first customer's insurance expiry of 2026.06.30; the second
            // customer has none.
            return expiry.expiring(ExpiryKind::Insurance, word, QStringLiteral("2026.01.01"),
                                   QStringLiteral("2026.12.31"));
        });
    }
    case ExpiryChangeByName: {
        ExpiryStore expiry(shop.stores());
        return outcome(expiry, [&] { return expiry.changeList(SearchKind::Name, word); });
    }
    }
    // Gives a default Outcome with found -1 and no error text.
    return {};
}

void fillShop(TestShop &shop)
{
    CustomerStore customers(shop.stores());
    CustomerRecord r;
    r[CustomerRecord::Name] = QStringLiteral("홍길동");
    r[CustomerRecord::VehicleNumber] = QStringLiteral("12가3456");
    r[CustomerRecord::Mobile] = QStringLiteral("010-1234-5678");
    r[CustomerRecord::Company] = QStringLiteral("한빛상사");
    r[CustomerRecord::InsuranceExpiry] = QStringLiteral("2026.06.30");
    QVERIFY(customers.insert(r));
    // The same record is reused, so every field of the second customer is overwritten here,
    // leaving it with no insurance expiry.
    r[CustomerRecord::InsuranceExpiry] = QString();
    r[CustomerRecord::Name] = QStringLiteral("김철수");
    r[CustomerRecord::VehicleNumber] = QStringLiteral("34나7890");
    r[CustomerRecord::Mobile] = QStringLiteral("011-9876-5432");
    r[CustomerRecord::Company] = QStringLiteral("대한운수");
    QVERIFY(customers.insert(r));
    // Both tables get the same two parts, so the catalogue find for "오일" and the reference prefix
    // "엔진" each match only 엔진오일.
    for (const PartTable table : {PartTable::Catalogue, PartTable::Reference}) {
        PartStore parts(shop.base(), table);
        QVERIFY(parts.insert({0, QStringLiteral("엔진오일"), QString(), QString(), 35000, 0}));
        QVERIFY(parts.insert({0, QStringLiteral("와이퍼"), QString(), QString(), 9000, 0}));
    }
    CodeStore codes(shop.base());
    QVERIFY(codes.add(QStringLiteral("정비담당"), QStringLiteral("김정비")));
    QVERIFY(codes.add(QStringLiteral("정비담당"), QStringLiteral("박기사")));
    Estimate kept;
    kept.customerName = QStringLiteral("홍길동");
    kept.vehicle = QStringLiteral("12가3456");
    kept.date = QStringLiteral("2005.12.31");
    QVERIFY(EstimateStore(shop.stores()).save(kept));
    // Written with plain SQL into the postal store; only the first row's town 역삼동 starts with
    // "역삼".
    QVERIFY(shop.stores().postal().exec(
            QStringLiteral("INSERT INTO 우편번호 (우편번호, 시도, 구군, 동면, 번지) VALUES "
                           "('135-080', '서울특별시', '강남구', '역삼동', '1~100')")));
    QVERIFY(shop.stores().postal().exec(
            QStringLiteral("INSERT INTO 우편번호 (우편번호, 시도, 구군, 동면, 번지) VALUES "
                           "('100-011', '서울특별시', '중구', '충무로1가', '')")));
}

} // namespace

void TestSearchWords::initTestCase()
{
    m_shop = std::make_unique<TestShop>();
    fillShop(*m_shop);
}

void TestSearchWords::everySearchTakesAnyWord_data()
{
    QTest::addColumn<int>("search");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("found"); // -1: refused with the message that the word is too long
    const QChar nul(0);
    for (const Case &c : searches()) {
        // Row names are "<search name>: <what>", so each of the 77 rows is unique.
        const auto row = [&c](const char *what) {
            return &QTest::newRow(qPrintable(
                    QStringLiteral("%1: %2").arg(QLatin1String(c.name), QLatin1String(what))));
        };
        const QString hit = c.hit;
        *row("word") << int(c.search) << hit << 1;
        *row("NUL inside") << int(c.search) << hit.left(1) + nul + hit.mid(1) << 1;
        *row("NUL first") << int(c.search) << nul + QStringLiteral("없는") << 0;
        *row("line end pasted along") << int(c.search) << hit + QStringLiteral("\r\n") << 1;
        *row("longest word") << int(c.search) << QString(LikePattern::kMaxWordLength, QChar(u'가'))
                             << 0;
        *row("one character longer")
                << int(c.search) << QString(LikePattern::kMaxWordLength + 1, QLatin1Char('%'))
                << -1;
        *row("a pasted page") << int(c.search) << QString(60000, QChar(u'가')) << -1;
    }
}

void TestSearchWords::everySearchTakesAnyWord()
{
    QFETCH(int, search);
    QFETCH(QString, word);
    QFETCH(int, found);
    // Each row builds a fresh store over the shared shop.
    const Outcome got = run(*m_shop, Search(search), word);
    // A refused word must give no count and exactly the text of LikePattern::tooLongMessage.
    if (found < 0) {
        QCOMPARE(got.found, -1);
        QCOMPARE(got.error, LikePattern::tooLongMessage());
    } else {
        // Shows the store's error as the failure message if an accepted word failed anyway.
        QVERIFY2(got.error.isEmpty(), qPrintable(got.error));
        QCOMPARE(got.found, found);
    }
}

// The test needs no GUI, so a plain application object is enough.
QTEST_GUILESS_MAIN(TestSearchWords)
#include "tst_searchwords.moc"
