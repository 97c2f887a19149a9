// The owner's dashboard on the demo shop (100 000 customers, 2 000 000 lines, on files or on
// the server: DemoShop::benchShop), on the shop's last day: the figures shown at once (today,
// the month, the ages of what is owed, the largest and the oldest balances), the chart's
// months read after the first paint, the screen's first paint, and the whole refresh after
// another screen closes. Goal: under 300 ms to show. (The services due, also read after the
// paint, are measured by bench_reminder.)
//
//   bench_dashboard                      run the benchmarks (scripts/bench)
//   bench_dashboard --samples <folder>   write the two money reports of a small demo shop as
//                                        PDF files (the renderings in docs/screenshots)
#include "BenchShop.h"
#include "DashboardStore.h"
#include "DateUtil.h"
#include "DemoShop.h"
#include "FrmDashboard.h"
#include "FrmMoneyReport.h"
#include "SampleShop.h"
#include "ScriptedPrompter.h"

#include "BenchRun.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// The demo shop on its last day, its base store brought up to date as at the login: the ages
// read the base store's kept dates.
struct Shop : BenchShop
{
    Shop()
        : BenchShop(DemoShop::benchShop(), {.upgrade = BaseUpgrade::AtLogin},
                    std::make_unique<ScriptedPrompter>())
    {
        if (!isOpen())
            qFatal("the demo shop: %s", qPrintable(failure()));
        session().workDate = lastDay();
        day = DateFromText(session().workDate);
    }

    QDate day;
};

Shop &shop()
{
    static Shop s;
    return s;
}

// What the first paint reads.
void BM_DashboardFigures(benchmark::State &state)
{
    DashboardStore store(shop().stores());
    const QString today = DateText(shop().day);
    qint64 owed = 0;
    for (auto _ : state) {
        const auto daily = store.period(today, today);
        const auto monthly = store.period(today.left(8) + QStringLiteral("01"), today);
        const auto ages = store.ages(shop().day);
        const auto largest = store.largest(shop().day, FrmDashboard::kListRows);
        const auto oldest = store.oldest(shop().day, FrmDashboard::kListRows);
        if (!daily || !monthly || !ages || !largest || !oldest) {
            state.SkipWithError(qPrintable(store.lastError()));
            return;
        }
        owed = ages->total();
    }
    state.counters["owed"] = double(owed);
}
BENCHMARK(BM_DashboardFigures)->Unit(benchmark::kMillisecond);

// One statement each, to see where the time goes.
void BM_DashboardMonths(benchmark::State &state)
{
    DashboardStore store(shop().stores());
    for (auto _ : state) {
        if (!store.months(shop().day)) {
            state.SkipWithError(qPrintable(store.lastError()));
            return;
        }
    }
}
BENCHMARK(BM_DashboardMonths)->Unit(benchmark::kMillisecond);

void BM_DashboardAges(benchmark::State &state)
{
    DashboardStore store(shop().stores());
    for (auto _ : state) {
        if (!store.ages(shop().day)) {
            state.SkipWithError(qPrintable(store.lastError()));
            return;
        }
    }
}
BENCHMARK(BM_DashboardAges)->Unit(benchmark::kMillisecond);

// From the kept dates of the oldest unpaid lines.
void BM_DashboardOldest(benchmark::State &state)
{
    DashboardStore store(shop().stores());
    for (auto _ : state) {
        if (!store.oldest(shop().day, FrmDashboard::kListRows)) {
            state.SkipWithError(qPrintable(store.lastError()));
            return;
        }
    }
}
BENCHMARK(BM_DashboardOldest)->Unit(benchmark::kMillisecond);

// The screen's first paint: the figures, the chart and the largest balances drawn.
void BM_DashboardScreen(benchmark::State &state)
{
    FrmDashboard screen(shop().context());
    screen.resize(1366, 680);
    screen.show();
    for (auto _ : state) {
        screen.refresh();
        screen.repaint();
    }
}
BENCHMARK(BM_DashboardScreen)->Unit(benchmark::kMillisecond);

// What holds the window after another screen closes while the dashboard is in front: every
// figure, list and the chart read again and drawn.
void BM_DashboardRefresh(benchmark::State &state)
{
    FrmDashboard screen(shop().context());
    screen.resize(1366, 680);
    screen.show();
    for (auto _ : state) {
        screen.refresh();
        screen.fillSlowLists();
        screen.repaint();
        if (!screen.complete()) {
            state.SkipWithError("the dashboard was not filled");
            return;
        }
    }
}
BENCHMARK(BM_DashboardRefresh)->Unit(benchmark::kMillisecond);

int writeSamples(const QString &folder)
{
    SampleShop sample(2);
    if (!sample.isOpen())
        return 1;
    BenchShop &demo = sample.shop();
    demo.session().workDate = demo.lastDay();
    const std::pair<FrmMoneyReport::Kind, const char *> reports[]
            = {{FrmMoneyReport::Kind::Sales, "report-monthly-sales.pdf"},
               {FrmMoneyReport::Kind::Ageing, "report-receivables-ageing.pdf"}};
    for (const auto &[kind, name] : reports) {
        FrmMoneyReport screen(demo.context(), kind);
        const QString file = folder + QLatin1Char('/') + QString::fromUtf8(name);
        screen.report().SetPdfFile(file);
        screen.report().setShowErrors(false);
        if (!screen.print(ReportRunner::ToPdf)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(file),
                         qPrintable(screen.report().lastError().text));
            return 1;
        }
        std::printf("%s (%d pages)\n", qPrintable(file), screen.report().lastPages().pageCount());
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatform();
    QApplication app(argc, argv);
    return runBenchmarksOrSamples(argc, argv, writeSamples);
}
