// The player's settings as the game applies them: volumes to the sound mix, the UI scale to the canvases, the
// quality level, the window's mode and size. The settings dialog writes the saved keys and applies each change at
// once; every run applies what was saved when it starts.
#pragma once
#include <string>
#include <string_view>

#include "engine/audio/audio_mix.h"
#include "engine/platform/display.h"

namespace settings {

/// The saved volumes (absent: full).
engine::AudioMix::Levels savedVolumes();
/// The saved UI scale factor (absent: 1).
float savedUiScale();
/// The saved window mode and size; `fallback` where none (or no readable size) was saved.
engine::DisplayMode savedDisplay(glm::ivec2 fallback);
/// Whether a setting kept as an int reads as on: absent or anything but 0 (the frame time, the hints).
bool shownUnlessZero(std::string_view key);

/// Volumes, UI scale and quality as saved (the window applies its own mode when it opens).
void applySaved();

/// "1280x720"; false when the text is not two whole numbers from 1 to 16384 joined by an x.
bool readSize(std::string_view text, glm::ivec2& size);
std::string sizeText(glm::ivec2 size);

}  // namespace settings
