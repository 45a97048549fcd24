// SDL2 contexts: the game window, and the hidden window of SDL's offscreen video driver.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <string_view>

#include "engine/core/log.h"
#include "engine/render/gl/context.h"

namespace engine::render {

void GlContext::describe(const std::string& how) {
    auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    // A GLES version string already starts with "OpenGL ES".
    description_ = (api_ == GlApi::Es30 ? "" : "OpenGL ") + str(GL_VERSION) + " on " + str(GL_RENDERER) + ", " + how;
}

namespace {
class SdlContext : public GlContext {
public:
    ~SdlContext() override {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        // SDL video and its GL library stay loaded for the process (the app's SDL_Quit ends them): unloading the
        // GL driver would strand its one-time state, and input may still use SDL's events.
    }

    /// Opens SDL video (with a forced driver when one is named), a window and a context.
    bool open(GlApi api, const char* forcedDriver, const WindowOptions& o, Uint32 windowFlags, std::string& error) {
        api_ = api;
        window_ = nullptr;
        if (forcedDriver) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, forcedDriver, SDL_HINT_OVERRIDE);
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (forcedDriver) SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // a window opened later picks its own driver
        if (!started) return fail("SDL video did not start", error);
        // When SDL video already ran on another driver, the hidden window lives there: it serves as well.
        const char* driver = SDL_GetCurrentVideoDriver();
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            api == GlApi::Es30 ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, api == GlApi::Es30 ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // frames are drawn into our own framebuffer, then copied
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.size.x, o.size.y,
                                   windowFlags | SDL_WINDOW_OPENGL);
        if (!window_) return fail("SDL could not open a window", error);
        // The window has loaded SDL's GL library; one more load for the process keeps it (and the GL driver)
        // loaded when the last window closes.
        static const bool glHeld = SDL_GL_LoadLibrary(nullptr) == 0;
        (void)glHeld;
        context_ = SDL_GL_CreateContext(window_);
        if (!context_)
            return fail(api == GlApi::Es30 ? "no OpenGL ES 3.0 context" : "no OpenGL 3.3 core context", error);
        SDL_GL_MakeCurrent(window_, context_);
        isWindow_ = !(windowFlags & SDL_WINDOW_HIDDEN);
        if (isWindow_) SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
        describe(std::string("SDL ") + (driver ? driver : "?") + (isWindow_ ? " window" : " hidden window"));
        return true;
    }

    glm::ivec2 drawableSize() const override {
        if (!isWindow_) return {0, 0};
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        return {w, h};
    }
    void present() override {
        if (isWindow_) SDL_GL_SwapWindow(window_);
    }
    bool isWindow() const override { return isWindow_; }
    void setFullscreen(bool on) override {
        if (isWindow_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    bool fullscreen() const override {
        return isWindow_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }
    void resizeWindow(glm::ivec2 size) override {
        if (isWindow_ && size.x > 0 && size.y > 0) SDL_SetWindowSize(window_, size.x, size.y);
    }

private:
    bool fail(const std::string& what, std::string& error) {
        error = what + ": " + SDL_GetError();
        return false;
    }
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool isWindow_ = false;
};
}  // namespace

std::unique_ptr<GlContext> GlContext::openWindow(GlApi api, const WindowOptions& o, std::string& error) {
    auto c = std::make_unique<SdlContext>();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!c->open(api, nullptr, o, flags, error)) return nullptr;
    // Without a display SDL falls back to drivers that show nothing; say so rather than run invisibly.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy")
        Log::warning("renderer: SDL found no display and uses its \"" + std::string(driver) +
                     "\" video driver: the window is not shown (set DISPLAY, or draw offscreen)");
    return c;
}

/// SDL's offscreen driver: a hidden window on a pbuffer (the fallback when EGL surfaceless is missing).
std::unique_ptr<GlContext> openSdlOffscreen(GlApi api, std::string& error) {
    auto c = std::make_unique<SdlContext>();
    GlContext::WindowOptions o;
    o.title = "busline offscreen";
    o.size = {64, 64};
    if (!c->open(api, "offscreen", o, SDL_WINDOW_HIDDEN, error)) return nullptr;
    return c;
}

}  // namespace engine::render
