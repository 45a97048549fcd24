// The player's own folders on this machine, where saved keys, replays and settings live.
#pragma once
#include <filesystem>

namespace engine {

/// The game's data folder: $XDG_DATA_HOME/busline when that is an absolute path, else
/// ~/.local/share/busline (HOME, else the password database). Creates it; a folder that cannot be made
/// is warned about once per call and still returned.
std::filesystem::path userDataDir();

}  // namespace engine
