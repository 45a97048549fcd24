// Centripetal Catmull-Rom (Barry-Goldman pyramid) with an arc-length table per piece. Centripetal knots keep
// the curve from looping or overshooting at tight, unevenly spaced control points, which matters for roads.
#include "packages/splines/curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace splines {

namespace {
// Builds curves from control points and answers questions about them in metres. Curve::build makes
// one CurveSegment per pair of neighbouring points and notes in starts_ where each begins; the
// segment's constructor sets its knots and then fills its arc-length table. A query takes the same
// path down: sampleAt wraps the distance and picks the segment, which turns local metres into a
// curve parameter with paramAt before evaluating. The points are copied and measured in build, so
// moved points need another build.
constexpr float kSampleSpacing = 0.25f;  // metres between table entries; keeps arc errors far below a centimetre
constexpr int kMinSamples = 8;
constexpr int kMaxSamples = 1024;
constexpr float kMinKnotGap = 1e-4f;  // coincident points would divide by zero

// Gives a at knot ta and b at tb, and extrapolates when t lies outside them, as the outer blends
// of the pyramid need. The two knots must differ.
glm::vec3 lerpKnots(const glm::vec3& a, const glm::vec3& b, float ta, float tb, float t) {
    return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
}
}  // namespace

CurveSegment::CurveSegment(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3)
    : p_{p0, p1, p2, p3} {
    knot_[0] = 0;
    // Each knot gap is the square root of the distance between its points: gaps of 4, 9 and 4 m
    // give knots 0, 2, 5 and 7.
    for (int i = 1; i < 4; ++i)
        knot_[i] = knot_[i - 1] + std::max(std::sqrt(glm::length(p_[i] - p_[i - 1])), kMinKnotGap);
    float chord = glm::length(p2 - p1);
    // A 100 m chord gets 400 steps and a 1 m chord is raised from 4 to 8. Beyond 256 m the cap
    // holds and the steps grow longer.
    int n = std::clamp(static_cast<int>(std::ceil(chord / kSampleSpacing)), kMinSamples, kMaxSamples);
    arc_.resize(n + 1);
    sample_.resize(n + 1);
    sample_[0] = evaluate(0);
    arc_[0] = 0;
    for (int k = 1; k <= n; ++k) {
        sample_[k] = evaluate(static_cast<float>(k) / n);
        arc_[k] = arc_[k - 1] + glm::length(sample_[k] - sample_[k - 1]);
    }
}

// Maps u from 0..1 onto the middle knot interval, then blends four points to three, two and one.
// At u = 0 this gives p1 and at u = 1 p2, so neighbouring segments meet.
glm::vec3 CurveSegment::evaluate(float u) const {
    const float* t = knot_;
    float x = t[1] + u * (t[2] - t[1]);
    glm::vec3 a1 = lerpKnots(p_[0], p_[1], t[0], t[1], x);
    glm::vec3 a2 = lerpKnots(p_[1], p_[2], t[1], t[2], x);
    glm::vec3 a3 = lerpKnots(p_[2], p_[3], t[2], t[3], x);
    glm::vec3 b1 = lerpKnots(a1, a2, t[0], t[2], x);
    glm::vec3 b2 = lerpKnots(a2, a3, t[1], t[3], x);
    return lerpKnots(b1, b2, t[1], t[2], x);
}

glm::vec3 CurveSegment::derivative(float u) const {
    // The pyramid differentiated level by level (product rule on each linear blend).
    const float* t = knot_;
    float x = t[1] + u * (t[2] - t[1]);
    glm::vec3 a1 = lerpKnots(p_[0], p_[1], t[0], t[1], x);
    glm::vec3 a2 = lerpKnots(p_[1], p_[2], t[1], t[2], x);
    glm::vec3 a3 = lerpKnots(p_[2], p_[3], t[2], t[3], x);
    glm::vec3 da1 = (p_[1] - p_[0]) / (t[1] - t[0]);
    glm::vec3 da2 = (p_[2] - p_[1]) / (t[2] - t[1]);
    glm::vec3 da3 = (p_[3] - p_[2]) / (t[3] - t[2]);
    glm::vec3 b1 = lerpKnots(a1, a2, t[0], t[2], x);
    glm::vec3 b2 = lerpKnots(a2, a3, t[1], t[3], x);
    // A blend's weights move with x as well as its ends, hence the slope between the ends plus the
    // blend of their own derivatives.
    glm::vec3 db1 = (a2 - a1) / (t[2] - t[0]) + lerpKnots(da1, da2, t[0], t[2], x);
    glm::vec3 db2 = (a3 - a2) / (t[3] - t[1]) + lerpKnots(da2, da3, t[1], t[3], x);
    // This is a rate per knot unit, not per metre; tangentAt uses only its direction.
    return (b2 - b1) / (t[2] - t[1]) + lerpKnots(db1, db2, t[1], t[2], x);
}

float CurveSegment::paramAt(float s) const {
    if (arc_.size() < 2 || s <= 0) return 0;
    // With both ends handled here, k below is at least 1 and stays inside the table.
    if (s >= arc_.back()) return 1;
    size_t k =
        static_cast<size_t>(std::upper_bound(arc_.begin(), arc_.end(), s) - arc_.begin());  // arc_[k-1] <= s < arc_[k]
    float span = arc_[k] - arc_[k - 1];
    float f = span > 0 ? (s - arc_[k - 1]) / span : 0;
    // With 8 steps, arc_[2] = 1 and arc_[3] = 3, s = 2.5 gives k = 3, f = 0.75 and u = 2.75 / 8,
    // about 0.34.
    return (static_cast<float>(k - 1) + f) / static_cast<float>(arc_.size() - 1);
}

glm::vec3 CurveSegment::positionAt(float s) const {
    // A default-built segment has all its knots at 0, so evaluating it would divide by zero.
    if (arc_.empty()) return p_[1];
    return evaluate(paramAt(s));
}

glm::vec3 CurveSegment::tangentAt(float s) const {
    glm::vec3 d = arc_.empty() ? glm::vec3(0) : derivative(paramAt(s));
    // Where the derivative vanishes the chord gives the direction, and where p1 and p2 coincide
    // too, +Z does, so callers still get a unit vector.
    if (glm::length(d) > 1e-6f) return glm::normalize(d);
    glm::vec3 chord = p_[2] - p_[1];
    if (glm::length(chord) > 1e-6f) return glm::normalize(chord);
    return {0, 0, 1};
}

// Measures against the straight steps of the table, not the exact curve. An empty table returns 0
// and leaves distSq at the largest float.
float CurveSegment::nearest(const glm::vec3& p, float& distSq) const {
    distSq = std::numeric_limits<float>::max();
    float best = 0;
    for (size_t k = 0; k + 1 < sample_.size(); ++k) {
        glm::vec3 a = sample_[k], ab = sample_[k + 1] - a;
        float len2 = glm::dot(ab, ab);
        // For a step from x = 0 to x = 2 and p at x = 3, f is 1.5 and is clamped to 1, the step's
        // end.
        float f = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        glm::vec3 q = a + ab * f;
        float d2 = glm::dot(p - q, p - q);
        if (d2 < distSq) {
            distSq = d2;
            best = arc_[k] + f * (arc_[k + 1] - arc_[k]);
        }
    }
    return best;
}

void Curve::build(const std::vector<glm::vec3>& points, bool closed) {
    points_ = points;
    closed_ = closed;
    segments_.clear();
    starts_.clear();
    length_ = 0;
    size_t n = points.size();
    // A lone point makes no segment but stays in points_, where sampleAt finds it.
    if (n < 2) return;
    // Neighbours of point i: wrapped on a closed curve; on an open one, phantoms mirror the end pieces.
    auto at = [&](long i) -> glm::vec3 {
        // The remainder of a negative number is negative in C++, so n is added and the remainder
        // taken again: with 5 points, -1 becomes 4.
        if (closed)
            return points[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) %
                                              static_cast<long>(n))];
        if (i < 0) return 2.0f * points[0] - points[1];
        if (i >= static_cast<long>(n)) return 2.0f * points[n - 1] - points[n - 2];
        return points[static_cast<size_t>(i)];
    };
    // A closed curve has one more piece, from the last point back to the first.
    size_t count = closed ? n : n - 1;
    for (size_t i = 0; i < count; ++i) {
        long li = static_cast<long>(i);
        starts_.push_back(length_);
        segments_.emplace_back(at(li - 1), at(li), at(li + 1), at(li + 2));
        length_ += segments_.back().length();
    }
}

// The last point of an open curve begins no segment, so it falls through to the full length, as
// does an index past the end.
float Curve::pointDistance(size_t i) const {
    if (i < starts_.size()) return starts_[i];
    return length_;
}

float Curve::wrap(float d) const {
    if (!(length_ > 0)) return 0;
    if (!std::isfinite(d)) return 0;
    if (!closed_) return std::clamp(d, 0.0f, length_);
    // On a closed curve of 100 m, 250 becomes 50, and -30 becomes 70 after the correction below.
    d = std::fmod(d, length_);
    if (d < 0) d += length_;
    if (d >= length_) d = 0;  // fmod rounding
    return d;
}

SplineSample Curve::sampleAt(float distance) const {
    SplineSample s;
    if (segments_.empty()) {
        if (!points_.empty()) s.position = points_[0];
        return s;
    }
    s.distance = wrap(distance);
    // The first start is 0 and wrap gives nothing below it, so subtracting 1 cannot underflow.
    // With starts 0, 40 and 90, a distance of 40 picks segment 1 at local 0.
    size_t i = static_cast<size_t>(std::upper_bound(starts_.begin(), starts_.end(), s.distance) - starts_.begin()) - 1;
    float local = s.distance - starts_[i];
    s.position = segments_[i].positionAt(local);
    s.tangent = segments_[i].tangentAt(local);
    return s;
}

float Curve::nearestDistance(const glm::vec3& p) const {
    float best = 0, bestSq = std::numeric_limits<float>::max();
    for (size_t i = 0; i < segments_.size(); ++i) {
        float d2 = 0;
        float local = segments_[i].nearest(p, d2);
        // The strict comparison keeps the earlier segment on a tie, such as at a shared control
        // point.
        if (d2 < bestSq) {
            bestSq = d2;
            best = starts_[i] + local;
        }
    }
    return best;
}

std::vector<SplineSample> Curve::sampleEvery(float step) const {
    std::vector<SplineSample> out;
    if (!(step > 0) || segments_.empty()) return out;
    size_t count = static_cast<size_t>(std::floor(length_ / step));
    out.reserve(count + 2);
    for (size_t k = 0; k <= count; ++k) {
        float d = static_cast<float>(k) * step;
        // The end is added separately, so a step landing on it is dropped: 100 m at step 25 gives
        // 0, 25, 50, 75 and then the end.
        if (d >= length_ - 1e-4f) break;
        out.push_back(sampleAt(d));
    }
    // The end itself: sampleAt would wrap a closed curve's length to 0, so take the last piece's end directly.
    SplineSample end;
    end.distance = length_;
    end.position = segments_.back().positionAt(segments_.back().length());
    end.tangent = segments_.back().tangentAt(segments_.back().length());
    out.push_back(end);
    return out;
}

glm::quat orientation(const glm::vec3& forward, const glm::vec3& up) {
    if (glm::length(forward) < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = glm::normalize(forward);
    glm::vec3 u = glm::length(up) > 1e-6f ? glm::normalize(up) : glm::vec3(0, 1, 0);
    // Nearly parallel vectors have almost no cross product, so another up is taken: +Z, or +X when
    // forward itself runs mostly along Z.
    if (std::fabs(glm::dot(f, u)) > 0.9999f) u = std::fabs(f.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    // The order matters: up cross forward gives right (Y cross Z is X), so the three columns form
    // a rotation and not a mirror image.
    glm::vec3 right = glm::normalize(glm::cross(u, f));
    glm::vec3 realUp = glm::cross(f, right);
    return glm::quat_cast(glm::mat3(right, realUp, f));
}

bool headingOf(const glm::vec3& direction, glm::quat& out) {
    glm::vec3 flat(direction.x, 0, direction.z);
    if (glm::length(flat) < 1e-6f) return false;
    // With x before z the angle is 0 facing +Z and 90 degrees facing +X.
    out = glm::angleAxis(std::atan2(flat.x, flat.z), glm::vec3(0, 1, 0));
    return true;
}

}  // namespace splines
