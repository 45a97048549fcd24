// Opening the content folder for any command: the asset loaders the game's content needs, then the build list.
#pragma once
#include <filesystem>

namespace app {

/// Installs the asset loaders and opens the content root; false, with every problem on stderr, when the build
/// list cannot be read.
bool openGameContent(const std::filesystem::path& root);

}  // namespace app
