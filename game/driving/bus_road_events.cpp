// BusWorking's road events: the zones a designer lays along the route and the armed pedestrian.
#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "game/driving/bus_working.h"
#include "game/driving/game_complete_script.h"
#include "game/driving/timeer_script.h"
#include "game/driving/vehicle_manager.h"
#include "game/shared/sound_manager.h"
#include "game/shared/tags.h"
#include "packages/splines/train_controller.h"
#include "packages/waypoints/path_follower.h"

namespace {
constexpr float kWarningSeconds = 2.0f;
constexpr float kTrainSpeed = 25.0f;
constexpr float kAcross = 1e-5f;
}  // namespace

void BusWorking::fuelPump(engine::Object& zone) {
    if (VehicleManager* vm = VehicleManager::vehicleManager.get())
        vm->StopVehicle(true);
    else
        engine::Log::error("BusWorking on " + object().path() +
                           ": no vehicle manager is registered; the bus is not held at the fuel pump");
    // Switched off before the panel is looked for, so the zone goes inactive even when fuelBars or
    // its animator is missing.
    zone.setActive(false);
    if (!fuelBars) return (void)missing("fuelBars");
    engine::Animator* panel = animatorOf(fuelBars.get(), "fuelBars");
    if (!panel) return;
    panel->SetBool("open", true);
    // The length of the state the panel is in before it opens: the refill waits for that long.
    invoke("SetFuelBar", panel->currentStateLength());
}

// fuelPump schedules this by its name as text, so a rename has to change both places.
void BusWorking::SetFuelBar() {
    if (!time) return (void)missing("time");
    time->ResetTime();
}

void BusWorking::checkDirection(engine::Object& zone) {
    // The sign tells the heading: positive when the bus faces the zone's way, negative when it
    // faces against it. At 60 degrees apart the cosine is 0.5 and nothing happens; at 120 degrees
    // it is -0.5 and the turn-around notice shows.
    float along = glm::dot(object().transform().forward(), zone.transform().forward());
    // A zone turned a right angle to the road reads a few millionths off 0 after the rotation maths: still across.
    if (along > kAcross) return;
    show(TurnArround, "TurnArround", true);
}

// The empty reason makes failLevel leave the failedReason text untouched.
void BusWorking::water(engine::Object&) { failLevel({}, FailCause::Water); }

// The two flags are an opposing pair that rainEnds sets the other way round; the old one is
// cleared before the new one is set. A missing sun animator does not hold back the rain effect.
void BusWorking::rainBegins(engine::Object&) {
    if (engine::Animator* sun = animatorOf(directionalLight.get(), "directionalLight")) {
        sun->SetBool("islight", false);
        sun->SetBool("isdim", true);
    }
    show(rainEffect, "rainEffect", true);
}

void BusWorking::rainEnds(engine::Object&) {
    if (engine::Animator* sun = animatorOf(directionalLight.get(), "directionalLight")) {
        sun->SetBool("isdim", false);
        sun->SetBool("islight", true);
    }
    show(rainEffect, "rainEffect", false);
}

// Clears the opposite flag first, as closeBarrier does, so isopen and isclose are not left true
// together.
void BusWorking::openBarrier(engine::Object& zone) {
    if (engine::Animator* barrier = animatorOf(zone.child(0), "checkpost barrier (the zone's first child)")) {
        barrier->SetBool("isclose", false);
        barrier->SetBool("isopen", true);
    }
}

void BusWorking::closeBarrier(engine::Object& zone) {
    if (engine::Animator* barrier = animatorOf(zone.child(0), "checkpost barrier (the zone's first child)")) {
        barrier->SetBool("isopen", false);
        barrier->SetBool("isclose", true);
    }
}

void BusWorking::guardSalutes(engine::Object& zone) {
    if (engine::Animator* guard = animatorOf(&zone, "checkpostarmy guard")) {
        guard->SetBool("salute", true);
        startRoutine(disableAnim(guard));
    }
    // Reached whether or not the guard has an animator, so the post's sound does not depend on the
    // salute. leaveArmyPost switches it off again.
    if (!sound) return (void)missing("sound");
    sound->CheckPostSound(true);
}

// Takes a handle because the guard may be gone by the time the wait ends; it is tested again
// before the salute is lowered. The length is read once, before the wait.
engine::Routine BusWorking::disableAnim(engine::Handle<engine::Animator> guard) {
    co_await engine::seconds(guard ? guard->currentStateLength() : 0.0f);
    if (guard) guard->SetBool("salute", false);
}

void BusWorking::leaveArmyPost(engine::Object&) {
    if (!sound) return (void)missing("sound");
    sound->CheckPostSound(false);
}

// Callers must have checked warningText, which is dereferenced here untested. The marker is the
// banner's first child and may be absent.
void BusWorking::showWarning(bool withMarker) {
    engine::Object& banner = warningText->object();
    banner.setActive(true);
    if (withMarker) {
        if (engine::Object* marker = banner.child(0)) marker->setActive(true);
    }
    invoke("WarningDisable", kWarningSeconds);
}

// Hides the marker as well as the banner whichever warning was shown, so one timed call serves
// them all. showWarning names it as text.
void BusWorking::WarningDisable() {
    if (!warningText) return (void)missing("warningText");
    engine::Object& banner = warningText->object();
    if (engine::Object* marker = banner.child(0)) marker->setActive(false);
    banner.setActive(false);
}

void BusWorking::speedWarning(engine::Object& zone) {
    // The tag is cleared before the check below, so the zone loses it even when warningText is
    // missing.
    zone.setTag(std::string(tags::Untagged));
    if (!warningText) return (void)missing("warningText");
    showWarning(false);
}

void BusWorking::stopWarning(engine::Object& zone) {
    zone.setTag(std::string(tags::Untagged));
    if (!warningText) return (void)missing("warningText");
    warningText->setText("Stop At Green Area");
    showWarning(true);
}

void BusWorking::hitTrain(engine::Object& zone) {
    zone.setTag(std::string(tags::Untagged));
    failLevel("You Hit the train.", FailCause::Train);
}

void BusWorking::startTrain(engine::Object& zone) {
    zone.setTag(std::string(tags::Untagged));
    engine::Object* up = &zone;
    // Climbs three levels from the zone and stops early at null if the hierarchy is shallower. For
    // train/a/b/zone it ends on train; a zone with only two ancestors ends on null and is reported
    // below.
    for (int i = 0; i < 3 && up; ++i) up = up->parent();
    auto* train = up ? up->getComponent<splines::TrainController>() : nullptr;
    if (!train) {
        engine::sceneError(typeName(), "activetrain", zone.path(),
                           "the zone's parent's parent's parent carries no TrainController; no train starts");
        return;
    }
    train->setEnabled(true);
    train->setSpeed(kTrainSpeed);
}

void BusWorking::signalAhead(engine::Object& zone) {
    zone.setTag(std::string(tags::Untagged));
    // The banner and the lights are independent: a missing text is reported, yet the light
    // sequence still goes ahead.
    if (warningText) {
        warningText->setText("Cross Ahead Follow Signals");
        showWarning(false);
    } else {
        missing("warningText");
    }
    if (zone.childCount() < 3) {
        engine::sceneError(typeName(), "signal", zone.path(),
                           "a signal zone needs three children (its light states); the lights do not change");
        return;
    }
    startRoutine(SignalActive(&zone));
}

// Runs the lights in order: after 2 s child 0 goes off and child 1 on, then 0.5 s later, 2.5 s in
// all, child 1 goes off and child 2 on. The zone is tested after each wait because it may be
// destroyed meanwhile.
engine::Routine BusWorking::SignalActive(engine::ObjectRef zone) {
    co_await engine::seconds(2.0);
    if (!zone) co_return;
    zone->child(0)->setActive(false);
    zone->child(1)->setActive(true);
    co_await engine::seconds(0.5);
    if (!zone || zone->childCount() < 3) co_return;
    zone->child(1)->setActive(false);
    zone->child(2)->setActive(true);
}

// Each missing part is reported and passed over, so the routine that fails the level starts in any
// case. The banner is shown directly rather than through showWarning, so no two-second timer is
// set here; delayFail hides it.
void BusWorking::hitArmedPerson(engine::Object& person) {
    person.setTag(std::string(tags::Untagged));
    if (auto* walk = person.getComponent<waypoints::PathFollower>())
        walk->Stop();
    else
        engine::sceneError(typeName(), "armedperson", person.path(), "expected a waypoint path follower to stop");
    engine::Animator* body = animatorOf(&person, "armedperson");
    if (body) body->SetBool("isdead", true);
    if (warningText)
        warningText->object().setActive(true);
    else
        missing("warningText");
    startRoutine(delayFail(body));
}

engine::Routine BusWorking::delayFail(engine::Handle<engine::Animator> person) {
    // Without an animator (reported above) the fall takes no time, but the level still fails.
    co_await engine::seconds(person ? person->currentStateLength() : 0.0f);
    // Hidden before gamecond is checked, so the banner does not stay up when the level cannot be
    // failed.
    if (warningText) warningText->object().setActive(false);
    if (!gamecond) {
        missing("gamecond");
        co_return;
    }
    gamecond->gameFailBecause(FailCause::ArmedPerson);
}

// The reason text is optional and a missing label does not stop the failure: it is reported, then
// gamecond is still told the cause. Only a missing gamecond prevents that.
void BusWorking::failLevel(std::string_view reason, FailCause cause) {
    if (!reason.empty()) {
        if (failedReason)
            failedReason->setText(std::string(reason));
        else
            missing("failedReason");
    }
    if (!gamecond) return (void)missing("gamecond");
    gamecond->failBecause(cause);
}
