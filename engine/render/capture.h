// Screen capture and the screen size, in front of whichever renderer runs. Without one (tests, a headless run
// that draws nothing) there is no frame: capture says so and the screen reads as 1280 x 720.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace engine::render {

/// The running renderer as the rest of the engine sees it.
class Backend {
public:
    virtual ~Backend() = default;
    /// The last drawn frame as rows of RGB bytes, top row first; false with a reason when there is none.
    virtual bool lastFrame(std::vector<uint8_t>& rgb, int& width, int& height, std::string& reason) = 0;
    /// The drawable size in pixels.
    virtual glm::ivec2 screenSize() const = 0;
};

/// The renderer installs itself while it lives (nullptr: none).
void setBackend(Backend* backend);
Backend* backend();
/// For a renderer that draws only the frames that are captured (headless runs): `draw` draws the current state
/// and every capture calls it first, so that a capture shows this moment and never an older frame. Empty: the
/// renderer draws every frame and a capture takes the last one.
void setDrawForCapture(std::function<void()> draw);

/// Writes the frame on screen as a PNG file; false with the reason when there is no frame or the file fails.
bool capture(const std::string& path, std::string& reason);
/// Same, logging the reason as a warning.
bool capture(const std::string& path);
/// The folder the player's screenshots (the f9 key) go to: the current folder unless the window game names the
/// player's own.
void setScreenshotFolder(std::filesystem::path folder);
const std::filesystem::path& screenshotFolder();

/// Width and height of the screen in pixels.
glm::ivec2 screenSize();

/// Writes RGB rows (top row first) as a PNG file; false with the reason when it cannot.
bool writePng(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height, std::string& reason);

}  // namespace engine::render
