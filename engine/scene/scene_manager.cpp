// Build list, active scene, deferred and background loads.
#include "engine/scene/scene_manager.h"

#include "engine/core/log.h"
#include "engine/runtime/runtime.h"

namespace engine {

namespace {
// Scene changes are split into a request and a switch: loadScene, reload and loadSceneAsync only
// record what is wanted in one shared State, and applyPending later turns at most one of those
// requests into a switchTo call. switchTo asks the installed loader for the new scene first and
// ends the old one only once it has the new one, so a failed load leaves the running scene in
// place. adopt and loadNow skip the queue and act at once. The build list and the loader have to
// be set before a load by index can succeed.
struct State {
    std::vector<BuildEntry> build;
    SceneManager::Loader loader;
    std::unique_ptr<Scene> active;
    int activeIndex = -1;
    // -1 while nothing is requested. There is one slot, so the last of several requests made
    // before applyPending wins.
    int requested = -1;
    struct Pending {
        int index;
        // Shared with the caller, who polls progress and may hold activation back; the queue's own
        // reference keeps the load going if the caller drops its copy.
        std::shared_ptr<AsyncLoad> op;
        int framesLeft;
    };
    std::vector<Pending> async;
    bool lastFailed = false;
    std::function<void(Scene&)> startHook;
};
State& st() {
    static State s;
    return s;
}
constexpr int kAsyncFrames = 3;  // a background load takes a few frames, so a loading bar has something to show
}  // namespace

void SceneManager::setBuildList(std::vector<BuildEntry> list) { st().build = std::move(list); }
const std::vector<BuildEntry>& SceneManager::buildList() { return st().build; }
void SceneManager::setLoader(Loader loader) { st().loader = std::move(loader); }

int SceneManager::indexOf(std::string_view name) {
    auto& b = st().build;
    for (size_t i = 0; i < b.size(); ++i)
        if (b[i].name == name) return static_cast<int>(i);
    return -1;
}

Scene* SceneManager::active() { return st().active.get(); }
int SceneManager::activeIndex() { return st().activeIndex; }

void SceneManager::loadScene(int index) {
    if (index < 0 || index >= static_cast<int>(st().build.size())) {
        Log::error("load scene: build index " + std::to_string(index) + " is outside the build list (0.." +
                   std::to_string(static_cast<int>(st().build.size()) - 1) + "); the load is refused");
        return;
    }
    st().requested = index;
}

bool SceneManager::loadScene(std::string_view name) {
    int i = indexOf(name);
    if (i < 0) {
        Log::error("load scene: \"" + std::string(name) + "\" is not a scene of the build list; the load is refused");
        return false;
    }
    loadScene(i);
    return true;
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(int index) {
    auto op = std::make_shared<AsyncLoad>();
    if (index < 0 || index >= static_cast<int>(st().build.size())) {
        Log::error("load scene: build index " + std::to_string(index) +
                   " is outside the build list; the load is refused");
        op->failed = true;
        return op;
    }
    // Nothing is read yet: the loader runs inside applyPending, once the countdown has ended and
    // activation is allowed.
    st().async.push_back({index, op, kAsyncFrames});
    return op;
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(std::string_view name) {
    int i = indexOf(name);
    if (i < 0) {
        Log::error("load scene: \"" + std::string(name) + "\" is not a scene of the build list; the load is refused");
        auto op = std::make_shared<AsyncLoad>();
        op->failed = true;
        return op;
    }
    return loadSceneAsync(i);
}

void SceneManager::reload() {
    if (st().activeIndex >= 0) st().requested = st().activeIndex;
}

Scene& SceneManager::adopt(std::unique_ptr<Scene> scene) {
    State& s = st();
    if (s.active) s.active->end();
    // Reset on its own line, so active() is null while the old scene is destroyed; a plain move
    // assignment would already show the new scene to its destructors.
    s.active.reset();
    s.active = std::move(scene);
    s.activeIndex = s.active->buildIndex();
    s.active->begin();
    return *s.active;
}

// Does not check the index: callers pass one already tested against the build list, so the list
// must not shrink while a request waits.
bool SceneManager::switchTo(int index) {
    State& s = st();
    if (!s.loader) {
        Log::error("load scene: no scene loader is installed");
        s.lastFailed = true;
        return false;
    }
    std::vector<std::string> errors;
    // The old scene is still active while the loader runs, so the failure path has nothing to
    // undo. Problems are logged even when a scene comes back.
    std::unique_ptr<Scene> next = s.loader(s.build[index], errors);
    for (auto& e : errors) Log::error(e);
    if (!next) {
        Log::error("load scene: \"" + s.build[index].name + "\" could not be loaded; the current scene stays");
        s.lastFailed = true;
        return false;
    }
    s.lastFailed = false;
    next->setBuildIndex(index);
    // The old scene's components are disabled and destroyed before the new scene's are created.
    if (s.active) s.active->end();
    s.active.reset();
    s.active = std::move(next);
    s.activeIndex = index;
    if (s.startHook) s.startHook(*s.active);
    s.active->begin();
    return true;
}

bool SceneManager::loadNow(int index) {
    if (index < 0 || index >= static_cast<int>(st().build.size())) {
        Log::error("load scene: build index " + std::to_string(index) + " is outside the build list");
        st().lastFailed = true;
        return false;
    }
    return switchTo(index);
}

void SceneManager::applyPending() {
    State& s = st();
    int change = -1;
    std::shared_ptr<AsyncLoad> finishing;
    for (auto& p : s.async) {
        if (p.framesLeft > 0) --p.framesLeft;
        // With kAsyncFrames at 3, successive calls give 0.3, 0.6 and 0.9. A load held back stays
        // at 0 frames left and is tested again on each call.
        p.op->progress = 0.9f * static_cast<float>(kAsyncFrames - p.framesLeft) / kAsyncFrames;
        if (p.framesLeft == 0 && p.op->allowSceneActivation && change < 0) {
            change = p.index;
            finishing = p.op;
        }
    }
    // Erased after the loop, since erasing inside it would invalidate the iteration, and before
    // switchTo, so a load that fails is not tried again next frame.
    if (finishing) std::erase_if(s.async, [&](const State::Pending& p) { return p.op == finishing; });
    // The slot is emptied before switchTo runs, so a loadScene call made from the new scene's
    // begin() survives until the next applyPending.
    if (s.requested >= 0) {
        change = s.requested;  // a direct load wins over a background one finishing in the same frame,
        s.requested = -1;      // which then never becomes active and is not reported done
        finishing.reset();
    }
    if (change < 0) return;
    bool ok = switchTo(change);
    if (finishing) {
        finishing->failed = !ok;
        finishing->progress = ok ? 1.0f : finishing->progress;
        finishing->isDone = ok;
    }
    // Background loads started by the old scene belong to it.
    if (ok) s.async.clear();
}

// The build list, loader and start hook stay, so another scene can be loaded afterwards.
void SceneManager::unloadAll() {
    State& s = st();
    if (s.active) s.active->end();
    s.active.reset();
    s.activeIndex = -1;
    s.requested = -1;
    s.async.clear();
}

bool SceneManager::lastLoadFailed() { return st().lastFailed; }

void SceneManager::setStartHook(std::function<void(Scene&)> hook) { st().startHook = std::move(hook); }

// The second function replaces the whole State, which also drops the build list, loader and start
// hook that unloadAll keeps.
BUSLINE_JOIN_RUNTIME(Service::Scenes, &SceneManager::unloadAll, [] { st() = State{}; })

}  // namespace engine
