// Content validation.
#include "app/validate.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/scene/content.h"
#include "engine/scene/scene_manager.h"

namespace app {

int validate(const std::filesystem::path& content) {
    std::vector<engine::ContentProblem> problems;
    if (!engine::openContent(content, problems)) {
        for (auto& p : problems) engine::Log::error(p.text());
        engine::Log::error("cannot open the content at " + content.string());
        return 2;
    }
    problems = engine::validateContent();
    for (auto& p : problems) engine::Log::error(p.text());
    size_t scenes = engine::SceneManager::buildList().size();
    std::fprintf(stderr, "validate: %zu scenes, %zu problems\n", scenes, problems.size());
    return problems.empty() ? 0 : 1;
}

}  // namespace app
