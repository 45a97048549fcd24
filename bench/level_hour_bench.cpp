// Memory over an hour of game time in the city level: a headless run of 216000 frames of 1/60 s (the level
// waits at its objective dialog and logs two lines a frame), sampling the resident size and the heap in use once
// a game minute. Reports both at the first and the last minute and their spread after the first minute, in MB.
//
//   build/bench/busline_bench --benchmark_filter=LevelHour
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/runner/runner.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace {

constexpr uint64_t kFramesPerMinute = 60 * 60;
constexpr uint64_t kHour = 60 * kFramesPerMinute;

double residentMB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;  // kB
    return 0;
}

/// Heap in use, large blocks (which malloc maps on their own) included.
double heapMB() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

/// Samples memory between frames; never ends the run itself.
class MemorySampler : public app::FrameDriver {
public:
    std::vector<double> resident, heap;
    double gameSeconds = 0;

    State beforeFrame(uint64_t n) override {
        if (n > 0 && n % kFramesPerMinute == 0) {
            resident.push_back(residentMB());
            heap.push_back(heapMB());
            gameSeconds = engine::Time::time();
        }
        return State::Running;
    }
    std::string failure() const override { return {}; }
    std::string unfinished(const std::string&) const override { return {}; }
};

double spread(const std::vector<double>& v) {
    auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    return *hi - *lo;
}

void BM_LevelHour(benchmark::State& state) {
    engine::Log::setEcho(false);  // 432000 lines of log: stdout would measure the terminal
    for (auto _ : state) {
        app::RunOptions o;
        o.content = BUSLINE_CONTENT_DIR;
        o.scene = "GameScene";
        o.prefs = app::RunOptions::Store::Memory;
        o.setPrefs = {{"levelno", static_cast<int>(state.range(0))}};
        o.frames = kHour;
        MemorySampler sampler;
        if (app::runHeadless(o, {&sampler}) != 0 || sampler.resident.size() < 2) {
            state.SkipWithError("the run failed");
            return;
        }
        state.counters["game_minutes"] = sampler.gameSeconds / 60;
        state.counters["rss_1min_MB"] = sampler.resident.front();
        state.counters["rss_60min_MB"] = sampler.resident.back();
        state.counters["rss_spread_MB"] = spread(sampler.resident);
        state.counters["heap_1min_MB"] = sampler.heap.front();
        state.counters["heap_60min_MB"] = sampler.heap.back();
        state.counters["heap_spread_MB"] = spread(sampler.heap);
        state.counters["log_lines"] = static_cast<double>(engine::Log::lineCount());
    }
}

}  // namespace

BENCHMARK(BM_LevelHour)->ArgName("level")->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);
