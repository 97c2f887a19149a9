// torvik-demoshop (--root DIR | --server postgresql://…) [--customers N] [--lines N]
//                 [--parts N] [--years N] [--seed N] [--password] [--if-missing]
#include "DemoShop.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

// Exit codes: 2 for bad use of the command line, 1 when writing the shop reports an error, and 0
// when the shop was written or when --if-missing finds one already there.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
            QStringLiteral("Writes a demo shop into a data root or a server database. The "
                           "same options give the same rows on both."));
    parser.addHelpOption();
    const QCommandLineOption root(QStringLiteral("root"), "data root to fill (must hold no shop)",
                                  "dir");
    const QCommandLineOption server(QStringLiteral("server"),
                                    "server database to fill instead, made when missing (must "
                                    "hold no shop)",
                                    "postgresql://user@host/database");
    const QCommandLineOption customers(QStringLiteral("customers"), "number of customers", "n",
                                       "100000");
    const QCommandLineOption lines(QStringLiteral("lines"), "service and payment lines", "n",
                                   "2000000");
    const QCommandLineOption parts(QStringLiteral("parts"), "catalogue items", "n", "2000");
    const QCommandLineOption years(QStringLiteral("years"), "years of history", "n", "5");
    const QCommandLineOption seed(QStringLiteral("seed"), "random seed", "n", "20051231");
    const QCommandLineOption password(QStringLiteral("password"), "log in with the password 1234");
    const QCommandLineOption ifMissing(QStringLiteral("if-missing"),
                                       "leave a root or database that holds a shop as it is");
    parser.addOptions({root, server, customers, lines, parts, years, seed, password, ifMissing});
    // QCommandLineParser::process answers --help itself and ends the program on an unknown option,
    // so everything after this line sees only known options.
    parser.process(app);

    QTextStream err(stderr);
    // Exactly one of --root and --server is required; having both set or neither set gives equal
    // values and is rejected.
    if (parser.isSet(root) == parser.isSet(server)) {
        err << "torvik-demoshop: give either --root or --server\n";
        return 2;
    }
    DemoShop::Place place;
    if (parser.isSet(server)) {
        // An address that fromUrl cannot read leaves place.server empty, which is turned into the
        // usage message below.
        place.server = ServerSettings::fromUrl(parser.value(server));
        if (!place.server) {
            err << "torvik-demoshop: --server takes postgresql://user@host[:port]/database "
                   "(a socket folder as ?host=/folder)\n";
            return 2;
        }
    } else {
        place.paths = DataPaths::fromRoot(parser.value(root));
    }
    const QString where = place.server ? place.server->displayName() : place.paths.root;
    DemoShop::Options options;
    // QString::toInt gives 0 for text that is not a number, so a mistyped count becomes zero
    // instead of an error.
    options.customers = parser.value(customers).toInt();
    options.lines = parser.value(lines).toInt();
    options.parts = parser.value(parts).toInt();
    // Years are kept at one or more: "--years 0" or unreadable text both give 1.
    options.years = std::max(1, parser.value(years).toInt());
    options.seed = parser.value(seed).toUInt();
    options.password = parser.isSet(password);

    QTextStream out(stdout);
    // With --if-missing, a place that already holds a shop is left untouched and the program ends
    // with 0 before anything is printed.
    if (parser.isSet(ifMissing) && DemoShop::holdsShop(place))
        return 0;
    out << "writing a demo shop into " << where << " …" << Qt::endl;
    QElapsedTimer timer;
    timer.start();
    const DemoShop::Result result = DemoShop::generate(place, options);
    // An empty error text means the shop was written; any other text is printed and the exit code
    // is 1.
    if (!result.error.isEmpty()) {
        err << "torvik-demoshop: " << result.error << "\n";
        return 1;
    }
    // The counts come from the result rather than the options, and milliseconds are shown as
    // seconds: 12345 ms prints as 12.345 s.
    out << "demo shop in " << where << ": " << result.customers << " customers, " << result.lines
        << " lines, " << result.parts << " parts, " << timer.elapsed() / 1000.0 << " s\n";
    return 0;
}
