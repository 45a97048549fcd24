// Replay files: a compact binary layout (docs/replays.md), written whole and read back with every problem
// located by its byte.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "app/replay/replay.h"

namespace app::replay {

/// The file's bytes.
std::string encode(const Replay& r);
/// Reads `bytes` into `out`; false with "byte N: what is wrong" when they are not a whole replay of this format.
bool decode(std::string_view bytes, Replay& out, std::string& error);

/// Writes atomically (a temporary file renamed over the target); false with the reason.
bool writeFile(const std::filesystem::path& file, const Replay& r, std::string& error);
/// Reads and decodes; false with "FILE: byte N: what" (or why the file could not be read).
bool readFile(const std::filesystem::path& file, Replay& out, std::string& error);

/// Why this build cannot play `r` ("" when it can): the game version or the content differs.
std::string mismatch(const Replay& r, std::string_view gameVersion, uint64_t contentHash);

}  // namespace app::replay
