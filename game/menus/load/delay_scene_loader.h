// DelaySceneLoader: opens a scene by name, synchronously, a designer-set delay after creation (or at once when
// a binding calls Load). A delay of 0 requests the load in the frame the loader is created.
#pragma once
#include <string>

#include "engine/core/component.h"

class DelaySceneLoader : public engine::Component {
    BUSLINE_COMPONENT(DelaySceneLoader)
public:
    float delay = 0;  ///< wait before loading, s (scaled)

    void awake() override;
    void validate(engine::SceneCheck& check) const override;

    /// Loads the scene named `sceneName` now (at the end of the frame).
    void Load();
    /// Loads the scene named `sceneName` after `delay` seconds.
    void Load(float delay);
    /// The routine behind both: waits `delay` seconds unless it is 0, then loads.
    void LoadSceneCor(float delay);
    const std::string& GetSceneName() const { return sceneName; }

private:
    engine::Routine loadAfter(float delay);

    std::string sceneName;  ///< the scene to open, a name of the build list
};
