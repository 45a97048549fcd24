// EnemyCars: counting the bus's touches and lighting the fire.
#include "game/traffic/enemy_cars.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/physics/collider.h"
#include "game/shared/tags.h"

namespace {
// Shared by the trigger and the scene check, so both look for the same child.
constexpr const char* kFireChild = "Fire";
}

void EnemyCars::describe(engine::TypeBuilder<EnemyCars>& t) {
    t.field("EnemyHealth", &EnemyCars::EnemyHealth, "touches by the bus left before the car catches fire");
}

// The tag is tested on the object of the entering collider itself.
void EnemyCars::onTriggerEnter(engine::Collider& other) {
    if (!other.object().compareTag(tags::Player)) return;
    // Counts down before comparing: from 5, the first four touches leave 4 to 1 and return, and
    // the fifth reaches 0 and lights the fire.
    if (--EnemyHealth > 0) return;
    if (engine::Object* fire = object().findChild(kFireChild))
        fire->setActive(true);
    else
        engine::sceneError(typeName(), "", object().path(), "has no child \"Fire\" to light; the car does not burn");
}

// Reports the absent child when the scene is checked, ahead of the touch that would need it.
void EnemyCars::validate(engine::SceneCheck& check) const {
    if (!object().findChild(kFireChild))
        check.problem("", "needs a child named \"Fire\" (shown when the car catches fire)");
}

BUSLINE_REGISTER(EnemyCars)
