// JSON content files read into the loader's tree (json_tree.h), with a located problem when a file cannot be
// read or is not JSON. Scenes, prefabs, the build list and the animation files all come in through here.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/content_problem.h"
#include "engine/scene/json_tree.h"

namespace engine {

/// Parses the bytes of the content file `file`; false with a located problem when they are not JSON.
bool parseContentJson(std::string_view bytes, const std::string& file, JsonDocument& out,
                      std::vector<ContentProblem>& problems);

/// Reads and parses a JSON file of the content; false with a located problem when it cannot. A file that cannot
/// be read is reported at `namedAt` (where content names it), bad JSON in the file itself.
bool readContentJson(const std::string& file, const ContentPlace& namedAt, JsonDocument& out,
                     std::vector<ContentProblem>& problems);

}  // namespace engine
