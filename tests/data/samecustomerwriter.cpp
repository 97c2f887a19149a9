// One of several programs writing for the same customers at the same moment: it waits for a
// line "go" on its input (so that all start together), then inserts, changes and deletes
// service lines and payments of the customers given, at random. It prints one line per action
// the store reported done ("insert <code>", "update <code> <due>", "delete <code>") and
// "failed <message>" for one it refused, each followed by "took <microseconds>" (the
// benchmark of two writers reads these); it ends after the number of actions asked for.
//
//   samecustomerwriter <data root> <seed> <actions> <customer>,<customer>,…
//                      [postgresql://… of a server database]
#include "LedgerStore.h"
#include "ScriptedPrompter.h"
#include "Stores.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QRandomGenerator>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void say(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 5)
        return 2;
    std::optional<ServerSettings> server;
    if (argc > 5) {
        server = ServerSettings::fromUrl(QString::fromLocal8Bit(argv[5]));
        if (!server)
            return 2;
    }
    QRandomGenerator random(QByteArray(argv[2]).toUInt());
    const int actions = QByteArray(argv[3]).toInt();
    QList<qint64> customers;
    for (const QByteArray &code : QByteArray(argv[4]).split(','))
        customers << code.toLongLong();

    ScriptedPrompter prompter;
    Stores stores(DataPaths::fromRoot(QString::fromLocal8Bit(argv[1])), server);
    if (!stores.openBase(prompter) || !stores.openMaintenance(prompter))
        return 4;
    LedgerStore ledger(stores);
    say(QStringLiteral("ready"));
    std::string go;
    std::getline(std::cin, go);

    QList<LedgerLine> mine; // stored by this program and not deleted
    QElapsedTimer clock;
    // What the store said about an action, and how long the action took.
    const auto done = [&clock](const QString &line) {
        const qint64 micros = clock.nsecsElapsed() / 1000;
        say(line);
        say(QStringLiteral("took %1").arg(micros));
    };
    for (int i = 0; i < actions; ++i) {
        clock.start();
        const int what = int(random.bounded(10));
        const qint64 customer = customers.at(int(random.bounded(qsizetype(customers.size()))));
        if (what < 5 || mine.isEmpty()) {
            LedgerLine line;
            line.customer = customer;
            line.date = QStringLiteral("2026.12.%1").arg(1 + random.bounded(28), 2, 10, QChar('0'));
            line.text = QStringLiteral("동시 입력 %1").arg(i);
            line.price = 1000 * (1 + random.bounded(50));
            line.quantity = 1 + random.bounded(3);
            line.discount = random.bounded(2) * 500;
            line.computeAmounts();
            const qint64 code = ledger.insertLine(line);
            if (code == 0) {
                done(QStringLiteral("failed ") + ledger.lastError());
                continue;
            }
            line.lineCode = code;
            mine << line;
            done(QStringLiteral("insert %1").arg(code));
        } else if (what < 7) {
            const qint64 code = ledger.insertPayment(customer, QStringLiteral("2026.12.13"),
                                                     100 * (1 + random.bounded(100)));
            if (code == 0) {
                done(QStringLiteral("failed ") + ledger.lastError());
                continue;
            }
            LedgerLine payment;
            payment.lineCode = code;
            payment.customer = customer;
            payment.kind = LineKind::Payment;
            mine << payment;
            done(QStringLiteral("insert %1").arg(code));
        } else if (what < 9) {
            LedgerLine &line = mine[int(random.bounded(qsizetype(mine.size())))];
            if (line.isPayment())
                continue;
            LedgerLine changed = line;
            changed.discount = 100 * random.bounded(10);
            changed.computeAmounts();
            if (!ledger.updateLine(changed)) {
                done(QStringLiteral("failed ") + ledger.lastError());
                continue;
            }
            line = changed;
            done(QStringLiteral("update %1 %2").arg(line.lineCode).arg(line.due));
        } else {
            const int index = int(random.bounded(qsizetype(mine.size())));
            const LedgerLine line = mine.at(index);
            if (!ledger.deleteLine(line.lineCode, line.customer)) {
                done(QStringLiteral("failed ") + ledger.lastError());
                continue;
            }
            mine.removeAt(index);
            done(QStringLiteral("delete %1").arg(line.lineCode));
        }
    }
    say(QStringLiteral("done"));
    return 0;
}
