// Where the game's own files are: beside the installed executable (<prefix>/bin/busline finds
// <prefix>/share/busline/content and its icon in <prefix>/share/icons), else in the source tree a build
// folder was made from.
#pragma once
#include <filesystem>

namespace app {

/// The content root used when no --content is given.
std::filesystem::path defaultContentDir();

/// The 64-pixel icon the window shows.
std::filesystem::path windowIconFile();

}  // namespace app
