// Installing the renderer, the 2D painters, the capture and the sound.
#include "app/play/presentation.h"

#include <charconv>

#include "app/script/screen_capture.h"
#include "engine/audio/openal/openal_device.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/runtime/frame_loop.h"
#include "engine/ui/paint.h"
#include "packages/minimap/minimap_paint.h"

namespace app {

// A failed create returns before the screen size, the painters or the capture hook are touched.
// The constructor is private, so the object is made with a plain new here. The capture hook
// answers with an empty string on success and the reason otherwise.
std::unique_ptr<Presentation> Presentation::open(const engine::render::RendererOptions& options, std::string& error) {
    auto renderer = engine::render::Renderer::create(options, error);
    if (!renderer) return nullptr;
    engine::Input::setScreenSize(glm::vec2(renderer->screenSize()));
    engine::ui::installPainter();
    packages::installMinimapPainter();
    std::unique_ptr<Presentation> p(new Presentation(std::move(renderer)));
    setScreenCapture([](const std::filesystem::path& file) -> std::string {
        std::string reason;
        return engine::render::capture(file.string(), reason) ? "" : reason;
    });
    return p;
}

// The hooks live outside this object, so they are emptied here. The body runs before renderer_ is
// destroyed, so the draw hook's raw pointer is dropped while the renderer still exists.
Presentation::~Presentation() {
    setScreenCapture({});
    engine::render::setDrawForCapture({});
    engine::Input::setScreenSize({1280, 720});
}

void Presentation::drawOnlyForCaptures() {
    engine::FrameLoop::removeSystem(renderer_.get());
    // Every capture draws first: the script's screenshots and the game's own (the F9 key) alike.
    engine::render::setDrawForCapture([r = renderer_.get()] { r->render(); });
}

void Presentation::drawFrames(bool on) {
    if (on)
        engine::FrameLoop::addSystem(renderer_.get());
    else
        engine::FrameLoop::removeSystem(renderer_.get());
}

std::string installSound() {
    std::string how;
    if (auto device = engine::OpenAlDevice::openBest(how)) {
        engine::AudioDevice::install(std::move(device));
        return how;
    }
    engine::Log::warning("sound: " + how + "; the game runs without sound");
    return "no sound";
}

// Splits at the first x and needs each side to be digits to its very end, from 1 to 16384. For
// "1280x720" x is 4, so the sides are characters 0 to 3 and 5 to 7. "1280x720x2" fails because the
// second number stops before its end. On failure size keeps its old value.
bool parseSize(const std::string& text, glm::ivec2& size) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto whole = [](const char* b, const char* e, int& out) {
        auto [end, ec] = std::from_chars(b, e, out);
        return ec == std::errc() && end == e && b != e && out > 0 && out <= 16384;
    };
    glm::ivec2 s;
    if (!whole(text.data(), text.data() + x, s.x) || !whole(text.data() + x + 1, text.data() + text.size(), s.y))
        return false;
    size = s;
    return true;
}

}  // namespace app
