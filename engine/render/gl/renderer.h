// The GL renderer: a frame system that draws the active scene's cameras, then the 2D layer, into its own
// framebuffer; shows it in the window (or keeps it, offscreen) and serves captures of it.
//
//   std::string error;
//   auto renderer = engine::render::Renderer::create({.surface = engine::render::Surface::Offscreen}, error);
//   if (!renderer) ... error says why;  // while it lives it draws every frame and answers render::capture()
#pragma once
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/render/capture.h"
#include "engine/render/gl/context.h"
#include "engine/runtime/frame_loop.h"

namespace engine {
class Scene;
}

namespace engine::render {

enum class Surface { Window, Offscreen };

struct RendererOptions {
    Surface surface = Surface::Window;
    GlApi api = GlApi::Desktop33;
    OffscreenPath offscreen = OffscreenPath::Auto;
    glm::ivec2 size{1280, 720};  ///< window size, or the offscreen picture's size, pixels
    std::string title = "busline";
    bool fullscreen = false;
    bool vsync = true;
    /// Samples per pixel (0 or 1: one). Software GL shades a multisampled frame at about twice the cost, so by
    /// default edges are smoothed by `smoothEdges` instead.
    int antialiasing = 0;
    /// With one sample a pixel: a filter over the finished 3D picture blends the stair-steps of edges.
    bool smoothEdges = true;
};

/// What the last frame drew (the benchmark reports it).
struct FrameStats {
    int cameras = 0;
    int drawCalls = 0;
    long triangles = 0;
    bool shadows = false;
};

class Renderer : public FrameSystem, public Backend {
public:
    /// Opens the surface and builds the shaders; nullptr with the reason when it cannot. While it lives the
    /// renderer is a frame system (drawn last in every frame) and the capture backend.
    static std::unique_ptr<Renderer> create(const RendererOptions& options, std::string& error);
    ~Renderer() override;

    /// Draws the active scene (the frame loop calls this).
    void render() override;
    /// Draws one frame of a scene (nullptr: nothing but the 2D layer on black).
    void renderScene(const Scene* scene);

    bool lastFrame(std::vector<uint8_t>& rgb, int& width, int& height, std::string& reason) override;
    glm::ivec2 screenSize() const override;

    /// Sets the offscreen picture size, or asks the window for a new size, pixels.
    void resize(glm::ivec2 size);
    void setFullscreen(bool on);
    bool fullscreen() const;
    void toggleFullscreen() { setFullscreen(!fullscreen()); }
    bool isWindow() const;

    /// Which GL and which path: "OpenGL 4.5 (Core Profile) Mesa 22.3.6 on llvmpipe ..., EGL surfaceless".
    const std::string& description() const;
    const FrameStats& stats() const;
    /// Waits until the GPU has finished the frame (benchmarks time whole frames with it).
    void finish();

    struct Impl;

private:
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::render
