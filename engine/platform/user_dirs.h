// The player's own folders on this machine: saved keys, replays and settings in the data folder, screenshots
// in the pictures folder of the desktop when there is one.
#pragma once
#include <filesystem>
#include <optional>

namespace engine {

/// The game's data folder: $XDG_DATA_HOME/busline when that is an absolute path, else
/// ~/.local/share/busline (HOME, else the password database). Creates it; a folder that cannot be made
/// is warned about once per call and still returned.
std::filesystem::path userDataDir();

/// The desktop's pictures folder: XDG_PICTURES_DIR from the environment, else from user-dirs.dirs in
/// $XDG_CONFIG_HOME (else ~/.config); none when it is not set, not absolute, or the home folder itself (the
/// desktop's way of saying there is no such folder).
std::optional<std::filesystem::path> userPicturesDir();

/// Where the window game saves its screenshots: "busline" in the pictures folder, else "screenshots" in the
/// data folder. Creates it; a folder that cannot be made is warned about and still returned.
std::filesystem::path userScreenshotDir();

}  // namespace engine
