// The road a vehicle has driven: a short history of legs (one stretch of one spline each), with the head at the
// end of the last leg. Moving forward extends the head through the junctions it reaches; every car sits a fixed
// distance behind the head along this history, so a long vehicle bends through a junction car by car and never
// splits. Moving backward retraces the history, back through the junctions the vehicle took.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/handle.h"

namespace splines {

class Spline;

/// A place on the network: a spline and metres along it.
struct TrackPoint {
    Spline* spline = nullptr;
    float distance = 0;
};

class VehiclePath {
public:
    /// Starts afresh with the head at `distance` on `spline` and the tail `length` metres behind it. Returns how
    /// far behind the head the path reaches: less than `length` when the start of an open spline is nearer.
    float place(Spline& spline, float distance, float length);
    /// Moves the head by `delta` metres (negative: backward); returns the signed distance actually moved, which
    /// is shorter when the head or the tail meets the end of an open spline.
    float advance(float delta);
    /// The point `behind` metres behind the head along the road driven (held at the history's start).
    TrackPoint pointBehind(float behind) const;
    bool placed() const { return !legs_.empty(); }
    /// Legs kept (tests look at the bookkeeping staying small).
    size_t legCount() const { return legs_.size(); }

private:
    struct Leg {
        engine::Handle<Spline> spline;
        float start = 0;   // metres along the spline where the leg begins
        float length = 0;  // metres driven on it
    };
    float forward(float m);
    float backward(float m);
    void forget();
    size_t legBehind(float behind, float& along) const;

    std::vector<Leg> legs_;
    float length_ = 0;
};

}  // namespace splines
