// JunctionMarker: on a control point of a spline, a connection to another spline. Vehicles moving forward that
// reach the point take the connected spline (entering it at entryDistance, moving forward) while UseJunction is
// true, and stay on their own spline while it is false. The game's junction switch sets the flag of every enabled
// marker through splines::junctionEvent(). A disabled marker keeps its flag: a disabled marker with UseJunction
// true is a fixed connection, such as a branch merging back into the main road.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace splines {

class Spline;

class JunctionMarker : public engine::Component {
    BUSLINE_COMPONENT(JunctionMarker)
public:
    bool UseJunction = false;                ///< designer default; true: vehicles take the connected spline
    engine::Handle<Spline> connectedSpline;  ///< designer: the branch
    float entryDistance = 0;                 ///< designer: where vehicles enter the branch, metres along it

    void onEnable() override;
    void onDisable() override;
    void validate(engine::SceneCheck& check) const override;

    /// Sets UseJunction (the junction event's handler).
    void junctionActivate(bool isActive);
    /// Flips UseJunction.
    void Toggle();
    /// The spline whose control point carries this marker (its parent's), or nullptr.
    Spline* ownerSpline() const;
};

}  // namespace splines
