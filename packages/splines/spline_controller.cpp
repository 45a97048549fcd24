// SplineController: the car's speed, its vehicle, and the player's speed event.
#include "packages/splines/spline_controller.h"

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/core/value.h"
#include "packages/splines/events.h"
#include "packages/splines/spline.h"
#include "packages/splines/train_controller.h"

namespace splines {

void SplineController::describe(engine::TypeBuilder<SplineController>& t) {
    t.field("speed", &SplineController::speed, "current speed along the spline (negative: backward)", "m/s");
    t.field("distanceBehindHead", &SplineController::distanceBehindHead, "this car's place behind the vehicle's head",
            "m");
    // An output: TrainController::pose overwrites it, so writing it does not move the car.
    t.field("distance", &SplineController::distance, "code: where the car is along its current spline", "m");
}

// Only this car's speed is written, not the vehicle's. The TrainController still moves everything
// by it if this car is the one nearest the head, and its next handSpeed replaces the value.
void SplineController::onEnable() {
    speedChangeEvent().add(*this, [this](float v) {
        // The tag is read at each raise: the spawn tags the player's bus after its cars are enabled.
        if (object().compareTag("Player")) speed = v;
    });
}

void SplineController::onDisable() { speedChangeEvent().remove(*this); }

// The handle is filled by TrainController::pose, which is a friend for that purpose.
Spline* SplineController::currentSpline() const { return spline_.get(); }

// Walks from this object up to the root and stops at the first TrainController, so the innermost
// vehicle wins. Nothing is cached, so a car moved to another parent reports its new vehicle.
TrainController* SplineController::vehicle() const {
    for (engine::Object* o = &object(); o; o = o->parent())
        if (auto* t = o->getComponent<TrainController>()) return t;
    return nullptr;
}

void SplineController::validate(engine::SceneCheck& check) const {
    if (!vehicle()) check.problem("", "no TrainController on this object or an ancestor: nothing moves this car");
    if (distanceBehindHead < 0)
        check.problem("distanceBehindHead",
                      "cars sit behind the head; expected 0 or more, got " + engine::formatFloat(distanceBehindHead));
}

BUSLINE_REGISTER(SplineController)

}  // namespace splines
