// The windowed game's loop.
#include "app/play/play.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <iostream>
#include <string_view>

#include "app/build_info.h"
#include "app/install_layout.h"
#include "app/open_content.h"
#include "app/play/presentation.h"
#include "app/play/sdl_input.h"
#include "app/play/window_icon.h"
#include "app/script/executor.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/platform/user_dirs.h"
#include "engine/prefs/sqlite_store.h"
#include "engine/render/capture.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_system.h"

namespace app {

namespace {
constexpr double kLongestFrame = 0.1;    // a stall (a drag of the window, a slow load) counts as this much, s
constexpr double kShortestFrame = 1.0 / 120;  // without vsync the loop waits so as not to spin, s
constexpr double kScriptFrame = 1.0 / 60;     // a scripted window run steps the game like a headless one, s

/// SDL's video, or why there is no display to open a window on.
bool displayAvailable(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("SDL video did not start: ") + SDL_GetError();
        return false;
    }
    // Without a display SDL quietly falls back to drivers that show nothing.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
        why = "SDL found only its \"" + std::string(driver) + "\" video driver";
        return false;
    }
    return true;
}

double now() { return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency()); }

/// Real-time frames until the window closes, the game quits, the time is up or the script (if any) ends.
/// Returns 1 when the script failed, else 0.
int loop(SdlInput& input, const PlayOptions& o, FrameDriver* script) {
    const double start = now();
    double last = start;
    uint64_t frames = 0;
    while (input.pump() && !engine::FrameLoop::quitRequested()) {
        if (script) {
            const FrameDriver::State s = script->beforeFrame(frames);
            if (s == FrameDriver::State::Failed) {
                engine::Log::error(script->failure());
                return 1;
            }
            if (s != FrameDriver::State::Running) return 0;
        }
        const double t = now();
        const double dt = script ? kScriptFrame : std::clamp(t - last, 0.0, kLongestFrame);
        engine::FrameLoop::frame(static_cast<float>(dt));
        ++frames;
        last = t;
        if (o.seconds && now() - start >= *o.seconds) break;
        const double spent = now() - t;
        const double shortest = script ? kScriptFrame : kShortestFrame;
        if (spent < shortest) SDL_Delay(static_cast<Uint32>((shortest - spent) * 1000));
    }
    if (!script) return 0;
    // Closed or out of time with commands left: the script did not show what it was written to show.
    const std::string why = script->unfinished(std::to_string(frames) + " frames");
    if (why.empty()) return 0;
    engine::Log::error(why);
    return 1;
}
}  // namespace

int play(const PlayOptions& o) {
    script::Script steps;
    if (o.script && !script::readScriptFile(*o.script, steps)) return 2;
    std::string why;
    if (!displayAvailable(why)) {
        engine::Log::error("busline: no display to open a window on (" + why +
                           "); set DISPLAY, or run headless with busline run");
        SDL_Quit();
        return 2;
    }
    if (!openGameContent(o.content)) return 2;
    const auto file = engine::defaultPrefsPath();
    std::unique_ptr<engine::PrefsStore> store = engine::SqlitePrefsStore::open(file);
    if (!store) {
        engine::Log::error("cannot open the saved keys at " + file.string());
        return 2;
    }
    engine::Prefs::open(std::move(store));

    engine::render::RendererOptions ro;
    ro.size = o.size;
    ro.fullscreen = o.fullscreen;
    ro.title = "Busline " + std::string(gameVersion());
    auto screen = Presentation::open(ro, why);
    if (!screen) {
        engine::Log::error("busline: cannot open the game window: " + why);
        engine::Prefs::close();
        SDL_Quit();
        return 2;
    }
    setWindowIcon(windowIconFile());
    engine::render::setScreenshotFolder(engine::userScreenshotDir());
    const std::string sound = installSound();
    std::cerr << "busline: " << screen->renderer().description() << "; sound: " << sound << "\n";
    engine::ui::install();
    engine::Physics::install();
    int code = 0;
    {
        engine::render::Renderer& r = screen->renderer();
        SdlInput input({[&r] { return r.screenSize(); }, [&r] { r.toggleFullscreen(); }});
        script::Executor exec(std::move(steps), kScriptFrame, ".");
        if (engine::SceneManager::loadNow(0)) {
            code = loop(input, o, o.script ? &exec : nullptr);
        } else {
            engine::Log::error("the first scene of the build list could not be loaded");
            code = 1;
        }
        // The scene's last callbacks may still write keys: end it before the store closes.
        engine::SceneManager::unloadAll();
    }
    engine::Prefs::flush();
    engine::Prefs::close();
    removeSound();
    engine::render::setScreenshotFolder({});
    screen.reset();
    SDL_Quit();
    return code;
}

}  // namespace app
