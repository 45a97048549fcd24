// Frame timing of a headless run.
#include "app/runner/frame_timing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace app {

namespace {
double microseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}
}  // namespace

// Takes the times by value because it sorts them, and the caller's list stays in frame order.
FrameFigures frameFigures(std::vector<double> us) {
    FrameFigures f;
    if (us.empty()) return f;
    std::sort(us.begin(), us.end());
    // Ranks count from 1, hence the final minus one. For ten times the median is rank 5, the fifth
    // smallest and not an average, and p99 is 9.9 rounded up to rank 10. The clamp keeps the rank
    // inside the list.
    auto rank = [&](double p) {
        size_t r = static_cast<size_t>(std::ceil(p * static_cast<double>(us.size())));
        return us[std::clamp<size_t>(r, 1, us.size()) - 1];
    };
    f.median = rank(0.5);
    f.p99 = rank(0.99);
    f.mean = std::accumulate(us.begin(), us.end(), 0.0) / static_cast<double>(us.size());
    return f;
}

FrameTiming::FrameTiming(uint64_t warmup) : warmup_(warmup) {}

// index_ is set first because counting() reads it. The clock is read last, so this set-up is not
// part of the frame's time.
void FrameTiming::beginFrame(uint64_t index) {
    index_ = index;
    // The phases are summed only over counted frames.
    engine::FrameLoop::timePhases(counting() ? &phases_ : nullptr);
    frameStart_ = Clock::now();
}

void FrameTiming::endFrame() {
    // Read before anything else, so that storing the figure does not lengthen the frame.
    auto end = Clock::now();
    if (counting()) frames_.push_back(microseconds(end - frameStart_));
    engine::FrameLoop::timePhases(nullptr);
}

void FrameTiming::beginDrivers() { driversStart_ = Clock::now(); }

void FrameTiming::endDrivers() {
    if (counting()) drivers_ += microseconds(Clock::now() - driversStart_);
}

std::string FrameTiming::summary() const {
    FrameFigures f = frameFigures(frames_);
    // At least 1, so a run that ends within its warm-up prints zeros instead of dividing by zero.
    double n = std::max<double>(1, static_cast<double>(frames_.size()));
    auto per = [&](double total) { return total / n; };
    double phases = phases_.ui + phases_.fixedSteps + phases_.physics + phases_.perFrame;
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "frame timing: %zu frames after %llu warm-up: median %.1f us, p99 %.1f us, mean %.1f us; mean split: "
                  "fixed steps %.1f, physics %.1f, per-frame steps %.1f, UI %.1f, other %.1f us; drivers (bot, "
                  "script, not in the frame) %.1f us a frame",
                  frames_.size(), static_cast<unsigned long long>(warmup_), f.median, f.p99, f.mean,
                  per(phases_.fixedSteps), per(phases_.physics), per(phases_.perFrame), per(phases_.ui),
                  std::max(0.0, f.mean - per(phases)), per(drivers_));
    return buf;
}

}  // namespace app
