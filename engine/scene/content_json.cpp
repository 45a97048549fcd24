// Content JSON files: one read and one parse for every kind of file, so each gets the same located messages.
#include "engine/scene/content_json.h"

#include "engine/assets/assets.h"

namespace engine {

bool parseContentJson(std::string_view bytes, const std::string& file, JsonDocument& out,
                      std::vector<ContentProblem>& problems) {
    JsonError error;
    if (parseJson(bytes, out, error)) return true;
    std::string where =
        error.line > 0 ? " at line " + std::to_string(error.line) + ", column " + std::to_string(error.column) : "";
    problems.push_back({file, "/", "bad JSON" + where + ": " + error.message + "; the file is not loaded"});
    return false;
}

bool readContentJson(const std::string& file, const ContentPlace& namedAt, JsonDocument& out,
                     std::vector<ContentProblem>& problems) {
    std::string bytes, why;
    if (!Assets::readFile(file, bytes, why)) {
        problems.push_back(namedAt.problem("cannot read " + quotedName(file) + ": " + why));
        return false;
    }
    return parseContentJson(bytes, file, out, problems);
}

}  // namespace engine
