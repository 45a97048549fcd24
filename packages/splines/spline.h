// Spline: a road or rail line through the object's direct children (its control points, in child order).
// Distances along it are in metres. The curve is read in world space when the spline is created (or rebuilt):
// splines are scenery and do not move while the level runs.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "packages/splines/curve.h"

namespace splines {

class JunctionMarker;

class Spline : public engine::Component {
    BUSLINE_COMPONENT(Spline)
public:
    /// A junction on this spline: the control point's distance and its marker.
    struct Junction {
        float distance = 0;
        engine::Handle<JunctionMarker> marker;
    };

    bool closed = false;  ///< designer: the last control point joins the first

    void awake() override;
    void validate(engine::SceneCheck& check) const override;

    /// Reads the control points and junction markers again (after moving or adding control points).
    void Rebuild();

    /// Total length in metres.
    float length() const { return curve().length(); }
    size_t pointCount() const { return curve().pointCount(); }
    /// Distance of control point `index` from the start, in metres.
    float pointDistance(size_t index) const { return curve().pointDistance(index); }
    /// A distance brought onto the spline: wrapped when closed, clamped to the ends when open.
    float wrap(float distance) const { return curve().wrap(distance); }
    /// World position and unit tangent at a distance in metres.
    SplineSample sampleAt(float distance) const { return curve().sampleAt(distance); }
    glm::vec3 positionAt(float distance) const { return sampleAt(distance).position; }
    glm::vec3 tangentAt(float distance) const { return sampleAt(distance).tangent; }
    /// Distance in metres of the spline point nearest to a world position.
    float nearestDistance(const glm::vec3& world) const { return curve().nearestDistance(world); }
    /// Samples every `step` metres and at the end: what road and rail meshes are built from.
    std::vector<SplineSample> sampleEvery(float step) const { return curve().sampleEvery(step); }
    /// The junction markers on this spline's control points, by increasing distance.
    const std::vector<Junction>& junctions() const;

private:
    const Curve& curve() const;
    void build() const;

    // Built on first use, so other components may query a spline during their own creation steps.
    mutable Curve curve_;
    mutable std::vector<Junction> junctions_;
    mutable bool built_ = false;
};

}  // namespace splines
