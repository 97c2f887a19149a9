/*
 * Tests how service rules pick ledger lines and how ServiceReminders turns the matching lines into
 * due dates. addLine writes lines straight into the maintenance table by SQL, while rules go
 * through ServiceRuleStore. OilShop gives six vehicles with a 6-month oil rule, with their last
 * changes spread around kToday, and the period and filter tests slice that list in different ways.
 * Other tests build their own small shop to check distance prediction, part codes, the starter set
 * of rules, storing rules and one customer's next services.
 */
#include "ServiceReminders.h"
#include "ServiceRuleStore.h"
#include "TestShop.h"

#include <QtTest>

namespace {

const QDate kToday(2026, 12, 14);

// With empty keywords, the name serves as the rule's keywords.
ServiceRule rule(const QString &name, qint64 km, int months, const QString &keywords = {},
                 qint64 partCode = 0)
{
    ServiceRule r;
    r.name = name;
    r.keywords = keywords.isEmpty() ? name : keywords;
    r.partCode = partCode;
    r.interval = {km, months};
    return r;
}

// Returns the new rule's code. A code of 0 means the add failed, and qFatal then ends the run.
qint64 addRule(TestShop &shop, const ServiceRule &r)
{
    ServiceRuleStore store(shop.base());
    const qint64 code = store.add(r);
    if (code == 0)
        qFatal("addRule: %s", qPrintable(store.lastError()));
    return code;
}

// The values fill the date, kind, customer, part code, part name and reading columns in that
// order. Kind "1" is the default; OilShop writes "2" for a payment line, which must never count.
void addLine(TestShop &shop, qint64 customer, const QString &date, const QString &text,
             qint64 km = 0, qint64 partCode = 0, const QString &kind = QStringLiteral("1"))
{
    if (!shop.maintenance().exec(
                QStringLiteral("INSERT INTO 정비내역 (정비일자, 구분, 고객코드, "
                               "부품코드, 부품명, 주행) VALUES (?, ?, ?, ?, ?, ?)"),
                {date, kind, customer, partCode, text, km})) {
        qFatal("addLine: %s", qPrintable(shop.maintenance().lastError()));
    }
}

// One string per row: the vehicle and its due date.
QStringList vehicles(const QList<DueService> &list)
{
    QStringList out;
    for (const DueService &d : list)
        out << d.vehicle + QLatin1Char(' ') + d.due;
    return out;
}

// Six vehicles whose engine oil (every 6 months) falls due around today.
struct OilShop
{
    // Each due date is six months after the last change. For example, 2026.06.14 gives 2026.12.14,
    // which is kToday, and 2026.05.13 gives 2026.11.13, which is overdue. The 07.14 change gives
    // 2027.01.14 and the 07.13 change gives 2027.01.13, one day apart around the period ends.
    OilShop()
    {
        oil = addRule(shop, rule(QStringLiteral("엔진오일"), 0, 6));
        const auto add = [this](const char *vehicle, const char *name) {
            return shop.addCustomer(QString::fromUtf8(name), QString::fromUtf8(vehicle));
        };
        addLine(shop, add("서울11가1111", "김하나"), "2026.06.14", "엔진오일 교환");
        addLine(shop, add("서울22나2222", "이두리"), "2026.05.13", "엔진 오일 교환");
        addLine(shop, add("서울33다3333", "박세나"), "2026.07.14", "엔진오일(합성유) 교환");
        addLine(shop, add("서울44라4444", "최네리"), "2026.07.13", "엔진오일 교환");
        // Never had its oil changed here: nothing to remind of.
        addLine(shop, add("서울55마5555", "정다섯"), "2026.06.01", "와이퍼");
        // This vehicle had two oil changes, and only the later one, 2026.06.20, decides its due
        // date of 2026.12.20.
        const qint64 twice = add("서울66바6666", "강여섯");
        addLine(shop, twice, "2025.01.01", "엔진오일 교환");
        addLine(shop, twice, "2026.06.20", "엔진오일 교환");
        // A payment line never counts, whatever its text.
        addLine(shop, twice, "2026.11.01", "엔진오일", 0, 0, QStringLiteral("2"));
    }

    TestShop shop;
    qint64 oil = 0;
};

} // namespace

class TestServiceReminders : public QObject
{
    Q_OBJECT
private slots:
    void ruleMatchesLines_data();
    void ruleMatchesLines();
    void starterSetOnlyIntoAnEmptyList();
    void rulesRoundTrip();
    void dueListPeriodEdges_data();
    void dueListPeriodEdges();
    void dueListFilters_data();
    void dueListFilters();
    void dueByDistance();
    void partCodeDecidesWhereTheLineHasOne();
    void nextServicesOfOneCustomer();
};

void TestServiceReminders::ruleMatchesLines_data()
{
    QTest::addColumn<QString>("keywords");
    QTest::addColumn<qint64>("rulePart");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("linePart");
    QTest::addColumn<bool>("matches");

    // The rows show the matching rules. Blanks are ignored, a comma separates keywords, and Latin
    // letters match in either case. When both the rule and the line carry a part code, the code
    // decides; otherwise the text does.
    QTest::newRow("word") << "엔진오일" << qint64(0) << "엔진오일 교환" << qint64(0) << true;
    QTest::newRow("blanks do not matter")
            << "엔진 오일" << qint64(0) << "엔진오일교환" << qint64(0) << true;
    QTest::newRow("second word") << "부동액, 냉각수" << qint64(0) << "냉각수 보충" << qint64(0)
                                 << true;
    QTest::newRow("other text") << "엔진오일" << qint64(0) << "미션오일 교환" << qint64(0) << false;
    QTest::newRow("latin letters either case")
            << "ATF" << qint64(0) << "atf 교환" << qint64(0) << true;
    QTest::newRow("empty words match nothing")
            << " , " << qint64(0) << "엔진오일" << qint64(0) << false;
    // Both have a part code: the code decides, not the text.
    QTest::newRow("same part code") << "엔진오일" << qint64(7) << "합성유 4L" << qint64(7) << true;
    QTest::newRow("other part code")
            << "엔진오일" << qint64(7) << "엔진오일 필터" << qint64(8) << false;
    QTest::newRow("line typed freely")
            << "엔진오일" << qint64(7) << "엔진오일 교환" << qint64(0) << true;
    QTest::newRow("rule without code")
            << "엔진오일" << qint64(0) << "엔진오일 교환" << qint64(8) << true;
}

void TestServiceReminders::ruleMatchesLines()
{
    QFETCH(QString, keywords);
    QFETCH(qint64, rulePart);
    QFETCH(QString, text);
    QFETCH(qint64, linePart);
    QFETCH(bool, matches);
    // Only the keywords and part codes vary between rows; the name and interval stay fixed.
    QCOMPARE(rule(QStringLiteral("x"), 1000, 0, keywords, rulePart).matches(text, linePart),
             matches);
}

void TestServiceReminders::starterSetOnlyIntoAnEmptyList()
{
    TestShop shop;
    ServiceRuleStore store(shop.base());
    const QList<ServiceRule> starter = ServiceRuleStore::starterSet();
    // The starter set holds at least 9 rules, each complete, and goes only into an empty list.
    QVERIFY(starter.size() >= 9);
    for (const ServiceRule &r : starter)
        QVERIFY2(r.isComplete(), qPrintable(r.name));
    QCOMPARE(store.list()->size(), 0);

    QVERIFY2(store.addStarterSet(), qPrintable(store.lastError()));
    const auto stored = store.list();
    QCOMPARE(stored->size(), starter.size());
    QCOMPARE(stored->first().name, QStringLiteral("엔진오일"));
    QVERIFY(stored->first().active);

    // A second time, or into a list the shop began itself, adds nothing.
    QVERIFY(!store.addStarterSet());
    QCOMPARE(store.list()->size(), starter.size());
}

void TestServiceReminders::rulesRoundTrip()
{
    TestShop shop;
    ServiceRuleStore store(shop.base());
    // Keywords holding a single quote must come back from the store unchanged.
    ServiceRule r
            = rule(QStringLiteral("브레이크오일"), 40000, 24, QStringLiteral("브레이크 오일's"));
    r.code = addRule(shop, r);
    r.active = false;
    r.partCode = 12;
    QVERIFY(store.update(r));
    const ServiceRule back = store.list()->first();
    QCOMPARE(back.keywords, r.keywords);
    QCOMPARE(back.partCode, 12);
    QCOMPARE(back.interval.km, 40000);
    QCOMPARE(back.interval.months, 24);
    QVERIFY(!back.active);
    // Rules not in use, or that say nothing of when, are left out of the reminders.
    addRule(shop, rule(QStringLiteral("세차"), 0, 0));
    QCOMPARE(store.active()->size(), 0);
    QVERIFY(store.remove(r.code));
    QCOMPARE(store.list()->size(), 1);
}

void TestServiceReminders::dueListPeriodEdges_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("due");

    // An empty start date sets no lower limit, so overdue rows are included. Rows come sorted by
    // due date. The vehicle due 2027.01.14 falls one day after the end and is left out.
    QTest::newRow("overdue up to 30 days ahead")
            << ""
            << "2027.01.13"
            << QStringList {"서울22나2222 2026.11.13", "서울11가1111 2026.12.14",
                            "서울66바6666 2026.12.20", "서울44라4444 2027.01.13"};
    QTest::newRow("both ends included")
            << "2026.11.13"
            << "2026.12.14" << QStringList {"서울22나2222 2026.11.13", "서울11가1111 2026.12.14"};
    // The period lies between two due dates, so it holds none of them.
    QTest::newRow("a day inside both ends") << "2026.11.14"
                                            << "2026.12.13" << QStringList {};
    QTest::newRow("one day") << "2027.01.14"
                             << "2027.01.14" << QStringList {"서울33다3333 2027.01.14"};
}

void TestServiceReminders::dueListPeriodEdges()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, due);
    OilShop s;
    ServiceReminders reminders(s.shop.stores());
    const auto list = reminders.due({from, to, 0, {}, {}, kToday});
    QVERIFY2(list, qPrintable(reminders.lastError()));
    QCOMPARE(vehicles(*list), due);
    for (const DueService &d : *list) {
        QCOMPARE(d.service, QStringLiteral("엔진오일"));
        // daysLeft counts the days from kToday to the due date, so it is negative for overdue
        // rows.
        QCOMPARE(d.daysLeft, kToday.daysTo(QDate::fromString(d.due, QStringLiteral("yyyy.MM.dd"))));
    }
}

void TestServiceReminders::dueListFilters_data()
{
    QTest::addColumn<QString>("vehicle");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("oilOnly");
    QTest::addColumn<QStringList>("due");

    // The end date is 2026.12.31. The wiper rule makes the 5555 vehicle due on 2026.12.01, six
    // months after its only wiper line.
    QTest::newRow("every service")
            << ""
            << "" << false
            << QStringList {"서울22나2222 2026.11.13", "서울11가1111 2026.12.14",
                            "서울55마5555 2026.12.01", "서울66바6666 2026.12.20"};
    QTest::newRow("one service") << ""
                                 << "" << true
                                 << QStringList {"서울22나2222 2026.11.13",
                                                 "서울11가1111 2026.12.14",
                                                 "서울66바6666 2026.12.20"};
    // A vehicle fragment may match anywhere in the number, but a name must match from its first
    // letter.
    QTest::newRow("vehicle fragment") << "5555"
                                      << "" << false << QStringList {"서울55마5555 2026.12.01"};
    QTest::newRow("name begins with") << ""
                                      << "이" << false << QStringList {"서울22나2222 2026.11.13"};
    QTest::newRow("name inside is no match") << ""
                                             << "두리" << false << QStringList {};
    // The % is taken as itself and not as a wildcard, so no vehicle matches.
    QTest::newRow("a typed % is a character") << "%"
                                              << "" << false << QStringList {};
}

void TestServiceReminders::dueListFilters()
{
    QFETCH(QString, vehicle);
    QFETCH(QString, name);
    QFETCH(bool, oilOnly);
    QFETCH(QStringList, due);
    OilShop s;
    // Wipers every 6 months: only the one vehicle that had them.
    addRule(s.shop, rule(QStringLiteral("와이퍼"), 0, 6));
    ServiceReminders reminders(s.shop.stores());
    // When oilOnly is set, passing the oil rule's code keeps just that rule; 0 keeps every rule.
    auto list = reminders.due(
            {QString(), QStringLiteral("2026.12.31"), oilOnly ? s.oil : 0, vehicle, name, kToday});
    QVERIFY2(list, qPrintable(reminders.lastError()));
    // Sorted by due date; the comparison reads easier by vehicle.
    std::sort(list->begin(), list->end(),
              [](const DueService &a, const DueService &b) { return a.vehicle < b.vehicle; });
    QStringList expected = due;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(vehicles(*list), expected);
}

void TestServiceReminders::dueByDistance()
{
    TestShop shop;
    addRule(shop, rule(QStringLiteral("엔진오일"), 5000, 12));
    const qint64 c = shop.addCustomer(QStringLiteral("김주행"), QStringLiteral("부산12가3456"));
    // Lines of other services still give readings: 30000 on 01.01 and 33000 on 03.02.
    addLine(shop, c, "2026.01.01", "타이어 펑크수리", 30000);
    addLine(shop, c, "2026.03.02", "와이퍼", 33000);
    addLine(shop, c, "2026.05.01", "엔진오일 교환", 36000);
    // A slip of the finger on the same visit, and a line without a reading.
    addLine(shop, c, "2026.05.01", "오일필터", 360000);
    addLine(shop, c, "2026.06.01", "세차", 0);
    ServiceReminders reminders(shop.stores());
    const auto list = reminders.due({QString(), QStringLiteral("2027.12.31"), 0, {}, {}, kToday});
    QVERIFY2(list, qPrintable(reminders.lastError()));
    QCOMPARE(list->size(), 1);
    const DueService d = list->first();
    QCOMPARE(d.customer, c);
    QCOMPARE(d.name, QStringLiteral("김주행"));
    QCOMPARE(d.lastDate, QStringLiteral("2026.05.01"));
    QCOMPARE(d.lastKm, 36000);
    // 50 km a day: 5 000 km in 100 days.
    QCOMPARE(d.due, QStringLiteral("2026.08.09"));
    QVERIFY(d.byDistance);
    // 227 days from 2026.05.01 to kToday at 50 km a day gives 36000 + 11350 = 47350 km today. The
    // due date lies 127 days back, so daysLeft is -127.
    QCOMPARE(d.todayKm.value_or(-1), 47350);
    QCOMPARE(d.daysLeft, -127);
}

void TestServiceReminders::partCodeDecidesWhereTheLineHasOne()
{
    TestShop shop;
    addRule(shop, rule(QStringLiteral("엔진오일"), 0, 6, QStringLiteral("엔진오일"), 7));
    const qint64 byCode = shop.addCustomer(QStringLiteral("가"), QStringLiteral("11가0001"));
    const qint64 byText = shop.addCustomer(QStringLiteral("나"), QStringLiteral("11가0002"));
    const qint64 other = shop.addCustomer(QStringLiteral("다"), QStringLiteral("11가0003"));
    // The first line has a different text but the same code 7, and it matches. The second line has
    // no code, so its text decides and it matches.
    addLine(shop, byCode, "2026.06.01", "합성유 4L", 0, 7);
    addLine(shop, byText, "2026.06.02", "엔진오일 교환", 0, 0);
    // Part code 8 differs from the rule's 7, so this line does not match although its text holds
    // the keyword.
    addLine(shop, other, "2026.06.03", "엔진오일 필터", 0, 8);
    ServiceReminders reminders(shop.stores());
    const auto list = reminders.due({QString(), QStringLiteral("2027.12.31"), 0, {}, {}, kToday});
    QVERIFY2(list, qPrintable(reminders.lastError()));
    QCOMPARE(vehicles(*list), (QStringList {"11가0001 2026.12.01", "11가0002 2026.12.02"}));
}

void TestServiceReminders::nextServicesOfOneCustomer()
{
    OilShop s;
    addRule(s.shop, rule(QStringLiteral("미션오일"), 0, 48));
    const qint64 c = s.shop.addCustomer(QStringLiteral("한고객"), QStringLiteral("77사7777"));
    addLine(s.shop, c, "2026.01.10", "미션오일 교환");
    addLine(s.shop, c, "2026.03.01", "엔진오일 교환");
    ServiceReminders reminders(s.shop.stores());
    // forCustomer gives the customer's next due date for each rule, sorted by date, with overdue
    // dates included. The oil change of 2026.03.01 plus 6 months gives 2026.09.01. The mission oil
    // change of 2026.01.10 plus 48 months gives 2030.01.10.
    const auto mine = reminders.forCustomer(c, kToday);
    QVERIFY2(mine, qPrintable(reminders.lastError()));
    QCOMPARE(vehicles(*mine), (QStringList {"77사7777 2026.09.01", "77사7777 2030.01.10"}));
    QCOMPARE(mine->first().service, QStringLiteral("엔진오일"));
    QCOMPARE(mine->last().service, QStringLiteral("미션오일"));
    // A customer with no lines gets an empty list.
    QCOMPARE(reminders.forCustomer(s.shop.addCustomer("새고객", "88아8888"), kToday)->size(), 0);
}

QTEST_MAIN(TestServiceReminders)
#include "tst_servicereminders.moc"
