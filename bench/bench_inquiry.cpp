// The customer and company inquiry and the daily list on the demo shop (100 000 customers,
// 2 000 000 lines, on files or on the server: DemoShop::benchShop): every tab's fill of a
// one-year period (the receivables tabs: all balances), a company tab for one company, the
// daily list of one month, and a print-out of about 200 pages to PDF. Each fill runs through
// the screen, so that the times include the grid; "first_ms" is when the first screen of rows
// was painted.
//
//   bench_inquiry                      run the benchmarks (scripts/bench)
//   bench_inquiry --samples <folder>   write the seven print-outs of a small demo shop as PDF
//                                      files (the renderings in docs/screenshots)
#include "BenchShop.h"
#include "DemoShop.h"
#include "FrmDailyList.h"
#include "FrmInquiry.h"
#include "Grid.h"
#include "GridFill.h"
#include "InquiryPage.h"
#include "InquiryPrints.h"
#include "InquiryService.h"
#include "ReportBuilder.h"
#include "ReportError.h"
#include "ReportOutput.h"
#include "ReportRequest.h"
#include "ReportRunner.h"
#include "SampleShop.h"
#include "ScriptedPrompter.h"

#include "BenchRun.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// The demo shop today, with its one-year and one-month periods.
struct Shop : BenchShop
{
    Shop()
        : BenchShop(DemoShop::benchShop(), {.upgrade = BaseUpgrade::Indexes},
                    std::make_unique<ScriptedPrompter>())
    {
        if (!isOpen())
            qFatal("the demo shop: %s", qPrintable(failure()));
        // The work date the screens read is set to the machine's today, so the periods below end
        // on it.
        session().workDate = DateText(today);
    }

    // Dates are written as yyyy.MM.dd, the form the boxes and the statements are given here.
    static QString DateText(const QDate &d) { return d.toString(QStringLiteral("yyyy.MM.dd")); }

    // Declared before the two periods, so it is already set when they are computed from it.
    QDate today = QDate::currentDate();
    // One day after the same day last year, so the period from here to today, both ends included,
    // is exactly one year; monthAgo does the same for one month.
    QString yearAgo = DateText(today.addYears(-1).addDays(1));
    QString monthAgo = DateText(today.addMonths(-1).addDays(1));
};

Shop &shop()
{
    static Shop s;
    return s;
}

// The tab's statements alone through Qt SQL, every value of every row read: what no fill
// of the tab can do faster.
double rawMs(const QList<std::pair<QString, QVariantList>> &statements)
{
    QElapsedTimer clock;
    clock.start();
    qint64 values = 0;
    for (const auto &[sql, params] : statements) {
        // A fresh query on the maintenance store's connection for each statement; forward-only, so
        // the driver need not keep the rows it has passed.
        QSqlQuery q(shop().stores().maintenance().handle());
        q.setForwardOnly(true);
        q.prepare(sql);
        for (const QVariant &p : params)
            q.addBindValue(p);
        if (!q.exec())
            qFatal("raw statement failed: %s", qPrintable(sql));
        const int columns = q.record().count();
        // Each value is fetched and its validity counted, so the rows are really read and the sum,
        // kept by DoNotOptimize, cannot be dropped.
        while (q.next()) {
            for (int i = 0; i < columns; ++i)
                values += q.value(i).isValid();
        }
    }
    benchmark::DoNotOptimize(values);
    // Nanoseconds divided by 1e6 give milliseconds: 2 500 000 ns gives 2.5.
    return clock.nsecsElapsed() / 1e6;
}

// One fill through the screen: the boxes set, 조회 clicked, the first screen and the end
// timed.
void runFill(benchmark::State &state, InquiryTab tab, SearchKind kind, const QString &text,
             bool dated)
{
    // The screen is built, shown and its boxes filled once; every iteration then only fills the
    // chosen tab again.
    FrmInquiry screen(shop().context());
    screen.show();
    screen.tabs()->setCurrentIndex(int(tab));
    InquiryPage *page = screen.page(tab);
    // Only some tabs have a kind list; where it is null the search kind is left as the page has
    // it.
    if (page->kindList())
        page->kindList()->setCurrentText(SearchKinds::label(kind));
    page->searchBox()->setText(text);
    // Undated tabs, the receivables, keep their date boxes as they are.
    if (dated) {
        page->fromBox()->setText(shop().yearAgo);
        page->toBox()->setText(Shop::DateText(shop().today));
    }
    QElapsedTimer clock;
    double first = 0;
    double firstSum = 0;
    double completeSum = 0;
    double rawSum = 0;
    int rows = 0;
    // The first signal after each reset of first records when the first screen of rows was
    // painted; rows keeps the count of the last signal that says the fill is complete.
    QObject::connect(&screen, &FrmInquiry::rowsShown, [&](InquiryTab, int n, bool complete) {
        if (first == 0)
            first = clock.nsecsElapsed() / 1e6;
        if (complete)
            rows = n;
    });
    InquiryService service(shop().stores());
    for (auto _ : state) {
        // Reset before the clock starts, so that only this iteration's first signal is taken.
        first = 0;
        clock.start();
        screen.fill(tab);
        completeSum += clock.nsecsElapsed() / 1e6;
        // If no signal came, first is still 0 and this iteration adds nothing to first_ms.
        firstSum += first;
        // The raw statements run outside the measured time; their own time goes only to raw_ms.
        state.PauseTiming();
        // The statements are taken from the same search the page holds, so raw_ms times the tab's
        // own queries without the screen.
        rawSum += rawMs(service.statements(tab, page->search()));
        state.ResumeTiming();
    }
    // Sums divided by the iteration count: three iterations taking 30, 33 and 36 ms give
    // complete_ms 33.
    const double n = double(state.iterations());
    state.counters["first_ms"] = firstSum / n;
    state.counters["complete_ms"] = completeSum / n;
    state.counters["raw_ms"] = rawSum / n;
    state.counters["grid_rows"] = rows;
}

void BM_Receivables(benchmark::State &state)
{
    runFill(state, InquiryTab::Receivables, SearchKind::Vehicle, QString(), false);
}
BENCHMARK(BM_Receivables)->Unit(benchmark::kMillisecond);

void BM_CustomerDaysYear(benchmark::State &state)
{
    runFill(state, InquiryTab::CustomerDays, SearchKind::Vehicle, QString(), true);
}
BENCHMARK(BM_CustomerDaysYear)->Unit(benchmark::kMillisecond);

// By name without a name: the lines without a customer record are looked for as well.
void BM_CustomerDaysYearByName(benchmark::State &state)
{
    runFill(state, InquiryTab::CustomerDays, SearchKind::Name, QString(), true);
}
BENCHMARK(BM_CustomerDaysYearByName)->Unit(benchmark::kMillisecond);

void BM_CustomerLinesYear(benchmark::State &state)
{
    runFill(state, InquiryTab::CustomerLines, SearchKind::Vehicle, QString(), true);
}
BENCHMARK(BM_CustomerLinesYear)->Unit(benchmark::kMillisecond);

void BM_CompanyReceivablesAll(benchmark::State &state)
{
    runFill(state, InquiryTab::CompanyReceivables, SearchKind::Company, QString(), false);
}
BENCHMARK(BM_CompanyReceivablesAll)->Unit(benchmark::kMillisecond);

void BM_CompanyDaysYearAll(benchmark::State &state)
{
    runFill(state, InquiryTab::CompanyDays, SearchKind::Company, QString(), true);
}
BENCHMARK(BM_CompanyDaysYearAll)->Unit(benchmark::kMillisecond);

void BM_CompanyLinesYearAll(benchmark::State &state)
{
    runFill(state, InquiryTab::CompanyLines, SearchKind::Company, QString(), true);
}
BENCHMARK(BM_CompanyLinesYearAll)->Unit(benchmark::kMillisecond);

// The company tabs for one company.
void BM_OneCompanyReceivables(benchmark::State &state)
{
    runFill(state, InquiryTab::CompanyReceivables, SearchKind::Company, QStringLiteral("대성운수"),
            false);
}
BENCHMARK(BM_OneCompanyReceivables)->Unit(benchmark::kMillisecond);

void BM_OneCompanyDaysYear(benchmark::State &state)
{
    runFill(state, InquiryTab::CompanyDays, SearchKind::Company, QStringLiteral("대성운수"), true);
}
BENCHMARK(BM_OneCompanyDaysYear)->Unit(benchmark::kMillisecond);

void BM_OneCompanyLinesYear(benchmark::State &state)
{
    runFill(state, InquiryTab::CompanyLines, SearchKind::Company, QStringLiteral("대성운수"), true);
}
BENCHMARK(BM_OneCompanyLinesYear)->Unit(benchmark::kMillisecond);

void BM_DailyListMonth(benchmark::State &state)
{
    FrmDailyList screen(shop().context(), shop().today);
    screen.show();
    screen.fromBox()->setText(shop().monthAgo);
    screen.toBox()->setText(Shop::DateText(shop().today));
    double first = 0;
    double complete = 0;
    double raw = 0;
    InquiryService service(shop().stores());
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // first is taken once list() returns and the grid has been repainted; the rest of the fill
        // then runs while events are processed.
        screen.list();
        screen.repaint();
        first += clock.nsecsElapsed() / 1e6;
        // Events are processed until the fill reports it is no longer running, so complete
        // includes the first screen's time as well.
        while (screen.listFill()->isRunning())
            QApplication::processEvents();
        complete += clock.nsecsElapsed() / 1e6;
        state.PauseTiming();
        // The same month, read back from the boxes, through a single statement.
        raw += rawMs({{QStringLiteral("SELECT l.정비일자, c.차량번호, l.부품명, l.판매금액, "
                                      "c.고객명, l.정비담당 FROM 정비내역 l LEFT JOIN 고객 c "
                                      "ON c.고객코드 = l.고객코드 WHERE l.정비일자 BETWEEN ? "
                                      "AND ? AND l.구분 = '1' ORDER BY l.정비일자, l.정비코드"),
                       {screen.fromBox()->text(), screen.toBox()->text()}}});
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["first_ms"] = first / n;
    state.counters["complete_ms"] = complete / n;
    state.counters["raw_ms"] = raw / n;
    // Read after the last iteration, from the grid's data rows.
    state.counters["lines"] = screen.grid()->dataRowCount();
}
BENCHMARK(BM_DailyListMonth)->Unit(benchmark::kMillisecond);

// One company's service lines of a year, printed: about 200 pages.
void BM_CompanyLinesReportToPdf(benchmark::State &state)
{
    // The request is built once; only the building of pages and the writing of the PDF are timed.
    InquirySearch search;
    search.text = QStringLiteral("대성운수");
    search.from = shop().yearAgo;
    search.to = Shop::DateText(shop().today);
    const InquiryPrint print = InquiryPrints::request(InquiryTab::CompanyLines, search);
    ReportRequest request;
    request.templateName = print.templateName;
    request.store = print.store;
    request.values = print.values;
    request.conditions = print.conditions;
    QTemporaryDir out;
    int pages = 0;
    for (auto _ : state) {
        ReportBuilder builder(shop().context());
        ReportError error;
        QString why;
        // The || stops at the first failure: when build fails no PDF is written and why stays
        // empty, so the message holds whichever text was set.
        if (!builder.build(request, error)
            || !ReportOutput::writePdf(builder.pages(), out.path() + QStringLiteral("/r.pdf"),
                                       &why)) {
            state.SkipWithError(qPrintable(error.text + why));
            break;
        }
        // Each run overwrites the same r.pdf in the temporary folder; pages keeps the count from
        // the last run.
        pages = builder.pages().pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_CompanyLinesReportToPdf)->Unit(benchmark::kMillisecond);

int writeSamples(const QString &folder)
{
    // The folder is made first, with any missing parents; an existing one is used as it is.
    QDir().mkpath(folder);
    SampleShop sample(1);
    if (!sample.isOpen())
        return 1;
    const QDate today = QDate::currentDate();
    const QString to = Shop::DateText(today);
    // Today minus 30 days up to today gives 31 days; week, today minus 6, gives 7 days with today.
    const QString month = Shop::DateText(today.addDays(-30));
    const QString week = Shop::DateText(today.addDays(-6));
    const QString year = Shop::DateText(today.addYears(-1).addDays(1));
    struct Sample
    {
        const char *file;
        InquiryPrint print;
    };
    const auto inquiry = [&](InquiryTab tab, SearchKind kind, const QString &text,
                             const QString &from) {
        // The fields are kind, text, from and to in that order; an empty from leaves to empty too,
        // so those prints carry no period at all.
        return InquiryPrints::request(tab, {kind, text, from, from.isEmpty() ? QString() : to});
    };
    const QString company = QStringLiteral("대성운수");
    // Seven prints, one per file: the receivables ones without a period, the company sales for one
    // named company over a year, and the daily list over the last week.
    const Sample samples[] = {
            {"report-customer-receivables.pdf",
             inquiry(InquiryTab::Receivables, SearchKind::Name, QString(), QString())},
            {"report-customer-sales.pdf",
             inquiry(InquiryTab::CustomerDays, SearchKind::Vehicle, QString(), month)},
            {"report-customer-lines.pdf",
             inquiry(InquiryTab::CustomerLines, SearchKind::Name, QString(), month)},
            {"report-company-receivables.pdf",
             inquiry(InquiryTab::CompanyReceivables, SearchKind::Company, QString(), QString())},
            {"report-company-sales.pdf",
             inquiry(InquiryTab::CompanyDays, SearchKind::Company, company, year)},
            {"report-company-lines.pdf",
             inquiry(InquiryTab::CompanyLines, SearchKind::Company, QString(), month)},
            {"report-daily-list.pdf", InquiryPrints::dailyList(week, to)},
    };
    // Each print gets its own runner, and the first failure ends the whole run with 1, leaving the
    // later files unwritten.
    for (const Sample &s : samples) {
        ReportRunner runner(sample.shop().context());
        runner.SetPdfFile(folder + QLatin1Char('/') + QLatin1String(s.file));
        InquiryPrints::apply(runner, s.print);
        runner.SetDestination(ReportRunner::ToPdf);
        runner.setShowErrors(false);
        if (!runner.RunReport()) {
            std::fprintf(stderr, "%s: %s\n", s.file, qPrintable(runner.lastError().text));
            return 1;
        }
        std::printf("%s/%s (%d pages)\n", qPrintable(folder), s.file,
                    runner.lastPages().pageCount());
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
