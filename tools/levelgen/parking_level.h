// The content of a parking level: its bays on the main road and the set-up that makes the level one of bays.
#pragma once
#include <functional>
#include <string>

#include "packages/splines/curve.h"
#include "tools/levelgen/json_text.h"
#include "tools/levelgen/level_plan.h"

namespace levelgen {

/// A "Parking" object for the level at `levelPath` ("/LevelManager/Level8"): the level's ParkingLevelSetup
/// (quota, final bay, the buses' parking checks, the parking bar) holding the ordinary bays
/// "Bay1", "Bay2", ... and the hidden "FinalBay", each placed on `road` by `place`. Throws std::runtime_error
/// naming the level when a bay lies on a bend (a bus over it could not touch all four corners) or when the bays
/// cannot carry the quota.
Json parkingContent(const Parking& parking, const splines::Curve& road, const std::string& levelPath,
                    const std::function<Json(const Place&)>& place);

}  // namespace levelgen
