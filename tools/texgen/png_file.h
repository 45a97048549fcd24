// PNG files of the texture tool: 8-bit RGB, written the same way every time.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/texgen/canvas.h"

namespace texgen {

/// The picture as PNG file bytes.
std::vector<uint8_t> encodePng(const Canvas& picture);
/// Writes the picture; false with `error` when the file cannot be written.
bool writePng(const std::filesystem::path& file, const Canvas& picture, std::string& error);

}  // namespace texgen
