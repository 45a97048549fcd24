// Curve maths shared by road splines and waypoint paths: centripetal Catmull-Rom pieces through points,
// measured by arc length so that positions along a curve are in metres.
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace splines {

/// One point of a curve sampled at a distance along it.
struct SplineSample {
    float distance = 0;          ///< metres from the curve's start
    glm::vec3 position{0.0f};    ///< world position
    glm::vec3 tangent{0, 0, 1};  ///< unit direction of travel
};

/// The piece of a centripetal Catmull-Rom curve from p1 to p2 (p0 and p3 shape the ends), with an arc-length table.
class CurveSegment {
public:
    CurveSegment() = default;
    CurveSegment(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3);

    /// Arc length from p1 to p2, in metres.
    float length() const { return arc_.empty() ? 0.0f : arc_.back(); }
    /// Position at `s` metres from p1 (clamped to the piece).
    glm::vec3 positionAt(float s) const;
    /// Unit tangent at `s` metres from p1.
    glm::vec3 tangentAt(float s) const;
    /// Distance along the piece of the point nearest to `p`; `distSq` receives the squared gap in m².
    float nearest(const glm::vec3& p, float& distSq) const;

private:
    float paramAt(float s) const;
    glm::vec3 evaluate(float u) const;
    glm::vec3 derivative(float u) const;

    glm::vec3 p_[4]{};
    float knot_[4]{};
    std::vector<float> arc_;         // cumulative length at uniform parameter steps
    std::vector<glm::vec3> sample_;  // the curve at the same steps
};

/// A whole curve through a list of points, open (phantom ends continue the first and last piece) or closed.
class Curve {
public:
    /// Rebuilds the curve through `points`, in order.
    void build(const std::vector<glm::vec3>& points, bool closed);

    /// Total length in metres.
    float length() const { return length_; }
    size_t pointCount() const { return points_.size(); }
    /// Distance of control point `i` from the start, in metres (the last point of an open curve is at length()).
    float pointDistance(size_t i) const;
    /// A distance brought onto the curve: wrapped around a closed curve, clamped to the ends of an open one.
    float wrap(float distance) const;
    /// Position and tangent at a distance in metres (wrapped or clamped first).
    SplineSample sampleAt(float distance) const;
    /// Distance in metres of the curve point nearest to `p`.
    float nearestDistance(const glm::vec3& p) const;
    /// Samples every `step` metres from 0, plus one at the very end (on a closed curve the last repeats the first).
    std::vector<SplineSample> sampleEvery(float step) const;

private:
    std::vector<glm::vec3> points_;
    std::vector<CurveSegment> segments_;
    std::vector<float> starts_;  // distance at which each segment begins
    float length_ = 0;
    bool closed_ = false;
};

/// Rotation whose forward (+Z) is `forward` and whose up leans toward `up`.
glm::quat orientation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
/// Rotation about the vertical axis facing the horizontal part of `direction`; false when it has none.
bool headingOf(const glm::vec3& direction, glm::quat& out);

}  // namespace splines
