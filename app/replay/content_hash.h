// The content's fingerprint: a replay plays only on the content it was recorded on.
#pragma once
#include <cstdint>
#include <filesystem>

namespace app::replay {

/// 64 bits over every file under the content root (relative path and bytes, in path order); read once per root
/// and process. 0 when the folder cannot be read.
uint64_t contentHash(const std::filesystem::path& root);

}  // namespace app::replay
