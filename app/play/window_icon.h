// The game's icon on its window (title bar, task switcher), read from the icon the desktop gets too.
#pragma once
#include <filesystem>

namespace app {

/// Sets the icon of the game's window from a PNG file; a missing or unreadable file is warned about and the
/// window keeps the desktop's default icon.
void setWindowIcon(const std::filesystem::path& png);

}  // namespace app
