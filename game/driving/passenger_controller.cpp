// PassengerController: poses, the walk in and out along the waypoint path, and the seated count.
#include "game/driving/passenger_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "game/driving/bus_working.h"
#include "game/driving/game_control.h"
#include "packages/waypoints/path_follower.h"

namespace {
/// How long a passenger stands up before walking to the door, scaled s (docs/driving.md, "Timings").
constexpr float kStandBeforeWalking = 3.0f;
}  // namespace

// The operation names are used as text: MoveNow schedules "walkNow" by name, and scene data binds
// waypoints to SitNow and StopAndTurnArround. Renaming one means changing those places as well.
void PassengerController::describe(engine::TypeBuilder<PassengerController>& t) {
    t.field("idle", &PassengerController::idle, "isidle at creation");
    t.field("walk", &PassengerController::walk, "iswalk at creation");
    t.field("sitdown", &PassengerController::sitdown, "issit at creation");
    t.field("standup", &PassengerController::standup, "isstand at creation");
    t.field("salute", &PassengerController::salute, "salute at creation");
    t.field("animator", &PassengerController::animator, "code: the passenger's own animator");
    t.field("ActiveNow", &PassengerController::ActiveNow, "selected: answers the door");
    t.field("exitedPerson", &PassengerController::exitedPerson, "code: has started to walk out");
    t.field("lastindex", &PassengerController::lastindex, "code: waypoint at which it sat down");
    t.field("sitAlready", &PassengerController::sitAlready, "code: seated");
    t.field("thisInstance", &PassengerController::thisInstance, "code: its own object");
    t.op("MoveNow", &PassengerController::MoveNow);
    t.op("walkNow", &PassengerController::walkNow);
    t.op("SitNow", &PassengerController::SitNow);
    t.op("StopAndTurnArround", &PassengerController::StopAndTurnArround);
}

// Looked up on each call and null when the component is absent, so callers test the result before
// using it.
waypoints::PathFollower* PassengerController::follower() const {
    auto* f = object().getComponent<waypoints::PathFollower>();
    if (!f)
        engine::sceneError(typeName(), "path follower", object().path(),
                           "a passenger needs a waypoint path follower on its object; it does not walk");
    return f;
}

// Does nothing without an animator, so a passenger lacking one can still walk and be counted.
void PassengerController::pose(const char* parameter, bool value) {
    if (animator) animator->SetBool(parameter, value);
}

// The path follower is stopped first so that the passenger waits for the door. The animator must
// be found before the pose calls, which would otherwise have no effect.
void PassengerController::awake() {
    if (auto* f = follower()) f->Stop();
    animator = object().getComponent<engine::Animator>();
    if (!animator)
        engine::sceneError(typeName(), "animator", object().path(),
                           "a passenger needs an Animator on its object; it keeps one pose");
    pose("isidle", idle);
    pose("iswalk", walk);
    pose("issit", sitdown);
    pose("isstand", standup);
    pose("salute", salute);
    thisInstance = &object();
}

void PassengerController::validate(engine::SceneCheck& check) const {
    if (!object().getComponent<waypoints::PathFollower>())
        check.problem("path follower", "expected a waypoint path follower on the passenger's object");
    if (!object().getComponent<engine::Animator>())
        check.problem("animator", "expected an Animator on the passenger's object");
}

// The callback holds a pointer to this component, so onDisable has to remove it under the same
// key; a disabled passenger does not answer the door.
void PassengerController::onEnable() {
    GameControl::door.add(*this, [this](bool temp) { MoveNow(temp); });
}

void PassengerController::onDisable() { GameControl::door.remove(*this); }

void PassengerController::MoveNow(bool temp) {
    if (!ActiveNow) return;
    if (temp) {
        // Only those still waiting walk in: a passenger seated from an earlier pick-up rides on.
        if (sitAlready || exitedPerson) return;
        pose("iswalk", true);
        pose("isidle", false);
        if (auto* f = follower()) f->StartMoving();
        return;
    }
    pose("iswalk", false);
    pose("issit", false);
    pose("isstand", true);
    // The delay leaves time for the standing pose set above; walkNow then replaces it with the
    // walking one.
    invoke("walkNow", kStandBeforeWalking);
}

// The lift is a difference of world heights written as a local height, which fits an unscaled,
// upright passenger. With the seat level at 1.4 and the passenger at 0.5, the figure goes to 0.9.
void PassengerController::liftFigure(bool seated) {
    engine::Object* figure = object().findChild("Figure");
    if (!figure) return;
    float lift = 0;
    if (seated) {
        const engine::Object* level = nullptr;
        // Climbs from the parent upward and stops at the nearest ancestor that has the seat level.
        for (const engine::Object* o = object().parent(); o && !level; o = o->parent())
            level = o->find("Model/SeatedFigureLevel");
        // A bus look without seat heights leaves the figure where the path put it.
        if (level) lift = level->transform().position().y - object().transform().position().y;
    }
    // Set outright, not added, so repeated calls do not pile up and false brings it back to 0.
    figure->transform().localPosition.y = lift;
}

void PassengerController::SitNow() {
    const std::string& name = object().name();
    engine::Log::info(name + "is sit now before");
    // A repeated call must stop here, or the passenger would be counted twice and lastindex
    // overwritten.
    if (sitAlready) return;
    sitAlready = true;
    waypoints::PathFollower* f = follower();
    // Remembered for walkNow, which starts the way out from it.
    if (f) lastindex = f->currentPoint;
    // The identity rotation lines the passenger up with its parent, whatever direction the path
    // left it facing.
    object().transform().localRotation = glm::quat(1, 0, 0, 0);
    engine::Log::info(name + "is sit now in");
    liftFigure(true);
    pose("issit", true);
    // Shared by all passengers; nothing in this class lowers it again when one walks out.
    ++BusWorking::passengerSittingCount;
    if (f) {
        f->Stop();
        f->setEnabled(false);
    }
}

void PassengerController::walkNow() {
    waypoints::PathFollower* f = follower();
    if (!f) return;
    // SitNow disabled the follower, so it has to be enabled again before StartMoving.
    f->setEnabled(true);
    // One waypoint back from the seat; a passenger that never sat (or sat at the first point) starts at the first.
    f->startPoint = std::max(lastindex - 1, 0);
    // With lastindex 5 the walk starts at point 4 and runs down the path.
    f->reverse = true;
    // It stood up on the seats; the walk out runs on the floor of its path.
    liftFigure(false);
    pose("issit", false);
    pose("iswalk", true);
    pose("isstand", false);
    // From here on an opening door no longer sends it in, and StopAndTurnArround takes effect.
    exitedPerson = true;
    f->StartMoving();
}

void PassengerController::StopAndTurnArround() {
    // Ignores a call made before the walk out, so passing the bound waypoint on the way in does
    // not stop the passenger.
    if (!exitedPerson) return;
    pose("iswalk", false);
    pose("isidle", true);
    pose("isstand", false);
    auto& tf = object().transform();
    // Only the heading changes; the tilt in x and z is kept.
    glm::vec3 e = tf.localEulerAngles();
    tf.setLocalEulerAngles({e.x, -90.0f, e.z});
}

BUSLINE_REGISTER(PassengerController)
