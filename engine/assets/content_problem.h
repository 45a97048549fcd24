// Located problems of content files: every loader (scenes, prefabs, the build list, assets) reports a fault as
// the file it is in, the JSON path inside it and what was found and expected.
#pragma once
#include <string>
#include <string_view>

namespace engine {

/// One located problem of a content file.
struct ContentProblem {
    std::string file;      ///< relative to the content root
    std::string jsonPath;  ///< "/objects/2/components/0/volume"; "/" for the whole file
    std::string message;   ///< what was found, what was expected, what the loader did
    std::string text() const { return file + ": " + jsonPath + ": " + message; }
};

/// A JSON pointer segment with "~" and "/" escaped.
std::string jsonPointerSegment(std::string_view key);

/// A name as messages show it: in double quotes, with control characters escaped (a NUL byte reads \u0000).
std::string quotedName(std::string_view name);

/// A place in a content file: the file (relative to the content root) and a JSON pointer ("" the whole file).
struct ContentPlace {
    std::string file;
    std::string path;
    ContentPlace operator/(std::string_view key) const { return {file, path + "/" + jsonPointerSegment(key)}; }
    ContentPlace operator/(size_t index) const { return {file, path + "/" + std::to_string(index)}; }
    ContentProblem problem(std::string message) const { return {file, path.empty() ? "/" : path, std::move(message)}; }
};

}  // namespace engine
