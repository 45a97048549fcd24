// Placing scene objects along the bus's way.
#include "app/autoplay/route.h"

#include <cmath>

#include "engine/core/object.h"
#include "packages/splines/junction_marker.h"
#include "packages/splines/spline.h"

namespace app::autoplay {

namespace {

using OnRoad = RoadSurvey::OnRoad;

// The offset is taken in the ground plane: height is dropped, so a sign high above the road has
// the same gap as one on it. The right vector is the tangent turned a quarter: for a road heading
// along +z it is +x, so a point at x = 2 beside it has side 2.
OnRoad project(const splines::Spline& s, const glm::vec3& p) {
    float d = s.nearestDistance(p);
    splines::SplineSample at = s.sampleAt(d);
    glm::vec3 off{p.x - at.position.x, 0, p.z - at.position.z};
    glm::vec3 right{at.tangent.z, 0, -at.tangent.x};
    return {d, std::hypot(off.x, off.z), off.x * right.x + off.z * right.z};
}

/// The way ahead with `measure(spline)` telling where the thing lies on a road.
template <class Measure>
std::optional<Ahead> along(const splines::TrackPoint& head, float reach, Measure measure) {
    if (!head.spline) return std::nullopt;
    std::optional<Ahead> best;
    // Both the limit and the best gap so far, so each later candidate has to be at least as near.
    // A gap of exactly `reach` still counts.
    float bestGap = reach;
    OnRoad own = measure(*head.spline);
    if (own.gap <= bestGap) {
        best = Ahead{own.distance - head.distance, own.side, nullptr, 0};
        bestGap = own.gap;
    }
    for (const splines::Spline::Junction& j : head.spline->junctions()) {
        const splines::JunctionMarker* marker = j.marker.get();
        const splines::Spline* branch = marker ? marker->connectedSpline.get() : nullptr;
        // Junctions already behind the head cannot be taken any more. On the head's own spline a
        // place behind is kept, with a negative distance.
        if (!branch || j.distance < head.distance) continue;
        OnRoad there = measure(*branch);
        if (there.gap > bestGap || there.distance < marker->entryDistance) continue;
        float toJunction = j.distance - head.distance;
        // With the head at 100, the junction at 130, the branch entered at 10 and the thing at 25
        // on it, the way is 30 + 25 - 10 = 45 metres.
        best = Ahead{toJunction + there.distance - marker->entryDistance, there.side, marker, toJunction};
        bestGap = there.gap;
    }
    return best;
}

}  // namespace

std::optional<Ahead> locate(const splines::TrackPoint& head, const glm::vec3& world, float reach) {
    return along(head, reach, [&](const splines::Spline& s) { return project(s, world); });
}

std::optional<Ahead> RoadSurvey::locate(const splines::TrackPoint& head, const engine::Object& o, float reach,
                                        bool moves) {
    const glm::vec3 world = o.transform().position();
    return along(head, reach, [&](const splines::Spline& s) {
        if (moves) return project(s, world);
        for (const Measured& m : measured_)
            if (m.road == &s && m.object.index == o.handleId().index && m.object.generation == o.handleId().generation)
                return m.at;
        // Kept per object and road, so one object can have several entries. The generation in the
        // key keeps a reused index from finding the old object's place.
        measured_.push_back({o.handleId(), &s, project(s, world)});
        return measured_.back().at;
    });
}

}  // namespace app::autoplay
