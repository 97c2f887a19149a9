// A backup of the demo shop (100 000 customers, 2 000 000 lines) while the program saves as
// fast as it can: service lines stored with their receivable summary, each a two-file
// commit over 정비내역 and the attached 기초자료. It reports how many saves and backups
// failed, how long the snapshots held the stores and how long a save waited at most. The
// demo shop's stores are copied first, so the shop itself stays as it was.
#include "BackupJob.h"
#include "DemoShop.h"
#include "LedgerStore.h"
#include "ScriptedPrompter.h"
#include "Stores.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <atomic>
#include <cstdio>

namespace {

// Backups run back to back while the saver thread keeps storing.
constexpr int kBackups = 3;

// Copies only the *.db files directly in from; the first failed copy stops it and returns false.
bool copyStores(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    for (const QString &name : QDir(from).entryList({QStringLiteral("*.db")}, QDir::Files)) {
        if (!QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name)))
            return false;
    }
    return true;
}

// Shared between the saver thread and main. The counters are atomic. firstError is written only by
// the saver and read by main after wait().
struct Saves
{
    std::atomic<bool> stop {false};
    std::atomic<int> stored {0};
    std::atomic<int> failed {0};
    // Only the saver thread writes this, so its read-then-store cannot race another writer.
    std::atomic<qint64> longestMs {0};
    QString firstError;
};

// Opens its own Stores on the copy and stores one line per pass until stop is set. The customer
// code runs 1…100000 and wraps, because 100000 % 100000 + 1 is 1.
void saveAsFastAsPossible(const DataPaths &paths, Saves &saves)
{
    ScriptedPrompter prompter;
    Stores stores(paths);
    if (!stores.openBase(prompter) || !stores.openMaintenance(prompter)) {
        saves.firstError = QStringLiteral("the copied shop does not open");
        ++saves.failed;
        return;
    }
    LedgerStore ledger(stores);
    QElapsedTimer clock;
    for (qint64 customer = 1; !saves.stop; customer = customer % 100000 + 1) {
        LedgerLine line;
        line.customer = customer;
        line.date = QStringLiteral("2026.12.13");
        line.text = QStringLiteral("엔진오일");
        line.price = line.amount = line.due = 35000;
        line.quantity = 1;
        clock.start();
        if (ledger.insertLine(line) > 0) {
            ++saves.stored;
        } else {
            // The post-increment yields the old count, so only the first failure records its error
            // text.
            if (saves.failed++ == 0)
                saves.firstError = ledger.lastError();
        }
        // Each insert is timed on its own, so a save held up by a backup snapshot shows in
        // longestMs.
        const qint64 took = clock.elapsed();
        if (took > saves.longestMs)
            saves.longestMs = took;
    }
    // The stores are closed on this thread before it ends.
    stores.closeAll();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    // May generate the full-size shop the first time; it is empty when that fails.
    const QString root = DemoShop::benchRoot();
    QTemporaryDir work;
    const DataPaths paths = DataPaths::fromRoot(work.path());
    // The benchmark writes to a copy in the temporary folder, so the shared demo shop keeps its
    // contents.
    if (root.isEmpty() || !copyStores(DataPaths::fromRoot(root).dbsDir, paths.dbsDir)) {
        out << "bench_backup: the demo shop cannot be copied\n";
        return 1;
    }

    Saves saves;
    // The lambda captures paths and saves by reference; both outlive the thread because main waits
    // for it below.
    std::unique_ptr<QThread> program(QThread::create([&] { saveAsFastAsPossible(paths, saves); }));
    program->start();
    // One second of saves with no backup running, as the baseline.
    QThread::msleep(1000);
    const int before = saves.stored;
    out << QStringLiteral("saves in the second before the backups: %1\n").arg(before);

    int backupsFailed = 0;
    QElapsedTimer all;
    all.start();
    for (int i = 0; i < kBackups; ++i) {
        QElapsedTimer clock;
        qint64 snapshotMs = 0;
        clock.start();
        // Records the time until the Snapshot stage; it stays 0 if that stage is never reported.
        BackupJob job([&](Stage stage, const QString &, int) {
            if (stage == Stage::Snapshot)
                snapshotMs = clock.elapsed();
        });
        // Each backup is stamped i seconds later, so the three runs get distinct times.
        const BackupOutcome outcome
                = job.run(paths.dbsDir, QDir(work.path()).filePath(QStringLiteral("backups")),
                          BackupEntry::Kind::Backup, QStringLiteral("하드"),
                          QDateTime::currentDateTime().addSecs(i));
        if (!outcome.ok)
            ++backupsFailed;
        out << QStringLiteral("backup %1: %2, snapshot %3 ms, whole %4 ms%5\n")
                        .arg(i + 1)
                        .arg(outcome.ok ? QStringLiteral("ok") : QStringLiteral("FAILED"))
                        .arg(snapshotMs)
                        .arg(clock.elapsed())
                        .arg(outcome.ok ? QString() : QStringLiteral(" (") + outcome.error + ')');
        out.flush();
    }
    const qint64 during = all.elapsed();
    // Taken before stop, so only saves made while the backups ran are counted.
    const int savedDuring = saves.stored - before;
    saves.stop = true;
    program->wait();

    out << QStringLiteral("saves during the backups: %1 in %2 ms (%3 a second), %4 failed, "
                          "longest %5 ms\n")
                    .arg(savedDuring)
                    .arg(during)
                    .arg(during > 0 ? savedDuring * 1000 / during : 0)
                    .arg(int(saves.failed))
                    .arg(qint64(saves.longestMs));
    if (!saves.firstError.isEmpty())
        out << QStringLiteral("first failed save: ") << saves.firstError << '\n';
    out << QStringLiteral("backups: %1 of %2 failed\n").arg(backupsFailed).arg(kBackups);
    // Exits with 1 when any save or any backup failed.
    return saves.failed == 0 && backupsFailed == 0 ? 0 : 1;
}
