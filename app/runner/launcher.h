// The one start-up, frame loop and shut-down of the game, for every way it runs: in a window, headless with an
// input script, the autoplay bot, a replay played back. Each policy of a run lives here once: what start-up checks
// before the first frame, that a failed scene load stops the run, that the saved keys are flushed and closed at the
// end.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/runner/frame_driver.h"
#include "app/runner/run_options.h"
#include "engine/runtime/frame_loop.h"

namespace app {

/// How frames pass: the time of each frame and when the run is out of time.
class FramePace {
public:
    virtual ~FramePace() = default;
    /// Before each frame: false when the run is over (out of frames, the window closed), else the frame's time, s.
    virtual bool next(double& dt) = 0;
    /// After each frame (a window waits here so as not to spin).
    virtual void afterFrame() {}
};

/// Frames of a fixed time, at most `limit` of them: the headless pace.
class FixedPace : public FramePace {
public:
    FixedPace(double dt, uint64_t limit) : dt_(dt), limit_(limit) {}
    bool next(double& dt) override;

private:
    double dt_;
    uint64_t limit_;
    uint64_t frames_ = 0;
};

/// What start-up opens: the content, the first scene, the saved keys, the random seed and the links switch.
struct Boot {
    std::filesystem::path content;
    std::optional<std::string> scene;  ///< the first scene by name; else `index`
    int index = 0;
    RunOptions::Store prefs = RunOptions::Store::User;
    std::filesystem::path prefsFile;                                  ///< Store::File
    std::vector<std::pair<std::string, engine::PrefValue>> setPrefs;  ///< written before the first scene loads
    std::optional<uint64_t> seed;
    bool headlessLinks = false;  ///< links are logged, never opened (scripted and bot runs)
};

/// One frame of the loop, `dt` real seconds.
using FrameStep = std::function<void(float dt)>;

/// What a run may do its own way (a replay session does all three): step its frames, load the first scene in
/// place of the boot's, end after the last frame.
struct RunHooks {
    FrameStep step = engine::FrameLoop::frame;
    std::function<bool()> start;  ///< loads the first scene; false, with the problem reported, when it cannot
    std::function<void()> end;    ///< after the last frame (or the failed start), before the shut-down
};

class Launcher {
public:
    Launcher() = default;
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;
    /// Shuts down whatever boot() opened and shutdown() has not closed.
    ~Launcher();

    /// Opens the content, finds the first scene, opens the saved keys and writes the keys asked for; false, with
    /// the problem reported, when any of them is unusable (exit code 2).
    bool boot(const Boot& boot);
    /// Installs what every run has (touches reach the widgets through hit testing; physics), loads the first
    /// scene (the boot's, or `hooks.start`'s) and runs frames at `pace` through `hooks.step`, the drivers acting
    /// before each; with `untilDriversEnd` the run ends when every driver has finished; `hooks.end` closes it. A
    /// driver that fails, a scene that cannot be loaded or a driver left with work when the run stops fails it.
    /// Returns the exit code: 0 ok, 1 failed.
    int run(FramePace& pace, const std::vector<FrameDriver*>& drivers, bool untilDriversEnd,
            const RunHooks& hooks = {});
    /// The frame loop of run() alone, on the active scene (test fixtures build their scene in code).
    static int drive(FramePace& pace, const std::vector<FrameDriver*>& drivers, bool untilDriversEnd,
                     const FrameStep& step = engine::FrameLoop::frame);
    /// Ends the run: the scene ends first (its last callbacks may still write keys), the keys are flushed and
    /// `withKeys` sees them, the store closes, then every service of the runtime ends in its teardown order.
    /// False when the store refused keys to the end: they are lost, and a run that lost some has failed.
    bool shutdown(const std::function<void()>& withKeys = {});

private:
    int first_ = -1;
    bool booted_ = false;
};

/// "600 frames (10 s)".
std::string runTime(uint64_t frames, double seconds);

}  // namespace app
