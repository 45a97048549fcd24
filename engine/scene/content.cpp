// The content folder: the build list, the scene-file loader the scene manager calls, and the whole-build check.
#include "engine/scene/content.h"

#include <set>

#include "engine/animation/animator_controller.h"
#include "engine/assets/assets.h"
#include "engine/assets/regular_file.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_load.h"
#include "engine/scene/scene_manager.h"

namespace engine {

namespace {

constexpr const char* kBuildFile = "build.json";

// Set with the content root at every opening; empty for content whose scenes are all files.
SceneSource& sceneSource() {
    static SceneSource source;
    return source;
}

// The same fault reached through several instances of one prefab, or through several scenes that use one prefab
// or asset, is reported once.
void appendUnique(std::vector<ContentProblem>& found, std::vector<ContentProblem>& out) {
    std::set<std::string> seen;
    for (auto& p : out) seen.insert(p.text());
    for (auto& p : found)
        if (seen.insert(p.text()).second) out.push_back(std::move(p));
}

bool readBuildList(std::vector<BuildEntry>& list, std::vector<ContentProblem>& problems) {
    JsonDocument parsed;
    if (!readContentJson(kBuildFile, {kBuildFile, ""}, parsed, problems)) return false;
    const JsonValue& doc = parsed.root();
    size_t before = problems.size();
    auto bad = [&](const ContentPlace& at, std::string message) { problems.push_back(at.problem(std::move(message))); };
    const ContentPlace top{kBuildFile, ""};
    const JsonValue* scenes = doc.get("scenes");
    if (doc.kind != JsonValue::Kind::Object || !scenes || scenes->kind != JsonValue::Kind::Array) {
        bad(top, "found " + describeJson(doc) + "; expected { \"scenes\": [ { \"name\": ..., \"file\": ... } ] }");
        return false;
    }
    for (auto& [key, v] : doc.members)
        if (key != "scenes") bad(top / key, "unknown key \"" + std::string(key) + "\"; expected only \"scenes\"");
    for (size_t i = 0; i < scenes->items.size(); ++i) {
        const JsonValue& e = scenes->items[i];
        ContentPlace at = top / "scenes" / i;
        if (e.kind != JsonValue::Kind::Object) {
            bad(at, "found " + describeJson(e) + "; expected { \"name\": ..., \"file\": ... }");
            continue;
        }
        for (auto& [key, v] : e.members)
            if (key != "name" && key != "file")
                bad(at / key, "unknown key \"" + std::string(key) + "\"; expected \"name\" and \"file\"");
        BuildEntry entry;
        for (const char* key : {"name", "file"}) {
            const JsonValue* v = e.get(key);
            if (!v || v->kind != JsonValue::Kind::String || v->text.empty()) {
                bad(at / key,
                    std::string("found ") + (v ? describeJson(*v) : "nothing") + "; expected a non-empty text");
                continue;
            }
            (std::string_view(key) == "name" ? entry.name : entry.file) = v->text;
        }
        list.push_back(std::move(entry));
    }
    return problems.size() == before;
}

}  // namespace

std::unique_ptr<Scene> readSceneFile(const std::string& file, const std::string& sceneName,
                                     std::vector<ContentProblem>& problems) {
    auto scene = std::make_unique<Scene>(sceneName);
    std::vector<ContentProblem> found, fileProblems;
    // The file is read first, once: the source decides by the note at its top whether to give other text.
    JsonDocument doc;
    const bool read = readContentJson(file, {file, ""}, doc, fileProblems);
    std::optional<std::string> text;
    if (sceneSource()) text = sceneSource()(file, read ? doc.root().get("writtenFrom") : nullptr, found);
    if (text) {
        parseContentJson(*text, file, doc, found);  // a fault leaves the document empty
    } else {
        found.insert(found.end(), fileProblems.begin(), fileProblems.end());
    }
    if (found.empty()) sceneload::SceneLoad(*scene, found).run(file, doc.root());
    if (found.empty()) return scene;
    appendUnique(found, problems);
    return nullptr;
}

bool openContent(const std::filesystem::path& root, std::vector<ContentProblem>& problems, SceneSource source) {
    Assets::setContentRoot(root);
    sceneSource() = std::move(source);
    // Every asset type a scene file can name gets its loader here, so no caller can forget one.
    registerAudioClipLoader();
    registerAnimationLoaders();
    render::registerTextureLoader();
    SceneManager::setLoader([](const BuildEntry& entry, std::vector<std::string>& errors) {
        std::vector<ContentProblem> problems;
        auto scene = readSceneFile(entry.file, entry.name, problems);
        for (auto& p : problems) errors.push_back(p.text());
        return scene;
    });
    std::vector<BuildEntry> list;
    bool ok = readBuildList(list, problems);
    SceneManager::setBuildList(ok ? std::move(list) : std::vector<BuildEntry>{});
    return ok;
}

std::vector<ContentProblem> validateContent() {
    std::vector<ContentProblem> out;
    const auto& list = SceneManager::buildList();
    for (size_t i = 0; i < list.size(); ++i) {
        const BuildEntry& e = list[i];
        std::string at = "/scenes/" + std::to_string(i);
        for (size_t j = 0; j < i; ++j)
            if (list[j].name == e.name) {
                out.push_back({kBuildFile, at + "/name",
                               "scene name \"" + e.name + "\" is given twice (also at index " + std::to_string(j) +
                                   "); loads by name would reach only index " + std::to_string(j)});
                break;
            }
        std::string why;
        std::filesystem::path file = Assets::resolve(e.file, why);
        if (file.empty() || !isRegularFile(file, why)) {
            out.push_back({kBuildFile, at + "/file",
                           "cannot read scene file " + quotedName(e.file) + " for scene \"" + e.name + "\": " + why});
            continue;
        }
        readSceneFile(e.file, e.name, out);
    }
    Assets::checkLoaded(out);  // what a load reads only in part, as the pictures' bodies
    return out;
}

}  // namespace engine
