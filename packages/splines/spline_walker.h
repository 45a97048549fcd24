// SplineWalker: moves its object along a spline on its own, for scenery that runs on a line (no junctions).
// Its position is counted either relative to the spline (0 at the start, 1 at the end) or in metres.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace splines {

class Spline;

class SplineWalker : public engine::Component {
    BUSLINE_COMPONENT(SplineWalker)
public:
    engine::Handle<Spline> spline;  ///< designer: the line to walk
    float speed = 0.1f;             ///< per second: relative units, or m/s with worldUnits
    bool worldUnits = false;        ///< count position and speed in metres instead of relative units
    std::string mode = "clamp";     ///< at the ends: "clamp" (stop), "loop" (start again), "pingpong" (turn back)
    bool forward = true;            ///< current direction; ping-pong flips it at each end
    bool followOrientation = true;  ///< turn the object to the spline's direction
    float position = 0;             ///< current position along the spline, in the walker's units

    void awake() override;
    void update() override;
    void validate(engine::SceneCheck& check) const override;

private:
    void place();
};

}  // namespace splines
