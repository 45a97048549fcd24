// The bot's reading of the road ahead: where a thing of the scene lies along the way the bus will drive, on the
// spline under the bus's head or, past a junction ahead, on the branch that junction leads to.
#pragma once
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "packages/splines/vehicle_path.h"

namespace engine {
class Object;
}
namespace splines {
class JunctionMarker;
}

namespace app::autoplay {

/// A place along the way, seen from the bus's head.
struct Ahead {
    float distance = 0;  ///< metres along the road from the head (negative: behind it)
    float side = 0;      ///< metres to the right of the road's centre line
    /// The junction the bus must take to get there (empty: stay on the spline it is on).
    const splines::JunctionMarker* via = nullptr;
    float junctionDistance = 0;  ///< metres from the head to that junction
};

/// Where `world` lies along the way ahead of `head`, or nothing when it is more than `reach` metres from the
/// head's spline and from every branch that leaves it ahead. Of two candidates the nearer to its road wins.
std::optional<Ahead> locate(const splines::TrackPoint& head, const glm::vec3& world, float reach);

/// The same for scene objects, remembering where each object that stays put lies on each road, so that a
/// level's stations and zones are measured once rather than every frame.
class RoadSurvey {
public:
    /// Where `o` lies along the way ahead (see locate); `moves`: measure it afresh (a walking person).
    std::optional<Ahead> locate(const splines::TrackPoint& head, const engine::Object& o, float reach,
                                bool moves = false);

    /// Where a point lies on one road: metres along it, metres from its centre line, signed metres to its right.
    struct OnRoad {
        float distance = 0, gap = 0, side = 0;
    };

private:
    struct Measured {
        engine::HandleTable::Id object;
        const void* road;
        OnRoad at;
    };
    std::vector<Measured> measured_;
};

}  // namespace app::autoplay
