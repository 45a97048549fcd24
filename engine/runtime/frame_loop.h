// The frame loop: the one function that owns the order of a frame.
#pragma once
#include <vector>

namespace engine {

/// A back end that takes part in every frame (UI dispatch, physics, rendering, audio).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    /// After the frame's input events: UI hit testing and widget events.
    virtual void dispatchInput() {}
    /// After every fixed step: the physics step and its trigger and collision callbacks.
    virtual void physicsStep(float dt) { (void)dt; }
    /// Last: draw the frame.
    virtual void render() {}
};

/// Where frames spent their time, summed in microseconds (`FrameLoop::timePhases`).
struct FramePhaseTimes {
    double ui = 0;          ///< input dispatch: pointer events and key polling
    double fixedSteps = 0;  ///< components' fixed steps
    double physics = 0;     ///< the physics step after each fixed step, with its callbacks
    double perFrame = 0;    ///< starts, per-frame and after-update steps, routines, deferred destroys
};

class FrameLoop {
public:
    /// Registers a back end; systems run in the order they were added.
    static void addSystem(FrameSystem* s);
    static void removeSystem(FrameSystem* s);
    /// Runs one frame of `realDt` real seconds.
    static void frame(float realDt);
    /// Scaled seconds waiting toward the next fixed step (below one step); a replay starts from its run's.
    static double fixedStepPhase();
    static void setFixedStepPhase(double seconds);
    /// Frames from now on add their phases' times to `sink` (nullptr: not timed, the default).
    static void timePhases(FramePhaseTimes* sink);
    static void requestQuit();
    static bool quitRequested();
    /// Runtime::reset(), by the name tests have long called it.
    static void resetForTests();
};

}  // namespace engine
