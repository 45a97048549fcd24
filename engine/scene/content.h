// The content folder: the build list (content/build.json) and the scene files it names.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/content_problem.h"

namespace engine {

class Scene;

/// Sets the content root for assets, registers the asset loaders, reads the build list (content/build.json) and installs the scene-file loader
/// in the scene manager. False, with the problems, when the build list cannot be read (the list is then empty).
bool openContent(const std::filesystem::path& root, std::vector<ContentProblem>& problems);

/// Checks every scene of the build list (and the prefabs they use): every problem of every file, in one pass,
/// including build entries whose file is missing and names given twice.
std::vector<ContentProblem> validateContent();

/// Reads a scene file (relative to the content root) into a scene that is not live yet (the scene manager
/// begins it). Nullptr, with every problem of the file and of the prefabs it uses, when there is any.
std::unique_ptr<Scene> readSceneFile(const std::string& file, const std::string& sceneName,
                                     std::vector<ContentProblem>& problems);

}  // namespace engine
