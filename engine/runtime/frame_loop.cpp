// One frame, in order. Each step says why it sits where it does.
#include "engine/runtime/frame_loop.h"

#include <algorithm>
#include <chrono>

#include "engine/audio/audio_device.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"

namespace engine {

namespace {
std::vector<FrameSystem*> g_systems;
bool g_quit = false;
double g_fixedAccumulator = 0;
FramePhaseTimes* g_phaseTimes = nullptr;

/// Adds the time until it goes out of scope to one phase, when frames are timed.
class PhaseClock {
public:
    explicit PhaseClock(double FramePhaseTimes::*phase) : phase_(phase) {
        if (g_phaseTimes) start_ = std::chrono::steady_clock::now();
    }
    ~PhaseClock() {
        if (g_phaseTimes)
            g_phaseTimes->*phase_ +=
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start_).count();
    }
    PhaseClock(const PhaseClock&) = delete;
    PhaseClock& operator=(const PhaseClock&) = delete;

private:
    double FramePhaseTimes::*phase_;
    std::chrono::steady_clock::time_point start_{};
};
}  // namespace

void FrameLoop::addSystem(FrameSystem* s) {
    if (std::find(g_systems.begin(), g_systems.end(), s) == g_systems.end()) g_systems.push_back(s);
}
void FrameLoop::removeSystem(FrameSystem* s) { std::erase(g_systems, s); }
void FrameLoop::timePhases(FramePhaseTimes* sink) { g_phaseTimes = sink; }
void FrameLoop::requestQuit() { g_quit = true; }
double FrameLoop::fixedStepPhase() { return g_fixedAccumulator; }
void FrameLoop::setFixedStepPhase(double seconds) { g_fixedAccumulator = seconds; }
bool FrameLoop::quitRequested() { return g_quit; }

void FrameLoop::frame(float realDt) {
    Time::beginFrame(realDt);

    // 1. Input: this frame's keys and pointer events, then the widgets react (button and slider events).
    Input::beginFrame();
    {
        PhaseClock clock(&FramePhaseTimes::ui);
        for (FrameSystem* s : g_systems) s->dispatchInput();
    }

    Scene* scene = SceneManager::active();
    if (scene) {
        // Components enabled since the last frame start before anything steps them.
        {
            PhaseClock clock(&FramePhaseTimes::perFrame);
            scene->runPendingStarts();
        }

        // 2. Fixed steps: as many 0.02 s steps as the scaled time allows (none while paused; at most about 100, as
        //    Time bounds the frame), each followed by physics so that trigger callbacks see the positions the
        //    fixed step produced.
        g_fixedAccumulator += Time::deltaTime();
        while (g_fixedAccumulator >= Time::fixedDeltaTime) {
            g_fixedAccumulator -= Time::fixedDeltaTime;
            Time::setInFixedStep(true);
            {
                PhaseClock clock(&FramePhaseTimes::fixedSteps);
                scene->fixedUpdate();
            }
            {
                PhaseClock clock(&FramePhaseTimes::physics);
                for (FrameSystem* s : g_systems) s->physicsStep(Time::fixedDeltaTime);
            }
            Time::setInFixedStep(false);
            if (SceneManager::active() != scene) break;
        }

        // 3. Per-frame steps (components that became enabled during the fixed steps start first).
        PhaseClock clock(&FramePhaseTimes::perFrame);
        scene->runPendingStarts();
        scene->update();

        // 4. Routines and delayed calls that are due: after the updates, so a wait started there begins this frame.
        Scheduler::runDue();

        // 5. After-update steps: cameras follow what moved this frame.
        scene->runPendingStarts();
        scene->lateUpdate();

        // 6. Deferred destroys, after every callback of the frame.
        scene->flushDestroys();
    }

    // 7. Saved keys written this frame become durable before anything can end the process.
    Prefs::flush();

    // 8. A requested scene change; the new scene's creation steps run now, its start steps next frame.
    SceneManager::applyPending();

    // 9. Draw and mix.
    for (FrameSystem* s : g_systems) s->render();
    AudioDevice::current().frame();
}

void FrameLoop::resetForTests() { Runtime::reset(); }

BUSLINE_JOIN_RUNTIME(Service::FrameSystems, nullptr, [] {
    g_systems.clear();
    g_quit = false;
    g_fixedAccumulator = 0;
    g_phaseTimes = nullptr;
})

}  // namespace engine
