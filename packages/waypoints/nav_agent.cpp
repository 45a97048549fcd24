// NavAgent: heading, speed and the step toward the destination.
#include "packages/waypoints/nav_agent.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"

namespace waypoints {

namespace {
constexpr float kArrive = 0.05f;      // metres: close enough to count as there
constexpr float kSlowestTurn = 0.1f;  // share of the cruising speed kept when facing away from the target
constexpr float kOnCourse = 0.7f;     // cosine of the angle under which the agent may land on its target

glm::vec3 turnToward(const glm::vec3& from, const glm::vec3& to, float maxRadians) {
    float angle = std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f));
    if (maxRadians <= 0 || angle <= maxRadians) return to;
    float side = glm::cross(from, to).y >= 0 ? 1.0f : -1.0f;
    return glm::angleAxis(side * maxRadians, glm::vec3(0, 1, 0)) * from;
}

float approach(float value, float target, float maxStep) {
    if (value < target) return std::min(value + maxStep, target);
    return std::max(value - maxStep, target);
}
}  // namespace

void NavAgent::describe(engine::TypeBuilder<NavAgent>& t) {
    t.field("speed", &NavAgent::speed, "cruising speed", "m/s");
    t.field("acceleration", &NavAgent::acceleration, "for speeding up and braking (0: at once)", "m/s2");
    t.field("angularSpeed", &NavAgent::angularSpeed, "turning rate (0: at once)", "deg/s");
    t.field("stoppingDistance", &NavAgent::stoppingDistance, "how far short of a final destination it halts", "m");
    t.op("Stop", &NavAgent::Stop);
}

void NavAgent::setDestination(const glm::vec3& point, bool stopThere) {
    destination_ = point;
    stopThere_ = stopThere;
    hasDestination_ = true;
}

void NavAgent::Stop() { hasDestination_ = false; }

float NavAgent::remainingDistance() const {
    return hasDestination_ ? glm::length(destination_ - object().transform().position()) : 0.0f;
}

bool NavAgent::arrived() const {
    return hasDestination_ && stopThere_ && currentSpeed_ <= 0 && remainingDistance() <= stoppingDistance + kArrive;
}

void NavAgent::update() {
    float dt = engine::Time::deltaTime();
    if (dt <= 0) return;
    auto& tf = object().transform();
    glm::vec3 pos = tf.position();
    glm::vec3 heading = tf.forward();
    heading.y = 0;
    heading = glm::length(heading) > 1e-4f ? glm::normalize(heading) : glm::vec3(0, 0, 1);

    glm::vec3 to = destination_ - pos;
    float dist = glm::length(to);
    float goal = stopThere_ ? stoppingDistance : 0.0f;  // metres short of the destination where it ends
    if (hasDestination_ && !stopThere_ && dist <= kArrive) hasDestination_ = false;  // passed through: coast
    bool steering = hasDestination_ && dist > goal + 1e-4f;
    float want = 0;
    float facing = 1;
    glm::vec3 flat(to.x, 0, to.z);
    float flatLen = glm::length(flat);
    if (steering) {
        want = speed;
        if (flatLen > 1e-4f) {
            glm::vec3 dir = flat / flatLen;
            heading = turnToward(heading, dir, glm::radians(angularSpeed) * dt);
            facing = glm::dot(heading, dir);
            want *= std::clamp(facing, kSlowestTurn, 1.0f);
            // Slow enough that the turning circle still passes through the target: radius v / turn rate must
            // stay within dist / (2 sin angle), or the agent would circle round its target for ever.
            float side = std::fabs(glm::cross(heading, dir).y);
            if (angularSpeed > 0 && side > 1e-3f) want = std::min(want, glm::radians(angularSpeed) * dist / (2 * side));
        }
        if (stopThere_ && acceleration > 0) {
            // The fastest speed that can still brake to rest within the distance left, in whole frames: the
            // stopping distance of v at deceleration a, stepping dt, is v² / 2a + v dt / 2.
            float a = acceleration, half = a * dt / 2;
            want = std::min(want, std::sqrt(half * half + 2 * a * (dist - goal)) - half);
        }
    }
    currentSpeed_ = acceleration > 0 ? approach(currentSpeed_, want, acceleration * dt) : want;
    // At a final destination it stays put while the last of its speed runs out.
    bool holding = hasDestination_ && stopThere_ && !steering;
    float step = holding ? 0.0f : currentSpeed_ * dt;
    if (step > 0) {
        if (steering && (flatLen <= 1e-4f || (facing >= kOnCourse && step >= dist - goal))) {
            // Straight at a target right above or below, and onto the goal rather than past it.
            pos += to * (std::min(step, dist - goal) / dist);
        } else {
            pos += heading * step;
            if (steering && flatLen > 1e-4f) pos.y += to.y * std::min(1.0f, step / flatLen);
        }
        tf.setPosition(pos);
    }
    tf.setRotation(glm::angleAxis(std::atan2(heading.x, heading.z), glm::vec3(0, 1, 0)));
}

BUSLINE_REGISTER(NavAgent)

}  // namespace waypoints
