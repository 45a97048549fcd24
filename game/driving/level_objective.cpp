// LevelObjective: the level's title and task written into the objective dialog when the level is shown.
#include "game/driving/level_objective.h"

#include "engine/core/reflection.h"
#include "engine/ui/text.h"

void LevelObjective::describe(engine::TypeBuilder<LevelObjective>& t) {
    t.field("title", &LevelObjective::title, "the objective dialog's title (empty: left as it is)");
    t.field("titleText", &LevelObjective::titleText, "the level's title");
    t.field("objective", &LevelObjective::objective, "the objective dialog's text (empty: left as it is)");
    t.field("objectiveText", &LevelObjective::objectiveText, "what the level asks of the player");
}

void LevelObjective::onEnable() {
    if (title) title->setText(titleText);
    if (objective) objective->setText(objectiveText);
}

BUSLINE_REGISTER(LevelObjective)
