// Game time: scaled and unscaled frame times, the smoothed frame time and the game clock.
#pragma once
#include <cstdint>

namespace engine {

class Time {
public:
    /// Length of one fixed physics step, in scaled seconds.
    static constexpr float fixedDeltaTime = 0.02f;
    /// Most scaled seconds one frame moves the game on (100 fixed steps): a longer frame drops the rest, so that
    /// a huge frame time or time scale can never make one frame endless.
    static constexpr float maxDeltaTime = 100 * fixedDeltaTime;
    /// Highest time scale accepted.
    static constexpr float maxTimeScale = 100;

    /// Scaled seconds of this frame (the fixed step length inside fixed steps).
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime : deltaTime_; }
    /// Running average of the scaled frame time: falls toward 0 while the game is paused.
    static float smoothDeltaTime() { return smoothDeltaTime_; }
    /// Real seconds of this frame, whatever the time scale.
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    /// Scaled seconds since the application started; scene loads do not reset it.
    static double time() { return time_; }
    /// Real seconds since the application started.
    static double unscaledTime() { return unscaledTime_; }
    static uint64_t frameCount() { return frameCount_; }
    /// The global time scale: 0 paused, 1 normal, above 1 fast-forward. Survives scene loads.
    static float timeScale() { return timeScale_; }
    /// Sets the time scale; below 0 means paused; a value above `maxTimeScale` or not a number is refused with an
    /// error.
    static void setTimeScale(float s);

    /// Everything the clock carries from frame to frame.
    struct Clock {
        float deltaTime, smoothDeltaTime, unscaledDeltaTime, timeScale;
        double time, unscaledTime;
        uint64_t frameCount;
    };
    static Clock clock() {
        return {deltaTime_, smoothDeltaTime_, unscaledDeltaTime_, timeScale_, time_, unscaledTime_, frameCount_};
    }
    /// Puts the clock back where `clock()` found it (a replay starts where its run did).
    static void setClock(const Clock& c);

    // Driven by the frame loop only.
    static void beginFrame(float realDt);
    static void setInFixedStep(bool f) { inFixedStep_ = f; }
    /// Back to the process-start state (tests).
    static void reset();

private:
    static float deltaTime_, smoothDeltaTime_, unscaledDeltaTime_, timeScale_;
    static double time_, unscaledTime_;
    static uint64_t frameCount_;
    static bool inFixedStep_;
};

}  // namespace engine
