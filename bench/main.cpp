// Benchmark entry: every bench/*.cpp registers its cases; this file only runs them.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
