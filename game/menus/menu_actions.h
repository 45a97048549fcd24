// What every menu screen does the same way: the click through the sound board, the pressed-button look,
// showing and hiding designer objects, moves through the build list and the bar-filling load.
#pragma once
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/value.h"
#include "engine/ui/image.h"

class SoundManager;

namespace engine {
class SceneCheck;
}

namespace menus {

/// The button click of the screen's sound board (silent when sounds are off); an empty board is reported.
void click(const engine::Component& screen, const engine::Handle<SoundManager>& sound);
/// Button look: the pressed button's object shrinks to 0.8 on all three axes.
void pressLook(engine::Object* button);
/// Button look: the released button's object goes back to 1.
void releaseLook(engine::Object* button);
/// Shows or hides a designer object; an empty reference is reported on the screen under its field name.
void setShown(const engine::Component& screen, const engine::ObjectRef& object, std::string_view field, bool shown);
/// Whether a designer object is shown (its own flag); an empty reference reads as hidden and is reported.
bool shown(const engine::Component& screen, const engine::ObjectRef& object, std::string_view field);
/// Loads the scene `offset` build indices from the active one, at the end of the frame.
void loadRelative(int offset);
/// Loads a scene of the build list by name, at the end of the frame; a name outside the list is refused with an
/// error that names the screen.
bool loadByName(const engine::Component& screen, std::string_view sceneName);
/// A scene-check problem when a designer reference is empty.
void require(engine::SceneCheck& check, const engine::HandleBase& ref, std::string_view field, std::string_view what);

/// One step of a bar-filling load, started by name from the scene: waits 0.02 s (scaled); while the bar is not
/// full it adds 0.01 and starts the next step; once full it stops every routine of the screen and loads the
/// scene `offset` build indices ahead.
engine::Routine barLoadStep(engine::Component& screen, engine::Handle<engine::ui::Image> bar, int offset);

}  // namespace menus
