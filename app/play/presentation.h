// What a player sees and hears, installed for a session and removed again: the renderer with the UI and the
// minimap on its 2D layer, the script's screen capture, and the audio device.
#pragma once
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/render/gl/renderer.h"

namespace app {

class Presentation {
public:
    /// Opens the renderer (a window or offscreen), sets the screen size for layout and touches, draws the UI and
    /// the minimap, and serves the script's `screenshot`; nullptr and the reason when nothing could be drawn.
    static std::unique_ptr<Presentation> open(const engine::render::RendererOptions& options, std::string& error);
    ~Presentation();

    engine::render::Renderer& renderer() { return *renderer_; }
    /// Headless runs draw only the frames they capture: the renderer leaves the frame loop and each capture
    /// (a script's screenshot, the F9 key) draws the current state first.
    void drawOnlyForCaptures();
    /// Whether the frame loop draws the coming frames (a replay at x2 or x4 draws one frame of each step in the
    /// window; not for a presentation that draws only for captures).
    void drawFrames(bool on);

private:
    explicit Presentation(std::unique_ptr<engine::render::Renderer> r) : renderer_(std::move(r)) {}
    std::unique_ptr<engine::render::Renderer> renderer_;
};

/// Puts OpenAL behind every audio source (a silent OpenAL mix when there is no output); where OpenAL cannot
/// start at all the recording device stays, with a warning. Returns what plays, for the start-up line. The
/// runtime's shut-down puts the recording device back, so OpenAL closes before the process ends.
std::string installSound();

/// Reads "1280x720" as a size; false when it is not two whole numbers above 0 joined by an x.
bool parseSize(const std::string& text, glm::ivec2& size);

}  // namespace app
