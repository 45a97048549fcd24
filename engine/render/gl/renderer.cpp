// The renderer's life: opening the surface, building shaders, drawing a frame, presenting it and reading it back.
#include "engine/render/gl/renderer.h"

#include "engine/core/log.h"
#include "engine/render/gl/internal/renderer_impl.h"
#include "engine/render/gl/internal/shader_sources.h"
#include "engine/scene/scene_manager.h"

namespace engine::render {

// Compiles one variant by putting a define in front of the shared sources for each feature bit:
// features 5 (1 + 4) gives TEXTURED and SHADOWS. The locations are looked up only after a
// successful build, as they belong to that linked program.
bool MeshProgram::build(GlApi api, unsigned features, std::string& error) {
    std::string defines;
    if (features & Textured) defines += "#define TEXTURED\n";
    if (features & Glossy) defines += "#define GLOSSY\n";
    if (features & Shadowed) defines += "#define SHADOWS\n";
    if (!program.build(api, "mesh", shaders::meshVertex, shaders::meshFragment, error, defines)) return false;
    model = program.uniform("uModel");
    normalMatrix = program.uniform("uNormalMatrix");
    viewProjection = program.uniform("uViewProjection");
    lightViewProjection = program.uniform("uLightViewProjection");
    normalOffset = program.uniform("uNormalOffset");
    color = program.uniform("uColor");
    toSun = program.uniform("uToSun");
    sunColor = program.uniform("uSunColor");
    skyAmbient = program.uniform("uSkyAmbient");
    groundAmbient = program.uniform("uGroundAmbient");
    fogColor = program.uniform("uFogColor");
    fogRange = program.uniform("uFogRange");
    cameraPosition = program.uniform("uCameraPosition");
    shadowTexel = program.uniform("uShadowTexel");
    shadowMap = program.uniform("uShadowMap");
    uvScale = program.uniform("uUvScale");
    texture = program.uniform("uTexture");
    gloss = program.uniform("uGloss");
    waves = program.uniform("uWaves");
    time = program.uniform("uTime");
    skyColor = program.uniform("uSkyColor");
    return true;
}

// The shadow pass multiplies the light's view-projection with the model matrix on the CPU, so one
// matrix per item is all this program takes.
bool DepthProgram::build(GlApi api, std::string& error) {
    if (!program.build(api, "shadow depth", shaders::depthVertex, shaders::depthFragment, error)) return false;
    modelLight = program.uniform("uModelLight");
    return true;
}

// These uniforms are set once for each camera that clears to the sky; the triangle itself comes
// without vertex data.
bool SkyProgram::build(GlApi api, std::string& error) {
    if (!program.build(api, "sky", shaders::skyVertex, shaders::skyFragment, error)) return false;
    inverseViewProjection = program.uniform("uInverseViewProjection");
    sky = program.uniform("uSky");
    horizon = program.uniform("uHorizon");
    ground = program.uniform("uGround");
    toSun = program.uniform("uToSun");
    sunColor = program.uniform("uSunColor");
    return true;
}

bool RainProgram::build(GlApi api, std::string& error) {
    if (!program.build(api, "rain", shaders::rainVertex, shaders::rainFragment, error)) return false;
    viewProjection = program.uniform("uViewProjection");
    camera = program.uniform("uCamera");
    time = program.uniform("uTime");
    speed = program.uniform("uSpeed");
    color = program.uniform("uColor");
    return true;
}

// Built even when edges are not smoothed. finishPicture() sets texel to one over the picture's
// size, such as 1/1280 and 1/720, and runs the program only when the frame has a filter source.
bool EdgeProgram::build(GlApi api, std::string& error) {
    if (!program.build(api, "edge filter", shaders::edgeVertex, shaders::edgeFragment, error)) return false;
    frame = program.uniform("uFrame");
    texel = program.uniform("uTexel");
    return true;
}

bool OverlayProgram::build(GlApi api, std::string& error) {
    if (!program.build(api, "overlay", shaders::overlayVertex, shaders::overlayFragment, error)) return false;
    screen = program.uniform("uScreen");
    atlas = program.uniform("uAtlas");
    return true;
}

// This body runs before the members' destructors. All of them delete GL objects, so the context
// must outlive the whole Impl; ~Renderer sees to that.
Renderer::Impl::~Impl() {
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
}

// The size of the next frame. A window that reports no drawable area falls back to offscreenSize,
// so the buffers never get a zero size: a 0 x 0 window created at 1280 x 720 still draws 1280 x
// 720.
glm::ivec2 Renderer::Impl::targetSize() const {
    const glm::ivec2 drawable = context->drawableSize();
    return context->isWindow() && drawable.x > 0 && drawable.y > 0 ? drawable : offscreenSize;
}

std::unique_ptr<Renderer> Renderer::create(const RendererOptions& o, std::string& error) {
    if (o.size.x <= 0 || o.size.y <= 0) {
        error = "the picture needs a positive size, got " + std::to_string(o.size.x) + " x " + std::to_string(o.size.y);
        return nullptr;
    }
    // Checked before any context is opened, so a refused second renderer leaves the running one's
    // GL state alone.
    if (backend()) {
        error = "a renderer is already running; only one can draw at a time";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->options = o;
    impl->offscreenSize = o.size;
    if (o.surface == Surface::Window) {
        impl->context = GlContext::openWindow(o.api, {o.title, o.size, o.fullscreen, o.vsync}, error);
    } else {
        impl->context = GlContext::openOffscreen(o.api, o.offscreen, error);
    }
    if (!impl->context) return nullptr;
    // The GL objects below belong to this context: from here the renderer's destructor cleans up.
    std::unique_ptr<Renderer> r(new Renderer(std::move(impl)));
    Impl& i = *r->impl_;
    std::string why;
    bool meshes = true;
    // The loop index is the feature mask itself, so mesh[features] finds its variant directly. It
    // stops at the first failure, which keeps that reason in `why`.
    for (unsigned features = 0; features < MeshProgram::variants && meshes; ++features)
        meshes = i.mesh[features].build(o.api, features, why);
    // The frame buffers are made here too, so that a size or sampling GL refuses is reported at
    // start and not at the first frame.
    if (!meshes || !i.depth.build(o.api, why) || !i.sky.build(o.api, why) || !i.rain.build(o.api, why) ||
        !i.edges.build(o.api, why) || !i.overlay.build(o.api, why) ||
        !i.frame.ensure(i.targetSize(), o.antialiasing, o.smoothEdges, why)) {
        // The message is put together before the return destroys r, and with it the context that
        // supplies the description.
        error = "the renderer could not start on " + i.context->description() + ": " + why;
        return nullptr;
    }
    glGenVertexArrays(1, &i.emptyVao);
    // Registered last, so the frame loop and captures only ever see a fully built renderer. Both
    // keep a raw pointer, which the destructor takes back.
    setBackend(r.get());
    FrameLoop::addSystem(r.get());
    return r;
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Renderer::~Renderer() {
    FrameLoop::removeSystem(this);
    // A renderer that failed in create() was never made the backend, so only its own registration
    // is cleared.
    if (backend() == this) setBackend(nullptr);
    // GL objects go before the context that owns them.
    auto context = std::move(impl_->context);
    // Deletes the GL objects while the local `context` is still alive; the context closes when
    // this function ends.
    impl_.reset();
}

void Renderer::render() { renderScene(SceneManager::active()); }

// Draws in a fixed order: the cameras into the frame, then finishPicture(), which leaves the
// picture bound, then the 2D layer into that picture. Each step relies on the framebuffer the one
// before it left bound.
void Renderer::renderScene(const Scene* scene) {
    Impl& i = *impl_;
    // Cleared before anything can fail, so a failed frame reports zeros and not the figures of the
    // frame before.
    i.stats = {};
    const glm::ivec2 size = i.targetSize();
    // Buffers are re-created here after a size change. On failure the reason stays in frameError,
    // where lastFrame() finds it.
    if (!i.frame.ensure(size, i.options.antialiasing, i.options.smoothEdges, i.frameError)) {
        i.haveFrame = false;
        Log::error("renderer: " + i.frameError);
        return;
    }
    i.frame.bind();
    i.frameError.clear();
    // Without a scene the view has no cameras, so drawCameras() only clears to black.
    SceneView view = scene ? gatherScene(*scene) : SceneView{};
    i.batcher.apply(view);
    drawCameras(i, view, size);
    // The 2D layer smooths its own edges: drawn over the resolved picture, it blends one sample a pixel, not four.
    finishPicture(i);
    drawOverlay(i, size);
    // Swept after drawing, when this frame's uploads have been made and used; what nobody holds
    // any more is freed.
    i.meshes.sweep();
    i.textures.sweep();
    i.haveFrame = true;
    // Both rectangles have the same size, so the blit copies pixel for pixel. Blits obey the
    // scissor test, which drawCameras() has left off.
    if (i.context->isWindow()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, i.frame.pictureFbo());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        i.context->present();
    }
}

// On failure only `reason` is set. The size comes from the frame buffers and not from
// targetSize(), because the window may have changed since the frame was drawn.
bool Renderer::lastFrame(std::vector<uint8_t>& rgb, int& width, int& height, std::string& reason) {
    Impl& i = *impl_;
    if (!i.haveFrame) {
        reason = i.frameError.empty() ? "no frame has been rendered yet" : "the last frame failed: " + i.frameError;
        return false;
    }
    i.frame.read(rgb);
    width = i.frame.size().x;
    height = i.frame.size().y;
    return true;
}

glm::ivec2 Renderer::screenSize() const { return impl_->targetSize(); }

// Takes effect with the next frame, when renderScene() asks targetSize() again. For a window,
// offscreenSize keeps the size given at creation.
void Renderer::resize(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) {
        Log::warning("renderer: ignoring a resize to " + std::to_string(size.x) + " x " + std::to_string(size.y));
        return;
    }
    if (impl_->context->isWindow())
        impl_->context->resizeWindow(size);
    else
        impl_->offscreenSize = size;
}

void Renderer::setFullscreen(bool on) { impl_->context->setFullscreen(on); }
bool Renderer::fullscreen() const { return impl_->context->fullscreen(); }
bool Renderer::isWindow() const { return impl_->context->isWindow(); }
const std::string& Renderer::description() const { return impl_->context->description(); }
const FrameStats& Renderer::stats() const { return impl_->stats; }
void Renderer::finish() { glFinish(); }

}  // namespace engine::render
