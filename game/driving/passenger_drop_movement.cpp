// PassengerDropMovement: the endless walking routine.
#include "game/driving/passenger_drop_movement.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "game/driving/level_manager.h"
#include "game/driving/walking.h"

namespace {
// Moves its object toward the last station's drop point by a fixed step per pass, in a routine
// started at creation. The station is read anew in each pass, so a change of lastparking redirects
// the walker at once.
constexpr float kStep = 0.06f;   // m per step
constexpr double kPause = 0.01;  // scaled s between steps
constexpr size_t kDropPoint = 2;
}  // namespace

void PassengerDropMovement::describe(engine::TypeBuilder<PassengerDropMovement>&) {}

void PassengerDropMovement::awake() { startRoutine(walk()); }

engine::Routine PassengerDropMovement::walk() {
    for (;;) {
        // The wait comes first so that the pass ended by continue also goes through it; without
        // it, a missing drop point would keep the loop spinning without ever yielding.
        co_await engine::seconds(kPause);
        engine::Object* bay = LevelManager::lastparking.get();
        engine::Object* drop = bay ? bay->child(kDropPoint) : nullptr;
        if (!drop) {
            engine::sceneError(typeName(), "lastparking", object().path(),
                               bay ? "the last station has no child 2 (its drop point); the passenger waits"
                                   : "no station has been drawn yet; the passenger waits");
            continue;
        }
        auto& tf = object().transform();
        glm::vec3 to = drop->transform().position();
        tf.lookAt(to);
        walking::keepWalkClip(object());
        tf.setPosition(walking::moveTowards(tf.position(), to, kStep));
    }
}

BUSLINE_REGISTER(PassengerDropMovement)
