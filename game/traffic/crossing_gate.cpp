// CrossingGate: booms toward level or raised at a steady turn, lamps flashing by the closed time.
#include "game/traffic/crossing_gate.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"

// Derives the whole look of the crossing from one question asked each frame: is a car of the
// running train near? The answer sets the angle the booms move toward and runs or resets the clock
// that drives the lamps. The angle and the clock are the only state kept between frames.
void CrossingGate::describe(engine::TypeBuilder<CrossingGate>& t) {
    t.field("train", &CrossingGate::train, "the crossing's train");
    t.field("cars", &CrossingGate::cars, "the train's cars: any of them near closes the crossing");
    t.field("booms", &CrossingGate::booms, "barrier booms, turned about their own z axis");
    t.field("lamps", &CrossingGate::lamps, "lit discs: the even ones flash with each other, the odd ones between");
    t.field("reach", &CrossingGate::reach, "distance from the crossing within which a car closes it", "m");
    t.field("raised", &CrossingGate::raised, "turn of an open boom above level", "deg");
    t.field("swing", &CrossingGate::swing, "how fast a boom turns", "deg/s");
    t.field("flash", &CrossingGate::flash, "how long each half of the lamps stays lit", "s");
}

// Starts the booms open; from the default of 0 they would rise from level at the start of the
// scene.
void CrossingGate::awake() { angle_ = raised; }

bool CrossingGate::closed() const {
    const splines::TrainController* t = train.get();
    if (!t || !t->enabled()) return false;
    const glm::vec3 here = object().transform().position();
    for (const engine::ObjectRef& car : cars) {
        if (!car) continue;
        const glm::vec3 d = car->transform().position() - here;
        // Only the ground distance counts, so a height difference between track and crossing does
        // not matter.
        if (std::hypot(d.x, d.z) < reach) return true;
    }
    return false;
}

void CrossingGate::update() {
    const float dt = engine::Time::deltaTime();
    const bool shut = closed();
    const float target = shut ? 0 : raised;
    const float step = swing * dt;
    // Clamped so that a step never overshoots the target. At swing 60 and a 0.02 s frame a step is
    // 1.2 degrees: a closing boom goes from 80 to 78.8, and at the end from 0.8 to 0, not -0.4.
    angle_ = angle_ < target ? std::min(target, angle_ + step) : std::max(target, angle_ - step);
    for (const engine::ObjectRef& boom : booms)
        if (boom) boom->transform().localRotation = glm::angleAxis(glm::radians(angle_), glm::vec3(0, 0, 1));
    // Restarts at zero on opening, so each closing begins with the even lamps.
    clock_ = shut ? clock_ + dt : 0;
    // With flash 0.5, 0.7 s gives 1, the odd lamps, and 1.1 s gives 2 % 2 = 0, the even ones. A
    // flash of 0 or less avoids the division and keeps the even lamps lit.
    const int half = flash > 0 ? static_cast<int>(clock_ / flash) % 2 : 0;
    for (size_t i = 0; i < lamps.size(); ++i)
        if (lamps[i]) lamps[i]->setActive(shut && static_cast<int>(i % 2) == half);
}

BUSLINE_REGISTER(CrossingGate)
