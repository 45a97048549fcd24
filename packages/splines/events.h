// The two run events of the spline package. The game raises them from its controls (its GameControl
// names them speedChangeEvent and junctionControllerEvent); the package's components listen while enabled.
#pragma once
#include "engine/core/event.h"

namespace splines {

/// The player's vehicle speed in m/s: every enabled SplineController whose own object is tagged "Player" takes it.
engine::RunEvent<float>& speedChangeEvent();
/// The junction switch: every enabled JunctionMarker takes the argument as its UseJunction flag.
engine::RunEvent<bool>& junctionEvent();

}  // namespace splines
