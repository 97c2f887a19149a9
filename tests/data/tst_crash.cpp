#include "LedgerStore.h"
#include "Stores.h"
#include "TestShop.h"
#include "WriterAction.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

namespace {

// Enough kills that many land inside a commit, bounded in time for a busy machine.
const int kKills = 150;
const qint64 kTimeCapMs = 30000;
// The writer stores an action in some tens of milliseconds (each commit waits for the disk)
// and opens the stores in about as long.
const int kLongestRunMs = 150;
const int kStartMs = 60;

struct StoredLine
{
    qint64 customer = 0;
    QString content;
    bool operator==(const StoredLine &) const = default;
};

// The customers and lines of the shop, as WriterAction describes them.
struct ShopState
{
    QMap<qint64, QString> customers;
    QMap<qint64, StoredLine> lines;

    bool operator==(const ShopState &) const = default;

    void apply(const WriterAction &a)
    {
        switch (a.kind) {
        case WriterAction::AddCustomer:
            customers.insert(a.customer, a.content);
            break;
        case WriterAction::InsertLine:
        case WriterAction::Payment:
        case WriterAction::UpdateLine:
            lines.insert(a.line, {a.customer, a.content});
            break;
        case WriterAction::DeleteLine:
            lines.remove(a.line);
            break;
        case WriterAction::DeleteCustomer:
            customers.remove(a.customer);
            lines.removeIf([&a](const auto &l) { return l.value().customer == a.customer; });
            break;
        }
    }

    static std::optional<ShopState> read(Stores &stores)
    {
        ShopState state;
        auto customers = stores.base().query(
                QStringLiteral("SELECT 고객코드, 고객명, 차량번호 FROM 고객"));
        if (!customers)
            return std::nullopt;
        while (customers->next()) {
            state.customers.insert(customers->value(0).toLongLong(),
                                   WriterAction::customerContent(customers->value(1).toString(),
                                                                 customers->value(2).toString()));
        }
        // Every customer a line names, whether it still exists or not. Read to the end
        // before the lines are: a server connection gives up the rest of a result when it
        // runs another statement.
        auto owners = stores.maintenance().query(
                QStringLiteral("SELECT DISTINCT 고객코드 FROM 정비내역"));
        if (!owners)
            return std::nullopt;
        QList<qint64> codes;
        while (owners->next())
            codes << owners->value(0).toLongLong();
        LedgerStore ledger(stores);
        for (qint64 code : codes) {
            const auto lines = ledger.lines(code);
            if (!lines)
                return std::nullopt;
            for (const LedgerLine &l : *lines)
                state.lines.insert(l.lineCode, {l.customer, WriterAction::lineContent(l)});
        }
        return state;
    }
};

// The keys whose rows differ between what should be stored and what is.
QString difference(const ShopState &expected, const ShopState &found)
{
    QStringList out;
    const auto compare = [&out](const char *what, const auto &want, const auto &have) {
        for (auto it = want.begin(); it != want.end(); ++it) {
            if (!have.contains(it.key()))
                out << QStringLiteral("%1 %2 missing").arg(QLatin1String(what)).arg(it.key());
            else if (!(have.value(it.key()) == it.value()))
                out << QStringLiteral("%1 %2 differs").arg(QLatin1String(what)).arg(it.key());
        }
        for (auto it = have.begin(); it != have.end(); ++it) {
            if (!want.contains(it.key()))
                out << QStringLiteral("%1 %2 unexpected").arg(QLatin1String(what)).arg(it.key());
        }
    };
    compare("customer", expected.customers, found.customers);
    compare("line", expected.lines, found.lines);
    return out.join(QStringLiteral(", "));
}

// The one key found that was not expected: the key an insert in flight got, if it landed.
template<typename Map>
qint64 newKey(const Map &expected, const Map &found)
{
    QList<qint64> keys;
    for (auto it = found.begin(); it != found.end(); ++it) {
        if (!expected.contains(it.key()))
            keys << it.key();
    }
    return keys.size() == 1 ? keys.first() : -1;
}

QString tail(const QByteArray &log)
{
    return QString::fromUtf8(log.right(600));
}

qint64 count(Database &db, const QString &sql)
{
    return db.scalar(sql).toLongLong();
}

} // namespace

// A writer driving the store classes (customers added and deleted, lines inserted, changed
// and deleted, payments) is killed at random moments, again and again, on one shop. After
// every kill both stores hold every action the writer had reported, and the action it was in
// the middle of in both or in neither; each customer's summary equals its lines and no row
// is left without its customer. Files pass the integrity check; a server has ended the
// killed writer's connections (and so rolled back what it left unfinished) before anything
// is read.
class TestCrash : public QObject
{
    Q_OBJECT
private slots:
    void killedWriterLeavesEveryActionWholeOrAbsent();

private:
    struct Counts
    {
        int kills = 0;
        int inFlight = 0; // kills that came in the middle of an action
        int landed = 0; // of those, the ones whose action had been stored
        int reported = 0; // actions the writers reported done
    };
    void runWriterAndKill(TestShop &shop, QRandomGenerator &random, QByteArray *log);
    void checkStores(TestShop &shop, const QByteArray &log, ShopState *known, Counts *counts);
};

void TestCrash::killedWriterLeavesEveryActionWholeOrAbsent()
{
    TestShop shop(true, false);
    // Only the writer and the checks connect: the server's count of connections tells when
    // the killed writer's are gone.
    shop.stores().closeAll();
    QRandomGenerator random(QRandomGenerator::global()->generate());
    ShopState known; // what the last check found: the shop is empty at first
    Counts counts;
    QElapsedTimer clock;
    clock.start();
    while (counts.kills < kKills && clock.elapsed() < kTimeCapMs) {
        QByteArray log;
        runWriterAndKill(shop, random, &log);
        if (QTest::currentTestFailed())
            return;
        ++counts.kills;
        checkStores(shop, log, &known, &counts);
        if (QTest::currentTestFailed())
            return;
    }
    qInfo("%d kills in %.1f s, %d of them in the middle of an action (%d of those had landed); "
          "%d actions reported done",
          counts.kills, clock.elapsed() / 1000.0, counts.inFlight, counts.landed, counts.reported);
    // Kills between two actions prove little: most must come while one is under way.
    QVERIFY(counts.inFlight > 0);
}

void TestCrash::runWriterAndKill(TestShop &shop, QRandomGenerator &random, QByteArray *log)
{
    const QString logPath = shop.root() + QStringLiteral("/writer.log");
    QFile::remove(logPath);
    QStringList arguments {shop.root(), logPath, QString::number(random.generate())};
    if (shop.onServer())
        arguments << TestServer::url(*shop.stores().server());
    QProcess writer;
    writer.start(QCoreApplication::applicationDirPath() + QStringLiteral("/crashwriter"),
                 arguments);
    QVERIFY(writer.waitForStarted());
    if (random.bounded(10) == 0) {
        // While it opens the stores, which is when a commit an earlier writer left
        // unfinished is rolled back.
        QThread::msleep(random.bounded(kStartMs));
    } else {
        QVERIFY2(writer.waitForReadyRead(30000), writer.readAllStandardError().constData());
        QThread::msleep(random.bounded(kLongestRunMs));
    }
    writer.kill(); // SIGKILL: no clean shutdown, no rollback, no unlock
    QVERIFY(writer.waitForFinished());
    QFile logFile(logPath);
    if (logFile.open(QIODevice::ReadOnly))
        *log = logFile.readAll();
    QVERIFY2(writer.exitStatus() == QProcess::CrashExit,
             qPrintable(QStringLiteral("the writer stopped by itself (%1): %2")
                                .arg(writer.exitCode())
                                .arg(tail(*log))));
}

void TestCrash::checkStores(TestShop &shop, const QByteArray &log, ShopState *known, Counts *counts)
{
    // What the reported actions make of the state the last check found, and the action in
    // flight, if there was one.
    const QList<WriterAction> actions = WriterAction::readLog(log);
    ShopState expected = *known;
    std::optional<WriterAction> pending;
    for (const WriterAction &a : actions) {
        if (a.done)
            expected.apply(a);
        else
            pending = a;
    }
    counts->reported += int(actions.size()) - (pending ? 1 : 0);
    counts->inFlight += pending ? 1 : 0;

    const std::optional<ServerSettings> &server = shop.stores().server();
    if (server) {
        // The server notices the closed connection and rolls its transaction back.
        QTRY_COMPARE_WITH_TIMEOUT(TestServer::connections(*server), 0, 10000);
    }
    ScriptedPrompter prompter;
    Stores stores(shop.stores().paths(), server);
    QVERIFY(stores.openBase(prompter));
    QVERIFY(stores.openMaintenance(prompter));
    QVERIFY(prompter.shown().isEmpty());
    if (!server) {
        for (Database *db : {&stores.base(), &stores.maintenance()}) {
            QCOMPARE(db->scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                     QStringLiteral("ok"));
        }
    }

    // Every reported action is there; the one in flight is there whole or not at all.
    const std::optional<ShopState> found = ShopState::read(stores);
    QVERIFY(found);
    bool whole = *found == expected;
    if (!whole && pending) {
        WriterAction a = *pending;
        if (a.kind == WriterAction::AddCustomer)
            a.customer = newKey(expected.customers, found->customers);
        else if (a.kind == WriterAction::InsertLine || a.kind == WriterAction::Payment)
            a.line = newKey(expected.lines, found->lines);
        ShopState applied = expected;
        applied.apply(a);
        whole = *found == applied;
        counts->landed += whole ? 1 : 0;
    }
    QVERIFY2(whole,
             qPrintable(QStringLiteral("kill %1: %2\nin flight: %3\nlog ends: %4")
                                .arg(counts->kills)
                                .arg(difference(expected, *found),
                                     pending ? QString::fromUtf8(pending->beginText())
                                             : QStringLiteral("nothing"),
                                     tail(log))));

    // Each summary is what its customer's lines add up to; no line, summary or bankbook row
    // is left without its customer, and no customer without its summary and bankbook row.
    LedgerStore ledger(stores);
    for (auto it = found->customers.begin(); it != found->customers.end(); ++it) {
        const auto stored = ledger.storedSummary(it.key());
        const auto computed = ledger.computeSummary(it.key());
        QVERIFY2(stored && computed && *stored == *computed,
                 qPrintable(QStringLiteral("kill %1: the summary of customer %2 is not its lines")
                                    .arg(counts->kills)
                                    .arg(it.key())));
    }
    Database &m = stores.maintenance();
    const QString customers = m.table(StoreId::Base, QStringLiteral("고객"));
    const QString summaries = m.table(StoreId::Base, QStringLiteral("고객미수금"));
    const QString bankbooks = m.table(StoreId::Base, QStringLiteral("통장"));
    QCOMPARE(count(m,
                   QStringLiteral("SELECT count(*) FROM 정비내역 "
                                  "WHERE 고객코드 NOT IN (SELECT 고객코드 FROM %1)")
                           .arg(customers)),
             0);
    QCOMPARE(count(m, QStringLiteral("SELECT count(*) FROM %1").arg(summaries)),
             qint64(found->customers.size()));
    QCOMPARE(count(m, QStringLiteral("SELECT count(*) FROM %1").arg(bankbooks)),
             qint64(found->customers.size()));
    QCOMPARE(count(m,
                   QStringLiteral("SELECT count(*) FROM %1 c WHERE "
                                  "(SELECT count(*) FROM %2 s WHERE s.고객코드 = c.고객코드) <> 1 "
                                  "OR (SELECT count(*) FROM %3 b WHERE b.Code = c.고객코드) <> 1")
                           .arg(customers, summaries, bankbooks)),
             0);
    stores.closeAll();
    *known = *found;
}

QTEST_GUILESS_MAIN(TestCrash)
#include "tst_crash.moc"
