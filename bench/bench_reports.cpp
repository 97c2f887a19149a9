// Report speed: the 2 000-part price list of a full-size demo shop (on files or on the server:
// DemoShop::benchShop) from the store to a PDF file, a customer list of several thousand
// records, and reading selection formulas of growing length (the time must grow in step with
// the length).
//
//   bench_reports                      run the benchmarks (scripts/bench)
//   bench_reports --samples <folder>   write the list templates of a small demo shop as PDF
//                                      files (the renderings in docs/screenshots)

#include "AppContext.h"
#include "BenchRun.h"
#include "BenchShop.h"
#include "DemoShop.h"
#include "ReportBuilder.h"
#include "ReportError.h"
#include "ReportOutput.h"
#include "ReportRequest.h"
#include "ScriptedPrompter.h"
#include "SelectionFormula.h"
#include "SqlDialect.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Builds one report into pages and writes them as a PDF at path. Either failure prints its text to
// stderr and returns false, so writeSamples stops with exit code 1 at the first sample that fails.
bool makePdf(AppContext &context, const ReportRequest &request, const QString &path)
{
    ReportBuilder builder(context);
    ReportError error;
    QString why;
    // The pages are written only once build has succeeded. build reports its reason through error,
    // writePdf through why.
    if (!builder.build(request, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text));
        return false;
    }
    if (!ReportOutput::writePdf(builder.pages(), path, &why)) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return false;
    }
    return true;
}

// Times one report request on the full-size demo shop, with both the build and the PDF write
// inside each iteration. The shop is opened here before the loop, so opening it is never part of
// the measured time.
void runToPdf(benchmark::State &state, const ReportRequest &request)
{
    BenchShop shop(DemoShop::benchShop(), {}, std::make_unique<ScriptedPrompter>());
    QTemporaryDir out;
    // A shop that does not open marks this benchmark as skipped with an error, and the other
    // benchmarks still run. The return keeps the loop from touching an unopened shop.
    if (!shop.isOpen()) {
        state.SkipWithError("the demo shop does not open");
        return;
    }
    int records = 0;
    for (auto _ : state) {
        // A fresh builder for every iteration, so no rows or pages carry over from the previous
        // run of the same request.
        ReportBuilder builder(shop.context());
        ReportError error;
        QString why;
        // writePdf runs only when build succeeded. Every iteration overwrites the same r.pdf in
        // the temporary folder.
        if (!builder.build(request, error)
            || !ReportOutput::writePdf(builder.pages(), out.path() + QStringLiteral("/r.pdf"),
                                       &why)) {
            state.SkipWithError("the report failed");
            // Leaves the loop at the first failure, so a failing report is not tried again for
            // each remaining iteration.
            break;
        }
        records = builder.rows().count();
        state.counters["pages"] = builder.pages().pageCount();
    }
    state.counters["records"] = records;
    // Multiplies the last row count by the iterations. For example, 20 iterations of 2 000 parts
    // report 40 000 items.
    state.SetItemsProcessed(state.iterations() * records);
}

void BM_PartsPriceListToPdf(benchmark::State &state)
{
    ReportRequest request;
    request.reportFile = QStringLiteral("C:\\voz\\RPT\\정비부품.RPT");
    // Keeps every part with a non-empty name, so the list runs over the whole parts table.
    request.selection = QStringLiteral("{정비부품.부품명} <> ''");
    runToPdf(state, request);
}
// Runs for at least two seconds, so a long report still gets several timed iterations.
BENCHMARK(BM_PartsPriceListToPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Every customer whose name begins with 김: about a fifth of 100 000.
void BM_CustomerListToPdf(benchmark::State &state)
{
    ReportRequest request;
    request.reportFile = QStringLiteral("C:\\voz\\RPT\\고객현황.RPT");
    request.selection = QStringLiteral("{고객.고객명} like '김*'");
    // Inserted at position 0, so it is the first sort field of the request.
    request.sortFields.insert(0, QStringLiteral("+{고객.고객명}"));
    runToPdf(state, request);
}
BENCHMARK(BM_CustomerListToPdf)->Unit(benchmark::kMillisecond);

// n conditions joined by "or".
void BM_SelectionFormulaOrChain(benchmark::State &state)
{
    // For n = 3 the formula reads "{고객.고객명} = '김0' or {고객.고객명} = '김1' or {고객.고객명} = '김2'", so its
    // length grows linearly with n.
    QStringList conditions;
    for (int i = 0; i < state.range(0); ++i)
        conditions << QStringLiteral("{고객.고객명} = '김%1'").arg(i);
    const QString formula = conditions.join(QStringLiteral(" or "));
    // The dialect follows the engine of the bench shop, but no database is queried: only parsing
    // and SQL generation are timed.
    const SqlDialect &dialect = SqlDialect::of(DemoShop::benchShop().server ? SqlEngine::Postgres
                                                                            : SqlEngine::Sqlite);
    for (auto _ : state) {
        const SelectionFormula f = SelectionFormula::parse(formula);
        if (!f.isValid())
            state.SkipWithError("the formula was refused");
        // Keeps the generated SQL from being discarded, so its generation is measured together
        // with the parse.
        benchmark::DoNotOptimize(f.sql(dialect));
    }
    // Hands n to the library, so Complexity(oN) can fit the times against the formula's length.
    state.SetComplexityN(state.range(0));
}
// With multiplier 4 the library runs n = 1250, 4096, 16384, 65536 and 80000: the start, the powers
// of 4 between the bounds, and the end.
BENCHMARK(BM_SelectionFormulaOrChain)
        ->RangeMultiplier(4)
        ->Range(1250, 80000)
        ->Unit(benchmark::kMillisecond)
        ->Complexity(benchmark::oN);

// Generates a small one-year demo shop in a temporary folder and renders three list templates from
// it into folder, printing each written path. Returns 1 at the first failure and 0 when all three
// are written.
int writeSamples(const QString &folder)
{
    QDir().mkpath(folder);
    QTemporaryDir root;
    DemoShop::Options options;
    options.customers = 120;
    options.lines = 600;
    options.parts = 160;
    options.years = 1;
    const DemoShop::Result made = DemoShop::generate(root.path(), options);
    if (!made.error.isEmpty()) {
        std::fprintf(stderr, "demo shop: %s\n", qPrintable(made.error));
        return 1;
    }
    // Opened on files at the temporary root, apart from the shop the benchmarks use.
    BenchShop shop(DemoShop::Place::files(root.path()), {}, std::make_unique<ScriptedPrompter>());
    struct Sample
    {
        const char *file;
        QString report;
        QString selection;
        QString sort;
    };
    const Sample samples[] = {
            {"report-parts-price-list.pdf", QStringLiteral("C:\\voz\\RPT\\정비부품.RPT"),
             QStringLiteral("{정비부품.부품명} <> ''"), QString()},
            {"report-reference-price-list.pdf",
             QStringLiteral("C:\\voz\\RPT\\부품가격표리스트.RPT"),
             QStringLiteral("{참조부품.부품명} <> ''"), QString()},
            {"report-customer-list.pdf", QStringLiteral("C:\\voz\\RPT\\고객현황.RPT"),
             QStringLiteral("{고객.고객명} like '*'"), QStringLiteral("+{고객.고객명}")},
    };
    for (const Sample &s : samples) {
        ReportRequest request;
        request.reportFile = s.report;
        request.selection = s.selection;
        // Only the customer list has a sort. An empty sort leaves sortFields untouched.
        if (!s.sort.isEmpty())
            request.sortFields.insert(0, s.sort);
        // The sample table names each file, for example folder/report-customer-list.pdf.
        const QString path = folder + QLatin1Char('/') + QLatin1String(s.file);
        if (!makePdf(shop.context(), request, path))
            return 1;
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Runs before the application object exists, because Qt settles its platform when that object
    // is constructed.
    useOffscreenPlatform();
    QGuiApplication app(argc, argv);
    return runBenchmarksOrSamples(argc, argv, writeSamples);
}
