#pragma once

#include <QString>

#include <functional>

// Benchmarks run without a display: the offscreen platform unless one is chosen.
void useOffscreenPlatform();
// Runs the benchmarks registered in this executable; the application object must exist.
int runRegisteredBenchmarks(int argc, char **argv);
// The benchmarks, or with "--samples <folder>" the sample files writeSamples makes there
// (its answer is the exit code).
int runBenchmarksOrSamples(int argc, char **argv,
                           const std::function<int(const QString &folder)> &writeSamples);
