// PathFollower: start, stop, point order and waypoint events.
#include "packages/waypoints/path_follower.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene_check.h"
#include "engine/core/time.h"
#include "packages/waypoints/waypoint_path.h"

namespace waypoints {

// The first `update` settles whether a pending follower sets off, and later ones call the
// subclass's `travel` while it is moving. `travel` reports each waypoint through `arrived`, which
// chooses the next target, hands it to `headFor` and then runs the events. Those may call back
// into `StartMoving` or `Stop`, so both raise `serial_` for `arrived` to compare.
void WaypointEvent::describe(engine::StructBuilder<WaypointEvent>& s) {
    s.field("point", &WaypointEvent::point, "waypoint index");
    s.field("calls", &WaypointEvent::calls, "run in order when the follower reaches it");
}
BUSLINE_REGISTER_STRUCT(WaypointEvent)

void PathFollower::update() {
    if (run_ == Run::Pending) {
        if (playOnStart)
            StartMoving();
        else
            run_ = Run::Stopped;
    }
    // Tested after the start above, so a follower that sets off in this frame also travels in it.
    if (run_ == Run::Moving) travel(engine::Time::deltaTime());
}

void PathFollower::StartMoving() {
    ++serial_;
    // Holds until the path proves usable: the early returns below leave the follower stopped.
    run_ = Run::Stopped;
    WaypointPath* p = path.get();
    if (!p) {
        missing("path");
        return;
    }
    points_ = p->points();
    closed_ = p->closed;
    if (points_.empty()) {
        engine::sceneError(typeName(), "path", object().path(),
                           "the path \"" + p->object().path() + "\" has no points");
        return;
    }
    int n = static_cast<int>(points_.size());
    int s = startPoint;
    if (s < 0 || s >= n) {
        // With 4 points, 7 becomes 3 and -2 becomes 0. The empty case has returned above, so the
        // upper bound is never below 0.
        s = std::clamp(s, 0, n - 1);
        engine::sceneError(typeName(), "startPoint", object().path(),
                           std::to_string(startPoint) + " is not a waypoint (0 to " + std::to_string(n - 1) +
                               "); it heads for " + std::to_string(s));
    }
    run_ = Run::Moving;
    target_ = s;
    headFor(s, true);
}

void PathFollower::Stop() {
    ++serial_;
    run_ = Run::Stopped;
    halt();
}

int PathFollower::after(int index) const {
    int n = static_cast<int>(points_.size());
    int next = index + (reverse ? -1 : 1);
    // The second % is for reverse travel: from index 0 of 4, -1 % 4 is -1 in C++, and adding 4
    // gives 3.
    if (closed_) return (next % n + n) % n;
    return next >= 0 && next < n ? next : -1;
}

// The next target, or the stop at the end, is settled before the events run, so a `StartMoving` or
// `Stop` made by an event has the last word.
bool PathFollower::arrived() {
    int reached = target_;
    currentPoint = reached;
    int next = after(reached);
    if (next < 0) {
        run_ = Run::Stopped;
        target_ = -1;
    } else {
        target_ = next;
        headFor(next, false);
    }
    // A restart by an event leaves `run_` at Moving, so only the changed count tells the caller to
    // drop the rest of its step.
    unsigned serial = serial_;
    // By index: a call may change the list.
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].point == reached) engine::invokeBindings(events[i].calls);
    return run_ == Run::Moving && serial == serial_ && isActiveAndEnabled();
}

void PathFollower::validate(engine::SceneCheck& check) const {
    WaypointPath* p = path.get();
    if (!p) {
        check.problem("path", "no waypoint path to follow");
        return;
    }
    // Climbs from the path's object to the root, which also catches a path on the follower's own
    // object.
    for (engine::Object* o = &p->object(); o; o = o->parent())
        if (o == &object())
            check.problem("path", "the path is part of the follower's own hierarchy and would move with it");
    int n = static_cast<int>(p->pointCount());
    auto range = " (the path \"" + p->object().path() + "\" has " + std::to_string(n) + " points)";
    // An empty path skips this check but not the one on events, where every entry is then out of
    // range.
    if (n > 0 && (startPoint < 0 || startPoint >= n))
        check.problem("startPoint", std::to_string(startPoint) + " is not a waypoint" + range);
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].point < 0 || events[i].point >= n)
            check.problem("events", "entry " + std::to_string(i) + ": point " + std::to_string(events[i].point) +
                                        " is not a waypoint" + range);
}

}  // namespace waypoints
