// The service reminders on the demo shop (100 000 customers, 2 000 000 lines, on files or on
// the server: DemoShop::benchShop) with the starter intervals: the due list of every service
// from everything overdue to 30 days ahead, read by the store alone and through the "정비 알림"
// screen with its grid, one vehicle's next services as the ledger shows them, and the fleet
// customer's 차량정비이력서 (999 lines) to PDF.
//
// The files are measured on a copy of the demo shop's stores, brought to this program's
// layout there, so that the shared demo shop keeps the layout other builds expect. On the
// server the benchmarks' own database is brought up to date in place.
#include "BenchShop.h"
#include "DemoShop.h"
#include "FrmReminder.h"
#include "Grid.h"
#include "RecordingLauncher.h"
#include "ReportPreview.h"
#include "ReportRunner.h"
#include "ServiceDueSummary.h"
#include "ServiceReminders.h"
#include "ServiceRuleStore.h"
#include "VehicleHistory.h"

#include "BenchRun.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

DemoShop::Place measuredPlace(const QTemporaryDir &copy)
{
    const DemoShop::Place shop = DemoShop::benchShop();
    if (shop.server)
        return shop;
    const DataPaths to = DataPaths::fromRoot(copy.path());
    QDir().mkpath(to.dbsDir);
    for (const auto &[from, into] : {std::pair {shop.paths.basePath, to.basePath},
                                     std::pair {shop.paths.maintenancePath, to.maintenancePath},
                                     std::pair {shop.paths.postalPath, to.postalPath}}) {
        if (!QFile::copy(from, into))
            qFatal("the demo shop could not be copied to %s", qPrintable(into));
    }
    return {to, std::nullopt};
}

// The measured copy brought up to date, with the starter intervals and their summary.
struct Shop
{
    Shop()
        : bench(measuredPlace(copy), {.upgrade = BenchShop::BaseUpgrade::Layout})
    {
        if (!bench.isOpen())
            qFatal("the demo shop: %s", qPrintable(bench.failure()));
        bench.session().workDate = today.toString(QStringLiteral("yyyy.MM.dd"));
        ServiceRuleStore rules(bench.stores().base());
        if (rules.list().value_or(QList<ServiceRule>()).isEmpty() && !rules.addStarterSet())
            qFatal("no intervals: %s", qPrintable(rules.lastError()));
        // The summary the list reads, made for the intervals as the rules screen makes it.
        QElapsedTimer made;
        made.start();
        ServiceDueSummary summary(bench.stores().maintenance());
        if (!summary.follow(rules.active().value_or(QList<ServiceRule>())))
            qFatal("no summary: %s", qPrintable(summary.lastError()));
        qInfo("the reminders' summary made in %lld ms", made.elapsed());
    }

    QDate today = QDate::currentDate();
    QTemporaryDir copy;
    BenchShop bench;
};

Shop &shop()
{
    static Shop s;
    return s;
}

DueQuery defaultPeriod()
{
    return {QString(),
            shop().today.addDays(FrmReminder::kDaysAhead).toString(QStringLiteral("yyyy.MM.dd")),
            0,
            QString(),
            QString(),
            shop().today};
}

void BM_DueListStore(benchmark::State &state)
{
    ServiceReminders reminders(shop().bench.stores());
    qint64 rows = 0;
    for (auto _ : state) {
        const auto due = reminders.due(defaultPeriod());
        if (!due)
            qFatal("due list: %s", qPrintable(reminders.lastError()));
        rows = due->size();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_DueListStore)->Unit(benchmark::kMillisecond);

// The first rows of the same list, as the screen shows them before the rest is read.
void BM_DueListFirstRows(benchmark::State &state)
{
    ServiceReminders reminders(shop().bench.stores());
    qint64 rows = 0;
    for (auto _ : state) {
        const auto due = reminders.due(defaultPeriod(), [&](const QList<DueService> &first) {
            rows = first.size();
            return false;
        });
        if (!due)
            qFatal("due list: %s", qPrintable(reminders.lastError()));
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_DueListFirstRows)->Unit(benchmark::kMillisecond);

// The list worked out from every line, as it was before the summary.
void BM_DueListFromLines(benchmark::State &state)
{
    ServiceReminders reminders(shop().bench.stores());
    qint64 rows = 0;
    for (auto _ : state) {
        const auto due = reminders.dueFromLines(defaultPeriod());
        if (!due)
            qFatal("due list: %s", qPrintable(reminders.lastError()));
        rows = due->size();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_DueListFromLines)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DueListScreen(benchmark::State &state)
{
    RecordingLauncher launcher;
    FrmReminder screen(shop().bench.context(), launcher, shop().today);
    screen.show();
    QApplication::processEvents(); // the first search of the screen's activation
    for (auto _ : state) {
        screen.search();
        QApplication::processEvents();
    }
    state.counters["rows"] = double(screen.found().size());
}
BENCHMARK(BM_DueListScreen)->Unit(benchmark::kMillisecond);

// The ledger's "다음 정비" of the fleet customer (999 lines) and of an ordinary one.
void BM_NextServices(benchmark::State &state)
{
    ServiceReminders reminders(shop().bench.stores());
    const qint64 customer = state.range(0);
    qint64 rows = 0;
    for (auto _ : state) {
        const auto mine = reminders.forCustomer(customer, shop().today);
        if (!mine)
            qFatal("next services: %s", qPrintable(reminders.lastError()));
        rows = mine->size();
    }
    state.counters["services"] = double(rows);
}
BENCHMARK(BM_NextServices)->Arg(1)->Arg(4242)->Unit(benchmark::kMillisecond);

void BM_VehicleHistoryPdf(benchmark::State &state)
{
    ReportRunner runner(shop().bench.context());
    const QString pdf = QDir(shop().bench.folder()).filePath(QStringLiteral("history.pdf"));
    runner.SetDestination(ReportRunner::ToPdf);
    runner.SetPdfFile(pdf);
    int pages = 0;
    for (auto _ : state) {
        QString error;
        if (!VehicleHistory::prepare(runner, shop().bench.stores(), 1, &error)
            || !runner.RunReport())
            qFatal("vehicle history: %s %s", qPrintable(error),
                   qPrintable(runner.lastError().text));
        pages = int(runner.lastPages().pages.size());
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_VehicleHistoryPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatform();
    QApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
