// The windowed game's loop.
#include "app/play/play.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <iostream>
#include <string_view>

#include "app/build_info.h"
#include "app/install_layout.h"
#include "app/play/presentation.h"
#include "app/play/sdl_input.h"
#include "app/play/window_icon.h"
#include "app/replay/content_hash.h"
#include "app/replay/replay_folder.h"
#include "app/replay/session.h"
#include "app/runner/launcher.h"
#include "app/script/executor.h"
#include "engine/core/log.h"
#include "engine/platform/display.h"
#include "engine/platform/user_dirs.h"
#include "engine/render/capture.h"
#include "game/shared/player_settings.h"

namespace app {

namespace {
constexpr double kLongestFrame = 0.1;         // a stall (a drag of the window, a slow load) counts as this much, s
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

double now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

/// Real time in a window: each frame takes as long as the last took (a script's frames a fixed 1/60 s), until the
/// window closes or the time is up; the loop waits after a quick frame so as not to spin.
class WindowPace : public FramePace {
public:
    WindowPace(SdlInput& input, const PlayOptions& o) : input_(input), o_(o) {}
    bool next(double& dt) override {
        if (!input_.pump()) return false;
        const double t = now();
        if (o_.seconds && t - start_ >= *o_.seconds) return false;
        dt = o_.script ? kScriptFrame : std::clamp(t - last_, 0.0, kLongestFrame);
        last_ = frameStart_ = t;
        return true;
    }
    void afterFrame() override {
        const double spent = now() - frameStart_;
        const double shortest = o_.script ? kScriptFrame : kShortestFrame;
        if (spent < shortest) SDL_Delay(static_cast<Uint32>((shortest - spent) * 1000));
    }

private:
    SdlInput& input_;
    const PlayOptions& o_;
    const double start_ = now();
    double last_ = start_;
    double frameStart_ = start_;
};

/// Every level played goes to the replay folder, with its world digests, so that any run can be checked.
replay::SessionOptions sessionOptions(const PlayOptions& o, Presentation& screen) {
    replay::SessionOptions s;
    s.contentHash = replay::contentHash(o.content);
    s.digestEvery = 1;
    s.keep = [](const replay::Replay& r) {
        std::string error;
        const auto file = replay::keepInFolder(replay::replayFolder(), r, error);
        if (file.empty())
            engine::Log::warning("the replay of this level is not kept: " + error);
        else
            std::cerr << "busline: replay " << file.string() << "\n";
    };
    s.drawing = [&screen](bool on) { screen.drawFrames(on); };
    return s;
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
    Boot boot;  // build index 0, the player's saved keys
    boot.content = o.content;
    Launcher launcher;
    if (!launcher.boot(boot)) {
        SDL_Quit();
        return 2;
    }
    // The window opens as the player left it in the settings, unless the command line says otherwise.
    const engine::DisplayMode saved = settings::savedDisplay(o.size);
    engine::render::RendererOptions ro;
    ro.size = o.sizeGiven ? o.size : saved.size;
    ro.fullscreen = o.fullscreen || saved.fullscreen;
    ro.title = "Busline " + std::string(gameVersion());
    auto screen = Presentation::open(ro, why);
    if (!screen) {
        engine::Log::error("busline: cannot open the game window: " + why);
        launcher.shutdown();
        SDL_Quit();
        return 2;
    }
    setWindowIcon(windowIconFile());
    engine::render::setScreenshotFolder(engine::userScreenshotDir());
    const std::string sound = installSound();
    std::cerr << "busline: " << screen->renderer().description() << "; sound: " << sound << "\n";
    int code = 0;
    {
        engine::render::Renderer& r = screen->renderer();
        SdlInput input({[&r] { return r.screenSize(); }, [&r] { r.toggleFullscreen(); }});
        engine::Display::setHandler([&r](const engine::DisplayMode& m) {
            r.setFullscreen(m.fullscreen);
            if (!m.fullscreen) r.resize(m.size);
        });
        script::Executor exec(std::move(steps), kScriptFrame, ".");
        WindowPace pace(input, o);
        replay::Session session(sessionOptions(o, *screen));
        // The game quits when the script or the replay ends.
        std::vector<FrameDriver*> drivers;
        if (o.script)
            drivers.push_back(&exec);
        else if (o.replay)
            drivers.push_back(&session);
        code = launcher.run(pace, drivers, !drivers.empty(), replay::runHooks(session, o.replay.get(), false));
        engine::Display::setHandler(nullptr);
        if (!launcher.shutdown() && code == 0) code = 1;
    }
    screen.reset();
    SDL_Quit();
    return code;
}

}  // namespace app
