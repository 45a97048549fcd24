// FailCauseLine: the cause, written on the label of its own object when the fail dialog opens.
#include "game/driving/fail_cause_line.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/ui/text.h"
#include "game/driving/game_complete_script.h"

void FailCauseLine::describe(engine::TypeBuilder<FailCauseLine>& t) {
    t.field("levelEnd", &FailCauseLine::levelEnd, "the level's end, which knows the cause");
}

// Reads the cause once, at the moment the object is enabled, so GameCompleteScript must set it
// before it shows the dialog. An unknown cause or an empty levelEnd clears the label, so no text
// from the scene stays behind.
void FailCauseLine::onEnable() {
    auto* label = object().getComponent<engine::ui::Text>();
    if (!label) return;
    label->setText(levelEnd ? std::string(causeLine(levelEnd->cause)) : std::string());
}

// Reports both gaps at the scene check, since onEnable passes over them without a message.
void FailCauseLine::validate(engine::SceneCheck& check) const {
    if (!object().getComponent<engine::ui::Text>())
        check.problem("", "needs a Text on the same object (the cause line)");
    if (!levelEnd) check.problem("levelEnd", "is empty; set the level's GameCompleteScript");
}

BUSLINE_REGISTER(FailCauseLine)
