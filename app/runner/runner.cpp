// The headless run, start to end.
#include "app/runner/runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "app/play/presentation.h"
#include "app/replay/content_hash.h"
#include "app/replay/replay_file.h"
#include "app/replay/replay_folder.h"
#include "app/replay/session.h"
#include "app/runner/frame_timing.h"
#include "app/runner/launcher.h"
#include "app/runner/prefs_text.h"
#include "app/script/executor.h"
#include "engine/core/log.h"
#include "engine/core/value.h"
#include "engine/prefs/prefs.h"

namespace app {

namespace {

using engine::Log;

uint64_t framesFor(double seconds, double dt) {
    double frames = std::ceil(seconds / dt - 1e-9);
    return frames >= 1e18 ? std::numeric_limits<uint64_t>::max() : static_cast<uint64_t>(std::max(frames, 0.0));
}

/// A number as the user may have typed it ("1e+39", "0.5"), whatever its size.
std::string typed(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

bool validOptions(const RunOptions& o) {
    // The frame time reaches the engine as a float: beyond a second it only drops game time, and far beyond it
    // would read as infinite.
    if (!(o.dt > 0 && o.dt <= kLongestFrameTime)) {
        Log::error("--dt " + typed(o.dt) + ": expected a frame time above 0 s and at most " + typed(kLongestFrameTime) +
                   " s");
        return false;
    }
    if (o.seconds && (!std::isfinite(*o.seconds) || *o.seconds < 0)) {
        Log::error("--seconds " + typed(*o.seconds) + ": expected 0 s or more");
        return false;
    }
    if (o.prefs == RunOptions::Store::File && o.prefsFile.empty()) {
        Log::error("--prefs '': expected a file for the saved keys (--memory-prefs keeps them in memory only)");
        return false;
    }
    return true;
}

/// Recordings are written only with --record (with their world digests); without, the last level is kept in
/// memory for the end dialogs' "watch replay".
replay::SessionOptions sessionOptions(const RunOptions& o) {
    replay::SessionOptions s;
    if (o.record.empty()) return s;
    s.contentHash = replay::contentHash(o.content);
    s.digestEvery = 1;
    s.keep = [file = o.record, n = 0](const replay::Replay& r) mutable {
        std::string error;
        if (!replay::writeFile(replay::numbered(file, ++n), r, error)) Log::error("--record: " + error);
    };
    return s;
}

/// Marks where the drivers' share of a timed frame begins (before the other drivers) or ends (after them).
class TimingMark final : public FrameDriver {
public:
    TimingMark(FrameTiming& timing, bool begin) : timing_(timing), begin_(begin) {}
    State beforeFrame(uint64_t) override {
        begin_ ? timing_.beginDrivers() : timing_.endDrivers();
        return State::Finished;
    }
    std::string failure() const override { return {}; }
    std::string unfinished(const std::string&) const override { return {}; }

private:
    FrameTiming& timing_;
    bool begin_;
};

}  // namespace

int runHeadless(const RunOptions& o, const std::vector<FrameDriver*>& others) {
    // Everything that can be wrong with the input is found before the first frame.
    if (!validOptions(o)) return 2;
    script::Script script;
    if (o.script && !script::readScriptFile(*o.script, script)) return 2;
    Launcher launcher;
    // A scripted run never starts a browser, whatever the display says.
    if (!launcher.boot({o.content, o.scene, o.index, o.prefs, o.prefsFile, o.setPrefs, o.seed, true})) return 2;

    // Frames are drawn only for a run that takes screenshots, and only the frames it captures.
    std::unique_ptr<Presentation> screen;
    if (o.draw) {
        std::string why;
        engine::render::RendererOptions ro;
        ro.surface = engine::render::Surface::Offscreen;
        ro.size = {o.width, o.height};
        screen = Presentation::open(ro, why);
        if (!screen) {
            Log::error("--screenshot-dir: cannot draw offscreen: " + why);
            return 2;
        }
        screen->drawOnlyForCaptures();
    }
    if (o.audio) std::fprintf(stderr, "busline run: sound: %s\n", installSound().c_str());

    script::Executor exec(std::move(script), o.dt, o.screenshotDir);
    std::vector<FrameDriver*> drivers;
    if (o.script) drivers.push_back(&exec);
    for (FrameDriver* d : others) drivers.push_back(d);
    replay::Session session(sessionOptions(o));
    if (o.replay) drivers.push_back(&session);
    const bool untilDriversEnd = !drivers.empty() && !o.seconds && !o.frames;
    const uint64_t limit = o.frames          ? *o.frames
                           : o.seconds       ? framesFor(*o.seconds, o.dt)
                           : untilDriversEnd ? std::numeric_limits<uint64_t>::max()
                                             : framesFor(kDefaultRunSeconds, o.dt);
    FixedPace pace(o.dt, limit);
    RunHooks hooks = replay::runHooks(session, o.replay.get(), o.check);
    std::optional<FrameTiming> timing;
    std::optional<TimingMark> timingStarts, timingEnds;
    if (o.timeFrames) {
        // The frame's own time is the step; the drivers' share is marked before and after them.
        FrameTiming& t = timing.emplace(*o.timeFrames);
        drivers.insert(drivers.begin(), &timingStarts.emplace(t, true));
        drivers.push_back(&timingEnds.emplace(t, false));
        hooks.step = [&t, step = hooks.step, n = uint64_t{0}](float dt) mutable {
            t.beginFrame(n++);
            step(dt);
            t.endFrame();
        };
    }
    int code = launcher.run(pace, drivers, untilDriversEnd, hooks);
    if (timing) std::fprintf(stderr, "%s\n", timing->summary().c_str());
    const bool kept = launcher.shutdown([&] {
        if (!o.dumpPrefs) return;
        for (auto& [key, value] : engine::Prefs::all()) std::printf("%s\n", prefLine(key, value).c_str());
        std::fflush(stdout);
    });
    if (!kept && code == 0) code = 1;
    return code;
}

}  // namespace app
