// The content folder: the build list (content/build.json) and the scene files it names.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/content_problem.h"
#include "engine/scene/json_tree.h"

namespace engine {

class Scene;

/// Gives the text of a scene file from elsewhere than the file (the game writes its level scenes from their plans);
/// nullopt: the file as read is the scene. `writtenFrom` is the file's note of what a tool wrote it from (nullptr:
/// none, or the file could not be read). Problems it adds fail the scene, as the file's own would.
using SceneSource = std::function<std::optional<std::string>(const std::string& file, const JsonValue* writtenFrom,
                                                             std::vector<ContentProblem>& problems)>;

/// Sets the content root for assets, registers the asset loaders, reads the build list (content/build.json) and
/// installs the scene-file loader in the scene manager, which reads scenes through `source` when given. False,
/// with the problems, when the build list cannot be read (the list is then empty).
bool openContent(const std::filesystem::path& root, std::vector<ContentProblem>& problems, SceneSource source = {});

/// Checks every scene of the build list (and the prefabs they use): every problem of every file, in one pass,
/// including build entries whose file is missing and names given twice.
std::vector<ContentProblem> validateContent();

/// Reads a scene file (relative to the content root; through the content's scene source) into a scene that is
/// not live yet (the scene manager begins it). Nullptr, with every problem of the file and of the prefabs it uses, when
/// there is any.
std::unique_ptr<Scene> readSceneFile(const std::string& file, const std::string& sceneName,
                                     std::vector<ContentProblem>& problems);

}  // namespace engine
