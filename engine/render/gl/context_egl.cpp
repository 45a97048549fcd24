// EGL surfaceless: a context with no window and no display server, drawing only into framebuffer objects.
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstdio>

#include "engine/render/gl/context.h"

namespace engine::render {

// Builds a GL context that has no surface at all, so the caller must bind its own framebuffer
// before drawing. openOffscreen makes an EglContext and calls open, which takes the display, the
// API, a configuration and the context in that order and leaves the context current on the calling
// thread. A failing step goes through fail, which writes the reason, and the half-built object
// cleans up in its destructor. Only then is SDL's driver tried, if the path allows it.
std::unique_ptr<GlContext> openSdlOffscreen(GlApi api, std::string& error);

namespace {
class EglContext : public GlContext {
public:
    ~EglContext() override {
        if (display_ == EGL_NO_DISPLAY) return;
        // A context that is still current is only marked for deletion, so it is released from this
        // thread first.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
        // The display stays initialised for the process: terminating it unloads the GL driver, whose one-time
        // state would be stranded (and reported as leaked), and the next renderer would load it all again.
    }

    bool open(GlApi api, std::string& error) {
        api_ = api;
        // EGL_NO_DISPLAY asks for the client extensions, the only ones that can be queried before
        // a display exists.
        if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
            return fail("EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)", error);
        display_ = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, &major, &minor)) {
            // Clearing the handle makes the destructor skip its EGL calls for a display that never
            // initialised.
            display_ = EGL_NO_DISPLAY;
            return fail("the EGL surfaceless display did not start", error);
        }
        if (!epoxy_has_egl_extension(display_, "EGL_KHR_surfaceless_context"))
            return fail("EGL cannot make a context current without a surface (EGL_KHR_surfaceless_context)", error);
        // eglCreateContext makes a context for the API bound on this thread, so the binding has to
        // come first.
        if (!eglBindAPI(api == GlApi::Es30 ? EGL_OPENGL_ES_API : EGL_OPENGL_API))
            return fail("EGL refused the GL API", error);
        const EGLint renderable = api == GlApi::Es30 ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT;
        const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, renderable, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        // No match is not yet an error: a null config leads to EGL_NO_CONFIG_KHR below, provided
        // the display supports contexts without one.
        if (!eglChooseConfig(display_, configAttribs, &config, 1, &count) || count < 1) config = nullptr;
        if (!config && !epoxy_has_egl_extension(display_, "EGL_KHR_no_config_context"))
            return fail("EGL offers no configuration for this GL API", error);
        const EGLint desktop[] = {
            EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
            EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
        const EGLint es[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
        context_ = eglCreateContext(display_, config ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                                    api == GlApi::Es30 ? es : desktop);
        if (context_ == EGL_NO_CONTEXT)
            return fail(api == GlApi::Es30 ? "no OpenGL ES 3.0 context" : "no OpenGL 3.3 core context", error);
        if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_))
            return fail("the context could not be made current", error);
        describe("EGL surfaceless");
        return true;
    }

    glm::ivec2 drawableSize() const override { return {0, 0}; }

private:
    // Returns false so that open can fail in one statement. eglGetError also resets the stored
    // code, so it is read once; when a missing extension is the reason there may be no code, and
    // the text stands alone. A bad match would add " (EGL error 0x3009)".
    bool fail(const std::string& what, std::string& error) {
        const EGLint e = eglGetError();
        char code[32] = "";
        if (e != EGL_SUCCESS) std::snprintf(code, sizeof code, " (EGL error 0x%04x)", static_cast<unsigned>(e));
        error = what + code;
        return false;
    }
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
};
}  // namespace

// Auto passes both conditions, while a named path passes just one. The failed EglContext is
// destroyed at the end of its block, before SDL starts. An untried path leaves its string empty
// and out of the message: with EglSurfaceless, only the EGL reason is listed.
std::unique_ptr<GlContext> GlContext::openOffscreen(GlApi api, OffscreenPath path, std::string& error) {
    std::string eglError, sdlError;
    if (path != OffscreenPath::SdlOffscreen) {
        auto c = std::make_unique<EglContext>();
        if (c->open(api, eglError)) return c;
    }
    if (path != OffscreenPath::EglSurfaceless) {
        if (auto c = openSdlOffscreen(api, sdlError)) return c;
    }
    error = "no offscreen GL context:";
    if (!eglError.empty()) error += " EGL surfaceless: " + eglError + ";";
    if (!sdlError.empty()) error += " SDL offscreen driver: " + sdlError + ";";
    error += " install Mesa (libegl-mesa0, libgl1-mesa-dri) or run under Xvfb with a window";
    return nullptr;
}

}  // namespace engine::render
