// busline_peer: runs the side-by-side scene headless and prints one line of figures and counters, in the same
// shape as the other engine's run prints, so that one runner can table both.
//   BENCH_N, BENCH_M, BENCH_K (cars, zones, components), BENCH_F (timed frames), BENCH_WARMUP (untimed frames)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/peer/peer_scene.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_manager.h"

namespace {

// An unset or empty variable gives the fallback. Anything else must be a whole number in range, or
// the process exits with code 2 instead of measuring a size nobody asked for.
int fromEnv(const char* name, int fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    // *end catches leftovers as in 12x. A number too large for long comes back from strtol as the
    // largest or smallest long, so the range test catches it too.
    if (*end || n < 0 || n > 10'000'000) {
        std::fprintf(stderr, "busline_peer: %s must be a whole number from 0 to 10000000, found \"%s\"\n", name, v);
        std::exit(2);
    }
    return static_cast<int>(n);
}

double microseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

}  // namespace

int main() {
    using clock = std::chrono::steady_clock;
    peer::Size size{fromEnv("BENCH_N", 10), fromEnv("BENCH_M", 20), fromEnv("BENCH_K", 50)};
    // At least one timed frame is needed: the average divides by frames, and the percentiles index
    // the sorted list.
    const int frames = std::max(1, fromEnv("BENCH_F", 3000)), warmup = fromEnv("BENCH_WARMUP", 100);

    engine::FrameLoop::resetForTests();
    engine::Physics::install();
    auto setupStart = clock::now();
    engine::SceneManager::adopt(peer::build(size));
    engine::FrameLoop::frame(engine::Time::fixedDeltaTime);  // the first frame starts every component
    double setupMs = microseconds(clock::now() - setupStart) / 1000;

    // Starts at 1 because the frame inside the setup time counts as the first warm-up frame. With
    // a warm-up of 0 or 1 no further frame runs here.
    for (int i = 1; i < warmup; ++i) engine::FrameLoop::frame(engine::Time::fixedDeltaTime);
    // Sized before the clock starts, so storing a time allocates nothing during the measurement.
    std::vector<double> frameUs(static_cast<size_t>(frames));
    auto start = clock::now(), last = start;
    for (int i = 0; i < frames; ++i) {
        engine::FrameLoop::frame(engine::Time::fixedDeltaTime);
        auto now = clock::now();
        // Measured from the previous reading, not from a fresh one, so the frame times add up to
        // the wall time and the small cost of storing a result falls into the next frame.
        frameUs[static_cast<size_t>(i)] = microseconds(now - last);
        last = now;
    }
    double wallUs = microseconds(last - start);
    std::vector<double> sorted = frameUs;
    std::sort(sorted.begin(), sorted.end());

    // Read before the reset below, while the scene is still the active one; counters() finds it
    // through SceneManager.
    peer::Counters c = peer::counters();
    // The setup frame runs even with a warm-up of 0, hence the max: 100 and 3000 give 3100, 0 and
    // 3000 give 3001. The counters cover all these frames, not just the timed ones.
    const long allFrames = std::max(warmup, 1) + frames;
    // The percentiles are plain picks from the sorted times: with 100 frames the median is index
    // 50, the upper of the two middle values, and p95 is index 95. With one frame both are index
    // 0.
    std::printf(
        "BENCH_RESULT {\"engine\": \"busline\", \"n\": %d, \"m\": %d, \"k\": %d, \"frames\": %d, \"warmup\": %d, "
        "\"all_frames\": %ld, \"us_per_frame\": %.3f, \"median_frame_us\": %.3f, \"p95_frame_us\": %.3f, "
        "\"max_frame_us\": %.3f, \"wall_us\": %.1f, \"setup_ms\": %.3f, \"steps\": %ld, \"bus_s\": %.3f, "
        "\"zone_enters\": %ld, \"zone_enters_expected\": %ld, \"zone_exits\": %ld, \"zone_exits_expected\": %ld, "
        "\"zones_entered_multiple\": %ld, \"foreign_events\": %ld, \"ray_casts\": %ld, \"ray_hits\": %ld, "
        "\"timer_fires\": %ld, \"timer_fires_min\": %ld, \"timer_fires_max\": %ld, \"comp_value_sum\": %.6f}\n",
        size.cars, size.zones, size.components, frames, warmup, allFrames, wallUs / frames, sorted[sorted.size() / 2],
        sorted[static_cast<size_t>(static_cast<double>(sorted.size()) * 0.95)], sorted.back(), wallUs, setupMs, c.steps,
        c.busDistance, c.zoneEnters, c.expectedEnters, c.zoneExits, c.expectedExits, c.zonesEnteredTwice,
        c.foreignEvents, c.rayCasts, c.rayHits, c.ticks, c.ticksMin, c.ticksMax, c.componentSum);
    engine::FrameLoop::resetForTests();
    return 0;
}
