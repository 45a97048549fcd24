// Opening the content folder for any command, with its problems reported the same way everywhere.
#pragma once
#include <filesystem>

namespace app {

/// Opens the content root; false, with every problem on stderr, when the build list cannot be read. With
/// `checkPlans`, the level scenes always come from their plans (app/level_scenes.h), which are then checked.
bool openGameContent(const std::filesystem::path& root, bool checkPlans = false);

}  // namespace app
