// Start-up, the frame loop and shut-down, once for every command.
#include "app/runner/launcher.h"

#include "app/open_content.h"
#include "app/script/commands.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/value.h"
#include "engine/physics/physics.h"
#include "engine/platform/open_url.h"
#include "engine/prefs/sqlite_store.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_system.h"
#include "game/shared/player_settings.h"

namespace app {

namespace {

using engine::Log;

/// Build index of the first scene, or -1 (reported) when the boot names none of the build list.
int firstScene(const Boot& b) {
    // A scene name wins over the index, and an unknown name is an error: it does not fall back to
    // the index.
    if (b.scene) {
        int i = engine::SceneManager::indexOf(*b.scene);
        if (i < 0)
            Log::error("--scene: \"" + *b.scene + "\" is not a scene of the build list (" + script::buildListNames() +
                       ")");
        return i;
    }
    int count = static_cast<int>(engine::SceneManager::buildList().size());
    if (b.index >= 0 && b.index < count) return b.index;
    Log::error("--index " + std::to_string(b.index) + ": the build list has " + std::to_string(count) + " scenes (" +
               script::buildListNames() + ")");
    return -1;
}

// Opens the chosen store, then writes the keys asked for into it. They go through the same Prefs
// calls whichever store is open, so with the user's own store they land among the player's keys.
bool openPrefs(const Boot& b) {
    if (b.prefs == RunOptions::Store::Memory) {
        engine::Prefs::open(std::make_unique<engine::MemoryPrefsStore>());
    } else {
        std::filesystem::path file = b.prefs == RunOptions::Store::File ? b.prefsFile : engine::defaultPrefsPath();
        std::unique_ptr<engine::PrefsStore> store = engine::SqlitePrefsStore::open(file);
        if (!store) {
            Log::error("cannot open the saved keys at " + file.string());
            return false;
        }
        engine::Prefs::open(std::move(store));
    }
    for (auto& [key, value] : b.setPrefs) {
        if (auto* i = std::get_if<int>(&value))
            engine::Prefs::setInt(key, *i);
        else if (auto* f = std::get_if<float>(&value))
            engine::Prefs::setFloat(key, *f);
        else
            engine::Prefs::setString(key, std::get<std::string>(value));
    }
    return true;
}

}  // namespace

// With a limit of 3 it grants three frames and refuses the fourth; a refusal leaves dt as it was.
bool FixedPace::next(double& dt) {
    if (frames_ >= limit_) return false;
    ++frames_;
    dt = dt_;
    return true;
}

std::string runTime(uint64_t frames, double seconds) {
    return std::to_string(frames) + " frames (" + engine::formatFloat(static_cast<float>(seconds)) + " s)";
}

Launcher::~Launcher() {
    if (booted_) shutdown();
}

// The content comes first because the scene is looked up in its build list. The keys come before
// the settings, which are read from them.
bool Launcher::boot(const Boot& b) {
    if (!openGameContent(b.content)) return false;
    first_ = firstScene(b);
    if (first_ < 0) return false;
    booted_ = true;  // from here on there is something to shut down
    // A failure here returns with booted_ already set, so the destructor still closes what was
    // opened.
    if (!openPrefs(b)) return false;
    settings::applySaved();  // the player's volumes, UI scale and quality, before the first scene
    if (b.seed) engine::Random::seed(*b.seed);
    engine::setHeadlessLinks(b.headlessLinks);
    return true;
}

int Launcher::run(FramePace& pace, const std::vector<FrameDriver*>& drivers, bool untilDriversEnd,
                  const RunHooks& hooks) {
    engine::ui::install();
    engine::Physics::install();
    // Stays 1 unless the first scene loads and drive() gives its own code.
    int code = 1;
    // A start hook replaces the boot's scene altogether and reports its own failure, so only the
    // launcher's own load is reported below.
    if (hooks.start ? hooks.start() : engine::SceneManager::loadNow(first_))
        code = drive(pace, drivers, untilDriversEnd, hooks.step);
    else if (!hooks.start)
        Log::error("the first scene \"" + engine::SceneManager::buildList()[first_].name + "\" could not be loaded");
    if (hooks.end) hooks.end();
    return code;
}

// Each round asks the drivers, tests for the end, runs one frame and then looks for a failed load.
// Drivers are asked once more than there are frames: with a limit of 600 they see 0 to 600, and so
// can judge the last frame's result.
int Launcher::drive(FramePace& pace, const std::vector<FrameDriver*>& drivers, bool untilDriversEnd,
                    const FrameStep& step) {
    uint64_t frames = 0;
    double seconds = 0;
    while (true) {
        bool allFinished = true;
        for (FrameDriver* d : drivers) {
            auto state = d->beforeFrame(frames);
            // Failed and Quit end the run at once: drivers later in the list are not asked in this
            // round, and none is asked for unfinished work.
            if (state == FrameDriver::State::Failed) {
                Log::error(d->failure());
                return 1;
            }
            if (state == FrameDriver::State::Quit) return 0;
            allFinished &= state == FrameDriver::State::Finished;
        }
        // With no drivers allFinished stays true, so untilDriversEnd would then end the run before
        // its first frame.
        if (allFinished && untilDriversEnd) return 0;
        double dt = 0;
        // A quit is tested before the pace, so no frame is taken from the pace that will not be
        // run.
        if (engine::FrameLoop::quitRequested() || !pace.next(dt)) break;
        step(static_cast<float>(dt));
        ++frames;
        seconds += dt;
        // Tested after each step, because a load asked for during play can fail long after the
        // first scene came up.
        if (engine::SceneManager::lastLoadFailed()) {
            Log::error("a scene could not be loaded after " + runTime(frames, seconds) + "; the run stops");
            return 1;
        }
        pace.afterFrame();
    }
    // Out of time, closed or quit with work left: the driver did not show what it was meant to show.
    std::string ranFor = runTime(frames, seconds) + (engine::FrameLoop::quitRequested() ? ", when the game quit," : "");
    int code = 0;
    // Every driver is asked even after one has complained, so all the reasons are logged; a single
    // one is enough for exit code 1.
    for (FrameDriver* d : drivers)
        if (std::string why = d->unfinished(ranFor); !why.empty()) {
            Log::error(why);
            code = 1;
        }
    return code;
}

bool Launcher::shutdown(const std::function<void()>& withKeys) {
    // Cleared first, so that the destructor does not shut down a second time.
    booted_ = false;
    engine::SceneManager::unloadAll();
    engine::Prefs::flush();
    if (withKeys) withKeys();
    // The result is held back until the runtime has ended too: lost keys do not cut the teardown
    // short.
    const bool kept = engine::Prefs::close();
    engine::Runtime::shutdown();
    return kept;
}

}  // namespace app
