// The run's services in one registry: every piece of process-wide state joins it with what ends it at the end of a
// run and what puts it back to its start, so one call tears a run down (the launcher) or starts a test clean.
#pragma once
namespace engine {

/// Every service of a run, in the order a run brings them up; a run tears them down in the reverse order, so a
/// service may still use every service listed above it while it ends (the scenes' last callbacks write saved
/// keys, play sounds and ask physics; nothing below the log stops reporting).
enum class Service {
    Log,           ///< the debug log and diagnostics, and what was reported once
    Random,        ///< the seeded random stream
    Time,          ///< clock, frame counter, time scale
    Quality,       ///< the render quality level
    Input,         ///< keys, axes, pointer events, the screen size
    Assets,        ///< content root and the asset cache
    Links,         ///< the links switch (a headless run logs links instead of opening them)
    Packages,      ///< the packages' switches and services: the ad switch and services, the spline run events
    Capture,       ///< the screenshot folder
    AudioDevice,   ///< the device behind every audio source
    Prefs,         ///< the saved-key store
    FrameSystems,  ///< the registered frame systems, the quit request, the fixed-step clock
    Physics,       ///< the physics world
    UiPresses,     ///< the script's held presses
    GameValues,    ///< the game's run-wide values and run events
    Scheduler,     ///< routines and delayed calls
    Scenes,        ///< the active scene, the build list and the scene loader
};

class Runtime {
public:
    using Step = void (*)();
    /// Joins a piece of a service: `end` releases what a run opened (called by shutdown() and reset()), `start`
    /// puts it back to its process-start state (reset() only, after `end`). Either may be null. Returns true, for
    /// a namespace-scope `const bool joined = Runtime::join(...)` beside the state it serves.
    static bool join(Service service, Step end, Step start);

    /// The end of a run: every service's `end`, in teardown order (scenes first, the log last).
    static void shutdown();
    /// Back to the process-start state: every service's `end`, then its `start`, in teardown order (tests).
    static void reset();
};

}  // namespace engine

/// Joins the runtime from namespace scope in the file that holds the state (once per file).
#define BUSLINE_JOIN_RUNTIME(service, end, start)                                                       \
    namespace {                                                                                         \
    [[maybe_unused]] const bool joinedRuntime = ::engine::Runtime::join(::engine::service, end, start); \
    }
