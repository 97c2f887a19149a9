/*
 * Data-driven QtTest cases check ExpiryStore against a fresh TestShop seeded by
 * AddExpiryCustomers. They cover the customers expiring() returns for a kind, a vehicle fragment
 * and a period, the rows changeList() returns for a vehicle or name search, how setExpiry()
 * rewrites one date, and the rows contacts() returns for each ContactFilter. Every test builds its
 * own shop, so no data carries from one case to the next. The last case drives NoticeStore over
 * the shop's base database, loading and saving the single 안내장 row with the version from the
 * previous load.
 */
#include "ExpiryFixture.h"
#include "ExpiryStore.h"
#include "NoticeStore.h"

#include <QtTest>

// The statements behind the expiry screens and the SMS list: which customers a period finds,
// what a date change touches, and the notice letter's one row.
class TestExpiryStore : public QObject
{
    Q_OBJECT
private slots:
    void expiring_data();
    void expiring();
    void expiringCarriesWhatLabelsNeed();
    void changeList_data();
    void changeList();
    void setExpiryChangesOnlyThatDate();
    void contacts_data();
    void contacts();
    void noticeTextRow();
};

// Each row gives the kind, a fragment matched inside the vehicle number, an inclusive period
// written as yyyy.MM.dd text, and the expected names in the order expiring() returns them, which
// the rows show to be by name.
void TestExpiryStore::expiring_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("names");

    // The kind travels through an int column and is cast back to ExpiryKind in expiring(), so the
    // data rows hold plain ints.
    const int insurance = int(ExpiryKind::Insurance);
    const int inspection = int(ExpiryKind::Inspection);
    QTest::newRow("insurance on the working date") << insurance << ""
                                                   << "2005.12.31"
                                                   << "2005.12.31" << QStringList {"김철수"};
    QTest::newRow("inspection on the working date") << inspection << ""
                                                    << "2005.12.31"
                                                    << "2005.12.31" << QStringList {"이영희"};
    // 2005.12.30 to 2006.01.10 catches insurance dates lying on both ends, such as 이영희's
    // 2006.01.10. The next row narrows each end by a day and loses both end customers, which shows
    // that both ends are inclusive.
    QTest::newRow("both ends included, by name")
            << insurance << ""
            << "2005.12.30"
            << "2006.01.10" << QStringList {"강%", "김철수", "박민수", "이영희"};
    QTest::newRow("a day before the first end") << insurance << ""
                                                << "2005.12.31"
                                                << "2006.01.09" << QStringList {"강%", "김철수"};
    QTest::newRow("part of the vehicle number")
            << insurance << "서울"
            << "2005.01.01"
            << "2006.12.31" << QStringList {"O'Neil", "김철수", "박민수"};
    // The quote and the percent sign each find exactly one customer, so they are matched as
    // literal characters and not as a string delimiter or a wildcard.
    QTest::newRow("a quote is data") << insurance << "'"
                                     << "2005.01.01"
                                     << "2006.12.31" << QStringList {"O'Neil"};
    QTest::newRow("a percent sign is data") << inspection << "%"
                                            << "2005.01.01"
                                            << "2006.12.31" << QStringList {"강%"};
    // Over the whole of 2005 only 이영희, inspection 2005.12.31, is found, so customers whose
    // inspection date is empty are left out of any period.
    QTest::newRow("an empty date is never in a period") << inspection << ""
                                                        << "2005.01.01"
                                                        << "2005.12.31" << QStringList {"이영희"};
    QTest::newRow("nothing found") << insurance << "없는차"
                                   << "2005.01.01"
                                   << "2006.12.31" << QStringList();
    // A reversed period gives an empty list, not a failure, because the test still requires a
    // value from expiring().
    QTest::newRow("ends the wrong way round") << insurance << ""
                                              << "2006.12.31"
                                              << "2005.01.01" << QStringList();
}

void TestExpiryStore::expiring()
{
    QFETCH(int, kind);
    QFETCH(QString, fragment);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, names);

    TestShop shop;
    AddExpiryCustomers(shop);
    ExpiryStore store(shop.stores());
    // The result tests false only on failure, and then lastError() holds the message QVERIFY2
    // prints.
    const auto found = store.expiring(ExpiryKind(kind), fragment, from, to);
    QVERIFY2(found, qPrintable(store.lastError()));
    QStringList got;
    for (const ExpiryCustomer &c : *found)
        got << c.name;
    QCOMPARE(got, names);
}

// One narrow search must return a row carrying every field a label uses: name, vehicle, insurer,
// both dates, postal code, address and a positive customer code.
void TestExpiryStore::expiringCarriesWhatLabelsNeed()
{
    TestShop shop;
    AddExpiryCustomers(shop);
    ExpiryStore store(shop.stores());
    const auto found = store.expiring(ExpiryKind::Inspection, QStringLiteral("경기"),
                                      QStringLiteral("2005.12.31"), QStringLiteral("2005.12.31"));
    QVERIFY(found);
    QCOMPARE(found->size(), 1);
    const ExpiryCustomer &c = found->first();
    QCOMPARE(c.name, QStringLiteral("이영희"));
    QCOMPARE(c.vehicle, QStringLiteral("경기34나5678"));
    QCOMPARE(c.insurer, QStringLiteral("한빛화재"));
    QCOMPARE(c.insuranceExpiry, QStringLiteral("2006.01.10"));
    QCOMPARE(c.inspectionExpiry, QStringLiteral("2005.12.31"));
    QCOMPARE(c.postalCode, QStringLiteral("440-200"));
    QCOMPARE(c.address, QStringLiteral("경기도 수원시 장안구 정자동 55"));
    QVERIFY(c.code > 0);
}

// When byVehicle is set, the word is matched anywhere in the vehicle number. Otherwise it must
// match the start of the name, so 철수 finds nothing although 김철수 exists. The expected list holds
// each row's vehicle.
void TestExpiryStore::changeList_data()
{
    QTest::addColumn<bool>("byVehicle");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("vehicles");

    QTest::newRow("vehicle contains, by vehicle")
            << true << "서울" << QStringList {"서울12가3456", "서울56다7890", "서울78라'12"};
    QTest::newRow("vehicle: a quote is data") << true << "'" << QStringList {"서울78라'12"};
    QTest::newRow("name begins with") << false << "김" << QStringList {"서울12가3456"};
    QTest::newRow("name: only its beginning") << false << "철수" << QStringList();
    QTest::newRow("name: a quote is data") << false << "O'" << QStringList {"서울78라'12"};
    // 최고 has no date at all and is never listed.
    QTest::newRow("every customer with a date")
            << false << ""
            << QStringList {"서울78라'12", "인천1%1바", "서울12가3456", "서울56다7890",
                            "경기34나5678"};
}

void TestExpiryStore::changeList()
{
    QFETCH(bool, byVehicle);
    QFETCH(QString, word);
    QFETCH(QStringList, vehicles);

    TestShop shop;
    AddExpiryCustomers(shop);
    ExpiryStore store(shop.stores());
    const auto rows = store.changeList(byVehicle ? SearchKind::Vehicle : SearchKind::Name, word);
    QVERIFY2(rows, qPrintable(store.lastError()));
    QStringList got;
    for (const QStringList &row : *rows) {
        // Every row must have as many cells as changeColumns() names, so the grid stays aligned
        // with its headers; cell 1 is the vehicle number.
        QCOMPARE(row.size(), ExpiryStore::changeColumns().size());
        got << row.at(1);
    }
    QCOMPARE(got, vehicles);
}

// Two customers are added; after one date is set on the first, its row dump may differ only in
// that date and its change count, and the other customer's dump must not change at all.
void TestExpiryStore::setExpiryChangesOnlyThatDate()
{
    TestShop shop;
    const qint64 code = AddExpiryCustomer(shop,
                                          {"박민수", "서울56다7890", "2005.12.30", "", "",
                                           "02-777-8888", "121-010", "서울 마포구"});
    const qint64 other = AddExpiryCustomer(
            shop,
            {"김철수", "서울12가3456", "2005.12.31", "2006.01.15", "", "", "135-080", "서울"});
    const QString before = CustomerRow(shop, code);
    const QString otherBefore = CustomerRow(shop, other);
    ExpiryStore store(shop.stores());

    QCOMPARE(store.setExpiry(code, ExpiryKind::Inspection, QStringLiteral("2006.03.01")),
             ExpiryStore::UpdateResult::Updated);
    QString expected = before;
    // The replacements expect the dump to hold "검사만기=|" for the empty inspection date and "수정차수=0"
    // for a new record; if either text is absent, nothing is replaced and the comparison fails.
    expected.replace(QStringLiteral("검사만기=|"), QStringLiteral("검사만기=2006.03.01|"));
    // A renewal is a change of the record: another PC's older copy is refused afterwards.
    expected.replace(QStringLiteral("수정차수=0"), QStringLiteral("수정차수=1"));
    QCOMPARE(CustomerRow(shop, code), expected);
    QCOMPARE(CustomerRow(shop, other), otherBefore);

    // An emptied date is stored empty.
    QCOMPARE(store.setExpiry(code, ExpiryKind::Insurance, QString()),
             ExpiryStore::UpdateResult::Updated);
    // The column is read straight from the base to confirm that the cleared insurance date reads
    // back as an empty string.
    QCOMPARE(shop.base()
                     .scalar(QStringLiteral("SELECT 보험만기 FROM 고객 WHERE 고객코드 = ?"), {code})
                     .toString(),
             QString());
    // Code 9999 is not in this shop, so setExpiry reports Missing instead of Updated.
    QCOMPARE(store.setExpiry(9999, ExpiryKind::Insurance, QStringLiteral("2006.01.01")),
             ExpiryStore::UpdateResult::Missing);
}

// With All, the empty period is not used and every customer is listed by vehicle number, including
// 최고, who has no date. The other filters test the inspection date, the insurance date, or either
// one against the inclusive period.
void TestExpiryStore::contacts_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("vehicles");

    QTest::newRow("all, by vehicle number")
            << int(ContactFilter::All) << ""
            << "" << QStringList {"경기34나5678", "부산90마1234", "서울12가3456",
                                  "서울56다7890", "서울78라'12",  "인천1%1바"};
    QTest::newRow("inspection") << int(ContactFilter::Inspection) << "2005.12.31"
                                << "2006.01.15"
                                << QStringList {"경기34나5678", "서울12가3456", "인천1%1바"};
    QTest::newRow("insurance") << int(ContactFilter::Insurance) << "2005.12.31"
                               << "2006.01.10"
                               << QStringList {"경기34나5678", "서울12가3456", "인천1%1바"};
    QTest::newRow("either") << int(ContactFilter::Either) << "2006.01.16"
                            << "2006.02.01" << QStringList {"서울78라'12"};
    // From 2005.12.30 to 2005.12.31, Either returns three customers, some matched by their
    // insurance date and some by their inspection date.
    QTest::newRow("either, one of each")
            << int(ContactFilter::Either) << "2005.12.30"
            << "2005.12.31" << QStringList {"경기34나5678", "서울12가3456", "서울56다7890"};
}

void TestExpiryStore::contacts()
{
    QFETCH(int, filter);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, vehicles);

    TestShop shop;
    AddExpiryCustomers(shop);
    ExpiryStore store(shop.stores());
    const auto rows = store.contacts(ContactFilter(filter), from, to);
    QVERIFY2(rows, qPrintable(store.lastError()));
    QStringList got;
    for (const ContactRow &r : *rows)
        got << r.vehicle;
    QCOMPARE(got, vehicles);
    // For All, index 1 is 최고 (부산90마1234), and index 0 is 경기34나5678, whose dates are those of 이영희
    // in expiringCarriesWhatLabelsNeed.
    if (filter == int(ContactFilter::All)) {
        QCOMPARE(rows->at(1).name, QStringLiteral("최고"));
        QCOMPARE(rows->at(0).mobile, QStringLiteral("011-333-4444"));
        QCOMPARE(rows->at(0).homePhone, QStringLiteral("031-222-3333"));
        QCOMPARE(rows->at(0).inspectionExpiry, QStringLiteral("2005.12.31"));
        QCOMPARE(rows->at(0).insuranceExpiry, QStringLiteral("2006.01.10"));
    }
}

// NoticeStore works on the base database directly. Each save passes the version from the last
// load, which is why the test reloads before saving again.
void TestExpiryStore::noticeTextRow()
{
    TestShop shop;
    NoticeStore store(shop.base());
    // The first use makes the one row.
    auto notice = store.load();
    QVERIFY2(notice, qPrintable(store.lastError()));
    QCOMPARE(notice->code, 1);
    QCOMPARE(notice->text, QString());
    // load() creates the row with code 1 and empty text, and the count confirms there is exactly
    // one.
    QCOMPARE(shop.base().scalar(QStringLiteral("SELECT count(*) FROM 안내장")).toInt(), 1);

    // The text holds a quote and a line break, so a save must keep both unchanged.
    const QString text = QStringLiteral("고객님의 '차량' 검사일이\n다가왔습니다.");
    const auto saved = RowVersion::Outcome::Saved;
    QCOMPARE(store.save({notice->code, text, notice->version}), saved);
    notice = store.load();
    QCOMPARE(notice->text, text);
    // Saving over the existing row updates it, and the count stays at one.
    QCOMPARE(shop.base().scalar(QStringLiteral("SELECT count(*) FROM 안내장")).toInt(), 1);

    QCOMPARE(store.save({notice->code, QString(), notice->version}), saved);
    QCOMPARE(store.load()->text, QString());

    // A row gone meanwhile is made again with the text.
    QVERIFY(shop.base().exec(QStringLiteral("DELETE FROM 안내장")));
    // With the row deleted, saving code 1 at version 0 still returns Saved and the text reads
    // back, so save creates the row when none exists.
    QCOMPARE(store.save({1, text, 0}), saved);
    QCOMPARE(store.load()->text, text);
}

// No widgets are used, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestExpiryStore)
#include "tst_expirystore.moc"
