// ParkingAnimScript: the four-step blinking routine.
#include "game/driving/parking_anim_script.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"

namespace {
// Runs one endless routine, started at creation, that shows and hides the object's first three
// children in turn. With fewer than three it reports an error and ends for good, so children added
// later do not start it.
constexpr size_t kLights = 3;
// Index of the child hidden in each step; the second 1 moves the gap back, so a round takes 4 x
// 0.5 = 2 s.
constexpr size_t kHiddenPerStep[] = {0, 1, 2, 1};
}  // namespace

void ParkingAnimScript::describe(engine::TypeBuilder<ParkingAnimScript>&) {}

void ParkingAnimScript::awake() { startRoutine(blink()); }

engine::Routine ParkingAnimScript::blink() {
    if (object().childCount() < kLights) {
        engine::sceneError(
            typeName(), "", object().path(),
            "has " + std::to_string(object().childCount()) + " children; the blinking needs 3 and does not run");
        co_return;
    }
    for (;;) {
        for (size_t hidden : kHiddenPerStep) {
            // All three are set in each step, which also brings back the light hidden before.
            for (size_t i = 0; i < kLights; ++i)
                if (engine::Object* light = object().child(i)) light->setActive(i != hidden);
            co_await engine::seconds(kStep);
        }
    }
}

void ParkingAnimScript::validate(engine::SceneCheck& check) const {
    if (object().childCount() < kLights)
        check.problem(
            "", "has " + std::to_string(object().childCount()) + " children; expected at least 3 lights to blink");
}

BUSLINE_REGISTER(ParkingAnimScript)
