// LoadGameScene: the loading screen with real progress. 0.3 s after creation it opens, in the background, the
// scene named by the saved "LevelName" (absent: "GameScene") and shows the load's progress on its bar every
// frame until the scene is active. A name that is no scene of the build is refused with an error and the
// screen stays with its bar where it was.
#pragma once
#include "engine/core/component.h"
#include "engine/ui/image.h"

class LoadGameScene : public engine::Component {
    BUSLINE_COMPONENT(LoadGameScene)
public:
    void awake() override;
    void validate(engine::SceneCheck& check) const override;

    /// Begins the background load of the saved scene name and follows its progress.
    void StartLoad();

private:
    engine::Routine delayedStart();
    engine::Routine follow();

    engine::Handle<engine::ui::Image> _loadingImage;  ///< the progress bar, 0..1
};
