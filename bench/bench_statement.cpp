// The maintenance statement and the receipt on the demo shop (100 000 customers, 2 000 000
// lines, on files or on the server: DemoShop::benchShop): the fleet customer's service lines
// loaded into the statement's grid, and both print-outs of that customer rendered to PDF; the
// same for a customer of 999 service lines.
//
//   bench_statement                      the benchmarks
//   bench_statement --samples <folder>   the statement and the receipt of a small demo shop
//                                        as PDF files, and a picture of the statement screen
//                                        in the main window (the renderings in
//                                        docs/screenshots)
#include "AppContext.h"
#include "AppScreens.h"
#include "BenchRun.h"
#include "BenchShop.h"
#include "CustomerStore.h"
#include "DemoShop.h"
#include "FrmMain.h"
#include "FrmStatement.h"
#include "Grid.h"
#include "LedgerPrintouts.h"
#include "MainWindowScreens.h"
#include "ReportPreview.h"
#include "ReportRunner.h"
#include "ScriptedPrompter.h"
#include "StatementBoxes.h"
#include "StatementGrid.h"
#include "StatementReport.h"
#include "StatementStore.h"
#include "Stores.h"
#include "Transaction.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Both shops used here give customer 1 its long history, and every benchmark below works on this
// code.
const qint64 kFleet = 1; // the demo shop's fleet customer: 999 lines
const QString kAllFrom = QStringLiteral("1990.01.01");
const QString kAllTo = QStringLiteral("2099.12.31");

// An existing shop, as the program sees it after login, on a fixed work date.
struct Shop : BenchShop
{
    // Fixing the work date keeps the receipt's issue date and anything else that reads the
    // session's date the same from run to run.
    explicit Shop(const DemoShop::Place &place)
        : BenchShop(place, {.postal = true}, std::make_unique<ScriptedPrompter>())
    {
        session().workDate = QStringLiteral("2026.12.11");
    }
};

// Opened on first use and kept for the rest of the run. A shop that does not open ends the
// program.
Shop &benchShop()
{
    static Shop s(DemoShop::benchShop());
    if (!s.isOpen())
        qFatal("the demo shop does not open");
    return s;
}

// A small shop whose customer 1 has 999 service lines (the fleet customer of the demo shop
// has 999 lines, payments included): the longest statement the ledger's grid holds.
Shop &thousandLineShop()
{
    // The scratch shop is generated only on the first call, because the lambda initializes a
    // function-local static.
    static const DemoShop::Place place = [] {
        DemoShop::Options options;
        options.customers = 10;
        options.lines = 100;
        options.parts = 50;
        options.years = 1;
        return DemoShop::scratchShop(QStringLiteral("statement"), options);
    }();
    // Rewrites customer 1's lines in one transaction through a Stores connection of its own. That
    // connection is closed again before the Shop below opens the same place.
    static bool made = [] {
        Stores stores(place.paths, place.server);
        ScriptedPrompter prompter;
        if (!stores.openBase(prompter) || !stores.openMaintenance(prompter))
            return false;
        Database &db = stores.maintenance();
        Transaction t(db);
        // Deleting first makes the count exactly 999, whatever the generator gave customer 1.
        db.exec(QStringLiteral("DELETE FROM 정비내역 WHERE 고객코드 = 1"));
        for (int i = 0; i < 999; ++i) {
            // Quantity cycles 1, 2, 3. Price steps by 2 500 through 41 values, from 10 000 to 110
            // 000. For example, i = 5 gives quantity 3, price 22 500 and amount 67 500.
            const qint64 quantity = 1 + i % 3;
            const qint64 price = 10000 + (i % 41) * 2500;
            // Each line is dated two days after the previous one, starting on 2020.01.01, so the
            // 999 lines span 1 996 days. Both amount columns hold quantity × price, and the other
            // numbers are 0.
            db.exec(QStringLiteral("INSERT INTO 정비내역 (정비일자, 구분, 고객코드, 부품코드, "
                                   "부품명, 규격, 판매단가, 수량, 금액, 활인, 판매금액, 입금액, "
                                   "주행, 정비담당, 통장, 상태) VALUES (?, '1', 1, 0, ?, '', ?, "
                                   "?, ?, 0, ?, 0, 0, '', 0, 'A')"),
                    {QDate(2020, 1, 1).addDays(i * 2).toString(QStringLiteral("yyyy.MM.dd")),
                     QStringLiteral("정비 항목 %1").arg(i + 1), price, quantity, quantity * price,
                     quantity * price});
        }
        // The commit's result becomes made. If it fails, the check below ends the program.
        const bool ok = t.commit();
        stores.closeAll();
        return ok;
    }();
    // Constructed only after made's initializer has run, because function-local statics are
    // initialized in the order of their declarations on the first call.
    static Shop s(place);
    if (!made || !s.isOpen())
        qFatal("the 999-line shop was not made");
    return s;
}

// The statement of a customer and period as the screen prints it.
StatementPrintout printoutOf(Shop &shop, qint64 customer, const QString &from, const QString &to,
                             const QStringList &boxes)
{
    // A failing subtotal query counts as 0 rather than stopping the print-out.
    StatementPrintout p;
    p.customer = customer;
    p.from = from;
    p.to = to;
    p.boxes = boxes;
    const qint64 subtotal
            = StatementStore(shop.stores()).serviceSubtotal(customer, from, to).value_or(0);
    p.totals = StatementTotals::of(subtotal, true);
    return p;
}

// Renders one statement to pdf with error display turned off. On failure the error text goes to
// stderr, and pages is filled whether or not the run succeeded.
bool printStatement(Shop &shop, const StatementPrintout &p, const QString &pdf, int *pages)
{
    ReportRunner runner(shop.context());
    runner.setShowErrors(false);
    StatementReport::setUp(runner, p);
    runner.SetDestination(ReportRunner::ToPdf);
    runner.SetPdfFile(pdf);
    const bool ok = runner.RunReport();
    if (!ok)
        std::fprintf(stderr, "%s\n", qPrintable(runner.lastError().text));
    *pages = runner.lastPages().pageCount();
    return ok;
}

// Fills the receipt's named values from the customer's balances over first..last and from the
// customer's record, and sorts its lines by 정비일자, then 구분, then 정비코드. Returns false without
// printing if either the balances or the customer cannot be loaded.
bool printReceipt(Shop &shop, qint64 customer, const QString &first, const QString &last,
                  const QString &pdf, int *pages)
{
    const auto balances = StatementStore(shop.stores()).balances(customer, first, last);
    if (!balances)
        return false;
    // English locale grouping: 1234567 becomes "1,234,567".
    const auto money = [](qint64 v) {
        return QLocale(QLocale::English).toString(v);
    };
    ReportRunner runner(shop.context());
    runner.setShowErrors(false);
    runner.setTemplate(QStringLiteral("영수증"));
    runner.setStore(ReportStore::Maintenance);
    const auto line = [](const QString &column) {
        return SortField {{QStringLiteral("정비내역"), column}};
    };
    runner.setSort({line(QStringLiteral("정비일자")), line(QStringLiteral("구분")),
                    line(QStringLiteral("정비코드"))});
    runner.setValue(QStringLiteral("발행일자"), shop.session().workDate);
    runner.setValue(QStringLiteral("전미수"), money(balances->broughtForward));
    runner.setValue(QStringLiteral("미수금"), money(balances->due));
    runner.setValue(QStringLiteral("시작일"), first);
    runner.setValue(QStringLiteral("마지막일"), last);
    const auto record = CustomerStore(shop.stores()).load(customer);
    if (!record)
        return false;
    runner.setValue(QStringLiteral("고객명"), (*record)[CustomerRecord::Name]);
    runner.setValue(QStringLiteral("차량번호"), record->vehicle());
    runner.setValue(QStringLiteral("차량명"), (*record)[CustomerRecord::Model]);
    runner.setConditions(LedgerPrintouts::conditions(customer, first, last));
    runner.SetDestination(ReportRunner::ToPdf);
    runner.SetPdfFile(pdf);
    const bool ok = runner.RunReport();
    if (!ok)
        std::fprintf(stderr, "%s\n", qPrintable(runner.lastError().text));
    *pages = runner.lastPages().pageCount();
    return ok;
}

// 조회 of every service line of a customer, including painting the rows in view.
void loadIntoGrid(benchmark::State &state, Shop &s)
{
    // A fixed size keeps the number of visible, painted rows the same in every run. openFor
    // prepares the screen before the timed reloads.
    FrmStatement screen(s.context());
    screen.resize(1200, 800);
    screen.show();
    screen.openFor(kFleet);
    for (auto _ : state) {
        // Each reload covers the whole period from kAllFrom to kAllTo.
        screen.lines()->load(kFleet, kAllFrom, kAllTo);
        QCoreApplication::processEvents();
    }
    // Reports the grid's data row count after the last reload.
    state.counters["rows"] = screen.lines()->grid()->dataRowCount();
}

void BM_LoadFleetStatementIntoGrid(benchmark::State &state)
{
    loadIntoGrid(state, benchShop());
}
BENCHMARK(BM_LoadFleetStatementIntoGrid)->Unit(benchmark::kMillisecond);

void BM_Load999ServiceLinesIntoGrid(benchmark::State &state)
{
    loadIntoGrid(state, thousandLineShop());
}
BENCHMARK(BM_Load999ServiceLinesIntoGrid)->Unit(benchmark::kMillisecond);

// The box texts come from a screen opened for the customer. printoutOf runs inside the loop, so
// the subtotal query is timed along with the rendering.
void statementToPdf(benchmark::State &state, Shop &s)
{
    QTemporaryDir out;
    FrmStatement screen(s.context());
    screen.openFor(kFleet);
    int pages = 0;
    for (auto _ : state) {
        const StatementPrintout p
                = printoutOf(s, kFleet, kAllFrom, kAllTo, screen.boxes()->texts());
        // Every iteration overwrites s.pdf, and the first failure stops the loop.
        if (!printStatement(s, p, out.filePath(QStringLiteral("s.pdf")), &pages)) {
            state.SkipWithError("the statement was not printed");
            break;
        }
    }
    state.counters["pages"] = pages;
}

void BM_FleetStatementToPdf(benchmark::State &state)
{
    statementToPdf(state, benchShop());
}
BENCHMARK(BM_FleetStatementToPdf)->Unit(benchmark::kMillisecond);

void BM_999ServiceLinesToPdf(benchmark::State &state)
{
    statementToPdf(state, thousandLineShop());
}
BENCHMARK(BM_999ServiceLinesToPdf)->Unit(benchmark::kMillisecond);

void BM_FleetReceiptToPdf(benchmark::State &state)
{
    Shop &s = benchShop();
    QTemporaryDir out;
    int pages = 0;
    for (auto _ : state) {
        if (!printReceipt(s, kFleet, kAllFrom, kAllTo, out.filePath(QStringLiteral("r.pdf")),
                          &pages)) {
            state.SkipWithError("the receipt was not printed");
            break;
        }
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_FleetReceiptToPdf)->Unit(benchmark::kMillisecond);

// --- Samples --------------------------------------------------------------------------------

// The date from which a customer's last n service lines run.
QString dateOfLastLines(Shop &shop, qint64 customer, int n)
{
    // Sorted newest first, OFFSET n - 1 picks the nth newest service line. n = 40 gives the 40th,
    // and lines on the same date are ordered by 정비코드.
    return shop.stores()
            .maintenance()
            .scalar(QStringLiteral(
                            "SELECT 정비일자 FROM 정비내역 WHERE 고객코드 = ? AND 구분 = '1' "
                            "ORDER BY 정비일자 DESC, 정비코드 DESC LIMIT 1 OFFSET ?"),
                    {customer, n - 1})
            .toString();
}

// Generates a two-year demo shop and shows the statement screen inside the main window for the
// fleet customer's last 40 service lines. It saves a picture of that window, then prints the
// statement and a receipt to PDF, printing each path. Returns 1 at the first failure.
int writeSamples(const QString &folder)
{
    QDir().mkpath(folder);
    QTemporaryDir root;
    DemoShop::Options options;
    options.customers = 300;
    options.lines = 20000; // enough for the fleet customer
    options.parts = 300;
    options.years = 2;
    const DemoShop::Result made = DemoShop::generate(root.path(), options);
    if (!made.error.isEmpty()) {
        std::fprintf(stderr, "demo shop: %s\n", qPrintable(made.error));
        return 1;
    }
    Shop shop(DemoShop::Place::files(root.path()));
    shop.session().workDate = QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"));

    // The statement of the fleet customer's last 40 service lines: two pages.
    FrmMain window(shop.context());
    MainWindowScreens screens(window);
    // The context reaches the window's screens through this pointer, which openStatement relies
    // on. It is cleared at the end before screens is destroyed.
    shop.context().screens = &screens;
    RegisterLedgerScreen(window);
    RegisterStatementScreen(window);
    RegisterCatalogueScreens(window);
    window.resize(1366, 740);
    window.show();
    // The statement screen opens inside the main window, so it is looked up as a child afterwards.
    screens.openStatement(kFleet, nullptr);
    auto *statement = window.findChild<FrmStatement *>();
    const QString from = dateOfLastLines(shop, kFleet, 40);
    const QString to = shop.session().workDate;
    // Sample values for the print-out's boxes, which are also shown in the picture.
    statement->boxes()->setText(StatementBoxes::Mileage, QStringLiteral("128,540 km"));
    statement->boxes()->setText(StatementBoxes::Mechanic, QStringLiteral("박정비"));
    // The period fields are filled before loadLines, so the grid covers from..to, the same period
    // the statement PDF is given below.
    statement->findChild<QLineEdit *>(QStringLiteral("txtDate_0"))->setText(from);
    statement->findChild<QLineEdit *>(QStringLiteral("txtDate_1"))->setText(to);
    statement->loadLines();
    Grid *grid = statement->lines()->grid();
    grid->gotoCell(StatementGrid::Status, 1);
    // Lets the pending show, load and cell move be handled, so grab sees the painted window.
    QApplication::processEvents();
    const QString shot = QDir(folder).filePath(QStringLiteral("statement.png"));
    if (!window.grab().save(shot))
        return 1;
    std::printf("%s\n", qPrintable(shot));

    int pages = 0;
    const QString statementPdf = QDir(folder).filePath(QStringLiteral("report-statement.pdf"));
    if (!printStatement(shop, printoutOf(shop, kFleet, from, to, statement->boxes()->texts()),
                        statementPdf, &pages)) {
        return 1;
    }
    std::printf("%s (%d pages)\n", qPrintable(statementPdf), pages);

    // The receipt of the customer with the most visits after the fleet, over a year.
    const qint64 regular
            = shop.stores()
                      .maintenance()
                      .scalar(QStringLiteral("SELECT 고객코드 FROM 정비내역 WHERE 고객코드 <> 1 "
                                             "GROUP BY 고객코드 ORDER BY count(*) DESC LIMIT 1"))
                      .toLongLong();
    const QString last = shop.session().workDate;
    // One day after the date a year ago. For example, 2026.12.11 gives 2025.12.12, so the period
    // is one year ending today inclusive.
    const QString first = QDate::currentDate().addYears(-1).addDays(1).toString("yyyy.MM.dd");
    const QString receiptPdf = QDir(folder).filePath(QStringLiteral("report-receipt.pdf"));
    if (!printReceipt(shop, regular, first, last, receiptPdf, &pages))
        return 1;
    std::printf("%s (%d pages)\n", qPrintable(receiptPdf), pages);
    // Cleared because screens is destroyed when the function returns, while the shop and its
    // context outlive it.
    shop.context().screens = nullptr;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatform();
    QApplication app(argc, argv);
    // One fixed application font for every widget, so the screen picture is always drawn with the
    // same font.
    app.setFont(QFont(QStringLiteral("NanumGothic"), 10));
    return runBenchmarksOrSamples(argc, argv, writeSamples);
}
