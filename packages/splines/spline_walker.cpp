// SplineWalker: advance, apply the end mode, place.
#include "packages/splines/spline_walker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/core/time.h"
#include "packages/splines/spline.h"

namespace splines {

namespace {
enum class EndMode { Clamp, Loop, PingPong, Unknown };
// Exact, case-sensitive match: "Loop" gives Unknown. Both update and validate use it, so they
// agree on which names are valid.
EndMode modeOf(const std::string& m) {
    if (m == "clamp") return EndMode::Clamp;
    if (m == "loop") return EndMode::Loop;
    if (m == "pingpong") return EndMode::PingPong;
    return EndMode::Unknown;
}
}  // namespace

void SplineWalker::describe(engine::TypeBuilder<SplineWalker>& t) {
    t.field("spline", &SplineWalker::spline, "the line to walk");
    t.field("speed", &SplineWalker::speed, "relative units per second, or m/s with worldUnits");
    t.field("worldUnits", &SplineWalker::worldUnits, "count position and speed in metres");
    t.field("mode", &SplineWalker::mode, "at the ends: \"clamp\", \"loop\" or \"pingpong\"");
    t.field("forward", &SplineWalker::forward, "current direction");
    t.field("followOrientation", &SplineWalker::followOrientation, "turn the object to the spline's direction");
    t.field("position", &SplineWalker::position, "current position, in the walker's units");
}

// The test is needed because place() uses the spline without checking it.
void SplineWalker::awake() {
    if (spline) place();
}

void SplineWalker::update() {
    Spline* s = spline.get();
    if (!s) {
        missing("spline");
        return;
    }
    float span = worldUnits ? s->length() : 1.0f;
    // A spline without length is skipped; fmod by a zero span would turn position into NaN.
    if (!(span > 0)) return;
    // A negative speed gives a negative step and so moves against the current direction.
    float step = speed * engine::Time::deltaTime();
    switch (modeOf(mode)) {
        case EndMode::Loop:
            position = std::fmod(position + (forward ? step : -step), span);
            // fmod keeps the sign of its first argument. Going back 0.1 from 0.05 with a span of 1
            // gives -0.05, which becomes 0.95.
            if (position < 0) position += span;
            break;
        case EndMode::PingPong: {
            // Unfold the back-and-forth into one cycle of length 2 x span: out on the first half, back on the
            // second. Stepping along the cycle and folding it back gives both the position and the direction.
            float cycle = std::fmod((forward ? position : 2 * span - position) + step, 2 * span);
            // Reached with a negative speed, when the step leads back past the cycle's start.
            if (cycle < 0) cycle += 2 * span;
            forward = cycle <= span;
            position = forward ? cycle : 2 * span - cycle;
            break;
        }
        case EndMode::Unknown:
            engine::sceneError(
                "SplineWalker", "mode", object().path(),
                "\"" + mode + "\" is not \"clamp\", \"loop\" or \"pingpong\"; the walker stops at the ends");
            [[fallthrough]];
        case EndMode::Clamp:
            // The direction is left alone, so the walker rests at the end until speed, forward or
            // position is changed.
            position = std::clamp(position + (forward ? step : -step), 0.0f, span);
            break;
    }
    place();
}

void SplineWalker::place() {
    Spline* s = spline.get();
    // Relative positions become metres here: 0.25 on a 200 m spline is 50 m. The clamp below
    // matters for awake, which places a designer's position before update has limited it.
    float d = worldUnits ? position : position * s->length();
    SplineSample at = s->sampleAt(std::clamp(d, 0.0f, s->length()));
    object().transform().setPosition(at.position);
    if (followOrientation) object().transform().setRotation(orientation(at.tangent));
}

void SplineWalker::validate(engine::SceneCheck& check) const {
    if (!spline) check.problem("spline", "no spline to walk");
    if (modeOf(mode) == EndMode::Unknown)
        check.problem("mode", "\"" + mode + "\" is not one of \"clamp\", \"loop\", \"pingpong\"");
}

BUSLINE_REGISTER(SplineWalker)

}  // namespace splines
