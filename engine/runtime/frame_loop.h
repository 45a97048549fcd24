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
    static void requestQuit();
    static bool quitRequested();
    /// Runtime::reset(), by the name tests have long called it.
    static void resetForTests();
};

}  // namespace engine
