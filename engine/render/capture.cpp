// Capture to PNG (stb_image_write is defined in this file) and the backend slot.
#include "engine/render/capture.h"

#include <cerrno>
#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "engine/core/log.h"
#include "engine/runtime/runtime.h"

namespace engine::render {

namespace {
// Keeps the process-wide renderer, draw hook and screenshot folder, and turns the renderer's last
// frame into a PNG. A capture needs a backend first; it then runs the draw hook if one is set,
// fetches the pixels and passes them to writePng. Failures come back as a reason string, which the
// shorter capture logs. The backend pointer is not owned, so it must be cleared before the
// renderer is destroyed.
Backend* g_backend = nullptr;
std::filesystem::path g_screenshotFolder;  // empty: the current folder
std::function<void()>& drawForCapture() {
    static std::function<void()> draw;
    return draw;
}
}  // namespace

void setBackend(Backend* b) { g_backend = b; }
Backend* backend() { return g_backend; }
void setDrawForCapture(std::function<void()> draw) { drawForCapture() = std::move(draw); }

void setScreenshotFolder(std::filesystem::path folder) { g_screenshotFolder = std::move(folder); }
const std::filesystem::path& screenshotFolder() { return g_screenshotFolder; }

glm::ivec2 screenSize() { return g_backend ? g_backend->screenSize() : glm::ivec2(1280, 720); }

bool writePng(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height, std::string& reason) {
    // The cast comes first so the product is computed in size_t and cannot overflow int. A shorter
    // buffer would make the encoder read past its end.
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<size_t>(width) * height * 3) {
        reason = "no picture to write (" + std::to_string(width) + " x " + std::to_string(height) + ")";
        return false;
    }
    // Cleared so that a failure without a system error does not report a stale one.
    errno = 0;
    if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
        reason = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

bool capture(const std::string& path, std::string& reason) {
    if (!g_backend) {
        reason = "no frame has been rendered: no renderer is running";
        return false;
    }
    if (drawForCapture()) drawForCapture()();
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    if (!g_backend->lastFrame(rgb, w, h, reason)) return false;
    return writePng(path, rgb, w, h, reason);
}

bool capture(const std::string& path) {
    std::string reason;
    if (capture(path, reason)) return true;
    Log::warning("screen capture to " + path + " failed: " + reason);
    return false;
}

BUSLINE_JOIN_RUNTIME(
    Service::Capture, [] { setScreenshotFolder({}); }, nullptr)

}  // namespace engine::render
