// ModeSelection: the mode screen. Every visit starts in the green (city) mode, "ModeNo" = 1; the desert
// button writes 2; play and back move one build index forward or back (Escape is back). The free-drive card sets
// the run-wide free-drive flag and opens the level scene of the mode chosen last; every visit starts with it off.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/value.h"
#include "engine/ui/image.h"

class SoundManager;

class ModeSelection : public engine::Component {
    BUSLINE_COMPONENT(ModeSelection)
public:
    engine::Handle<SoundManager> sound;            ///< click sounds
    engine::ObjectRef loading;                     ///< a loading panel; no operation of the screen uses it
    engine::Handle<engine::ui::Image> loadingbar;  ///< the bar of the loadlevel routine
    /// Free drive: no level, the mode's free-drive roads and 29 minutes of fuel.
    static bool FreeMoode;

    void awake() override;
    void update() override;
    void validate(engine::SceneCheck& check) const override;

    /// Click; "ModeNo" = 1.
    void GreenMode();
    /// Click; "ModeNo" = 2.
    void DesertMOde();
    /// Click; sets FreeMoode and opens the level scene of the mode "ModeNo" names (the desert for 2, else the
    /// city) with the bus last chosen.
    void FreeDrive();
    /// Click; the scene one build index ahead.
    void Play();
    /// Click; the scene one build index back.
    void Back();
    /// Bar-filling load of the scene `index` build indices ahead (a designer trigger starts it).
    void loadlevel(int index);
    /// Click, then the link in the system's browser.
    void OpenOtherUrl(std::string url);
};
