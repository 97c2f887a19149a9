// The road-name addresses of a whole country: the import of the national postcode files
// (TORVIK_BENCH_POSTAL_ROWS rows, 6 400 000 by default, written once into
// build/bench-postal) into a shop of its own, then each kind of search of the address
// look-up (frm주소 filled with its rows) on the imported store, on files or on the server.
#include "BenchRun.h"
#include "BenchShop.h"
#include "DemoShop.h"
#include "FrmAddress.h"
#include "Grid.h"
#include "PostalCountry.h"
#include "PostalImport.h"
#include "Progress.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// How steady the import's progress is: the longest wait between two steps.
class GapProgress : public Progress
{
public:
    void SetFormMode(const QString &, int) override { m_clock.start(); }
    void ProgInc() override
    {
        longest = qMax(longest, m_clock.restart());
        ++steps;
    }
    void Finish() override { }

    qint64 longest = 0;
    int steps = 0;

private:
    QElapsedTimer m_clock;
};

qint64 countryRows()
{
    const QByteArray rows = qgetenv("TORVIK_BENCH_POSTAL_ROWS");
    return rows.isEmpty() ? 6400000 : rows.toLongLong();
}

DemoShop::Options smallShop()
{
    DemoShop::Options options;
    options.customers = 100;
    options.lines = 1000;
    options.parts = 100;
    return options;
}

// The national postcode files, written the first time into the build folder.
QString countryFolder()
{
    return QDir(QCoreApplication::applicationDirPath())
            .filePath(QStringLiteral("../bench-postal/%1").arg(countryRows()));
}

// A small shop of its own, the country's files ready beside it.
DemoShop::Place countryShop()
{
    const DemoShop::Place place = DemoShop::scratchShop(QStringLiteral("postal"), smallShop());
    const QString folder = countryFolder();
    QString error;
    if (!QFile::exists(folder + QStringLiteral("/제주특별자치도.txt"))
        && !PostalCountry::write(folder, countryRows(), &error)) {
        qFatal("postal files: %s", qPrintable(error));
    }
    return place;
}

// The country imported into the postal store, with what the import took.
struct Country : BenchShop
{
    Country()
        : BenchShop(countryShop(), {.base = false, .maintenance = false, .postal = true})
    {
        if (!isOpen())
            qFatal("the postal shop: %s", qPrintable(failure()));
        const QString folder = countryFolder();
        PostalImport import(stores().postal());
        GapProgress progress;
        import.setProgress(&progress);
        QElapsedTimer clock;
        clock.start();
        if (!import.run(folder))
            qFatal("import: %s", qPrintable(import.summary()));
        importSeconds = clock.elapsed() / 1000.0;
        longestStepMs = progress.longest;
        rows = import.rows();
        std::fprintf(stderr, "imported %lld rows in %.1f s (longest progress gap %lld ms)\n",
                     static_cast<long long>(rows), importSeconds,
                     static_cast<long long>(longestStepMs));
    }

    double importSeconds = 0;
    qint64 longestStepMs = 0;
    qint64 rows = 0;
};

Country &country()
{
    static Country c;
    return c;
}

void BM_Import(benchmark::State &state)
{
    Country &c = country();
    for (auto _ : state) {
        // Measured once, when the country was loaded.
    }
    state.counters["rows"] = double(c.rows);
    state.counters["import_s"] = c.importSeconds;
    state.counters["longest_step_ms"] = double(c.longestStepMs);
}
BENCHMARK(BM_Import)->Iterations(1)->Unit(benchmark::kMillisecond);

// The look-up of one typed text, as F1 opens it: the rows found and put in the list.
void BM_Search(benchmark::State &state, const char *typed, bool byCode)
{
    Country &c = country();
    qint64 found = 0;
    for (auto _ : state) {
        FrmAddress window(c.context(), {QString::fromUtf8(typed), LookupCaller::Ledger, byCode});
        found = window.search() == FrmAddress::Found::Nothing ? 0 : 1;
        if (found) {
            while (found < window.grid()->maxRows()
                   && !window.grid()->text(FrmAddress::PostalCode, int(found) + 1).isEmpty()) {
                ++found;
            }
        }
    }
    state.counters["rows"] = double(found);
}
BENCHMARK_CAPTURE(BM_Search, road, "테헤란로", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, road_number, "테헤란로 152", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, shared_road, "중앙로", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, town, "역삼동", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, village_lot, "봉명리 12", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, building, "강남파이낸스", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, building_common, "아파트", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, two_letters, "종로", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, code5, "06236", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, code6, "135984", true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatform();
    QApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
