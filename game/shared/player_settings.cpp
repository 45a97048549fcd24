// Reading and applying the player's settings.
#include "game/shared/player_settings.h"

#include <charconv>

#include "engine/prefs/prefs.h"
#include "engine/render/quality.h"
#include "engine/ui/canvas.h"
#include "game/shared/saved_keys.h"

namespace settings {

using engine::Prefs;

engine::AudioMix::Levels savedVolumes() {
    return {Prefs::getFloat(keys::mastervolume, 1), Prefs::getFloat(keys::musicvolume, 1),
            Prefs::getFloat(keys::effectsvolume, 1)};
}

float savedUiScale() { return Prefs::getFloat(keys::uiscale, 1); }

bool shownUnlessZero(std::string_view key) { return Prefs::getInt(key, 1) != 0; }

// The size is written only after both halves have parsed, so on failure the caller's value stays
// untouched.
bool readSize(std::string_view text, glm::ivec2& size) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto number = [](std::string_view part, int& out) {
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        // from_chars stops at the first character it cannot use, so the end check is what rejects
        // trailing text. "1280x720x2" splits at the first x, and "720x2" then fails because
        // parsing stops after 720. An empty half or a number too big for an int fails through the
        // error code.
        return ec == std::errc() && end == part.data() + part.size() && out >= 1 && out <= 16384;
    };
    glm::ivec2 s;
    if (!number(text.substr(0, x), s.x) || !number(text.substr(x + 1), s.y)) return false;
    size = s;
    return true;
}

std::string sizeText(glm::ivec2 size) { return std::to_string(size.x) + "x" + std::to_string(size.y); }

engine::DisplayMode savedDisplay(glm::ivec2 fallback) {
    engine::DisplayMode mode;
    // Only the exact Fullscreen value gives full screen; an absent or unknown number gives a
    // window.
    mode.fullscreen = Prefs::getInt(keys::windowmode, static_cast<int>(keys::WindowMode::Window)) ==
                      static_cast<int>(keys::WindowMode::Fullscreen);
    mode.size = fallback;
    // The result can be ignored because a failed read leaves the fallback assigned just above.
    readSize(Prefs::getString(keys::resolution), mode.size);
    return mode;
}

void applySaved() {
    engine::AudioMix::set(savedVolumes());
    engine::ui::Canvas::setUserScale(savedUiScale());
    engine::QualitySettings::setLevel(keys::savedQualityLevel());
}

}  // namespace settings
