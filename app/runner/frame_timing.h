// Frame times of a headless run after a warm-up (--time-frames): one line of figures on stderr at the end, so
// that a level's frame cost can be read off any run without a profiler.
#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/frame_loop.h"

namespace app {

class FrameTiming {
public:
    /// Frames before `warmup` (the scene load, first starts, caches filling) are not counted.
    explicit FrameTiming(uint64_t warmup);

    /// Around the frame loop's frame `index` of the run.
    void beginFrame(uint64_t index);
    void endFrame();
    /// Around the drivers' work before a frame (the bot, the script): timed apart, not part of a frame.
    void beginDrivers();
    void endDrivers();

    /// "frame timing: ..." with median, 99th percentile and mean microseconds a frame, then the mean split.
    std::string summary() const;

private:
    using Clock = std::chrono::steady_clock;
    bool counting() const { return index_ >= warmup_; }

    uint64_t warmup_;
    uint64_t index_ = 0;
    Clock::time_point frameStart_, driversStart_;
    std::vector<double> frames_;  // microseconds
    double drivers_ = 0;
    engine::FramePhaseTimes phases_;
};

/// Median, 99th percentile and mean of `us`, nearest rank; zeros when empty.
struct FrameFigures {
    double median = 0, p99 = 0, mean = 0;
};
FrameFigures frameFigures(std::vector<double> us);

}  // namespace app
