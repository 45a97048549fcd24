// Keeping a walk cycle at the walker's pace.
#include "engine/animation/walk_pace.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/core/time.h"
#include "engine/core/value.h"

namespace engine {

// Works out how fast the object moved over the ground since the last frame and hands the matching
// playback rate to the Animator and Animation beside it. The last place and parent carry over
// between frames, so a speed needs two updates under one parent.
void WalkPace::describe(TypeBuilder<WalkPace>& t) {
    t.field("paceSpeed", &WalkPace::paceSpeed, "walking speed at which the walk clip runs at its own pace", "m/s");
}
BUSLINE_REGISTER(WalkPace)

float WalkPace::rateAt(float speed) const {
    // Written as negated comparisons so that a NaN speed or pace also gives 1. With paceSpeed 1.4,
    // a speed of 0.7 gives 0.5, and 7 gives 5, capped to 3.
    if (!(speed >= stillSpeed) || !(paceSpeed > 0)) return 1.0f;
    return std::min(speed / paceSpeed, maxRate);
}

void WalkPace::update() {
    const glm::vec3 here = object().transform().localPosition;
    const float dt = Time::deltaTime();
    if (!(dt > 0)) return;  // paused: the pose holds, and so does the place
    const glm::vec3 step = here - last_;
    const bool walked = placed_ && parent_ == object().parent();
    // Height is left out, so a purely vertical move counts as standing still.
    const float rate = walked ? rateAt(std::hypot(step.x, step.z) / dt) : 1.0f;
    last_ = here;
    parent_ = object().parent();
    placed_ = true;
    if (auto* animator = object().getComponent<Animator>()) animator->setPlaybackRate(rate);
    if (auto* animation = object().getComponent<Animation>()) animation->setPlaybackRate(rate);
}

void WalkPace::validate(SceneCheck& check) const {
    if (!(paceSpeed > 0)) check.problem("paceSpeed", "is " + formatFloat(paceSpeed) + "; must be above 0 m/s");
    if (!object().getComponent<Animator>() && !object().getComponent<Animation>())
        check.problem("", "expected an Animator or an Animation on the same object; there is no walk to pace");
}

}  // namespace engine
