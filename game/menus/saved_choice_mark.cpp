// SavedChoiceMark: the mark follows the saved key, after every frame's updates.
#include "game/menus/saved_choice_mark.h"

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/prefs/prefs.h"

// Compares a saved integer with one choice and shows or hides the mark to match. It keeps no copy
// of the key, so a change made by another component is picked up at the next lateUpdate.
void SavedChoiceMark::describe(engine::TypeBuilder<SavedChoiceMark>& t) {
    t.field("key", &SavedChoiceMark::key, "saved integer key read");
    t.field("value", &SavedChoiceMark::value, "the choice this mark stands for");
    t.field("mark", &SavedChoiceMark::mark, "shown while the key holds the value");
}

void SavedChoiceMark::follow() {
    engine::Object* m = mark.get();
    if (!m || key.empty()) return;
    // hasKey keeps an unsaved key from matching whatever getInt returns for it, so a mark for 0
    // stays hidden until something is saved.
    const bool chosen = engine::Prefs::hasKey(key) && engine::Prefs::getInt(key) == value;
    if (m->activeSelf() != chosen) m->setActive(chosen);
}

void SavedChoiceMark::validate(engine::SceneCheck& check) const {
    if (key.empty()) check.problem("key", "is empty; name the saved key");
    if (!mark) check.problem("mark", "is empty; name the object that marks the choice");
}

BUSLINE_REGISTER(SavedChoiceMark)
