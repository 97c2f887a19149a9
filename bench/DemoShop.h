#pragma once

#include "DataPaths.h"
#include "ServerSettings.h"

#include <QString>

#include <optional>

// Writes a made-up but realistic shop into a data root or a server database: customers and
// their vehicles, reference codes, a parts and labour catalogue, years of service lines and
// payments with a receivable summary that agrees with them, and a small postal-code sample.
// The same options give the same rows on both engines. The demo start and the benchmarks
// run on such a shop.
class DemoShop
{
public:
    struct Options
    {
        int customers = 100000;
        int lines = 2000000; // service and payment lines in all
        int parts = 2000; // catalogue items
        int years = 5; // how far back the history goes
        quint32 seed = 20051231;
        bool password = false; // a login password "1234" instead of none
    };

    struct Result
    {
        qint64 customers = 0;
        qint64 lines = 0;
        qint64 parts = 0;
        qint64 heavyCustomer = 0; // a fleet customer with 999 lines, 0 when the shop is small
        QString error;
    };

    // Where a shop's stores are: the files of a data root, or the schemas of a server
    // database.
    struct Place
    {
        DataPaths paths;
        std::optional<ServerSettings> server;

        static Place files(const QString &root) { return {DataPaths::fromRoot(root), {}}; }
    };

    // Fills place.server's database (made when the server has none of that name), or else the
    // files of place.paths. A place that holds a shop already is refused.
    static Result generate(const Place &place, const Options &options);
    static Result generate(const QString &root, const Options &options)
    {
        return generate(Place::files(root), options);
    }

    // Whether the place holds the stores of a shop; false also when the server does not
    // answer (error tells).
    static bool holdsShop(const Place &place, QString *error = nullptr);

    // The files benchmarks measure on: TORVIK_BENCH_ROOT (scripts/bench sets it), or a
    // full-size demo shop generated once in the temporary folder. Empty on failure.
    static QString benchRoot();
    // The shop benchmarks measure on: the server database TORVIK_BENCH_SERVER names
    // (postgresql://…, scripts/bench sets it for the server's run), else benchRoot(). A
    // full-size demo shop is loaded the first time. The program stops when there is none.
    static Place benchShop();
    // A shop of its own for one benchmark, made anew: in a temporary folder that lasts as
    // long as the program, or on the benchmarks' server in the database
    // "<its database>_<name>". The program stops when it cannot be made.
    static Place scratchShop(const QString &name, const Options &options);
};
