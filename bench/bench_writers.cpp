// Two programs writing for the same customer at the same moment (samecustomerwriter: service
// lines, payments, changes and deletes through the ledger's store), while this program loads
// that customer's ledger again and again, as a third PC looking at it would. On the server of
// the benchmarks over its socket and, when TORVIK_BENCH_SERVER_TCP names the same server over
// TCP, over the loopback address; on files the writers take turns at the file.
//
// Counters: actions per second of both writers together, the median and 95th-percentile time
// of one action, the median time of the reader's ledger load, and how many actions failed.
#include "BenchRun.h"
#include "DemoShop.h"
#include "LedgerStore.h"
#include "ScriptedPrompter.h"
#include "Stores.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QUrl>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kWriters = 2;
constexpr int kActions = 500;

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto at = std::min(values.size() - 1, size_t(p * double(values.size())));
    return values.at(at);
}

// The address a writer is given: a socket folder, or a host and port.
QString urlOf(const ServerSettings &server)
{
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setUserName(server.user);
    url.setPort(server.port);
    url.setPath(QLatin1Char('/') + server.database);
    if (server.host.startsWith(QLatin1Char('/'))) {
        url.setHost(QStringLiteral("localhost"));
        url.setQuery(QStringLiteral("host=")
                     + QString::fromLatin1(QUrl::toPercentEncoding(server.host)));
    } else {
        url.setHost(server.host);
    }
    return url.toString(QUrl::FullyEncoded);
}

DemoShop::Place writersShop()
{
    static const DemoShop::Place place = [] {
        DemoShop::Options options;
        options.customers = 10;
        options.lines = 200;
        options.parts = 10;
        return DemoShop::scratchShop(QStringLiteral("writers"), options);
    }();
    return place;
}

void runWriters(benchmark::State &state, DemoShop::Place place)
{
    ScriptedPrompter prompter;
    Stores stores(place.paths, place.server);
    if (!stores.openBase(prompter) || !stores.openMaintenance(prompter)) {
        state.SkipWithError("the shop does not open");
        return;
    }
    const qint64 customer
            = stores.base().scalar(QStringLiteral("SELECT min(고객코드) FROM 고객")).toLongLong();
    LedgerStore reader(stores);
    std::vector<double> actionMs;
    std::vector<double> loadMs;
    int failed = 0;
    double wallMs = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<QProcess>> writers;
        for (int w = 0; w < kWriters; ++w) {
            QStringList arguments {place.paths.root, QString::number(11 + w),
                                   QString::number(kActions), QString::number(customer)};
            if (place.server)
                arguments << urlOf(*place.server);
            auto writer = std::make_unique<QProcess>();
            writer->start(QStringLiteral(TORVIK_WRITER_PROGRAM), arguments);
            if (!writer->waitForStarted() || !writer->waitForReadyRead(30000)
                || writer->readLine().trimmed() != "ready") {
                state.SkipWithError("a writer did not start");
                return;
            }
            writers.push_back(std::move(writer));
        }
        QElapsedTimer wall;
        wall.start();
        for (auto &writer : writers)
            writer->write("go\n");
        const auto running = [&] {
            return std::any_of(writers.begin(), writers.end(),
                               [](const auto &w) { return w->state() != QProcess::NotRunning; });
        };
        while (running()) {
            QElapsedTimer load;
            load.start();
            const auto lines = reader.lines(customer);
            benchmark::DoNotOptimize(lines);
            loadMs.push_back(load.nsecsElapsed() / 1e6);
            for (auto &writer : writers)
                writer->waitForFinished(5);
        }
        wallMs += wall.nsecsElapsed() / 1e6;
        for (auto &writer : writers) {
            for (const QByteArray &line : writer->readAllStandardOutput().split('\n')) {
                if (line.startsWith("took "))
                    actionMs.push_back(line.mid(5).toLongLong() / 1e3);
                else if (line.startsWith("failed "))
                    ++failed;
            }
        }
    }
    state.counters["actions_per_s"] = double(actionMs.size()) / (wallMs / 1e3);
    state.counters["median_ms"] = percentile(actionMs, 0.5);
    state.counters["p95_ms"] = percentile(actionMs, 0.95);
    state.counters["reader_median_ms"] = percentile(loadMs, 0.5);
    state.counters["failed"] = failed;
}

void BM_TwoWritersSameCustomer(benchmark::State &state)
{
    runWriters(state, writersShop());
}
BENCHMARK(BM_TwoWritersSameCustomer)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same server over TCP on the loopback address.
void BM_TwoWritersSameCustomerTcp(benchmark::State &state)
{
    const QString url = qEnvironmentVariable("TORVIK_BENCH_SERVER_TCP");
    const auto tcp = ServerSettings::fromUrl(url);
    DemoShop::Place place = writersShop();
    if (!place.server || !tcp) {
        state.SkipWithError("no server over TCP (TORVIK_BENCH_SERVER_TCP)");
        return;
    }
    place.server->host = tcp->host;
    place.server->port = tcp->port;
    runWriters(state, place);
}
BENCHMARK(BM_TwoWritersSameCustomerTcp)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
