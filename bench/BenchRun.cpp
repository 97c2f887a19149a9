/*
 * Helpers for benchmark executables. They choose a display-free Qt platform and then either pass
 * the command line to Google Benchmark or, when "--samples <folder>" is given, call the supplied
 * writer instead. The sample check reads QCoreApplication::arguments, so the application object
 * must exist first.
 */
#include "BenchRun.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QtGlobal>
#include <benchmark/benchmark.h>

#include <cstdio>

void useOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

int runRegisteredBenchmarks(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

int runBenchmarksOrSamples(int argc, char **argv,
                           const std::function<int(const QString &folder)> &writeSamples)
{
    const QStringList args = QCoreApplication::arguments();
    const qsizetype samples = args.indexOf(QStringLiteral("--samples"));
    // Index 0 is the program name, so a match there does not count. A result of -1 (absent) also
    // falls through to the benchmarks.
    if (samples <= 0)
        return runRegisteredBenchmarks(argc, argv);
    if (samples + 1 >= args.size()) {
        std::fprintf(stderr, "usage: %s --samples <folder>\n",
                     qPrintable(QFileInfo(args.first()).fileName()));
        return 2;
    }
    return writeSamples(args.at(samples + 1));
}
