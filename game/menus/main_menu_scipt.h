// MainMenuScipt: the main menu. Play opens the next scene; a settings dialog, an exit dialog that quits the
// game, link buttons with press feedback, and a splash overlay that a designer trigger may run.
// The Escape key opens the exit dialog (and leaves an open one open).
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/value.h"

class SoundManager;

class MainMenuScipt : public engine::Component {
    BUSLINE_COMPONENT(MainMenuScipt)
public:
    engine::Handle<SoundManager> sound;  ///< click sounds
    engine::ObjectRef splash;            ///< the splash overlay
    engine::ObjectRef exitDialogue;      ///< the exit confirmation with yes and no
    engine::ObjectRef SettingDialoge;    ///< the settings dialog (carries GameSettings)

    void update() override;
    void validate(engine::SceneCheck& check) const override;

    /// Shows the exit dialog unless it is shown already.
    void exitButton();
    /// Quits the game (the saved keys are written first).
    void yesButton();
    /// Hides the exit dialog.
    void noButton();
    /// Press look and click, then the scene one build index ahead.
    void PlayClicked(engine::Object* button);
    /// Click, then the settings dialog.
    void SettngBtn();
    /// Click, then the settings dialog hides.
    void SettingDialoge_Cancle();
    /// Press look and click (the link is opened by a second binding).
    void MoreApps(engine::Object* button);
    /// Press look and click (the link is opened by a second binding).
    void feedBack(engine::Object* button);
    /// Click, then the link in the system's browser.
    void OpenOtherUrl(std::string url);
    /// Release look.
    void buttonUnPress(engine::Object* button);
    /// Shows the splash overlay for 3 s (scaled).
    void SplashOff();

private:
    engine::Routine splashFor3s();
};
