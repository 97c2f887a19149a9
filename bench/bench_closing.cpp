// The day's closing on the demo shop (100 000 customers, 2 000 000 lines, on files or on the
// server: DemoShop::benchShop): the figures of the shop's last day with their receivables
// at the start and end of the day, and the same through the screen (figures and the list of
// cash payments without a receipt on screen). Goal: under 100 ms.
//
//   bench_closing                      run the benchmarks (scripts/bench)
//   bench_closing --samples <folder>   write the closing print-out of a small demo shop's last
//                                      day as a PDF file (the rendering in docs/screenshots)
#include "AppContext.h"
#include "ClosingPrint.h"
#include "ClosingStore.h"
#include "DemoShop.h"
#include "FrmClosing.h"
#include "SampleShop.h"
#include "Schema.h"
#include "ScriptedPrompter.h"
#include "Session.h"
#include "Settings.h"
#include "Stores.h"

#include "BenchRun.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

struct Shop
{
    Shop()
        : stores(DemoShop::benchShop().paths, DemoShop::benchShop().server)
        , settings(settingsDir.path())
        , context {session, prompter, settings, stores}
    {
        session.paths = stores.paths();
        if (!stores.openBase(prompter) || !stores.openMaintenance(prompter))
            qFatal("the demo shop does not open");
        Schema::ensureBaseIndexes(stores.base());
        // The busiest recent day: the last day with lines.
        day = stores.maintenance()
                      .scalar(QStringLiteral("SELECT max(정비일자) FROM 정비내역"))
                      .toString();
        session.workDate = day;
    }

    QTemporaryDir settingsDir;
    Session session;
    ScriptedPrompter prompter;
    Stores stores;
    Settings settings;
    AppContext context;
    QString day;
};

Shop &shop()
{
    static Shop s;
    return s;
}

void BM_ClosingFigures(benchmark::State &state)
{
    ClosingStore store(shop().stores);
    qint64 paid = 0;
    for (auto _ : state) {
        const auto closing = store.closing(shop().day);
        const auto unreceipted = store.withoutReceipt(shop().day, shop().day);
        if (!closing || !unreceipted) {
            state.SkipWithError(qPrintable(store.lastError()));
            return;
        }
        paid = closing->paid;
        benchmark::DoNotOptimize(unreceipted->size());
    }
    state.counters["paid"] = double(paid);
}
BENCHMARK(BM_ClosingFigures)->Unit(benchmark::kMillisecond);

void BM_ClosingScreen(benchmark::State &state)
{
    FrmClosing screen(shop().context);
    screen.show();
    for (auto _ : state) {
        screen.list();
        QApplication::processEvents();
    }
    if (!screen.closing())
        state.SkipWithError("no closing");
}
BENCHMARK(BM_ClosingScreen)->Unit(benchmark::kMillisecond);

int writeSample(const QString &folder)
{
    SampleShop sample(1);
    if (!sample.ok)
        return 1;
    const QString day = sample.stores.maintenance()
                                .scalar(QStringLiteral("SELECT max(정비일자) FROM 정비내역"))
                                .toString();
    const auto closing = ClosingStore(sample.stores).closing(day);
    if (!closing)
        return 1;
    const QString file = folder + QStringLiteral("/report-daily-closing.pdf");
    ReportRunner runner(sample.context);
    runner.SetPdfFile(file);
    ClosingPrint::apply(runner, *closing, closing->cash() - 3000);
    runner.SetDestination(ReportRunner::ToPdf);
    runner.setShowErrors(false);
    if (!runner.RunReport()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(runner.lastError().text));
        return 1;
    }
    std::printf("%s (%d pages)\n", qPrintable(file), runner.lastPages().pageCount());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatform();
    QApplication app(argc, argv);
    return runBenchmarksOrSamples(argc, argv, writeSample);
}
