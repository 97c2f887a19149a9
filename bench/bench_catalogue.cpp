// How long the catalogue screens and the look-ups take to open, fill, filter and scroll on
// a full-size shop: 100 000 customers (DemoShop::benchShop) and a catalogue of 20 000 items
// (a shop of its own, DemoShop::scratchShop), on files or on the server. The long lists
// (look-ups, parts screen, expiry lists) report the first painted rows (first_ms), the whole
// list (complete_ms) and the list's statement read alone through Qt SQL (raw_ms).
#include "BenchRun.h"
#include "BenchShop.h"
#include "DemoShop.h"
#include "FrmAddress.h"
#include "FrmCodes.h"
#include "FrmCustomerPick.h"
#include "FrmCustomerPick2.h"
#include "FrmExpiryChange.h"
#include "FrmExpiryInquiry.h"
#include "FrmPartMaintenance.h"
#include "FrmPartPick.h"
#include "Grid.h"
#include "GridFill.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

#include <benchmark/benchmark.h>

namespace {

// The look-ups read the base store and the postal codes.
const BenchShop::Opening kOpening {.maintenance = false, .postal = true};

BenchShop &customers()
{
    static BenchShop shop(DemoShop::benchShop(), kOpening);
    return shop;
}

// The 20 000-item catalogue, made once in a shop of its own.
BenchShop &catalogue()
{
    static BenchShop shop(DemoShop::scratchShop(QStringLiteral("catalogue"),
                                                {.customers = 100, .lines = 1000, .parts = 20000}),
                          kOpening);
    return shop;
}

void paint(Grid *grid)
{
    grid->view()->viewport()->repaint();
}

template<typename Window>
void showAndPaint(Window &window, Grid *grid)
{
    window.show();
    QApplication::processEvents();
    paint(grid);
}

// --- Catalogue: 20 000 items --------------------------------------------------------------

// The menu opens the maintenance screen: the whole list, the first free row active.
void BM_PartsScreenOpen(benchmark::State &state)
{
    BenchShop &shop = catalogue();
    if (!shop.isOpen()) {
        state.SkipWithError("no shop");
        return;
    }
    for (auto _ : state) {
        FrmPartMaintenance screen(shop.context(), PartMaintenanceSetup::catalogue());
        showAndPaint(screen, screen.grid());
        benchmark::DoNotOptimize(screen.grid()->activeRow());
    }
    state.counters["rows"] = 20000;
}
BENCHMARK(BM_PartsScreenOpen)->Unit(benchmark::kMillisecond);

// Coming back to the screen fills it again.
void BM_PartsScreenRefill(benchmark::State &state)
{
    BenchShop &shop = catalogue();
    FrmPartMaintenance screen(shop.context(), PartMaintenanceSetup::reference());
    showAndPaint(screen, screen.grid());
    for (auto _ : state) {
        screen.fill();
        paint(screen.grid());
    }
}
BENCHMARK(BM_PartsScreenRefill)->Unit(benchmark::kMillisecond);

// Scrolling: from the free row at the end to the top and back, painting each time.
void BM_PartsScreenJumpEnds(benchmark::State &state)
{
    BenchShop &shop = catalogue();
    FrmPartMaintenance screen(shop.context(), PartMaintenanceSetup::catalogue());
    showAndPaint(screen, screen.grid());
    Grid *grid = screen.grid();
    const int last = grid->dataRowCount();
    bool top = false;
    for (auto _ : state) {
        top = !top;
        grid->gotoCell(1, top ? 1 : last);
        paint(grid);
    }
}
BENCHMARK(BM_PartsScreenJumpEnds)->Unit(benchmark::kMicrosecond);

// The pick-list of the ledger: the whole catalogue (empty search) or a typed beginning.
void BM_PartPickOpen(benchmark::State &state, const char *search)
{
    BenchShop &shop = catalogue();
    const PartQuery query {QString::fromUtf8(search)};
    int rows = 0;
    for (auto _ : state) {
        FrmPartPick pick(shop.context(), query);
        pick.load();
        showAndPaint(pick, pick.grid());
        rows = pick.grid()->dataRowCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK_CAPTURE(BM_PartPickOpen, all, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PartPickOpen, prefix, "엔진오일")->Unit(benchmark::kMillisecond);

// --- Customers: 100 000 -------------------------------------------------------------------

// Opens a customer look-up window on a search, and paints it.
template<typename Pick>
void openCustomerLookup(benchmark::State &state, const char *kind, const char *text)
{
    BenchShop &shop = customers();
    if (!shop.isOpen()) {
        state.SkipWithError("no shop");
        return;
    }
    const CustomerQuery query {*SearchKinds::fromLabel(QString::fromUtf8(kind)),
                               QString::fromUtf8(text)};
    int rows = 0;
    for (auto _ : state) {
        Pick pick(shop.context(), query);
        pick.load();
        showAndPaint(pick, pick.grid());
        rows = pick.grid()->dataRowCount();
    }
    state.counters["rows"] = rows;
}

void BM_CustomerPickOpen(benchmark::State &state, const char *kind, const char *text)
{
    openCustomerLookup<FrmCustomerPick>(state, kind, text);
}
BENCHMARK_CAPTURE(BM_CustomerPickOpen, every_customer, "", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CustomerPickOpen, name_all, "고객명", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CustomerPickOpen, name_prefix, "고객명", "김민")
        ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CustomerPickOpen, vehicle_contains, "차량번호", "12")
        ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CustomerPickOpen, mobile_contains, "휴대폰", "1234")
        ->Unit(benchmark::kMillisecond);

void BM_CustomerValuesOpen(benchmark::State &state, const char *kind, const char *text)
{
    openCustomerLookup<FrmCustomerPick2>(state, kind, text);
}
BENCHMARK_CAPTURE(BM_CustomerValuesOpen, company_all, "소속회사", "")
        ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CustomerValuesOpen, vehicle_all, "차량번호", "")
        ->Unit(benchmark::kMillisecond);

// Page Down through the 100 000 customers of the look-up, painting each page.
void BM_CustomerPickPageDown(benchmark::State &state)
{
    BenchShop &shop = customers();
    if (!shop.isOpen()) {
        state.SkipWithError("no shop");
        return;
    }
    FrmCustomerPick pick(shop.context(), CustomerQuery {SearchKind::Name, QString()});
    pick.load();
    showAndPaint(pick, pick.grid());
    Grid *grid = pick.grid();
    const int rows = grid->dataRowCount();
    int row = 1;
    for (auto _ : state) {
        row = row + 18 > rows ? 1 : row + 18;
        grid->gotoCell(1, row);
        paint(grid);
    }
}
BENCHMARK(BM_CustomerPickPageDown)->Unit(benchmark::kMicrosecond);

// --- Long lists: first rows, the whole list, and the statement alone -------------------

// The window's statement through Qt SQL, every value of every row read: what no fill of
// that list can do faster.
double rawMs(Database &db, const QString &sql)
{
    QElapsedTimer clock;
    clock.start();
    QSqlQuery q(db.handle());
    q.setForwardOnly(true);
    if (!q.exec(sql))
        qFatal("raw statement failed: %s", qPrintable(sql));
    const int columns = q.record().count();
    qint64 values = 0;
    while (q.next()) {
        for (int i = 0; i < columns; ++i)
            values += q.value(i).isValid();
    }
    benchmark::DoNotOptimize(values);
    return clock.nsecsElapsed() / 1e6;
}

// An order by the column as the stores write it, so that the statement is the list's own.
QString unindexed(BenchShop &shop, const char *column)
{
    return shop.stores().base().dialect().unindexed(QString::fromUtf8(column));
}

// Opens a look-up or a screen and times the first painted screen of rows and the
// end of the fill, beside the raw statement.
template<typename Open>
void timeLongList(benchmark::State &state, BenchShop &shop, Database &db, const QString &rawSql,
                  Open open)
{
    if (!shop.isOpen()) {
        state.SkipWithError("no shop");
        return;
    }
    double first = 0;
    double complete = 0;
    double raw = 0;
    int rows = 0;
    int readBeforePaint = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        open([&](QWidget &window, Grid *grid, GridFill *fill) {
            showAndPaint(window, grid);
            first += clock.nsecsElapsed() / 1e6;
            // The rest waits for the first paint: a list that read more before it was
            // painted would be timed wrongly here.
            if (fill->rows() > GridFill::kFirstRows)
                ++readBeforePaint;
            while (fill->isRunning())
                QApplication::processEvents();
            complete += clock.nsecsElapsed() / 1e6;
            rows = fill->rows();
        });
        state.PauseTiming();
        raw += rawMs(db, rawSql);
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["first_ms"] = first / n;
    state.counters["complete_ms"] = complete / n;
    state.counters["raw_ms"] = raw / n;
    state.counters["rows"] = rows;
    state.counters["read_before_paint"] = readBeforePaint;
}

template<typename Pick>
void timeLookup(benchmark::State &state, BenchShop &shop, const CustomerQuery &query,
                const QString &rawSql)
{
    timeLongList(state, shop, shop.stores().base(), rawSql, [&](const auto &measure) {
        Pick pick(shop.context(), query);
        pick.load();
        measure(pick, pick.grid(), pick.listFill());
    });
}

void BM_LongCustomerPick(benchmark::State &state)
{
    timeLookup<FrmCustomerPick>(
            state, customers(), CustomerQuery {SearchKind::Name, {}},
            QStringLiteral("select 고객명, 차량번호, 차량명, 고객코드 from 고객 "
                           "order by %1, 고객코드")
                    .arg(unindexed(customers(), "고객명")));
}
BENCHMARK(BM_LongCustomerPick)->Unit(benchmark::kMillisecond);

void BM_LongCustomerValues(benchmark::State &state)
{
    timeLookup<FrmCustomerPick2>(state, customers(), CustomerQuery {SearchKind::Vehicle, {}},
                                 QStringLiteral("select 고객명, 차량번호, 소속회사, 차량명 "
                                                "from 고객 order by 차량번호, 고객코드"));
}
BENCHMARK(BM_LongCustomerValues)->Unit(benchmark::kMillisecond);

void BM_LongPartPick(benchmark::State &state)
{
    BenchShop &shop = catalogue();
    timeLongList(state, shop, shop.stores().base(),
                 QStringLiteral("select 부품명, 규격, 단위, 판매단가, 매입단가, 부품코드 "
                                "from 정비부품 order by %1, 부품코드")
                         .arg(unindexed(shop, "부품명")),
                 [&](const auto &measure) {
                     FrmPartPick pick(shop.context(), PartQuery());
                     pick.load();
                     measure(pick, pick.grid(), pick.listFill());
                 });
}
BENCHMARK(BM_LongPartPick)->Unit(benchmark::kMillisecond);

void BM_LongPartsScreen(benchmark::State &state)
{
    BenchShop &shop = catalogue();
    timeLongList(state, shop, shop.stores().base(),
                 QStringLiteral("select 부품명, 규격, 단위, 판매단가, 매입단가, 부품코드 "
                                "from 정비부품 order by %1, 부품코드")
                         .arg(unindexed(shop, "부품명")),
                 [&](const auto &measure) {
                     // Shown, the screen fills itself once, as from the menu.
                     FrmPartMaintenance screen(shop.context(), PartMaintenanceSetup::catalogue());
                     measure(screen, screen.grid(), screen.listFill());
                 });
}
BENCHMARK(BM_LongPartsScreen)->Unit(benchmark::kMillisecond);

// The expiry lists over every customer with a date.
void BM_LongExpiryInquiry(benchmark::State &state)
{
    BenchShop &shop = customers();
    timeLongList(state, shop, shop.stores().base(),
                 QStringLiteral("SELECT 고객코드, 고객명, 차량번호, 보험회사, 보험만기, 검사만기, "
                                "우편번호, 주소 FROM 고객 WHERE 차량번호 LIKE '%' AND 보험만기 "
                                "BETWEEN '1900.01.01' AND '2999.12.31' ORDER BY 고객명, 고객코드"),
                 [&](const auto &measure) {
                     FrmExpiryInquiry screen(shop.context());
                     screen.fromBox()->setText(QStringLiteral("1900.01.01"));
                     screen.toBox()->setText(QStringLiteral("2999.12.31"));
                     screen.보험검사검색();
                     measure(screen, screen.grid(), screen.listFill());
                 });
}
BENCHMARK(BM_LongExpiryInquiry)->Unit(benchmark::kMillisecond);

void BM_LongExpiryChange(benchmark::State &state)
{
    BenchShop &shop = customers();
    const QString columns = ExpiryStore::changeColumns().join(QStringLiteral(", "));
    timeLongList(state, shop, shop.stores().base(),
                 QStringLiteral("SELECT %1 FROM 고객 WHERE 고객명 LIKE '%' AND (보험만기 <> '' "
                                "OR 검사만기 <> '') ORDER BY 고객명, 고객코드")
                         .arg(columns),
                 [&](const auto &measure) {
                     FrmExpiryChange screen(shop.context());
                     screen.fieldBox()->setCurrentIndex(1);
                     screen.보험검사검색();
                     measure(screen, screen.grid(), screen.listFill());
                 });
}
BENCHMARK(BM_LongExpiryChange)->Unit(benchmark::kMillisecond);

// --- Small lists --------------------------------------------------------------------------

void BM_CodesScreenOpen(benchmark::State &state)
{
    BenchShop &shop = customers();
    if (!shop.isOpen()) {
        state.SkipWithError("no shop");
        return;
    }
    for (auto _ : state) {
        FrmCodes screen(shop.context());
        showAndPaint(screen, screen.grid());
    }
}
BENCHMARK(BM_CodesScreenOpen)->Unit(benchmark::kMillisecond);

void BM_AddressSearch(benchmark::State &state)
{
    BenchShop &shop = customers();
    if (!shop.isOpen()) {
        state.SkipWithError("no shop");
        return;
    }
    const AddressQuery query {QStringLiteral("동"), LookupCaller::Ledger};
    for (auto _ : state) {
        FrmAddress address(shop.context(), query);
        address.search();
        showAndPaint(address, address.grid());
    }
}
BENCHMARK(BM_AddressSearch)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatform();
    // Every window shown offscreen says this once; it would bury the results.
    static const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &context, const QString &text) {
                if (!text.contains(QLatin1String("propagateSizeHints")))
                    previous(type, context, text);
            });
    QApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
