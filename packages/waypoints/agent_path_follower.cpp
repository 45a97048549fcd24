// AgentPathFollower: destinations for the agent and arrival checks.
#include "packages/waypoints/agent_path_follower.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene_check.h"
#include "packages/waypoints/nav_agent.h"

namespace waypoints {

// Each frame `travel` measures how far the object stands from the target point. Within reach,
// `arrived` picks the next point and passes it through `headFor` to the NavAgent, whose own update
// moves the object. The agent is looked up on each call, not kept.
void AgentPathFollower::describe(engine::TypeBuilder<AgentPathFollower>& t) {
    describeFollower(t);
    t.field("reachDistance", &AgentPathFollower::reachDistance, "how near a waypoint counts as reached", "m");
}

NavAgent* AgentPathFollower::agent() const { return object().getComponent<NavAgent>(); }

NavAgent* AgentPathFollower::needAgent() const {
    NavAgent* a = agent();
    if (!a) engine::sceneError(typeName(), "", object().path(), "needs a NavAgent on the same object; nothing moves");
    return a;
}

void AgentPathFollower::SetSpeed(float metresPerSecond) {
    if (NavAgent* a = needAgent()) a->speed = metresPerSecond;
}

float AgentPathFollower::travelSpeed() const {
    NavAgent* a = agent();
    return a ? a->speed : 0.0f;
}

void AgentPathFollower::headFor(int target, bool) {
    // `after` gives -1 only for the last point of an open path, so the agent brakes there and
    // drives through the others.
    if (NavAgent* a = needAgent()) a->setDestination(points_[static_cast<size_t>(target)], after(target) < 0);
}

void AgentPathFollower::travel(float) {
    NavAgent* a = needAgent();
    if (!a) return;
    // The agent may halt up to stoppingDistance + 0.05 m short, so a smaller reach would never
    // register the last point: reachDistance 1 with stoppingDistance 2 gives 2.05.
    float reach = std::max(reachDistance, a->stoppingDistance + 0.05f);
    glm::vec3 here = object().transform().position();
    // Points closer together than `reach` can be passed in one frame. The guard ends the loop on a
    // closed path whose points all lie within reach.
    for (size_t guard = 0; guard <= points_.size() && isMoving(); ++guard) {
        if (glm::length(points_[static_cast<size_t>(target_)] - here) > reach) return;
        if (!arrived()) return;
    }
}

void AgentPathFollower::halt() {
    if (NavAgent* a = agent()) a->Stop();
}

void AgentPathFollower::validate(engine::SceneCheck& check) const {
    PathFollower::validate(check);
    if (!agent()) check.problem("", "needs a NavAgent on the same object");
}

BUSLINE_REGISTER(AgentPathFollower)

}  // namespace waypoints
