// TakeScreenshot: the next free name and the capture.
#include "game/driving/hud/take_screenshot.h"

#include <climits>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/render/capture.h"
#include "engine/ui/key_map.h"
#include "game/shared/key_actions.h"

namespace {
// Saves numbered captures without reusing a name found on disk. A key press or the Capture
// operation counts upward until a name is free, then hands the full path to the renderer's
// capture. The prefix and suffix here serve both the building and the checking of names, so the
// two stay in step. Each failure is logged and ends the attempt.
constexpr std::string_view kPrefix = "screenshot";
constexpr std::string_view kSuffix = ".png";
}  // namespace

void TakeScreenshot::describe(engine::TypeBuilder<TakeScreenshot>& t) {
    t.field("screenshotCount", &TakeScreenshot::screenshotCount, "code: number of the latest screenshot name");
    t.op("Capture", &TakeScreenshot::Capture);
}

std::string TakeScreenshot::fileName(int number) {
    return std::string(kPrefix) + std::to_string(number) + std::string(kSuffix);
}

bool TakeScreenshot::isScreenshotName(const std::string& name) {
    // At least one character must stand between prefix and suffix: "screenshot.png" is refused,
    // "screenshot1.png" goes on to the digit test.
    if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) || !name.ends_with(kSuffix))
        return false;
    for (size_t i = kPrefix.size(); i < name.size() - kSuffix.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

void TakeScreenshot::update() {
    if (engine::ui::KeyMap::keyDown(actions::screenshot)) Capture();
}

bool TakeScreenshot::Capture() {
    std::string name;
    for (;;) {
        // Tested before the increment, which would overflow a signed int.
        if (screenshotCount == INT_MAX) {
            engine::Log::error("TakeScreenshot: no screenshot number is left; nothing is written");
            return false;
        }
        // The number is used up even if a later step fails. With 1 and 2 on disk, a count of 0
        // ends at 3.
        name = fileName(++screenshotCount);
        // Catches a negative count: -5 becomes -4, and the minus sign is not a digit.
        if (!isScreenshotName(name)) {
            engine::Log::error("TakeScreenshot: refusing to write \"" + name +
                               "\": only screenshot<number>.png in the current folder is written");
            return false;
        }
        // With an error code, exists() reports failure here instead of throwing. A file that is
        // simply absent is not an error.
        std::error_code ec;
        const bool taken = std::filesystem::exists(engine::render::screenshotFolder() / name, ec);
        if (ec) {
            engine::Log::error("TakeScreenshot: cannot tell whether " + name + " exists (" + ec.message() +
                               "); nothing is written");
            return false;
        }
        if (!taken) break;
    }
    if (!engine::render::backend()) {
        engine::Log::error("TakeScreenshot: no frame to capture (no renderer is running); " + name + " is not written");
        return false;
    }
    const std::string file = (engine::render::screenshotFolder() / name).string();
    std::string reason;
    if (engine::render::capture(file, reason)) return true;
    engine::Log::error("TakeScreenshot: " + file + " is not written: " + reason);
    return false;
}

BUSLINE_REGISTER(TakeScreenshot)
