// Writing an icon picture as a PNG file with its alpha channel.
#pragma once
#include <filesystem>
#include <string>

#include "tools/icon/icon_art.h"

namespace icon {

/// Writes the picture; false with `error` set when the file cannot be written.
bool writePng(const std::filesystem::path& file, const Picture& picture, std::string& error);

/// The file name of the icon at a size: "busline-64.png".
std::string fileName(int size);

}  // namespace icon
