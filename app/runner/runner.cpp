// The headless run, start to end.
#include "app/runner/runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "app/open_content.h"
#include "app/runner/frame_timing.h"
#include "app/play/presentation.h"
#include "app/replay/content_hash.h"
#include "app/replay/replay_file.h"
#include "app/replay/replay_folder.h"
#include "app/replay/session.h"
#include "app/runner/prefs_text.h"
#include "app/script/commands.h"
#include "app/script/executor.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/value.h"
#include "engine/prefs/sqlite_store.h"
#include "engine/runtime/frame_loop.h"
#include "engine/physics/physics.h"
#include "engine/platform/open_url.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_system.h"

namespace app {

namespace {

using engine::Log;

/// Build index of the first scene, or -1 (reported) when the options name none of the build list.
int firstScene(const RunOptions& o) {
    if (o.scene) {
        int i = engine::SceneManager::indexOf(*o.scene);
        if (i < 0) Log::error("--scene: \"" + *o.scene + "\" is not a scene of the build list (" + script::buildListNames() + ")");
        return i;
    }
    int count = static_cast<int>(engine::SceneManager::buildList().size());
    if (o.index >= 0 && o.index < count) return o.index;
    Log::error("--index " + std::to_string(o.index) + ": the build list has " + std::to_string(count) + " scenes (" +
               script::buildListNames() + ")");
    return -1;
}

bool openPrefs(const RunOptions& o) {
    if (o.prefs == RunOptions::Store::Memory) {
        engine::Prefs::open(std::make_unique<engine::MemoryPrefsStore>());
    } else {
        std::filesystem::path file = o.prefs == RunOptions::Store::File ? o.prefsFile : engine::defaultPrefsPath();
        std::unique_ptr<engine::PrefsStore> store = engine::SqlitePrefsStore::open(file);
        if (!store) {
            Log::error("cannot open the saved keys at " + file.string());
            return false;
        }
        engine::Prefs::open(std::move(store));
    }
    for (auto& [key, value] : o.setPrefs) {
        if (auto* i = std::get_if<int>(&value)) engine::Prefs::setInt(key, *i);
        else if (auto* f = std::get_if<float>(&value)) engine::Prefs::setFloat(key, *f);
        else engine::Prefs::setString(key, std::get<std::string>(value));
    }
    return true;
}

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

std::string runTime(uint64_t frames, double dt) {
    return std::to_string(frames) + " frames (" + engine::formatFloat(static_cast<float>(frames * dt)) + " s)";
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

/// The frame loop with the drivers between frames; returns the exit code.
int drive(const RunOptions& o, const std::vector<FrameDriver*>& drivers, replay::Session& session,
          FrameTiming* timing) {
    bool untilDriversEnd = !drivers.empty() && !o.seconds && !o.frames;
    uint64_t limit = o.frames    ? *o.frames
                     : o.seconds ? framesFor(*o.seconds, o.dt)
                     : untilDriversEnd ? std::numeric_limits<uint64_t>::max()
                                       : framesFor(kDefaultRunSeconds, o.dt);
    uint64_t n = 0;
    while (true) {
        bool allFinished = true;
        if (timing) timing->beginDrivers();
        for (FrameDriver* d : drivers) {
            auto state = d->beforeFrame(n);
            if (state == FrameDriver::State::Failed) {
                Log::error(d->failure());
                return 1;
            }
            if (state == FrameDriver::State::Quit) return 0;
            allFinished &= state == FrameDriver::State::Finished;
        }
        if (timing) timing->endDrivers();
        if (allFinished && untilDriversEnd) return 0;
        if (n >= limit || engine::FrameLoop::quitRequested()) break;
        if (timing) timing->beginFrame(n);
        session.step(static_cast<float>(o.dt));
        if (timing) timing->endFrame();
        ++n;
        if (engine::SceneManager::lastLoadFailed()) {
            Log::error("a scene could not be loaded after " + runTime(n, o.dt) + "; the run stops");
            return 1;
        }
    }
    std::string ranFor = runTime(n, o.dt) + (engine::FrameLoop::quitRequested() ? ", when the game quit," : "");
    int code = 0;
    for (FrameDriver* d : drivers)
        if (std::string why = d->unfinished(ranFor); !why.empty()) {
            Log::error(why);
            code = 1;
        }
    return code;
}

}  // namespace

int runHeadless(const RunOptions& o, const std::vector<FrameDriver*>& others) {
    // Everything that can be wrong with the input is found before the first frame.
    if (!validOptions(o)) return 2;
    script::Script script;
    if (o.script && !script::readScriptFile(*o.script, script)) return 2;
    if (!openGameContent(o.content)) return 2;
    int first = firstScene(o);
    if (first < 0 || !openPrefs(o)) return 2;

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
            engine::Prefs::close();
            return 2;
        }
        screen->drawOnlyForCaptures();
    }
    if (o.audio) std::fprintf(stderr, "busline run: sound: %s\n", installSound().c_str());

    engine::Random::seed(o.seed);
    engine::ui::install();  // touches (a script's clicks and slides) reach the widgets through hit testing
    engine::Physics::install();
    engine::setHeadlessLinks(true);  // a scripted run never starts a browser, whatever the display says
    script::Executor exec(std::move(script), o.dt, o.screenshotDir);
    std::vector<FrameDriver*> drivers;
    if (o.script) drivers.push_back(&exec);
    drivers.insert(drivers.end(), others.begin(), others.end());
    replay::Session session(sessionOptions(o));
    int code = 1;
    std::optional<FrameTiming> timing;
    if (o.timeFrames) timing.emplace(*o.timeFrames);
    FrameTiming* timed = timing ? &*timing : nullptr;
    std::string why;
    if (o.replay) {
        drivers.push_back(&session);
        if (session.play(*o.replay, o.check, why)) code = drive(o, drivers, session, timed);
        else Log::error("replay: " + why);
    } else if (engine::SceneManager::loadNow(first)) {
        code = drive(o, drivers, session, timed);
    } else {
        Log::error("the first scene \"" + engine::SceneManager::buildList()[first].name + "\" could not be loaded");
    }
    if (timing) std::fprintf(stderr, "%s\n", timing->summary().c_str());
    session.end();

    // The scene's last callbacks (disable, destroy) may still write keys: end it before the keys are listed.
    engine::SceneManager::unloadAll();
    engine::Prefs::flush();
    if (o.dumpPrefs) {
        for (auto& [key, value] : engine::Prefs::all()) std::printf("%s\n", prefLine(key, value).c_str());
        std::fflush(stdout);
    }
    // Keys the store refused to the end are lost: a run that lost some has failed.
    if (!engine::Prefs::close() && code == 0) code = 1;
    if (o.audio) removeSound();
    return code;
}

}  // namespace app
