/*
 * Exercises the customer, ledger, expiry and memo stores against a fresh TestShop in each test,
 * checking both what the stores return and the raw rows they leave in the base and maintenance
 * databases. A customer insert creates a bankbook row and a receivable summary holding 0. Ledger
 * lines and payments keep that summary in step, and a failed summary write takes the line back.
 * StoreEvents signals are recorded to show that each change is announced once, after it is stored,
 * with the store's origin object when one was set. Deletes and summary updates are shown to be
 * all-or-nothing by making TestShop refuse chosen writes.
 */
#include "CustomerStore.h"
#include "ExpiryStore.h"
#include "KindOf.h"
#include "LedgerStore.h"
#include "MemoStore.h"
#include "StoreEvents.h"
#include "TestShop.h"
#include "TextUtil.h"
#include "Transaction.h"

#include <QtTest>

namespace {

// Builds a record holding only a name and the two vehicle parts; every other field keeps the value
// a default record has.
CustomerRecord customer(const QString &name, const QString &region, const QString &number)
{
    CustomerRecord r;
    r[CustomerRecord::Name] = name;
    r[CustomerRecord::VehicleRegion] = region;
    r[CustomerRecord::VehicleNumber] = number;
    return r;
}

// Derives amount as price times quantity and due as amount minus discount, so oil at 30000 x 1
// with 5000 off gives amount 30000 and due 25000. Callers that change the discount afterwards must
// set due themselves.
LedgerLine service(qint64 customer, const QString &date, const QString &text, qint64 price,
                   qint64 quantity, qint64 discount)
{
    LedgerLine l;
    l.customer = customer;
    l.date = date;
    l.text = text;
    l.price = price;
    l.quantity = quantity;
    l.amount = price * quantity;
    l.discount = discount;
    l.due = l.amount - l.discount;
    return l;
}

// Reads the first column of the first row as an int, so it serves both count(*) queries and
// single-value reads; the customer code is bound as the one positional parameter.
int count(Database &db, const QString &sql, qint64 code)
{
    return db.scalar(sql, {code}).toInt();
}

} // namespace

class TestLedgerStores : public QObject
{
    Q_OBJECT
private slots:
    void fieldsAreCutToTheirBytes_data();
    void fieldsAreCutToTheirBytes();
    void residentNumberParts_data();
    void residentNumberParts();
    void insertAddsBankbookRowAndSummary();
    void searchByKindMatchesAnywhere_data();
    void searchByKindMatchesAnywhere();
    void duplicateVehicle();
    void updateRoundTripsEveryField();
    void changesAreAnnouncedAfterTheyAreStored();
    void deleteRemovesEverythingButTheMemo();
    void deleteIsAllOrNothing();
    void summaryFollowsEveryChange();
    void linesComeInLedgerOrder();
    void tooLargeAmountsAreRefused();
    void failedSummaryTakesTheLineBack();
    void refreshWritesOnlyWhatDiffers();
    void memoSaveRules_data();
    void memoSaveRules();
};

// The stored column is what cut() leaves. As the rows show, a value past its field's byte limit
// loses its tail, a syllable that would straddle the limit is dropped and its room filled with a
// space, and a postal code also loses its outer spaces.
void TestLedgerStores::fieldsAreCutToTheirBytes_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // Counting two bytes a syllable, as these rows imply, the name keeps ten bytes: five
    // syllables, or "abc" (3) plus three syllables (6) plus one space where the fourth syllable
    // would need two.
    QTest::newRow("six-syllable name") << int(CustomerRecord::Name) << "남궁민수연희"
                                       << "남궁민수연";
    QTest::newRow("name split mid-syllable") << int(CustomerRecord::Name) << "abc가나다라"
                                             << "abc가나다 ";
    // Under the same count the region keeps four bytes and the number keeps ten: "123" (3) + one
    // syllable (2) + "45678" (5).
    QTest::newRow("region") << int(CustomerRecord::VehicleRegion) << "서울특별"
                            << "서울";
    QTest::newRow("number") << int(CustomerRecord::VehicleNumber) << "123가456789"
                            << "123가45678";
    QTest::newRow("postal code trimmed") << int(CustomerRecord::PostalCode) << "  135-080  "
                                         << "135-080";
    QTest::newRow("remarks fit") << int(CustomerRecord::Remarks) << "단골"
                                 << "단골";
}

void TestLedgerStores::fieldsAreCutToTheirBytes()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    CustomerRecord r;
    r[field] = typed;
    QCOMPARE(r.cut()[field], stored);
}

// Covers the round trip between the two resident-number fields and the single stored string. A
// dash joins the parts only when the second part is present, and setResidentNumber must split that
// string back into exactly the fields it came from.
void TestLedgerStores::residentNumberParts_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("stored");
    QTest::newRow("both") << "750312"
                          << "1234567"
                          << "750312-1234567";
    QTest::newRow("first only") << "750312"
                                << ""
                                << "750312";
    QTest::newRow("none") << ""
                          << ""
                          << "";
}

void TestLedgerStores::residentNumberParts()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, stored);
    CustomerRecord r;
    r[CustomerRecord::ResidentFirst] = first;
    r[CustomerRecord::ResidentSecond] = second;
    QCOMPARE(r.residentNumber(), stored);
    CustomerRecord back;
    back.setResidentNumber(stored);
    QCOMPARE(back[CustomerRecord::ResidentFirst], first);
    QCOMPARE(back[CustomerRecord::ResidentSecond], second);
}

void TestLedgerStores::insertAddsBankbookRowAndSummary()
{
    TestShop shop;
    CustomerStore store(shop.stores());
    const qint64 code = store.insert(customer("홍길동", "서울", "12가3456").cut());
    QVERIFY(code > 0);
    // The bankbook row's line column reads 0, exactly one such row exists, and one receivable
    // summary holding 0 is created with it.
    QCOMPARE(count(shop.base(), "SELECT line FROM 통장 WHERE Code = ?", code), 0);
    QCOMPARE(count(shop.base(), "SELECT count(*) FROM 통장 WHERE Code = ?", code), 1);
    QCOMPARE(count(shop.base(), "SELECT count(*) FROM 고객미수금 WHERE 고객코드 = ? AND 미수금 = 0",
                   code),
             1);
    // vehicle() returns region and number run together, "서울" + "12가3456" giving "서울12가3456", while
    // loading still fills the two fields separately.
    const auto loaded = store.load(code);
    QVERIFY(loaded);
    QCOMPARE(loaded->vehicle(), QStringLiteral("서울12가3456"));
    QCOMPARE((*loaded)[CustomerRecord::VehicleRegion], QStringLiteral("서울"));
    QCOMPARE((*loaded)[CustomerRecord::VehicleNumber], QStringLiteral("12가3456"));
}

// Each row searches one kind for a fragment anywhere in the field. The quote and percent rows
// check that those characters are matched literally, so a percent finds only the name that
// contains it rather than every customer. Expected names are listed in the order search returns
// them.
void TestLedgerStores::searchByKindMatchesAnywhere_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("vehicle fragment") << "차량번호"
                                      << "3456" << QStringList {"홍길동", "O'Neil"};
    QTest::newRow("name inside") << "고객명"
                                 << "길" << QStringList {"홍길동"};
    QTest::newRow("quote is data") << "고객명"
                                   << "O'N" << QStringList {"O'Neil"};
    QTest::newRow("percent is data") << "고객명"
                                     << "%" << QStringList {"100%상사"};
    QTest::newRow("mobile") << "휴대폰"
                            << "1234" << QStringList {"100%상사"};
    QTest::newRow("nothing") << "자택전화"
                             << "999" << QStringList {};
}

void TestLedgerStores::searchByKindMatchesAnywhere()
{
    QFETCH(QString, kind);
    QFETCH(QString, word);
    QFETCH(QStringList, names);
    TestShop shop;
    CustomerStore store(shop.stores());
    // Two vehicle numbers share the tail "3456" and only the third customer has a mobile
    // containing "1234", so the home-phone kind finds nothing. The limit of 10 is above the three
    // rows, so it never cuts the result.
    store.insert(customer("홍길동", "서울", "12가3456"));
    store.insert(customer("O'Neil", "경기", "34나3456"));
    CustomerRecord c = customer("100%상사", "부산", "56다7890");
    c[CustomerRecord::Mobile] = "010-1234-5678";
    store.insert(c);
    const auto found = store.search(KindOf(kind), word, 10);
    QVERIFY(found);
    QStringList got;
    for (const CustomerRecord &r : *found)
        got << r[CustomerRecord::Name];
    QCOMPARE(got, names);
}

// isDuplicateVehicle compares the full region-plus-number string. Given a customer code, that
// customer's own vehicle does not count, so an edit that keeps its number passes, while another
// customer's record still clashes.
void TestLedgerStores::duplicateVehicle()
{
    TestShop shop;
    CustomerStore store(shop.stores());
    const qint64 a = store.insert(customer("갑", "서울", "12가3456"));
    const qint64 b = store.insert(customer("을", "경기", "34나5678"));
    QVERIFY(store.isDuplicateVehicle("서울12가3456"));
    QVERIFY(!store.isDuplicateVehicle("서울99가9999"));
    QVERIFY(!store.isDuplicateVehicle("서울12가3456", a)); // its own number
    QVERIFY(store.isDuplicateVehicle("서울12가3456", b)); // another customer's
    // A search that finds nothing still succeeds: value() must not throw, and the list is empty.
    QVERIFY(!store.search(SearchKind::Vehicle, "x", 1).value().size());
}

void TestLedgerStores::updateRoundTripsEveryField()
{
    TestShop shop;
    CustomerStore store(shop.stores());
    // The quote in the name checks that an apostrophe survives both the insert and the load.
    CustomerRecord r = customer("김'철수", "서울", "12가3456");
    r.code = store.insert(r);
    const CustomerRecord loaded = *store.load(r.code);
    // update takes the record as typed plus the record as loaded. The loop gives every other field
    // a distinct value "값<index>", so any column mixed up or dropped on the way to storage shows
    // in the field-by-field comparison. The vehicle parts keep their values and the resident parts
    // are given well-formed digits.
    for (int f = 0; f < CustomerRecord::FieldCount; ++f) {
        if (f != CustomerRecord::VehicleRegion && f != CustomerRecord::VehicleNumber
            && f != CustomerRecord::ResidentFirst && f != CustomerRecord::ResidentSecond)
            r[f] = QStringLiteral("값%1").arg(f);
    }
    r[CustomerRecord::ResidentFirst] = "750312";
    r[CustomerRecord::ResidentSecond] = "1234567";
    QCOMPARE(store.update(r, loaded), CustomerStore::UpdateResult::Updated);
    const auto back = store.load(r.code);
    QVERIFY(back);
    QVERIFY(back->fields == r.fields);
    // A code with no stored customer (999) reports Missing rather than Conflict or Updated.
    CustomerRecord missing = r;
    missing.code = 999;
    QCOMPARE(store.update(missing, loaded), CustomerStore::UpdateResult::Missing);
    QCOMPARE(store.update(loaded, loaded), CustomerStore::UpdateResult::Updated);
}

void TestLedgerStores::changesAreAnnouncedAfterTheyAreStored()
{
    TestShop shop;
    QObject window;
    CustomerStore customers(shop.stores());
    // Only the customer store is given an origin; the ledger and expiry stores keep none, which is
    // why their announcements carry a null origin below.
    customers.setOrigin(&window);
    LedgerStore ledger(shop.stores());
    ExpiryStore expiry(shop.stores());
    QList<std::tuple<QString, qint64, const QObject *>> heard;
    StoreEvents &events = shop.stores().events();
    QObject::connect(&events, &StoreEvents::customerChanged, [&](qint64 c, const QObject *o) {
        heard.append({"customer", c, o});
    });
    QObject::connect(&events, &StoreEvents::linesChanged, [&](qint64 c, const QObject *o) {
        heard.append({"lines", c, o});
    });

    const qint64 code = customers.insert(customer("갑", "서울", "12가3456"));
    const CustomerRecord loaded = *customers.load(code);
    CustomerRecord typed = loaded;
    typed[CustomerRecord::Remarks] = "단골";
    QCOMPARE(customers.update(typed, loaded), CustomerStore::UpdateResult::Updated);
    // The same stale loaded copy used a second time no longer matches what is stored, so the
    // update is a Conflict and announces nothing.
    QCOMPARE(customers.update(typed, loaded), CustomerStore::UpdateResult::Conflict);
    QCOMPARE(expiry.setExpiry(code, ExpiryKind::Insurance, "2027.01.01"),
             ExpiryStore::UpdateResult::Updated);
    const qint64 line = ledger.insertLine(service(code, "2005.12.31", "필터", 8000, 1, 0));
    QVERIFY(line > 0);
    // 1e15 times 100 is 1e17, well inside qint64, yet the store refuses it as too large, so no
    // line is written or announced.
    QVERIFY(!ledger.insertLine(service(code, "2005.12.31", "큰 금액", 1e15, 100, 0)));
    QVERIFY(ledger.deleteLine(line, code));
    QVERIFY(customers.remove(code));

    const QObject *none = nullptr;
    // Traced call by call: insert and the accepted update each announce the customer with the
    // window. The conflict announces nothing. setExpiry announces the customer with no origin. The
    // line insert and the line delete each announce lines, and the refused line announces nothing.
    // remove announces the customer and then its lines, both with the window.
    const QList<std::tuple<QString, qint64, const QObject *>> expected {
            {"customer", code, &window}, {"customer", code, &window}, {"customer", code, none},
            {"lines", code, none},       {"lines", code, none},       {"customer", code, &window},
            {"lines", code, &window}};
    QCOMPARE(heard, expected);

    // Inside a larger action: told at its commit, never when it is undone.
    const qint64 other = customers.insert(customer("을", "경기", "34나5678"));
    heard.clear();
    {
        // While a Transaction on the maintenance database is open, the insert succeeds but nothing
        // is heard. Destroying the Transaction without a commit leaves the list empty, while a
        // commit delivers exactly one announcement.
        Transaction undone(shop.maintenance());
        QVERIFY(ledger.insertLine(service(other, "2005.12.31", "필터", 8000, 1, 0)) > 0);
        QVERIFY(heard.isEmpty());
    }
    QVERIFY(heard.isEmpty());
    {
        Transaction kept(shop.maintenance());
        QVERIFY(ledger.insertLine(service(other, "2005.12.31", "필터", 8000, 1, 0)) > 0);
        QVERIFY(heard.isEmpty());
        QVERIFY(kept.commit());
    }
    QCOMPARE(heard.size(), 1);
}

// Removing a customer deletes its customer row, receivable summary, bankbook row and maintenance
// lines, but its row in 메모장 survives. The second customer's line shows that the delete touches
// only the one code.
void TestLedgerStores::deleteRemovesEverythingButTheMemo()
{
    TestShop shop;
    CustomerStore customers(shop.stores());
    LedgerStore ledger(shop.stores());
    const qint64 code = customers.insert(customer("홍길동", "서울", "12가3456"));
    const qint64 other = customers.insert(customer("남", "서울", "99가9999"));
    QVERIFY(ledger.insertLine(service(code, "2005.12.31", "엔진오일", 30000, 1, 0)));
    QVERIFY(ledger.insertLine(service(other, "2005.12.31", "필터", 8000, 1, 0)));
    QVERIFY(MemoStore(shop.base()).save(code, "단골", false));
    QVERIFY(customers.remove(code));
    QCOMPARE(count(shop.base(), "SELECT count(*) FROM 고객 WHERE 고객코드 = ?", code), 0);
    QCOMPARE(count(shop.base(), "SELECT count(*) FROM 고객미수금 WHERE 고객코드 = ?", code), 0);
    QCOMPARE(count(shop.base(), "SELECT count(*) FROM 통장 WHERE Code = ?", code), 0);
    QCOMPARE(count(shop.maintenance(), "SELECT count(*) FROM 정비내역 WHERE 고객코드 = ?", code),
             0);
    QCOMPARE(count(shop.base(), "SELECT count(*) FROM 메모장 WHERE 고객코드 = ?", code), 1);
    QCOMPARE(count(shop.maintenance(), "SELECT count(*) FROM 정비내역 WHERE 고객코드 = ?", other),
             1);
}

// The customer rows live in the base database and the lines in the maintenance one, so the failing
// DELETE on 정비내역 must also undo the deletes already done in the base database. lastError carries
// the database's message.
void TestLedgerStores::deleteIsAllOrNothing()
{
    TestShop shop;
    CustomerStore customers(shop.stores());
    LedgerStore ledger(shop.stores());
    const qint64 code = customers.insert(customer("홍길동", "서울", "12가3456"));
    QVERIFY(ledger.insertLine(service(code, "2005.12.31", "엔진오일", 30000, 1, 0)));
    // The last of the four deletes fails.
    QVERIFY(shop.refuseWrites(shop.maintenance(), "정비내역", "DELETE", "잠김"));
    QVERIFY(!customers.remove(code));
    QVERIFY(customers.lastError().contains("잠김"));
    QCOMPARE(count(shop.base(), "SELECT count(*) FROM 고객 WHERE 고객코드 = ?", code), 1);
    QCOMPARE(count(shop.base(), "SELECT count(*) FROM 고객미수금 WHERE 고객코드 = ?", code), 1);
    QCOMPARE(count(shop.base(), "SELECT count(*) FROM 통장 WHERE Code = ?", code), 1);
}

void TestLedgerStores::summaryFollowsEveryChange()
{
    TestShop shop;
    CustomerStore customers(shop.stores());
    LedgerStore ledger(shop.stores());
    const qint64 code = customers.insert(customer("홍길동", "서울", "12가3456"));
    const auto stored = [&] {
        return ledger.storedSummary(code).value();
    };

    LedgerLine oil = service(code, "2005.12.31", "엔진오일", 30000, 1, 5000);
    oil.lineCode = ledger.insertLine(oil);
    QVERIFY(oil.lineCode > 0);
    // The five summary values trace as amount, discount, due, paid and balance: 30000, 5000 off,
    // due 25000, nothing paid, 25000 owed.
    QCOMPARE(stored(), (ReceivableSummary {30000, 5000, 25000, 0, 25000}));

    // Tires at 112500 x 2 = 225000 raise due to 250000. Payments of 100000 and then 150000 bring
    // the balance to 150000 and then 0.
    QVERIFY(ledger.insertLine(service(code, "2005.12.31", "타이어", 112500, 2, 0)));
    QCOMPARE(stored().due, 250000);
    const qint64 payment = ledger.insertPayment(code, "2005.12.31", 100000);
    QVERIFY(payment > 0);
    QCOMPARE(stored().balance, 150000);
    QVERIFY(ledger.insertPayment(code, "2005.12.31", 150000));
    QCOMPARE(stored().balance, 0); // a fully paid customer keeps a row holding 0
    // A negative payment counts against paid: 250000 - 20000 = 230000 paid, leaving 20000 owed.
    QVERIFY(ledger.insertPayment(code, "2006.01.02", -20000));
    QCOMPARE(stored().paid, 230000);
    QCOMPARE(stored().balance, 20000);

    // Deleting the 100000 payment by its line code drops paid to 130000 and raises the balance to
    // 120000.
    QVERIFY(ledger.deleteLine(payment, code));
    QCOMPARE(stored().balance, 120000);

    // Removing the oil discount makes discount 0 and due 255000, so the balance is 255000 - 130000
    // = 125000. computeSummary, recomputing from the lines, must agree with the stored row.
    oil.discount = 0;
    oil.due = oil.amount;
    QVERIFY(ledger.updateLine(oil));
    QCOMPARE(stored(), (ReceivableSummary {255000, 0, 255000, 130000, 125000}));
    QCOMPARE(ledger.computeSummary(code).value(), stored());
}

// Lines are inserted out of date order, and the listing sorts them by date. The payment entered
// before the later line of the same date comes first. A payment line carries the text "< 입금 >",
// spec "0" and its amount in paid, and all three rows land in 정비내역 with 통장 0 and 상태 'A'.
void TestLedgerStores::linesComeInLedgerOrder()
{
    TestShop shop;
    LedgerStore ledger(shop.stores());
    const qint64 code = shop.addCustomer("갑", "서울12가3456");
    ledger.insertLine(service(code, "2006.01.01", "나중", 1000, 1, 0));
    ledger.insertPayment(code, "2005.12.31", 500);
    ledger.insertLine(service(code, "2005.12.31", "먼저", 1000, 1, 0));
    QStringList texts;
    const QList<LedgerLine> lines = ledger.lines(code).value();
    for (const LedgerLine &l : lines)
        texts << l.date + ' ' + l.text;
    QCOMPARE(texts, QStringList({"2005.12.31 < 입금 >", "2005.12.31 먼저", "2006.01.01 나중"}));
    const LedgerLine payment = ledger.lines(code).value().first();
    QVERIFY(payment.isPayment());
    QCOMPARE(payment.spec, QStringLiteral("0"));
    QCOMPARE(payment.paid, 500);
    QCOMPARE(count(shop.maintenance(),
                   "SELECT count(*) FROM 정비내역 WHERE 고객코드 = ? "
                   "AND 통장 = 0 AND 상태 = 'A'",
                   code),
             3);
}

// kMaxAmount is the largest amount accepted. Quantity 2 doubles the amount past it, so the line is
// refused with 0, an error text and no row. Quantity 1 lands exactly on the limit and is accepted.
void TestLedgerStores::tooLargeAmountsAreRefused()
{
    TestShop shop;
    LedgerStore ledger(shop.stores());
    const qint64 code = shop.addCustomer("갑", "서울12가3456");
    LedgerLine huge = service(code, "2005.12.31", "대형", LedgerLine::kMaxAmount, 2, 0);
    QCOMPARE(ledger.insertLine(huge), 0);
    QVERIFY(!ledger.lastError().isEmpty());
    QCOMPARE(count(shop.maintenance(), "SELECT count(*) FROM 정비내역 WHERE 고객코드 = ?", code),
             0);
    QVERIFY(ledger.insertLine(service(code, "2005.12.31", "최대", LedgerLine::kMaxAmount, 1, 0)));
}

// refuseWrites makes the summary UPDATE fail in the base database. insertLine must then return 0,
// and the line already written to the maintenance database must be gone.
void TestLedgerStores::failedSummaryTakesTheLineBack()
{
    TestShop shop;
    CustomerStore customers(shop.stores());
    LedgerStore ledger(shop.stores());
    const qint64 code = customers.insert(customer("홍길동", "서울", "12가3456"));
    QVERIFY(shop.refuseWrites(shop.base(), "고객미수금", "UPDATE", "요약 실패"));
    QCOMPARE(ledger.insertLine(service(code, "2005.12.31", "엔진오일", 30000, 1, 0)), 0);
    QCOMPARE(count(shop.maintenance(), "SELECT count(*) FROM 정비내역 WHERE 고객코드 = ?", code),
             0);
}

// A line written straight into 정비내역, bypassing the store, leaves no summary row. storedSummary is
// therefore empty until refreshSummary computes 7000 from the line and stores it. The second
// refresh succeeds even with summary updates refused.
void TestLedgerStores::refreshWritesOnlyWhatDiffers()
{
    TestShop shop;
    LedgerStore ledger(shop.stores());
    const qint64 code = shop.addCustomer("갑", "서울12가3456");
    QVERIFY(shop.maintenance().exec(
            "INSERT INTO 정비내역 (고객코드, 정비일자, 구분, 금액, 판매금액) "
            "VALUES (?, '2005.12.31', '1', 7000, 7000)",
            {code}));
    QVERIFY(!ledger.storedSummary(code)); // lines typed in by older versions, no summary yet
    QCOMPARE(ledger.refreshSummary(code).value().balance, 7000);
    QCOMPARE(ledger.storedSummary(code).value().balance, 7000);
    QVERIFY(shop.refuseWrites(shop.base(), "고객미수금", "UPDATE", "x"));
    QVERIFY(ledger.refreshSummary(code)); // agrees already: nothing written
}

// The third save argument tells the store whether a memo row existed before. Typed text inserts or
// replaces the row, empty text deletes an existing row, and empty text with no row writes nothing.
void TestLedgerStores::memoSaveRules_data()
{
    QTest::addColumn<bool>("hadMemo");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored"); // "-" for no row
    QTest::newRow("new memo") << false << "오일 교환 주기 짧음"
                              << "오일 교환 주기 짧음";
    // The apostrophe checks that a quote is kept as data.
    QTest::newRow("changed memo") << true << "고객's 메모"
                                  << "고객's 메모";
    QTest::newRow("emptied memo is removed") << true << ""
                                             << "-";
    QTest::newRow("nothing typed stores nothing") << false << ""
                                                  << "-";
}

void TestLedgerStores::memoSaveRules()
{
    QFETCH(bool, hadMemo);
    QFETCH(QString, text);
    QFETCH(QString, stored);
    TestShop shop;
    MemoStore memos(shop.base());
    if (hadMemo)
        QVERIFY(memos.save(7, "예전 메모", false));
    QCOMPARE(memos.load(7).has_value(), hadMemo);
    QVERIFY(memos.save(7, text, hadMemo));
    QCOMPARE(memos.load(7).value_or("-"), stored);
    QCOMPARE(memos.hasMemo(7), stored != "-");
    // The raw count of 메모장 rows is checked as well as load and hasMemo, so an emptied memo must be
    // deleted rather than kept as an empty string.
    QCOMPARE(count(shop.base(), "SELECT count(*) FROM 메모장 WHERE 고객코드 = ?", 7),
             stored == "-" ? 0 : 1);
}

QTEST_MAIN(TestLedgerStores)
#include "tst_ledgerstores.moc"
