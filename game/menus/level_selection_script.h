// LevelSelectionScript: the level screen. It shows the chosen mode's level cards one at a time with a lock
// overlay on locked levels, pages through them (wrapping, locks ignored), starts the shown level when it is
// unlocked (the city level scene one build index ahead, the desert one two ahead) and unlocks a level after a
// video ad. "levelno" always holds the shown level; level 1 of the mode is unlocked whenever the lock shows.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/value.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class SoundManager;

class LevelSelectionScript : public engine::Component {
    BUSLINE_COMPONENT(LevelSelectionScript)
public:
    engine::ObjectRef Citylevels;                  ///< mode 1's level cards, child i = level i + 1
    engine::ObjectRef Desertlevels;                ///< mode 2's level cards
    engine::ObjectRef levels;                      ///< the panel in use (set by the screen)
    engine::ObjectRef levelsLock;                  ///< the lock overlay: shown exactly while the shown level is locked
    engine::Handle<SoundManager> sound;            ///< click sounds
    engine::ObjectRef lockDialog;                  ///< tells the player the level is locked
    engine::ObjectRef loading;                     ///< shown while the level scene loads
    engine::Handle<engine::ui::Image> loadingbar;  ///< the bar of the loadlevel routine
    engine::ObjectRef videoWarningText;            ///< shown for 2 s when no video ad is ready
    int levelno = 0;                               ///< index of the shown card (level levelno + 1)
    engine::Handle<engine::ui::Text> bestStars;    ///< the shown level's best stars; may be empty

    void awake() override;
    void update() override;
    void validate(engine::SceneCheck& check) const override;

    /// Unlocks level 1 of the mode and shows the lock overlay when the shown level is locked.
    void SetLock();
    /// Click; the next card (after the last: the first).
    void NextLevel();
    /// Click; the previous card (before the first: the last).
    void PrevLevel();
    /// Click; "levelno" = levelnum, loading panel, the scene one build index ahead, whatever the lock says.
    void LevelSelect(int levelnum);
    /// Click only.
    void LockClicked();
    /// Click, press look, the lock dialog hides.
    void LockDialogeOkBtn(engine::Object* button);
    /// Click; the lock dialog for a locked level, else the level scene of the mode.
    void Start(engine::Object* button);
    /// Bar-filling load of the scene one build index ahead (a designer trigger starts it).
    void loadlevel();
    /// With a video ad ready, plays it and unlocks `levelnum` once it has ended; else the warning for 2 s. A tap
    /// while a video plays does nothing.
    void WatchVideoToUnlock(int levelnum);
    /// Hides the video warning.
    void DisableText();
    /// Polls every 0.1 s until no video ad shows, then unlocks level `num` and stops every routine.
    void VideoShown(int num);
    /// Click, press look; the scene one build index back.
    void BackClicked(engine::Object* button);
    /// Release look.
    void ButtonReleased(engine::Object* button);
    /// Click, then the link in the system's browser.
    void OpenOtherUrl(std::string url);

private:
    /// Shows the card after `step` pages (+1 or -1), wrapping.
    void page(int step);
    engine::Routine videoPoll(int num);
};
