// SplineController: one car of a spline vehicle. It holds the car's current speed and its place in the vehicle
// (metres behind the head); the vehicle's TrainController moves it. While enabled it listens to
// splines::speedChangeEvent() and takes the value as its speed when its own object is tagged "Player".
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace splines {

class Spline;
class TrainController;

class SplineController : public engine::Component {
    BUSLINE_COMPONENT(SplineController)
public:
    float speed = 0;               ///< current speed along the spline, m/s (negative: backward)
    float distanceBehindHead = 0;  ///< designer: this car's place behind the vehicle's head, m
    float distance = 0;            ///< code: where the car is along its current spline, m

    void onEnable() override;
    void onDisable() override;
    void validate(engine::SceneCheck& check) const override;

    /// The spline the car is on now (after the junctions it took), or nullptr before it is placed.
    Spline* currentSpline() const;
    /// The vehicle this car belongs to: the TrainController on its own object or nearest ancestor.
    TrainController* vehicle() const;

private:
    friend class TrainController;
    engine::Handle<Spline> spline_;
};

}  // namespace splines
