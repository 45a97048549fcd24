// GL contexts: a window through SDL2, or an offscreen context for headless runs (EGL surfaceless, or SDL's
// offscreen video driver when that is missing). Both speak OpenGL 3.3 core or OpenGL ES 3.0.
#pragma once
#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace engine::render {

enum class GlApi { Desktop33, Es30 };
/// Where an offscreen context comes from; Auto tries EGL surfaceless, then SDL's offscreen driver.
enum class OffscreenPath { Auto, EglSurfaceless, SdlOffscreen };

class GlContext {
public:
    virtual ~GlContext() = default;
    /// Pixels of the window's drawable area; an offscreen context has no size of its own (0, 0).
    virtual glm::ivec2 drawableSize() const = 0;
    /// Shows the finished frame (a window swaps; offscreen there is nothing to show).
    virtual void present() {}
    virtual bool isWindow() const { return false; }
    virtual void setFullscreen(bool on) { (void)on; }
    virtual bool fullscreen() const { return false; }
    /// Resizes a window, pixels.
    virtual void resizeWindow(glm::ivec2 size) { (void)size; }
    /// "OpenGL 4.5 (Core Profile) Mesa 22.3.6 on llvmpipe, EGL surfaceless" and the like.
    const std::string& description() const { return description_; }
    GlApi api() const { return api_; }

    struct WindowOptions {
        std::string title;
        glm::ivec2 size{1280, 720};
        bool fullscreen = false;
        bool vsync = true;
    };
    /// A desktop window (or the phone's screen) with a context; nullptr and the reason when it cannot open.
    static std::unique_ptr<GlContext> openWindow(GlApi api, const WindowOptions& options, std::string& error);
    /// A context that draws into memory only; nullptr and every path's reason when none works.
    static std::unique_ptr<GlContext> openOffscreen(GlApi api, OffscreenPath path, std::string& error);

protected:
    /// Reads the version strings of the context just made current.
    void describe(const std::string& how);
    GlApi api_ = GlApi::Desktop33;

private:
    std::string description_;
};

}  // namespace engine::render
