// characterMovement: the per-frame step (not per second: it walks on while the game is paused) and the fare.
#include "game/driving/character_movement.h"

#include <string>

#include "engine/animation/animation.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "game/driving/checkparking.h"
#include "game/driving/driving_record.h"
#include "game/driving/walking.h"
#include "game/shared/saved_keys.h"
#include "game/shared/tags.h"

namespace {
// Walks a passenger to the bus door and collects the fare. Each frame update looks up the active
// door, moves one step towards it and casts a short ray forward; a hit on the player's vehicle
// calls payFare. That switches the walker off, raises the counter shared with checkparking and
// adds the fare to the saved cash.
constexpr float kStep = 0.06f;      // m per frame
constexpr float kEyeHeight = 1.5f;  // m above the walker's feet
constexpr float kReach = 1.0f;      // m
constexpr int kFare = 1000;

/// The first active object tagged `tag`, in scene order.
engine::Object* firstActiveWithTag(const engine::Scene& scene, std::string_view tag) {
    // The visit runs through the whole scene, so the test on found keeps the first match and skips
    // the comparisons for later objects.
    engine::Object* found = nullptr;
    scene.forEachObject([&](engine::Object& o) {
        if (!found && o.activeInHierarchy() && o.compareTag(tag)) found = &o;
    });
    return found;
}

// The tag may sit on the struck object or on its owner, so either one is enough; both can be null.
bool isPlayer(const engine::RaycastHit& h) {
    engine::Object* o = h.object.get();
    engine::Object* owner = h.owner.get();
    return (o && o->compareTag(tags::Player)) || (owner && owner->compareTag(tags::Player));
}
}  // namespace

void characterMovement::describe(engine::TypeBuilder<characterMovement>& t) {
    t.field("temp", &characterMovement::temp, "code: the bus door");
    t.field("dollar", &characterMovement::dollar, "cash effect with a keyframe animation");
    t.field("cashtext", &characterMovement::cashtext, "the player's cash");
}

void characterMovement::update() {
    temp = firstActiveWithTag(object().scene(), "door");
    walking::keepWalkClip(object());
    auto& tf = object().transform();
    // The step is fixed, so a door 3 m away takes 50 frames at 0.06 m each.
    if (temp)
        tf.setPosition(walking::moveTowards(tf.position(), temp->transform().position(), kStep));
    else
        engine::sceneError(typeName(), "temp", object().path(),
                           "no active object is tagged \"door\"; the walker waits");
    // Cast from the position after this frame's step, and also when no door was found, so a
    // waiting walker can still pay if the bus is in reach.
    auto found = engine::Physics::raycast(tf.position() + glm::vec3(0, kEyeHeight, 0), tf.forward(), kReach);
    // A miss stores an empty hit, so no result from an earlier frame stays behind.
    hit = found ? *found : engine::RaycastHit{};
    if (found && isPlayer(hit)) payFare();
}

void characterMovement::payFare() {
    // Switching the walker off first ends its updates, so the next frame can't charge the fare
    // again; the rest of this call still runs.
    object().setActive(false);
    ++checkparking::passengerloadcount;
    if (dollar) {
        // An effect already running for another walker is left to finish instead of being
        // restarted.
        if (auto* effect = dollar->getComponent<engine::Animation>(); effect && !effect->IsPlaying()) effect->Play();
    } else {
        missing("dollar");
    }
    if (DrivingRecord* record = DrivingRecord::current.get()) record->farePaid(kFare);
    // Read, raised and stored before it is shown: 2500 becomes 3500 in the preferences even when
    // cashtext is empty.
    int cash = engine::Prefs::getInt(keys::cash) + kFare;
    engine::Prefs::setInt(keys::cash, cash);
    if (cashtext)
        cashtext->setText(std::to_string(cash));
    else
        missing("cashtext");
}

BUSLINE_REGISTER(characterMovement)
