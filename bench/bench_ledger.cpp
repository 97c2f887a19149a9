// The ledger on the demo shop (100 000 customers, 2 000 000 lines), on files or on the server
// (DemoShop::benchShop): finding a customer by a vehicle-number fragment, loading the fleet
// customer's 999 lines into the grid, and the actions that write both stores in one commit:
// a line stored with its receivable summary, a payment, a customer deleted with their lines.
// Each write runs with the change record off (/0) and on (/1, as the program writes): the
// difference is what recording costs an action.
#include "BenchShop.h"
#include "ChangeRecord.h"
#include "CustomerStore.h"
#include "DemoShop.h"
#include "FrmLedger.h"
#include "Grid.h"
#include "LedgerStore.h"
#include "ScriptedPrompter.h"

#include "BenchRun.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// The demo shop with a vehicle number in the middle of the table, searched by its last four
// digits.
struct Shop : BenchShop
{
    Shop()
        : BenchShop(DemoShop::benchShop(), {.postal = true}, std::make_unique<ScriptedPrompter>())
    {
        if (!isOpen())
            qFatal("the demo shop: %s", qPrintable(failure()));
        session().workDate = QStringLiteral("2026.12.11");
        const QString vehicle = stores().base()
                                        .scalar("SELECT 차량번호 FROM 고객 WHERE 고객코드 = 50000")
                                        .toString();
        fragment = vehicle.right(4);
    }

    QString fragment;
};

Shop &shop()
{
    static Shop s;
    return s;
}

// The change record of both stores on, as the program's login and ledger start it, or off.
void record(bool on)
{
    Shop &s = shop();
    for (Database *db : {&s.stores().base(), &s.stores().maintenance()}) {
        if (on) {
            ChangeRecord::start(*db);
        } else if (db->engine() == SqlEngine::Postgres) {
            // The server's triggers record nobody's changes when nobody said who writes.
            db->exec("SELECT set_config('torvik.pc', '', false)");
        } else {
            // A file's triggers belong to the connection.
            QStringList names;
            auto q = db->query("SELECT name FROM sqlite_temp_master WHERE type = 'trigger'");
            while (q && q->next())
                names << q->value(0).toString();
            for (const QString &name : std::as_const(names))
                db->exec(QStringLiteral("DROP TRIGGER temp.\"%1\"").arg(name));
        }
    }
}

void BM_SearchVehicleFragment(benchmark::State &state)
{
    CustomerStore customers(shop().stores());
    for (auto _ : state) {
        const auto found = customers.search(SearchKind::Vehicle, shop().fragment, 2);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_SearchVehicleFragment)->Unit(benchmark::kMillisecond);

// A fragment nobody has: every vehicle number is looked at.
void BM_SearchVehicleNoMatch(benchmark::State &state)
{
    CustomerStore customers(shop().stores());
    for (auto _ : state) {
        const auto found = customers.search(SearchKind::Vehicle, QStringLiteral("없는번호"), 2);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_SearchVehicleNoMatch)->Unit(benchmark::kMillisecond);

void BM_SearchNamePrefixWord(benchmark::State &state)
{
    CustomerStore customers(shop().stores());
    for (auto _ : state) {
        const auto found = customers.search(SearchKind::Name, QStringLiteral("김민"), 2);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_SearchNamePrefixWord)->Unit(benchmark::kMillisecond);

void BM_LoadFleetCustomerIntoGrid(benchmark::State &state)
{
    Shop &s = shop();
    FrmLedger ledger(s.context());
    ledger.resize(1200, 800);
    ledger.show();
    ledger.openCustomer(1); // the fleet customer: 999 lines
    for (auto _ : state) {
        ledger.lines()->데이타박기();
        QCoreApplication::processEvents(); // includes painting the rows in view
    }
    state.counters["rows"] = ledger.lines()->grid()->dataRowCount();
}
BENCHMARK(BM_LoadFleetCustomerIntoGrid)->Unit(benchmark::kMillisecond);

void BM_StoreLineWithSummary(benchmark::State &state)
{
    record(state.range(0) == 1);
    LedgerStore ledger(shop().stores());
    LedgerLine line;
    line.customer = 2;
    line.date = QStringLiteral("2026.12.11");
    line.text = QStringLiteral("엔진오일 교환");
    line.price = 35000;
    line.quantity = 1;
    line.amount = line.due = 35000;
    line.lineCode = ledger.insertLine(line);
    qint64 price = 35000;
    for (auto _ : state) {
        price = price == 35000 ? 36000 : 35000;
        line.price = line.amount = line.due = price;
        if (!ledger.updateLine(line))
            state.SkipWithError("the line was not stored");
    }
    ledger.deleteLine(line.lineCode, line.customer);
}
BENCHMARK(BM_StoreLineWithSummary)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_InsertLineWithSummary(benchmark::State &state)
{
    record(state.range(0) == 1);
    LedgerStore ledger(shop().stores());
    LedgerLine line;
    line.customer = 3;
    line.date = QStringLiteral("2026.12.11");
    line.text = QStringLiteral("와이퍼 블레이드");
    line.price = line.amount = line.due = 12000;
    line.quantity = 1;
    QList<qint64> added;
    for (auto _ : state)
        added << ledger.insertLine(line);
    for (qint64 code : added)
        ledger.deleteLine(code, line.customer);
}
BENCHMARK(BM_InsertLineWithSummary)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PaymentWithSummary(benchmark::State &state)
{
    record(state.range(0) == 1);
    LedgerStore ledger(shop().stores());
    QList<qint64> added;
    for (auto _ : state)
        added << ledger.insertPayment(4, QStringLiteral("2026.12.11"), 10000);
    for (qint64 code : added)
        ledger.deleteLine(code, 4);
}
BENCHMARK(BM_PaymentWithSummary)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A customer of a year's visits (20 lines) deleted with everything about them.
void BM_DeleteCustomerWithLines(benchmark::State &state)
{
    record(state.range(0) == 1);
    CustomerStore customers(shop().stores());
    LedgerStore ledger(shop().stores());
    CustomerRecord record;
    record[CustomerRecord::Name] = QStringLiteral("삭제할고객");
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 code = customers.insert(record);
        LedgerLine line;
        line.customer = code;
        line.date = QStringLiteral("2026.12.11");
        line.text = QStringLiteral("엔진오일 교환");
        line.price = line.amount = line.due = 35000;
        line.quantity = 1;
        for (int i = 0; i < 20; ++i)
            ledger.insertLine(line);
        state.ResumeTiming();
        if (!customers.remove(code))
            state.SkipWithError("the customer was not deleted");
    }
}
BENCHMARK(BM_DeleteCustomerWithLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatform();
    QApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
