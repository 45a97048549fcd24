// TrainController: placing the vehicle, handing down speed changes, moving and posing its cars.
#include "packages/splines/train_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/core/time.h"
#include "engine/core/value.h"
#include "packages/splines/spline.h"
#include "packages/splines/spline_controller.h"

namespace splines {

void TrainController::describe(engine::TypeBuilder<TrainController>& t) {
    t.field("spline", &TrainController::spline, "the spline the vehicle starts on");
    t.field("startPosition", &TrainController::startPosition, "where the head starts along the spline", "m");
    t.field("speed", &TrainController::speed, "the vehicle's speed, handed to every car when it changes", "m/s");
    t.op("PlaceOnSpline", &TrainController::PlaceOnSpline);
    t.op("setSpeed", &TrainController::setSpeed);
}

void TrainController::awake() {
    // A vehicle that waits disabled (a train before its crossing) already stands on its rails.
    if (spline) PlaceOnSpline();
}

// Places again, so changes made to the spline, start position or cars since awake count. Unlike
// awake it does not test the spline first, so a missing one is reported here.
void TrainController::start() { PlaceOnSpline(); }

void TrainController::gatherCars() {
    std::vector<SplineController*> found;
    object().getComponentsInChildren(found, true);
    // Ordered from the head backward, because update takes the first live entry as the lead car.
    // Cars at equal distances keep the order in which they were found.
    std::stable_sort(found.begin(), found.end(), [](const SplineController* a, const SplineController* b) {
        return a->distanceBehindHead < b->distanceBehindHead;
    });
    cars_.assign(found.begin(), found.end());
}

// The order matters: the cars give the length, the length is needed to lay the path, and pose
// reads the path. Calling it again returns the vehicle to startPosition.
void TrainController::PlaceOnSpline() {
    gatherCars();
    Spline* s = spline.get();
    if (!s) {
        // Drops any earlier path, so the vehicle does not go on along a spline it no longer has.
        path_ = VehiclePath();
        missing("spline");
        return;
    }
    float length = 0;
    for (auto& c : cars_)
        if (c) length = std::max(length, c->distanceBehindHead);
    if (!s->closed && (startPosition < 0 || startPosition > s->length()))
        engine::Log::warning(object().path() + " TrainController.startPosition: " + engine::formatFloat(startPosition) +
                             " m is off the spline \"" + s->object().path() + "\" (0 to " +
                             engine::formatFloat(s->length()) + " m); the vehicle starts at the nearest end");
    float room = path_.place(*s, startPosition, length);
    // An example: with the last car 30 m behind the head and only 12 m of line there, 12.001 < 30
    // and the warning appears. The extra millimetre absorbs rounding.
    if (room + 1e-3f < length)
        engine::Log::warning(object().path() + " TrainController: the cars reach " + engine::formatFloat(length) +
                             " m behind the head but the spline \"" + s->object().path() + "\" starts " +
                             engine::formatFloat(room) + " m behind it; the rear cars wait at the spline's start");
    handSpeed();
    blocked_ = false;
    pose();
}

// Hands the speed down even when the value is unchanged, which writing the field does not do. This
// overrides a speed that a car received from elsewhere, such as the player's speed event.
void TrainController::setSpeed(float v) {
    speed = v;
    handSpeed();
}

void TrainController::handSpeed() {
    handedSpeed_ = speed;
    for (auto& c : cars_)
        if (c) c->speed = speed;
}

void TrainController::update() {
    if (!path_.placed()) return;
    // Compared with what was handed last, so code and scripts may simply write the field.
    if (speed != handedSpeed_) handSpeed();
    SplineController* lead = nullptr;
    for (auto& c : cars_)
        if ((lead = c.get())) break;
    // The lead car's own speed drives the whole vehicle, so a speed event taken by that car alone
    // is enough. The vehicle's field serves when no car is left.
    float want = (lead ? lead->speed : speed) * engine::Time::deltaTime();
    // Standing still leaves the poses and blocked_ as they were.
    if (want == 0 || !std::isfinite(want)) return;
    float got = path_.advance(want);
    // Blocked means the path moved less than asked: wanting 0.5 m and getting 0.2 sets it.
    // Absolute values make the test work in reverse too, and the small margin ignores rounding.
    blocked_ = std::fabs(got) + 1e-6f < std::fabs(want);
    pose();
}

void TrainController::pose() {
    auto place = [](engine::Object& o, const TrackPoint& p) {
        if (!p.spline) return;
        SplineSample s = p.spline->sampleAt(p.distance);
        o.transform().setPosition(s.position);
        o.transform().setRotation(orientation(s.tangent));
    };
    // The object first: its cars are below it and are then put in place one by one.
    place(object(), path_.pointBehind(0));
    for (auto& c : cars_) {
        SplineController* car = c.get();
        if (!car) continue;
        // Each car asks for its own point on the path, so it can be on a different spline from the
        // head. Spline and distance are stored together, as the distance has meaning only on that
        // spline.
        TrackPoint p = path_.pointBehind(car->distanceBehindHead);
        car->spline_ = p.spline;
        car->distance = p.distance;
        place(car->object(), p);
    }
}

void TrainController::validate(engine::SceneCheck& check) const {
    Spline* s = spline.get();
    // The same range test as in PlaceOnSpline, made before the level runs; both ends pass, and
    // closed splines are exempt as they have no ends.
    if (s && !s->closed && (startPosition < 0 || startPosition > s->length()))
        check.problem("startPosition", engine::formatFloat(startPosition) + " m is off the spline \"" +
                                           s->object().path() + "\", which is " + engine::formatFloat(s->length()) +
                                           " m long");
}

BUSLINE_REGISTER(TrainController)

}  // namespace splines
