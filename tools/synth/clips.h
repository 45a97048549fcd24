// Every clip the game's scenes use, as recipes of the sound tool: the file it becomes, its kind and its level.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/synth/dsp.h"

namespace synth {

enum class ClipKind {
    Effect,  ///< under 2 s
    Music,   ///< radio tracks and background loops, 6 to 10 s
};

struct ClipRecipe {
    const char* file;  ///< name under content/sounds/
    ClipKind kind;
    bool loops;  ///< plays on repeat: the end joins the start
    float peak;  ///< loudest sample, 0..1 of full scale
    Buffer (*make)();
    const char* what;  ///< one line for the listing
};

/// The clips in the order the tool writes them.
const std::vector<ClipRecipe>& clipRecipes();

/// The clip's final samples: made, levelled to its peak, rounded to 16 bits.
std::vector<int16_t> render(const ClipRecipe& recipe);

// Effects (effects.cpp).
Buffer buttonClick();
Buffer horn();
Buffer indicatorTick();
Buffer brakeSqueal();
Buffer busDoor();
Buffer passengers();
Buffer walkieTalkie();
Buffer trainEngine();
Buffer busEngine();
Buffer brakeHiss();
Buffer crossingBell();
// Radio tracks and background music (tunes.cpp).
Buffer radioSunnyDrive();
Buffer radioEveningWaltz();
Buffer radioNightBossa();
Buffer musicMenu();
Buffer musicCity();
Buffer musicDesert();

}  // namespace synth
