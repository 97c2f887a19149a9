/*
 * Tests the import of customers from rows of cells, from guessing what each column holds to what
 * the store keeps. ImportMapping turns headers into target fields: it guesses one header or a
 * whole row, parses and formats the command-line list, and remembers the user's choices in the
 * shop's settings. ImportRules turns one row into a CustomerRecord or a refusal reason.
 * CustomerImport then runs rows against a TestShop under a DuplicateChoice. Its results are read
 * back through CustomerStore and plain SQL, so an imported customer must look like one the ledger
 * saves, and a failed or cancelled run must leave no trace.
 */
#include "CustomerImport.h"
#include "CustomerStore.h"
#include "ImportMapping.h"
#include "ImportRules.h"
#include "TestShop.h"

#include <QtTest>

namespace {

using M = ImportMapping;
using F = CustomerRecord;

QList<TableRow> rowsOf(const QList<QStringList> &cells, int firstLine = 2)
{
    QList<TableRow> rows;
    for (const QStringList &c : cells)
        rows << TableRow {firstLine++, c};
    return rows;
}

// Counts a table's rows through the store's scalar query. The name goes into the SQL text as it
// is, so the function is only called here with the fixed table names these tests use.
int count(Database &db, const QString &table)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
}

// name, vehicle, mobile, remarks by position.
const QList<int> kFourColumns {M::Name, M::Vehicle, M::Mobile, M::Remarks};

} // namespace

// Each slot that needs a shop builds its own TestShop, so no stored state passes from one test to
// the next.
class TestCustomerImport : public QObject
{
    Q_OBJECT
private slots:
    void headerGuesses_data();
    void headerGuesses();
    void mappingOfAWholeFile();
    void rememberedMapping();
    void rowRules_data();
    void rowRules();
    void newCustomersAreWhatTheLedgerMakes();
    void duplicateChoices_data();
    void duplicateChoices();
    void failureOrCancelLeavesTheShopAsItWas_data();
    void failureOrCancelLeavesTheShopAsItWas();
};

// The rows show that guessing ignores spaces around and inside a Korean header and letter case in
// English. They also show that an unknown header, or a cell holding a value rather than a header,
// is left as Ignore.
void TestCustomerImport::headerGuesses_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("target");
    QTest::newRow("korean") << "고객명" << int(M::Name);
    QTest::newRow("korean with spaces") << " 차량 번호 " << int(M::Vehicle);
    QTest::newRow("other korean word") << "핸드폰번호" << int(M::Mobile);
    QTest::newRow("english any case") << "Plate No." << int(M::Vehicle);
    QTest::newRow("english words") << "Insurance_Expiry" << int(M::InsuranceExpiry);
    QTest::newRow("model") << "차량명" << int(M::Model);
    QTest::newRow("zip") << "ZIP code" << int(M::PostalCode);
    QTest::newRow("remarks") << "비고" << int(M::Remarks);
    QTest::newRow("unknown") << "주민번호" << int(M::Ignore);
    QTest::newRow("a value, not a header") << "홍길동" << int(M::Ignore);
}

void TestCustomerImport::headerGuesses()
{
    QFETCH(QString, header);
    QTEST(M::guess(header), "target");
}

void TestCustomerImport::mappingOfAWholeFile()
{
    // A field already taken by a column to the left is not proposed twice.
    const QStringList headers {"이름", "차번호", "전화", "휴대폰", "메모", "기타"};
    // Here "전화" takes Mobile, so "휴대폰" to its right gets Ignore. Likewise "기타" is left out once
    // "메모" has taken Remarks.
    QCOMPARE(M::guessAll(headers),
             (QList<int> {M::Name, M::Vehicle, M::Mobile, M::Ignore, M::Remarks, M::Ignore}));
    // A row of field names passes as a header, and a row of a name, a plate and a phone number
    // does not.
    QVERIFY(M::looksLikeHeader(headers));
    QVERIFY(!M::looksLikeHeader({"홍길동", "12가3456", "010-1234-5678"}));

    // The command line's list: by position, "-" for a column left out.
    QString error;
    // Spaces after a comma are dropped and "-" gives Ignore. A successful parse leaves the error
    // empty.
    QCOMPARE(M::parse(QStringLiteral("고객명, 차량번호,-,휴대폰"), &error),
             (QList<int> {M::Name, M::Vehicle, M::Ignore, M::Mobile}));
    QVERIFY(error.isEmpty());
    // A name parse does not accept empties the whole list, and the error quotes that name. This
    // holds even though guessAll above maps the same header text to Mobile.
    QVERIFY(M::parse(QStringLiteral("고객명,전화"), &error).isEmpty());
    QVERIFY2(error.contains(QStringLiteral("\"전화\"")), qPrintable(error));
    // format is the reverse of parse: each target by its field name, Ignore as "-", joined by
    // commas with no spaces.
    QCOMPARE(M::format({M::Name, M::Ignore, M::Remarks}), QStringLiteral("고객명,-,기타사항"));
}

void TestCustomerImport::rememberedMapping()
{
    TestShop shop;
    // recall takes the headers, the number of columns and whether the first row is a header.
    // Remembered choices are matched by header name, so an Ignore survives a reordering where the
    // guess would have been Vehicle. A header not remembered, such as 비고, falls back to its guess.
    // Without headers the last mapping applies by position, and columns past it are Ignore.
    Settings &settings = shop.settings();
    // Nothing remembered: the guesses.
    QCOMPARE(M::recall(settings, {"상호", "차량번호"}, 2, true),
             (QList<int> {M::Ignore, M::Vehicle}));
    // The user said 상호 is the company and 차량번호 is not to be imported.
    M::remember(settings, {"상호", "차량번호"}, {M::Company, M::Ignore}, true);
    // A later file with the columns in another order and one more keeps both choices.
    QCOMPARE(M::recall(settings, {"비고", "차량번호", "상호"}, 3, true),
             (QList<int> {M::Remarks, M::Ignore, M::Company}));
    // A file without headers takes the last mapping by position.
    QCOMPARE(M::recall(settings, {"(주)한빛", "12가3456", "x"}, 3, false),
             (QList<int> {M::Company, M::Ignore, M::Ignore}));
}

// Each expected entry is either "field=value", with the field given as the CustomerRecord index,
// or "refused=reason". Only the fields listed are checked.
void TestCustomerImport::rowRules_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QList<int>>("targets");
    QTest::addColumn<QStringList>("expected"); // field=value pairs, or "refused=reason"
    const QList<int> all {M::Name, M::Vehicle, M::InsuranceExpiry, M::HomePhone, M::PostalCode};
    // The plate's region is split off into field 1, and the rest has its spaces removed for field
    // 2.
    QTest::newRow("plate with region and spaces")
            << QStringList {"홍길동", "서울 12가 3456"} << all
            << QStringList {"1=서울", "2=12가3456", "0=홍길동"};
    QTest::newRow("national plate with dash")
            << QStringList {"", "123가-4567"} << all << QStringList {"1=", "2=123가4567"};
    // Names are cut by bytes, not by characters: six syllables come back as five.
    QTest::newRow("name cut to its bytes")
            << QStringList {"독고홍길동전", "1"} << all << QStringList {"0=독고홍길동"};
    // When the next syllable would not fit whole, it is dropped and the value ends with a space in
    // its place.
    QTest::newRow("cut that would split a syllable")
            << QStringList {"A홍길동김철", ""} << all << QStringList {"0=A홍길동김 "};
    // Dates become zero-padded year.month.day, phone digits are joined with dashes, and a
    // four-digit postal code gets a leading zero.
    QTest::newRow("date and phone written one way")
            << QStringList {"김", "", "2025-1-9", "02 123 4567", "6234"} << all
            << QStringList {"6=2025.01.09", "7=02-123-4567", "16=06234"};
    // The line break inside one quoted cell becomes a single space.
    QTest::newRow("line breaks of a quoted cell")
            << QStringList {"이", "", "", "", "", "첫 줄\n둘째 줄"}
            << QList<int> {M::Name, M::Ignore, M::Ignore, M::Ignore, M::Ignore, M::Remarks}
            << QStringList {"18=첫 줄 둘째 줄"};
    // A date that does not exist refuses the whole row, with a reason naming the field and the
    // cell as written.
    QTest::newRow("impossible date")
            << QStringList {"박", "", "2023.02.30"} << all
            << QStringList {"refused=보험만기 \"2023.02.30\"은(는) 날짜가 아닙니다"};
    QTest::newRow("neither name nor vehicle")
            << QStringList {" ", "", "", "010-1234-5678"} << all
            << QStringList {"refused=고객명과 차량번호가 모두 비어 있습니다"};
    // Name and vehicle only count when a column is mapped to them: the same cells under Ignore are
    // refused.
    QTest::newRow("ignored columns do not count")
            << QStringList {"홍길동", "12가3456"} << QList<int> {M::Ignore, M::Ignore}
            << QStringList {"refused=고객명과 차량번호가 모두 비어 있습니다"};
}

void TestCustomerImport::rowRules()
{
    QFETCH(QStringList, cells);
    QFETCH(QList<int>, targets);
    QFETCH(QStringList, expected);
    QString reason;
    const auto record = ImportRules::record(cells, targets, &reason);
    for (const QString &pair : expected) {
        // section(…, 1) keeps everything after the first '=', so a value may hold one itself. For
        // a refusal the record must be absent and the reason must match exactly. Otherwise a
        // missing record fails with the reason it gave.
        const QString key = pair.section(QLatin1Char('='), 0, 0);
        const QString value = pair.section(QLatin1Char('='), 1);
        if (key == QLatin1String("refused")) {
            QVERIFY(!record);
            QCOMPARE(reason, value);
        } else {
            QVERIFY2(record, qPrintable(reason));
            QCOMPARE((*record)[key.toInt()], value);
        }
    }
}

void TestCustomerImport::newCustomersAreWhatTheLedgerMakes()
{
    TestShop shop;
    Database &db = shop.base();
    CustomerImport import(shop.stores());
    const ImportSummary summary = import.run(rowsOf({{"홍길동", "12가3456", "01012345678", "단골"},
                                                     {"", "", "010-9999-0000", ""},
                                                     {},
                                                     {"김철수", "", "", "it's \"quoted\""}}),
                                             kFourColumns, DuplicateChoice::Skip);
    QVERIFY2(summary.stored(), qPrintable(summary.error));
    QCOMPARE(summary.added, 2);
    QCOMPARE(summary.refusalLines(),
             QStringList {QStringLiteral("3번째 줄: 고객명과 차량번호가 모두 비어 있습니다")});
    QCOMPARE(summary.counts(),
             QStringLiteral("추가 2명, 빈 칸 채움 0명, 건너뜀 0줄, "
                            "가져오지 못함 1줄"));

    // Each new customer has its bankbook row at line 0 and an empty receivable summary, as
    // a customer saved in the ledger does, and reads back through the ledger's store.
    CustomerStore store(shop.stores());
    // vehicleCodes maps each plate to its customer code, and load then reads that customer back
    // through the ledger's own store.
    const auto codes = store.vehicleCodes();
    QVERIFY(codes && codes->contains(QStringLiteral("12가3456")));
    const auto hong = store.load(codes->value(QStringLiteral("12가3456")));
    QVERIFY(hong);
    // The mobile was written as bare digits in the file and is stored with dashes.
    QCOMPARE((*hong)[F::Mobile], QStringLiteral("010-1234-5678"));
    QCOMPARE((*hong)[F::Remarks], QStringLiteral("단골"));
    QCOMPARE(count(db, QStringLiteral("고객")), 2);
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM 통장 t JOIN 고객 c ON c.고객코드 = "
                                      "t.Code WHERE t.line = 0"))
                     .toLongLong(),
             2);
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM 고객미수금 s JOIN 고객 c ON "
                                      "c.고객코드 = s.고객코드 WHERE s.판매금액 = 0 AND "
                                      "s.미수금 = 0"))
                     .toLongLong(),
             2);
    // Quotes and the apostrophe are kept as written. The name is bound as a parameter rather than
    // put into the SQL.
    QCOMPARE(db.scalar(QStringLiteral("SELECT 기타사항 FROM 고객 WHERE 고객명 = ?"),
                       {QStringLiteral("김철수")})
                     .toString(),
             QStringLiteral("it's \"quoted\""));
}

// The shop's 12가3456 is matched even though the file writes it with a space. The third row matches
// the customer the second row added in the same run. Skip therefore skips both rows, AddAnyway
// adds all three, and FillEmpty updates both: the shop's customer gets the mobile but keeps its
// name, and the new customer gets the remarks.
void TestCustomerImport::duplicateChoices_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("updated");
    QTest::addColumn<int>("skipped");
    QTest::addColumn<int>("customers"); // in the shop afterwards
    QTest::addColumn<QString>("mobile"); // of the customer that was in the shop
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("newRemarks"); // of the new customer 34나5678
    // The file: the shop's 12가3456 again (a new name, a mobile), a new 34나5678, and
    // 34나5678 once more with remarks.
    QTest::newRow("skip") << int(DuplicateChoice::Skip) << 1 << 0 << 2 << 2 << ""
                          << "기존"
                          << "";
    QTest::newRow("fill the empty fields")
            << int(DuplicateChoice::FillEmpty) << 1 << 2 << 0 << 2 << "010-1111-2222"
            << "기존"
            << "두번째 줄";
    QTest::newRow("add anyway") << int(DuplicateChoice::AddAnyway) << 3 << 0 << 0 << 4 << ""
                                << "기존"
                                << "";
}

void TestCustomerImport::duplicateChoices()
{
    QFETCH(int, choice);
    TestShop shop;
    Database &db = shop.base();
    // addCustomer returns the key, which is used to reload this customer whatever the import did
    // to it.
    const qint64 existing = shop.addCustomer(QStringLiteral("기존"), QStringLiteral("12가3456"));
    CustomerImport import(shop.stores());
    const ImportSummary summary = import.run(rowsOf({{"새이름", "12가 3456", "01011112222", ""},
                                                     {"이영희", "34나5678", "", ""},
                                                     {"", "34나5678", "", "두번째 줄"}}),
                                             kFourColumns, DuplicateChoice(choice));
    QVERIFY2(summary.stored(), qPrintable(summary.error));
    QTEST(summary.added, "added");
    QTEST(summary.updated, "updated");
    QTEST(summary.skipped, "skipped");
    QTEST(count(db, QStringLiteral("고객")), "customers");
    // The shop's customer was made without a summary: only the new ones have one.
    QCOMPARE(count(db, QStringLiteral("고객미수금")), summary.added);
    CustomerStore store(shop.stores());
    const auto kept = store.load(existing);
    QVERIFY(kept);
    QTEST((*kept)[F::Mobile], "mobile");
    QTEST((*kept)[F::Name], "name");
    QTEST(db.scalar(QStringLiteral("SELECT 기타사항 FROM 고객 WHERE 고객명 = ?"),
                    {QStringLiteral("이영희")})
                  .toString(),
          "newRemarks");
}

void TestCustomerImport::failureOrCancelLeavesTheShopAsItWas_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("a write refused half-way") << false;
    QTest::newRow("cancelled half-way") << true;
}

// There are 251 rows in all: 250 new customers, then a row that would fill the mobile of the
// shop's customer. Either way the store must end as it began: no added customer, no summary, and
// the existing mobile still empty.
void TestCustomerImport::failureOrCancelLeavesTheShopAsItWas()
{
    QFETCH(bool, cancel);
    TestShop shop;
    Database &db = shop.base();
    const qint64 existing = shop.addCustomer(QStringLiteral("기존"), QStringLiteral("12가3456"));
    // Enough rows for several statements, and a fill of the shop's customer at the end.
    QList<QStringList> cells;
    // Plates 100가1234 to 349가1234 keep the new customers distinct from each other and from the
    // shop's 12가3456.
    for (int i = 0; i < 250; ++i)
        cells << QStringList {QStringLiteral("고객%1").arg(i),
                              QStringLiteral("%1가1234").arg(i + 100), "", ""};
    cells << QStringList {"", "12가3456", "010-2222-3333", "채움"};
    CustomerImport import(shop.stores());
    int calls = 0;
    if (cancel) {
        import.setProgress([&calls](qint64 done, qint64 total) {
            ++calls;
        return done < 200 && total == 251;
    });
}
else
{
    // Refused at the first bankbook rows, after the first customers went in.
    QVERIFY(shop.refuseWrites(db, QStringLiteral("통장"), QStringLiteral("INSERT"),
                              QStringLiteral("통장이 잠겼습니다")));
}
// FillEmpty is used so that the last row would change the shop's customer if any of the run were
// kept.
const ImportSummary summary = import.run(rowsOf(cells), kFourColumns, DuplicateChoice::FillEmpty);
QVERIFY(!summary.stored());
QCOMPARE(summary.cancelled, cancel);
// A cancel carries no error, while a refused write carries the refusal's text.
QCOMPARE(summary.error.isEmpty(), cancel);
if (cancel)
    QVERIFY(calls >= 3);
else
    QVERIFY2(summary.error.contains(QStringLiteral("통장이 잠겼습니다")),
             qPrintable(summary.error));
// added is 0 in both cases, in line with what the tables hold after the stop.
QCOMPARE(summary.added, 0);
QCOMPARE(count(db, QStringLiteral("고객")), 1);
QCOMPARE(count(db, QStringLiteral("고객미수금")), 0);
CustomerStore store(shop.stores());
QCOMPARE((*store.load(existing))[F::Mobile], QString());
}

QTEST_MAIN(TestCustomerImport)
#include "tst_customerimport.moc"
