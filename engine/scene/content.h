// The content folder: the build list (content/build.json) and the scene files it names.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// One located problem of a content file.
struct ContentProblem {
    std::string file;      ///< relative to the content root
    std::string jsonPath;  ///< "/objects/2/components/0/volume"
    std::string message;   ///< what was found, what was expected, what the loader did
    std::string text() const { return file + ": " + jsonPath + ": " + message; }
};

/// Sets the content root for assets, reads the build list and installs the scene-file loader in the scene
/// manager. False, with the problems, when the build list cannot be read.
bool openContent(const std::filesystem::path& root, std::vector<ContentProblem>& problems);

/// Checks every scene of the build list (and the prefabs they use): every problem of every file, in one pass.
std::vector<ContentProblem> validateContent();

}  // namespace engine
