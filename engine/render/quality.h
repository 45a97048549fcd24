// The rendering quality level: global like the time scale, it survives scene loads. Each level is a preset;
// level 3 is the last without shadows, level 4 the first with them.
#pragma once
#include <string>
#include <vector>

namespace engine {

struct QualityPreset {
    std::string name;
    bool shadows = false;
    int shadowMapSize = 0;        ///< texels per side of the sun's shadow map
    float shadowDistance = 0.0f;  ///< metres from the camera that receive shadows
};

class QualitySettings {
public:
    /// Every preset, from the cheapest (level 0).
    static const std::vector<QualityPreset>& presets();
    static int level() { return level_; }
    /// Switches the preset; a level outside the list is clamped into it with a warning.
    static void setLevel(int level);
    static const QualityPreset& current() { return presets()[static_cast<size_t>(level_)]; }
    /// Whether the current preset draws shadows at all (each light also has its own switch).
    static bool shadows() { return current().shadows; }
    /// Back to the start level (tests).
    static void reset();

    static constexpr int startLevel = 3;

private:
    static int level_;
};

}  // namespace engine
