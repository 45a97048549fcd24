// Link buttons of the level scene hand their link here: the one place where a link leaves the game.
#pragma once
#include <string_view>

/// Opens a link with the device's browser or store. Until the platform's link opener is part of the build the
/// link is written to the diagnostics instead, so the button's press is still visible.
void openLink(std::string_view link);
