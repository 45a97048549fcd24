// TrainController: a spline vehicle (the bus, a train). Its cars are the SplineControllers on its object and
// below. Every frame the whole vehicle advances by the lead car's speed x frame time (the controller's own speed
// when it has no cars): the head moves along the network, taking the junctions it reaches whose flag is set, and
// each car sits its distanceBehindHead behind the head along the road driven, so cars switch spline one by one
// and the spacing never changes. The object itself follows the head.
// Backward motion retraces the road driven, back through junctions taken. At the ends of an open spline the
// vehicle stops: the head at the far end, the tail at the start. A change of `speed` is handed to every car.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "packages/splines/vehicle_path.h"

namespace splines {

class Spline;
class SplineController;

class TrainController : public engine::Component {
    BUSLINE_COMPONENT(TrainController)
public:
    engine::Handle<Spline> spline;  ///< designer, or the level set-up: the spline the vehicle starts on
    float startPosition = 0;        ///< where the head starts, metres along `spline`
    float speed = 0;                ///< the vehicle's speed, m/s; each change is handed to every car

    void awake() override;
    void start() override;
    void update() override;
    void validate(engine::SceneCheck& check) const override;

    /// Puts the vehicle afresh on `spline` with its head at `startPosition` (the start step does this).
    void PlaceOnSpline();
    /// Sets `speed` and hands it to every car at once.
    void setSpeed(float v);

    /// The cars, by increasing distance behind the head.
    const std::vector<engine::Handle<SplineController>>& cars() const { return cars_; }
    /// The road driven, which the cars sit on.
    const VehiclePath& path() const { return path_; }
    /// Whether the last frame's move was cut short by the end of an open spline.
    bool blocked() const { return blocked_; }

private:
    void gatherCars();
    void handSpeed();
    void pose();

    VehiclePath path_;
    std::vector<engine::Handle<SplineController>> cars_;
    float handedSpeed_ = 0;
    bool blocked_ = false;
};

}  // namespace splines
