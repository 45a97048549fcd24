// VehiclePath: junction choice going forward, retracing going backward, and keeping the history short.
#include "packages/splines/vehicle_path.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "packages/splines/junction_marker.h"
#include "packages/splines/spline.h"

namespace splines {

namespace {
constexpr float kEps = 1e-4f;
constexpr int kMaxSwitchesPerStep = 16;  // a ring of connections that all lead on at once must not hang a frame
constexpr size_t kHistoryLegs = 32;      // junctions behind the tail that a reversing vehicle can retrace
constexpr float kInf = std::numeric_limits<float>::infinity();
}  // namespace

float VehiclePath::place(Spline& spline, float distance, float length) {
    legs_.clear();
    length_ = std::max(length, 0.0f);
    float head = spline.wrap(distance);
    float tail = spline.closed ? head - length_ : std::max(head - length_, 0.0f);
    legs_.push_back({&spline, spline.wrap(tail), head - tail});
    return head - tail;
}

float VehiclePath::advance(float delta) {
    if (legs_.empty() || !std::isfinite(delta)) return 0;
    float moved = delta > 0 ? forward(delta) : (delta < 0 ? -backward(-delta) : 0.0f);
    forget();
    return moved;
}

float VehiclePath::forward(float m) {
    float moved = 0;
    for (int switches = 0; m > 0;) {
        Leg& leg = legs_.back();
        Spline* s = leg.spline.get();
        if (!s) break;
        float len = s->length();
        float d = s->wrap(leg.start + leg.length);
        float room = s->closed ? kInf : len - d;
        // The nearest junction ahead whose flag sends vehicles onto its branch, read as the head reaches it.
        // A point exactly under the head counts only when the head is held at the open end.
        float ahead = kInf;
        JunctionMarker* take = nullptr;
        for (const Spline::Junction& j : s->junctions()) {
            JunctionMarker* mk = j.marker.get();
            if (switches >= kMaxSwitchesPerStep || !mk || !mk->UseJunction || !mk->connectedSpline) continue;
            float a = j.distance - d;
            if (s->closed && a <= 0) a += len;
            bool heldAtEnd = !s->closed && room <= kEps && std::fabs(a) <= kEps;
            if ((a > 0 || heldAtEnd) && a < ahead) ahead = std::max(a, 0.0f), take = mk;
        }
        // Within a hair of the step's end counts as reached: steps summed in floats must not land on the point
        // and then stand on it without having taken it.
        if (take && ahead <= m + kEps && ahead <= room + kEps) {
            leg.length += ahead;
            moved += ahead;
            m -= ahead;
            Spline* branch = take->connectedSpline.get();
            legs_.push_back({branch, branch->wrap(take->entryDistance), 0});
            ++switches;
            continue;
        }
        float step = std::min(m, std::max(room, 0.0f));
        leg.length += step;
        moved += step;
        break;
    }
    return moved;
}

float VehiclePath::backward(float m) {
    // The tail leads when reversing: it may use the history behind it, and then the spline its first leg is on.
    float total = 0;
    for (const Leg& l : legs_) total += l.length;
    float tailAlong = total - length_;  // metres of history behind the tail (negative: the tail waits at the start)
    Leg& first = legs_.front();
    Spline* s0 = first.spline.get();
    float extra = !s0 ? 0.0f : (s0->closed ? kInf : first.start);
    m = std::min(m, std::max(tailAlong + extra, 0.0f));
    if (m <= 0) return 0;
    float need = m - std::max(tailAlong, 0.0f);
    if (need > 0 && s0) {
        first.start = s0->wrap(first.start - need);
        first.length += need;
    }
    // Take the distance off the head's end; an emptied leg means the head went back through its junction.
    float left = m;
    while (left > 0) {
        Leg& last = legs_.back();
        if (left <= last.length || legs_.size() == 1) {
            last.length = std::max(last.length - left, 0.0f);
            break;
        }
        left -= last.length;
        legs_.pop_back();
    }
    return m;
}

size_t VehiclePath::legBehind(float behind, float& along) const {
    size_t i = legs_.size() - 1;
    along = legs_[i].length - behind;
    while (along < 0 && i > 0) {
        --i;
        along += legs_[i].length;
    }
    along = std::max(along, 0.0f);
    return i;
}

TrackPoint VehiclePath::pointBehind(float behind) const {
    if (legs_.empty()) return {};
    float along = 0;
    const Leg& leg = legs_[legBehind(std::max(behind, 0.0f), along)];
    Spline* s = leg.spline.get();
    return {s, s ? s->wrap(leg.start + along) : 0.0f};
}

void VehiclePath::forget() {
    float along = 0;
    size_t tail = legBehind(length_, along);
    // A full lap of a closed spline behind the tail: nothing earlier can be reached by reversing along it.
    Spline* s = legs_[tail].spline.get();
    if (s && s->closed && along > s->length()) {
        Leg& leg = legs_[tail];
        leg.start = s->wrap(leg.start + along);
        leg.length -= along;
        legs_.erase(legs_.begin(), legs_.begin() + static_cast<long>(tail));
        return;
    }
    if (tail > kHistoryLegs) legs_.erase(legs_.begin(), legs_.begin() + static_cast<long>(tail - kHistoryLegs));
}

}  // namespace splines
