/*
 * Checks that the stored service-due summary stays equal to the due list worked out straight from
 * the ledger lines, after ledger writes, undo, rule edits and schema upgrades. Each test builds a
 * SummaryShop, which adds three rules, three customers and their lines, and then runs one due list
 * so that the summary rows exist. The test then makes one kind of change and calls verifySummary.
 * verifySummary compares the stored rows with a fresh compute over the active rules, and compares
 * the reminders read through the summary with those read from the lines. The last test checks that
 * due lists come in batches of kBatch rows and stop when the callback returns false.
 */
#include "ChangeRecord.h"
#include "ChangeUndo.h"
#include "CustomerStore.h"
#include "LedgerStore.h"
#include "RecordingProgress.h"
#include "Schema.h"
#include "ServiceDueSummary.h"
#include "ServiceReminders.h"
#include "ServiceRuleStore.h"
#include "TestShop.h"

#include <QtTest>

namespace {

const QDate kToday(2026, 12, 14);
// The fields are the start date, end date, rule code, vehicle filter, name filter and today. An
// empty start, the far end date and rule code 0 with no filters ask for every due service there
// is.
const DueQuery kEveryDue {QString(), QStringLiteral("9999.12.31"), 0, {}, {}, kToday};

// The keywords are the name itself, so a line matches when its text holds the name. Part code 0
// leaves the text to decide.
ServiceRule rule(const QString &name, qint64 km, int months, qint64 partCode = 0)
{
    ServiceRule r;
    r.name = name;
    r.keywords = name;
    r.partCode = partCode;
    r.interval = {km, months};
    return r;
}

// Every line gets price 10000 and quantity 1, and computeAmounts runs after they are set. A km of
// 0 stands for a line with no reading written.
LedgerLine line(qint64 customer, const QString &date, const QString &text, qint64 km,
                qint64 partCode = 0)
{
    LedgerLine l;
    l.customer = customer;
    l.date = date;
    l.text = text;
    l.partCode = partCode;
    l.mileage = km;
    l.price = 10000;
    l.quantity = 1;
    l.computeAmounts();
    return l;
}

// Builds one string per due row from every field the summary could get wrong. Comparing the two
// string lists with QCOMPARE then shows the first row that differs. A missing todayKm prints as
// "-".
QStringList texts(const QList<DueService> &list)
{
    QStringList out;
    for (const DueService &d : list) {
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                        .arg(d.vehicle, d.service, d.lastDate)
                        .arg(d.lastKm)
                        .arg(d.todayKm ? QString::number(*d.todayKm) : QStringLiteral("-"), d.due)
                        .arg(d.daysLeft)
                        .arg(d.byDistance)
                        .arg(d.customer);
    }
    return out;
}

// A time one minute back, given to ChangeUndo as its start, so a change made during the test comes
// after it.
QString since()
{
    return QDateTime::currentDateTime().addSecs(-60).toString("yyyy.MM.dd HH:mm:ss");
}

// Three vehicles with a few years of services and readings, the summary made from them.
struct SummaryShop
{
    // The third rule has part code 7, and the "합성유" line of customer a carries that code with a
    // text that does not hold the rule's name. Customer b has one slip reading of 912000 between
    // sane ones. Customer c has only a line with no reading. ChangeRecord::start comes after every
    // setup write.
    SummaryShop()
    {
        ServiceRuleStore rules(shop.base());
        for (const ServiceRule &r : {rule(QStringLiteral("엔진오일"), 10000, 6),
                                     rule(QStringLiteral("타이밍벨트"), 80000, 0),
                                     rule(QStringLiteral("미션오일"), 40000, 48, 7)}) {
            // add returns 0 on failure, and qFatal then ends the whole test run rather than just
            // this test.
            if (rules.add(r) == 0)
                qFatal("rule: %s", qPrintable(rules.lastError()));
        }
        a = shop.addCustomer(QStringLiteral("김하나"), QStringLiteral("11가1111"));
        b = shop.addCustomer(QStringLiteral("이두리"), QStringLiteral("22나2222"));
        c = shop.addCustomer(QStringLiteral("박세나"), QStringLiteral("33다3333"));
        LedgerStore ledger(shop.stores());
        const QList<LedgerLine> lines {
                line(a, "2025.01.10", "엔진오일 교환", 30000),
                line(a, "2025.01.10", "와이퍼", 30000),
                line(a, "2025.07.02", "엔진오일 교환", 38000),
                line(a, "2026.01.05", "타이밍벨트 교환", 46500),
                line(a, "2026.01.05", "합성유", 46500, 7),
                line(b, "2024.03.01", "엔진 오일", 120000),
                line(b, "2025.03.01", "점검", 912000), // a slip of the pen
                line(b, "2026.02.01", "미션오일", 141000),
                line(c, "2026.10.01", "엔진오일 교환", 0),
        };
        if (!ledger.insertLines(lines))
            qFatal("lines: %s", qPrintable(ledger.lastError()));
        ServiceReminders reminders(shop.stores());
        // This first due list makes the summary rows, so every test starts from a filled summary.
        // madeByTheLayoutSteps checks that they are not empty.
        if (!reminders.due(kEveryDue))
            qFatal("due: %s", qPrintable(reminders.lastError()));
        ChangeRecord::start(shop.base());
    }

    // Returns the lineCode of the customer's first line whose text is exactly this. If there is
    // none, qFatal ends the run, so the function never falls off its end.
    qint64 lineOf(qint64 customer, const QString &text)
    {
        const QList<LedgerLine> lines = LedgerStore(shop.stores()).lines(customer).value();
        for (const LedgerLine &l : lines) {
            if (l.text == text)
                return l.lineCode;
        }
        qFatal("no line %s", qPrintable(text));
    }

    TestShop shop;
    qint64 a = 0;
    qint64 b = 0;
    qint64 c = 0;
};

// The rows kept are those the lines make now, and the list read from them is the list worked
// out from every line.
void verifySummary(TestShop &shop)
{
    // The first block compares the stored rows with those computed from the lines, but only when
    // the summary was made for the current rules.
    ServiceDueSummary summary(shop.maintenance());
    const auto rules = ServiceRuleStore(shop.base()).active();
    QVERIFY(rules);
    const auto stored = summary.stored();
    QVERIFY2(stored, qPrintable(summary.lastError()));
    // If the summary does not follow the current rules, this comparison is skipped. The due list
    // below must then bring the rows up to date, and the final check compares them in every case.
    if (summary.follows(*rules).value_or(false))
        QVERIFY(*stored == summary.compute(*rules).value());

    ServiceReminders reminders(shop.stores());
    const auto fromSummary = reminders.due(kEveryDue);
    QVERIFY2(fromSummary, qPrintable(reminders.lastError()));
    const auto fromLines = reminders.dueFromLines(kEveryDue);
    QVERIFY2(fromLines, qPrintable(reminders.lastError()));
    // A non-empty list keeps the comparison from passing on two empty lists.
    QVERIFY(!fromLines->isEmpty());
    QCOMPARE(texts(*fromSummary), texts(*fromLines));
    QVERIFY(summary.stored().value() == summary.compute(*rules).value());
}

} // namespace

class TestServiceDueSummary : public QObject
{
    Q_OBJECT
private slots:
    void followsEveryWrite_data();
    void followsEveryWrite();
    void followsTheRules_data();
    void followsTheRules();
    void madeByTheLayoutSteps_data();
    void madeByTheLayoutSteps();
    void firstRowsBeforeTheRest();
};

void TestServiceDueSummary::followsEveryWrite_data()
{
    QTest::addColumn<QString>("write");
    // Each row names one kind of change that followsEveryWrite makes before verifySummary runs.
    for (const char *write :
         {"insert", "insert without reading", "insert several", "payment", "update text",
          "update date and reading", "update to other customer", "delete", "delete customer",
          "undo of a delete", "undo of a customer delete", "undo of an insert"}) {
        QTest::newRow(write) << QString::fromUtf8(write);
    }
}

void TestServiceDueSummary::followsEveryWrite()
{
    QFETCH(QString, write);
    SummaryShop s;
    Stores &stores = s.shop.stores();
    LedgerStore ledger(stores);
    // Undoes the latest recorded change of the customer and requires the outcome Undone. It fails
    // the test from inside the lambda if no action is found.
    const auto undoLast = [&](qint64 customer) {
        ChangeUndo undo(stores, since());
        const auto action = undo.last(customer);
        QVERIFY2(action, qPrintable(undo.lastError()));
        QCOMPARE(undo.undo(*action), ChangeUndo::Outcome::Undone);
    };
    if (write == "insert") {
        // Customer c had only a line without a reading, so this line gives c a first reading.
        QVERIFY(ledger.insertLine(line(s.c, "2026.11.20", "엔진오일", 8000)) > 0);
    } else if (write == "insert without reading") {
        QVERIFY(ledger.insertLine(line(s.a, "2026.12.01", "엔진오일", 0)) > 0);
    } else if (write == "insert several") {
        // One call writes lines of two customers at once, so both customers' rows must change.
        QVERIFY(ledger.insertLines({line(s.a, "2026.06.01", "엔진오일", 52000),
                                    line(s.b, "2026.06.01", "타이밍벨트", 150000)}));
    } else if (write == "payment") {
        // A payment line; the summary must still equal the list made from the lines.
        QVERIFY(ledger.insertPayment(s.a, "2026.12.01", 5000) > 0);
    } else if (write.startsWith("update")) {
        auto lines = ledger.lines(s.a).value();
        // Index 2 assumes lines() returns a's lines in the order they were inserted. The QCOMPARE
        // on the text stops the test if that order changes.
        LedgerLine l = lines.at(2); // the oil of 2025.07.02
        QCOMPARE(l.text, QStringLiteral("엔진오일 교환"));
        if (write == "update text") {
            l.text = QStringLiteral("에어컨 필터");
        } else if (write == "update date and reading") {
            l.date = QStringLiteral("2026.08.01");
            l.mileage = 51000;
        } else {
            // Moving the line to customer c changes the rows of two customers at once.
            l.customer = s.c;
        }
        QVERIFY(ledger.updateLine(l));
    } else if (write == "delete") {
        // Deletes the line that the belt rule matched, so a's belt row goes.
        QVERIFY(ledger.deleteLine(s.lineOf(s.a, "타이밍벨트 교환"), s.a));
    } else if (write == "delete customer") {
        // Removes customer b together with b's lines, including the slip reading.
        QVERIFY(CustomerStore(stores).remove(s.b));
    } else if (write == "undo of a delete") {
        QVERIFY(ledger.deleteLine(s.lineOf(s.a, "타이밍벨트 교환"), s.a));
        undoLast(s.a);
    } else if (write == "undo of a customer delete") {
        QVERIFY(CustomerStore(stores).remove(s.b));
        undoLast(s.b);
    } else if (write == "undo of an insert") {
        QVERIFY(ledger.insertLine(line(s.c, "2026.11.20", "엔진오일", 8000)) > 0);
        undoLast(s.c);
    }
    verifySummary(s.shop);
}

// Each row names one edit of the rules. The summary must follow it without any ledger write.
void TestServiceDueSummary::followsTheRules_data()
{
    QTest::addColumn<QString>("edit");
    for (const char *edit : {"interval", "keywords", "part code", "switched off", "deleted",
                             "added", "switched on again"})
        QTest::newRow(edit) << QString::fromUtf8(edit);
}

void TestServiceDueSummary::followsTheRules()
{
    QFETCH(QString, edit);
    SummaryShop s;
    ServiceRuleStore rules(s.shop.base());
    // The first rule listed is taken as the oil rule, the first one added in SummaryShop.
    ServiceRule oil = rules.list().value().first();
    if (edit == "interval") {
        oil.interval = {5000, 3};
        QVERIFY(rules.update(oil));
    } else if (edit == "keywords") {
        // After this edit the oil rule matches a's wiper line instead of the oil changes.
        oil.keywords = QStringLiteral("와이퍼");
        QVERIFY(rules.update(oil));
    } else if (edit == "part code") {
        // The mission rule was added last. Once its part code is cleared the text decides, so a's
        // part-code-7 line stops matching, while b's line, whose text holds the name, still
        // matches.
        ServiceRule mission = rules.list().value().last();
        mission.partCode = 0;
        QVERIFY(rules.update(mission));
    } else if (edit == "switched off") {
        oil.active = false;
        QVERIFY(rules.update(oil));
    } else if (edit == "deleted") {
        QVERIFY(rules.remove(oil.code));
    } else if (edit == "added") {
        // A months-only rule whose name appears in the text of b's slip-reading line.
        QVERIFY(rules.add(rule(QStringLiteral("점검"), 0, 12)) > 0);
    } else if (edit == "switched on again") {
        // The summary is checked once with the rule off and again after it is switched back on.
        oil.active = false;
        QVERIFY(rules.update(oil));
        verifySummary(s.shop);
        oil.active = true;
        QVERIFY(rules.update(oil));
    }
    verifySummary(s.shop);
    // The summary holds the rules in use and nothing else.
    ServiceDueSummary summary(s.shop.maintenance());
    // After the due lists, the summary must record exactly the active rules.
    QCOMPARE(summary.follows(rules.active().value()), std::optional<bool>(true));
}

void TestServiceDueSummary::madeByTheLayoutSteps_data()
{
    // The schema version the maintenance base is set back to before Schema::upgrade runs.
    QTest::addColumn<int>("from");
    QTest::newRow("before the summary") << 4;
    QTest::newRow("dates as text") << 6;
}

void TestServiceDueSummary::madeByTheLayoutSteps()
{
    QFETCH(int, from);
    SummaryShop s;
    Database &db = s.shop.maintenance();
    const auto before = ServiceDueSummary(db).stored().value();
    QVERIFY(!before.isEmpty());
    const QString table = ServiceDueSummary::table();
    // At version 4 neither summary table exists yet, so both are dropped.
    if (from == 4) {
        QVERIFY(db.exec(QStringLiteral("DROP TABLE %1").arg(table)));
        QVERIFY(db.exec(QStringLiteral("DROP TABLE %1").arg(ServiceDueSummary::rulesTable())));
    } else {
        // The rows as the first layout kept them, with "yyyy.mm.dd" dates.
        const auto text = [](const char *column) {
            // Turns an integer date such as 20261214 into the text 2026.12.14, and 0 into empty
            // text.
            return QStringLiteral("CASE WHEN %1 = 0 THEN '' ELSE substr(CAST(%1 AS TEXT), 1, 4) "
                                  "|| '.' || substr(CAST(%1 AS TEXT), 5, 2) || '.' || "
                                  "substr(CAST(%1 AS TEXT), 7, 2) END")
                    .arg(QString::fromUtf8(column));
        };
        // Copies the rows with the three date columns as text, then remakes the table through
        // addTables. Inserting the copied rows back leaves text dates in the current columns,
        // which the upgrade from version 6 must convert.
        QVERIFY(db.exec(QStringLiteral("CREATE TABLE 예정복사 AS SELECT 고객코드, 주기코드, "
                                       "%1 AS 최근일자, 최근주행, 거리합, 일수합, %2 AS 기준일자, "
                                       "기준주행, 기준포함, %3 AS 예정일자, 거리예정 FROM %4")
                                .arg(text("최근일"), text("기준일"), text("예정일"), table)));
        QVERIFY(db.exec(QStringLiteral("DROP TABLE %1").arg(table)));
        QVERIFY(ServiceDueSummary::addTables(db));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM 예정복사").arg(table)));
        QVERIFY(db.exec(QStringLiteral("DROP TABLE 예정복사")));
    }
    // Sets the stored version back so that Schema::upgrade runs its steps from this version.
    QVERIFY(db.exec(
            QStringLiteral("UPDATE schema_version SET version = %1 WHERE id = 1").arg(from)));
    QCOMPARE(Schema::upgrade(s.shop.prompter(), db), Schema::Outcome::Ready);
    QCOMPARE(Schema::storedVersion(db), Schema::currentVersion(StoreId::Maintenance));
    const auto rules = ServiceRuleStore(s.shop.base()).active().value();
    if (from == 6) {
        // The rows are carried over.
        QVERIFY(ServiceDueSummary(db).stored().value() == before);
        QCOMPARE(ServiceDueSummary(db).follows(rules), std::optional<bool>(true));
        return;
    }
    // The steps make the tables only; a line written before the rows are made adds none.
    QVERIFY(ServiceDueSummary(db).stored().value().isEmpty());
    QVERIFY(LedgerStore(s.shop.stores()).insertLine(line(s.c, "2026.11.20", "엔진오일", 8000)) > 0);
    QVERIFY(ServiceDueSummary(db).stored().value().isEmpty());
    // The first list makes them, with its progress.
    RecordingProgress progress;
    ServiceReminders reminders(s.shop.stores());
    reminders.setProgress(&progress);
    QVERIFY2(reminders.due(kEveryDue), qPrintable(reminders.lastError()));
    QCOMPARE(progress.starts(), 1);
    QCOMPARE(progress.steps(), progress.maximum());
    QCOMPARE(progress.finishes(), 1);
    QCOMPARE(ServiceDueSummary(db).follows(rules), std::optional<bool>(true));
    verifySummary(s.shop);
}

void TestServiceDueSummary::firstRowsBeforeTheRest()
{
    SummaryShop s;
    LedgerStore ledger(s.shop.stores());
    QList<LedgerLine> lines;
    // Adds kBatch + 10 customers with one oil line each, so the due list holds more than one batch
    // beside SummaryShop's rows.
    for (int i = 0; i < ServiceReminders::kBatch + 10; ++i) {
        const qint64 customer = s.shop.addCustomer(QStringLiteral("고객%1").arg(i),
                                                   QStringLiteral("44라%1").arg(1000 + i));
        lines << line(customer, "2026.03.01", "엔진오일", 10000 + i);
    }
    QVERIFY(ledger.insertLines(lines));
    ServiceReminders reminders(s.shop.stores());
    QList<int> batches;
    // The callback receives each batch as it is made; returning true asks for the next one.
    const auto all = reminders.due(kEveryDue, [&](const QList<DueService> &rows) {
        batches << int(rows.size());
        return true;
    });
    QVERIFY(all);
    // The first batch holds exactly kBatch rows, and the batch sizes add up to the whole answer.
    QCOMPARE(batches.first(), ServiceReminders::kBatch);
    QCOMPARE(std::accumulate(batches.begin(), batches.end(), 0), int(all->size()));
    // Stopped after the first rows: those are all it answers.
    const auto first = reminders.due(kEveryDue, [](const QList<DueService> &) { return false; });
    QVERIFY(first);
    QCOMPARE(texts(*first), texts(all->mid(0, ServiceReminders::kBatch)));
}

QTEST_MAIN(TestServiceDueSummary)
#include "tst_serviceduesummary.moc"
