// Level scenes written from the plans at load.
#include "app/level_scenes.h"

#include <map>
#include <memory>

#include "engine/core/log.h"
#include "engine/scene/json_tree.h"
#include "tools/levelgen/plan_file.h"

namespace app {

namespace {

struct Written {
    std::optional<std::string> text;
    std::vector<engine::ContentProblem> problems;
};

/// Whether the scene file's note says that it was written from plans of this stamp.
bool writtenFromThesePlans(const engine::JsonValue* writtenFrom, const std::string& stamp) {
    const engine::JsonValue* hash = writtenFrom ? writtenFrom->get("hash") : nullptr;
    return hash && hash->kind == engine::JsonValue::Kind::String && hash->text == stamp;
}

}  // namespace

engine::SceneSource levelScenesFromPlans(const std::filesystem::path& root, bool always) {
    // The plans do not change during a run: each mode's scene is written once and kept.
    auto written = std::make_shared<std::map<std::string, Written>>();
    return [root, written, always](const std::string& file, const engine::JsonValue* writtenFrom,
                                   std::vector<engine::ContentProblem>& problems) {
        const levelgen::Look* look = nullptr;
        for (const levelgen::Look* l : {&levelgen::cityLook(), &levelgen::desertLook()})
            if (l->sceneFile == file) look = l;
        std::error_code ec;
        if (!look || !std::filesystem::is_directory(root / look->planFolder, ec)) return std::optional<std::string>();
        auto at = written->find(file);
        if (at == written->end()) {
            Written w;
            // A scene file the tool wrote from these very plans is read as it is: writing one takes a while.
            const bool current = writtenFromThesePlans(writtenFrom, levelgen::planStamp(root, look->planFolder));
            if (always || !current) {
                w.text = levelgen::levelSceneFromPlans(root, *look, w.problems);
                if (w.text && !current)
                    engine::Log::info(file + ": written from the plans in " + look->planFolder +
                                      ", which the file does not match yet (busline_levelgen rewrites it)");
            }
            at = written->emplace(file, std::move(w)).first;
        }
        problems.insert(problems.end(), at->second.problems.begin(), at->second.problems.end());
        return at->second.text;
    };
}

}  // namespace app
