// The day's closing on the demo shop (100 000 customers, 2 000 000 lines, on files or on the
// server: DemoShop::benchShop): the figures of the shop's last day with their receivables
// at the start and end of the day, and the same through the screen (figures and the list of
// cash payments without a receipt on screen). Goal: under 100 ms.
//
//   bench_closing                      run the benchmarks (scripts/bench)
//   bench_closing --samples <folder>   write the closing print-out of a small demo shop's last
//                                      day as a PDF file (the rendering in docs/screenshots)
#include "BenchShop.h"
#include "ClosingPrint.h"
#include "ClosingStore.h"
#include "DemoShop.h"
#include "FrmClosing.h"
#include "SampleShop.h"
#include "ScriptedPrompter.h"

#include "BenchRun.h"

#include <QApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// The demo shop on its busiest recent day: the last day with lines.
struct Shop : BenchShop
{
    Shop()
        : BenchShop(DemoShop::benchShop(), {.upgrade = BaseUpgrade::Indexes},
                    std::make_unique<ScriptedPrompter>())
    {
        if (!isOpen())
            qFatal("the demo shop: %s", qPrintable(failure()));
        day = lastDay();
        session().workDate = day;
    }

    QString day;
};

Shop &shop()
{
    static Shop s;
    return s;
}

void BM_ClosingFigures(benchmark::State &state)
{
    ClosingStore store(shop().stores());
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
    FrmClosing screen(shop().context());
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
    if (!sample.isOpen())
        return 1;
    BenchShop &demo = sample.shop();
    const QString day = demo.lastDay();
    const auto closing = ClosingStore(demo.stores()).closing(day);
    if (!closing)
        return 1;
    const QString file = folder + QStringLiteral("/report-daily-closing.pdf");
    ReportRunner runner(demo.context());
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
