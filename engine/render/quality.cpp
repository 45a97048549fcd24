// The quality presets.
#include "engine/render/quality.h"

#include "engine/core/log.h"
#include "engine/runtime/runtime.h"

namespace engine {

// Holds one quality level for the whole program, as an index into a fixed preset table. current()
// indexes that table without a check, so setLevel clamps what it stores.
int QualitySettings::level_ = QualitySettings::startLevel;

const std::vector<QualityPreset>& QualitySettings::presets() {
    // A row's position is its level number: a row inserted before "High" would make startLevel 3
    // pick another preset.
    static const std::vector<QualityPreset> p{
        {"Lowest", false, 0, 0}, {"Low", false, 0, 0},           {"Medium", false, 0, 0},
        {"High", false, 0, 0},   {"Shadows", true, 1024, 60.0f}, {"Sharp shadows", true, 2048, 100.0f},
    };
    return p;
}

void QualitySettings::setLevel(int level) {
    // Six rows give last = 5, so a request for 9 stores 5 and -1 stores 0, each with a warning.
    const int last = static_cast<int>(presets().size()) - 1;
    if (level < 0 || level > last) {
        Log::warning("quality level " + std::to_string(level) + " does not exist (0.." + std::to_string(last) +
                     "); using " + std::to_string(level < 0 ? 0 : last));
        level = level < 0 ? 0 : last;
    }
    level_ = level;
}

void QualitySettings::reset() { level_ = startLevel; }

BUSLINE_JOIN_RUNTIME(Service::Quality, nullptr, &QualitySettings::reset)

}  // namespace engine
