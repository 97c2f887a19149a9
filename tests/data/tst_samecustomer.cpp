#include "LedgerStore.h"
#include "ScriptedPrompter.h"
#include "StoreEvents.h"
#include "Stores.h"
#include "TestServer.h"
#include "TestShop.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <vector>

// Several programs writing lines and payments for the same customers at the same moment:
// every action a program was told is done is in the store, nothing it was told failed is
// half there, and each customer's summary equals its lines.
class TestSameCustomer : public QObject
{
    Q_OBJECT
private slots:
    void everyActionKeptAndSummariesAdd();
    void summaryWaitsForTheWriterBefore();
    void otherProgramsHearTheChange();
};

void TestSameCustomer::everyActionKeptAndSummariesAdd()
{
    constexpr int kWriters = 3;
    TestShop shop;
    // On files the writers take turns at the file, which is slow: fewer actions show the same.
    const int actions = shop.onServer() ? 150 : 40;
    const qint64 first = shop.addCustomer(QStringLiteral("홍길동"), QStringLiteral("서울12가3456"));
    const qint64 second
            = shop.addCustomer(QStringLiteral("김철수"), QStringLiteral("부산34나5678"));
    shop.stores().closeAll(); // the writers have the stores to themselves

    std::vector<std::unique_ptr<QProcess>> writers;
    for (int w = 0; w < kWriters; ++w) {
        QStringList arguments {shop.root(), QString::number(7 + w), QString::number(actions),
                               QStringLiteral("%1,%2").arg(first).arg(second)};
        if (shop.onServer())
            arguments << TestServer::url(*shop.stores().server());
        auto writer = std::make_unique<QProcess>();
        writer->start(QCoreApplication::applicationDirPath()
                              + QStringLiteral("/samecustomerwriter"),
                      arguments);
        QVERIFY(writer->waitForStarted());
        QVERIFY(writer->waitForReadyRead(30000));
        QCOMPARE(writer->readLine().trimmed(), QByteArray("ready"));
        writers.push_back(std::move(writer));
    }
    for (auto &writer : writers)
        writer->write("go\n");

    QSet<qint64> inserted;
    QSet<qint64> deleted;
    QHash<qint64, qint64> due; // the last amount due each changed line was given
    QStringList failures;
    for (auto &writer : writers) {
        QVERIFY(writer->waitForFinished(240000));
        QCOMPARE(writer->exitCode(), 0);
        const QList<QByteArray> lines = writer->readAllStandardOutput().split('\n');
        QVERIFY(lines.contains("done"));
        for (const QByteArray &line : lines) {
            const QList<QByteArray> words = line.split(' ');
            if (words.first() == "insert")
                inserted << words.at(1).toLongLong();
            else if (words.first() == "delete")
                deleted << words.at(1).toLongLong();
            else if (words.first() == "update")
                due.insert(words.at(1).toLongLong(), words.at(2).toLongLong());
            else if (words.first() == "failed")
                failures << QString::fromUtf8(line);
        }
    }
    // Writers that wait for each other are served one after the other, never refused.
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));

    QVERIFY(shop.stores().openBase(shop.prompter()));
    QVERIFY(shop.stores().openMaintenance(shop.prompter()));
    LedgerStore store(shop.stores());
    QHash<qint64, LedgerLine> stored;
    for (const qint64 customer : {first, second}) {
        const auto lines = store.lines(customer);
        QVERIFY(lines);
        for (const LedgerLine &l : *lines)
            stored.insert(l.lineCode, l);
        const auto sums = store.computeSummary(customer);
        const auto summary = store.storedSummary(customer);
        QVERIFY(sums && summary);
        QCOMPARE(*summary, *sums);
    }
    QCOMPARE(stored.size(), inserted.size() - deleted.size());
    for (const qint64 code : std::as_const(inserted))
        QCOMPARE(stored.contains(code), !deleted.contains(code));
    for (auto it = due.cbegin(); it != due.cend(); ++it) {
        if (!deleted.contains(it.key()))
            QCOMPARE(stored.value(it.key()).due, it.value());
    }
}

void TestSameCustomer::summaryWaitsForTheWriterBefore()
{
    // One program has deleted a line and written the summary and not committed yet when
    // another stores a line for the same customer: the second summary must follow the first
    // program's change once it is committed, or the customer's balance keeps the deleted line.
    TestShop shop;
    const qint64 customer
            = shop.addCustomer(QStringLiteral("홍길동"), QStringLiteral("서울12가3456"));
    LedgerLine line;
    line.customer = customer;
    line.date = QStringLiteral("2026.12.13");
    line.text = QStringLiteral("엔진오일");
    line.price = 30000;
    line.quantity = 1;
    line.computeAmounts();

    const qint64 stored = LedgerStore(shop.stores()).insertLine(line);
    QVERIFY(stored != 0);

    // The first writer deletes that line.
    Database &db = shop.maintenance();
    auto first = std::make_unique<Transaction>(db);
    QVERIFY(first->isActive());
    QVERIFY(LedgerStore(shop.stores()).deleteLine(stored, customer));

    std::atomic<qint64> secondCode = -1;
    // A thread of Qt's: the server connection it opens listens for the other programs.
    std::unique_ptr<QThread> second(QThread::create([&] {
        ScriptedPrompter prompter;
        Stores other(shop.stores().paths(), shop.stores().server());
        if (!other.openBase(prompter) || !other.openMaintenance(prompter)) {
            secondCode = 0;
            return;
        }
        LedgerLine payment = line;
        payment.text = QStringLiteral("세차");
        payment.price = 5000;
        payment.computeAmounts();
        secondCode = LedgerStore(other).insertLine(payment);
        other.closeAll();
    }));
    second->start();
    // The second writer is waiting for the first by now.
    QTest::qWait(500);
    QCOMPARE(secondCode.load(), qint64(-1));
    QVERIFY(first->commit());
    first.reset();
    QVERIFY(second->wait(30000));
    QVERIFY(secondCode.load() > 0);

    LedgerStore store(shop.stores());
    QCOMPARE(store.storedSummary(customer)->due, qint64(5000));
    QCOMPARE(*store.storedSummary(customer), *store.computeSummary(customer));
}

void TestSameCustomer::otherProgramsHearTheChange()
{
    TestShop shop;
    if (!shop.onServer())
        QSKIP("one program works on a data folder at a time");
    const qint64 customer
            = shop.addCustomer(QStringLiteral("홍길동"), QStringLiteral("서울12가3456"));
    ScriptedPrompter prompter;
    Stores other(shop.stores().paths(), shop.stores().server());
    QVERIFY(other.openBase(prompter) && other.openMaintenance(prompter));
    QSignalSpy heard(&shop.stores().events(), &StoreEvents::linesChanged);
    QSignalSpy own(&other.events(), &StoreEvents::linesChanged);
    LedgerLine line;
    line.customer = customer;
    line.date = QStringLiteral("2026.12.13");
    line.text = QStringLiteral("엔진오일");

    // A change taken back is told to nobody.
    {
        Transaction undone(other.maintenance());
        QVERIFY(LedgerStore(other).insertLine(line) != 0);
    }
    QVERIFY(LedgerStore(other).insertLine(line) != 0);
    QTRY_COMPARE(heard.size(), 1);
    QCOMPARE(heard.first().at(0).toLongLong(), customer);
    QCOMPARE(heard.first().at(1).value<const QObject *>(), StoreEvents::elsewhere());
    // The program that made the change hears it once, as its own.
    QTest::qWait(300);
    QCOMPARE(own.size(), 1);
    QCOMPARE(own.first().at(1).value<const QObject *>(), nullptr);
    QCOMPARE(heard.size(), 1);
}

QTEST_GUILESS_MAIN(TestSameCustomer)
#include "tst_samecustomer.moc"
