// DetectPlayerAhead: the sensor procedure of each frame.
#include "game/traffic/detect_player_ahead.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/physics/physics.h"
#include "game/shared/tags.h"
#include "packages/waypoints/nav_agent.h"
#include "packages/waypoints/path_follower.h"

void DetectPlayerAhead::describe(engine::TypeBuilder<DetectPlayerAhead>& t) {
    t.field("left", &DetectPlayerAhead::left, "left sensor point; its ray runs along its forward direction");
    t.field("right", &DetectPlayerAhead::right, "right sensor point");
    t.field("center", &DetectPlayerAhead::center, "centre sensor point");
    t.field("prevspeed", &DetectPlayerAhead::prevspeed, "code: the car's cruising speed", "m/s");
    t.field("playerdetected", &DetectPlayerAhead::playerdetected, "code: the car has stopped for the bus");
}

waypoints::NavAgent* DetectPlayerAhead::agent() const { return object().getComponent<waypoints::NavAgent>(); }

void DetectPlayerAhead::awake() {
    if (waypoints::NavAgent* a = agent())
        prevspeed = a->speed;
    else
        missing("NavAgent");
}

void DetectPlayerAhead::setSpeed(float metresPerSecond) {
    if (auto* follower = object().getComponent<waypoints::PathFollower>())
        follower->SetSpeed(metresPerSecond);
    else
        missing("PathFollower");
}

bool DetectPlayerAhead::sense(const engine::ObjectRef& sensor, const char* field) {
    if (!sensor) {
        missing(field);
        return false;
    }
    const engine::Transform& tf = sensor->transform();
    // Every collider counts, zones included, as for any ray that is not filtered.
    auto found = engine::Physics::raycast(tf.position(), tf.forward(), kRayLength, true);
    hit = found.value_or(engine::RaycastHit{});
    return found.has_value();
}

DetectPlayerAhead::Ahead DetectPlayerAhead::look() {
    // The first ray that meets anything decides; a car or a wall in front hides the bus beyond it.
    if (!sense(center, "center") && !sense(left, "left") && !sense(right, "right")) return Ahead::Nothing;
    engine::Object* struck = hit.owner.get();
    return struck && struck->compareTag(tags::Player) ? Ahead::Player : Ahead::Other;
}

void DetectPlayerAhead::update() {
    const Ahead ahead = look();
    if (playerdetected) {
        // The car waits as long as the bus stays in front. Let go every other frame, it crept on at half its speed
        // until its sensors started inside the bus, where no ray sees it, and drove through the bus.
        if (ahead == Ahead::Player) return;
        playerdetected = false;
        waypoints::NavAgent* a = agent();
        engine::Log::info("speeeeed : " + engine::formatFloat(a ? a->speed : 0.0f));
        setSpeed(prevspeed);
        return;
    }
    if (ahead == Ahead::Player) {
        playerdetected = true;
        setSpeed(0);
    } else if (ahead == Ahead::Other) {
        setSpeed(prevspeed);
    }
}

void DetectPlayerAhead::validate(engine::SceneCheck& check) const {
    if (!agent()) check.problem("", "needs a NavAgent on the same object (its speed is the car's cruising speed)");
    if (!object().getComponent<waypoints::PathFollower>())
        check.problem("", "needs a waypoint path follower on the same object (it sets the car's speed)");
    const std::pair<const char*, const engine::ObjectRef*> sensors[] = {
        {"left", &left}, {"right", &right}, {"center", &center}};
    for (auto [name, ref] : sensors)
        if (!*ref) check.problem(name, "empty; expected a sensor point at the car's front");
}

BUSLINE_REGISTER(DetectPlayerAhead)
