// ShowWith: one shown flag following another, after every frame's updates.
#include "game/menus/show_with.h"

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"

// Copies or inverts one object's own active flag onto another. Nothing is remembered between
// calls, so the target is corrected at the next lateUpdate even if something else changed it.
void ShowWith::describe(engine::TypeBuilder<ShowWith>& t) {
    t.field("source", &ShowWith::source, "the object whose shown flag is followed");
    t.field("target", &ShowWith::target, "the object shown or hidden with it");
    t.field("whenShown", &ShowWith::whenShown, "true: shown while the source is; false: while it is hidden");
}

void ShowWith::follow() {
    engine::Object* s = source.get();
    engine::Object* t = target.get();
    if (!s || !t) return;
    // Equality covers both modes: a hidden source with whenShown false gives true, so the target
    // is shown.
    const bool show = s->activeSelf() == whenShown;
    if (t->activeSelf() != show) t->setActive(show);
}

void ShowWith::validate(engine::SceneCheck& check) const {
    if (!source) check.problem("source", "is empty; name the object to follow");
    if (!target) check.problem("target", "is empty; name the object to show or hide");
}

BUSLINE_REGISTER(ShowWith)
