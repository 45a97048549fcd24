// The build list and the active scene. Scene changes requested during a frame happen at its end;
// a background load reports progress over several frames. Names outside the build list are refused.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene.h"

namespace engine {

struct BuildEntry {
    std::string name;  ///< scene name used by the game ("GameScene")
    std::string file;  ///< scene file relative to the content root
};

/// A background scene load.
struct AsyncLoad {
    float progress = 0;                ///< 0..1; holds at 0.9 while activation is not allowed
    bool isDone = false;               ///< the scene is active
    bool allowSceneActivation = true;  ///< false holds the loaded scene back until set
    bool failed = false;
};

class SceneManager {
public:
    /// Reads a scene of the build list; returns nullptr and the problems when it cannot.
    using Loader = std::function<std::unique_ptr<Scene>(const BuildEntry& entry, std::vector<std::string>& errors)>;

    static void setBuildList(std::vector<BuildEntry> list);
    static const std::vector<BuildEntry>& buildList();
    /// Index of a scene name in the build list, or -1.
    static int indexOf(std::string_view name);
    static void setLoader(Loader loader);

    /// The scene that runs now (nullptr before the first load).
    static Scene* active();
    static int activeIndex();

    /// Requests a change at the end of this frame.
    static void loadScene(int buildIndex);
    /// Requests a change by name; a name outside the build list is refused with an error and returns false.
    static bool loadScene(std::string_view name);
    /// Loads in the background; progress advances over the next frames.
    static std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);
    /// Loads the active scene again.
    static void reload();
    /// Makes a scene built in code the active one at once (tests and tools).
    static Scene& adopt(std::unique_ptr<Scene> scene);
    /// Loads a build entry at once, outside the frame loop (the runner's first scene); false on failure.
    static bool loadNow(int buildIndex);

    /// Frame loop: advances background loads and performs a requested change.
    static void applyPending();
    /// Ends the active scene and forgets pending loads (shutdown, tests).
    static void unloadAll();
    /// Whether the last load failed (the runner exits with an error).
    static bool lastLoadFailed();
    /// Called with each scene that becomes active, after the old one ended and before the new one's creation
    /// steps (a replay's recording starts there); empty removes it.
    static void setStartHook(std::function<void(Scene&)> hook);

private:
    static bool switchTo(int index);
};

}  // namespace engine
