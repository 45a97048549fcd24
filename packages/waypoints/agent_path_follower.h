// AgentPathFollower: steers the NavAgent on its own object from waypoint to waypoint (traffic cars). A waypoint
// counts as reached within reachDistance; the agent drives through intermediate waypoints at speed and brakes
// only for the last point of an open path. Its speed is the agent's cruising speed.
#pragma once
#include "packages/waypoints/path_follower.h"

namespace waypoints {

class NavAgent;

class AgentPathFollower : public PathFollower {
    BUSLINE_COMPONENT(AgentPathFollower)
public:
    float reachDistance = 1.0f;  ///< designer: how near a waypoint counts as reached, m

    void SetSpeed(float metresPerSecond) override;
    float travelSpeed() const override;
    void validate(engine::SceneCheck& check) const override;
    /// The agent it steers: the NavAgent on the same object, or nullptr.
    NavAgent* agent() const;

protected:
    void headFor(int target, bool fromHere) override;
    void travel(float dt) override;
    void halt() override;

private:
    NavAgent* needAgent() const;
};

}  // namespace waypoints
