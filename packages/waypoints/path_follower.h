// PathFollower: what both waypoint followers share. A follower heads for its start point from wherever its
// object stands, then on from point to point (backward through the indices when reversed) and, on an open path,
// stops at the last one. Reaching a point makes it the current point and runs that point's events (designer
// bindings, in list order); an event may stop, restart or disable the follower.
// Without an explicit StartMoving or Stop before its first frame, a follower with playOnStart sets off by itself.
#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/binding.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflection.h"
#include "packages/waypoints/waypoint_path.h"

namespace waypoints {

/// The calls made when a follower reaches one waypoint.
struct WaypointEvent {
    BUSLINE_STRUCT(WaypointEvent)
    int point = 0;           ///< waypoint index
    engine::Bindings calls;  ///< run in order when the follower reaches it
};

class PathFollower : public engine::Component {
public:
    engine::Handle<WaypointPath> path;  ///< designer: the waypoints to follow
    int startPoint = 0;                 ///< the first waypoint to head for
    bool reverse = false;               ///< go through the waypoints toward index 0
    bool playOnStart = true;            ///< set off by itself in the first frame
    std::vector<WaypointEvent> events;  ///< designer: calls per waypoint
    int currentPoint = -1;              ///< code: the last waypoint reached (-1: none yet)

    void update() override;
    void validate(engine::SceneCheck& check) const override;

    /// Sets off toward startPoint from where the object stands, then on along the path.
    void StartMoving();
    /// Stops where it is; StartMoving sets off again.
    void Stop();
    /// Changes the travel speed, m/s.
    virtual void SetSpeed(float metresPerSecond) = 0;
    /// The travel speed, m/s.
    virtual float travelSpeed() const = 0;
    /// Whether it is on its way (not stopped, not finished).
    bool isMoving() const { return run_ == Run::Moving; }

protected:
    template <class T>
    static void describeFollower(engine::TypeBuilder<T>& t);
    /// Begins the way to waypoint `target`; `fromHere` for the first one, from the object's own position.
    virtual void headFor(int target, bool fromHere) = 0;
    /// One frame of travel; calls arrived() at the target.
    virtual void travel(float dt) = 0;
    /// Stop hook.
    virtual void halt() {}
    /// The target is reached: current point, next target, events. False when travel must not go on this frame.
    bool arrived();
    /// The waypoint after `index` in travel order, or -1 at the end of an open path.
    int after(int index) const;

    std::vector<glm::vec3> points_;  // taken when setting off, so the path holds still during a walk
    int target_ = -1;

private:
    enum class Run { Pending, Moving, Stopped };
    Run run_ = Run::Pending;
    unsigned serial_ = 0;  // counts starts and stops, so an event's StartMoving or Stop is noticed
    bool closed_ = false;
};

template <class T>
void PathFollower::describeFollower(engine::TypeBuilder<T>& t) {
    using engine::Handle;
    t.template field<Handle<WaypointPath>>("path", &PathFollower::path, "the waypoints to follow");
    t.template field<int>("startPoint", &PathFollower::startPoint, "the first waypoint to head for");
    t.template field<bool>("reverse", &PathFollower::reverse, "go through the waypoints toward index 0");
    t.template field<bool>("playOnStart", &PathFollower::playOnStart, "set off by itself in the first frame");
    t.template field<std::vector<WaypointEvent>>("events", &PathFollower::events, "calls per waypoint");
    t.template field<int>("currentPoint", &PathFollower::currentPoint, "code: the last waypoint reached");
    t.op("StartMoving", &PathFollower::StartMoving);
    t.op("Stop", &PathFollower::Stop);
    t.op("SetSpeed", &PathFollower::SetSpeed);
}

}  // namespace waypoints
