// The clip table and the last step of every clip: level and 16-bit rounding.
#include "tools/synth/clips.h"

#include <algorithm>
#include <cmath>

namespace synth {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference and pointers to its recipes. Making it synthesises nothing: each row only holds a
// function pointer, which render() calls.
const std::vector<ClipRecipe>& clipRecipes() {
    // Columns follow the field order of ClipRecipe: file, kind, loops, peak, make, what. Kind does
    // not decide looping: the engines and the bell are looping effects, while the radio tracks are
    // music that plays once.
    static const std::vector<ClipRecipe> recipes = {
        {"click.wav", ClipKind::Effect, false, 0.6f, buttonClick, "button click"},
        {"horn.wav", ClipKind::Effect, false, 0.8f, horn, "bus horn, two tones"},
        {"indicator_tick.wav", ClipKind::Effect, false, 0.55f, indicatorTick, "one tick of the indicator relay"},
        {"brake_squeal.wav", ClipKind::Effect, false, 0.5f, brakeSqueal, "brake squeal and air release"},
        {"bus_door.wav", ClipKind::Effect, false, 0.8f, busDoor, "pneumatic bus door"},
        {"passengers.wav", ClipKind::Effect, false, 0.6f, passengers, "passengers chatting at a station"},
        {"walkie_talkie.wav", ClipKind::Effect, false, 0.65f, walkieTalkie, "walkie-talkie chatter at a check post"},
        {"train_engine.wav", ClipKind::Effect, true, 0.7f, trainEngine, "diesel train engine loop"},
        {"bus_engine.wav", ClipKind::Effect, true, 0.7f, busEngine,
         "the bus's diesel at idle, a loop (pitched up with speed)"},
        {"brake_hiss.wav", ClipKind::Effect, false, 0.45f, brakeHiss, "air brakes letting go as the bus stops"},
        {"crossing_bell.wav", ClipKind::Effect, true, 0.6f, crossingBell, "level crossing bell, a loop"},
        {"radio1.wav", ClipKind::Music, false, 0.7f, radioSunnyDrive, "radio track: sunny drive (C major pop)"},
        {"radio2.wav", ClipKind::Music, false, 0.7f, radioEveningWaltz, "radio track: evening waltz (F major)"},
        {"radio3.wav", ClipKind::Music, false, 0.7f, radioNightBossa, "radio track: night bossa (A minor)"},
        {"menu_music.wav", ClipKind::Music, true, 0.6f, musicMenu, "menu music loop (calm, G major)"},
        {"city_music.wav", ClipKind::Music, true, 0.6f, musicCity, "city level music loop (upbeat, F major)"},
        {"desert_music.wav", ClipKind::Music, true, 0.6f, musicDesert, "desert level music loop (drone and oud)"},
    };
    return recipes;
}

std::vector<int16_t> render(const ClipRecipe& recipe) {
    Buffer b = recipe.make();
    // Levelling comes after synthesis, so a recipe's own loudness does not matter, only the
    // balance within it.
    normalise(b, recipe.peak);
    std::vector<int16_t> out(b.size());
    // Clamping comes before the cast, as a larger value would not fit 16 bits. Scaling by 32767
    // keeps both signs symmetric, so -32768 never occurs; a peak of 0.8 becomes 26214.
    std::transform(b.begin(), b.end(), out.begin(),
                   [](float x) { return static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f)); });
    return out;
}

}  // namespace synth
