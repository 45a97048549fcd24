// Transform maths.
#include "engine/core/transform.h"

#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/object.h"

namespace engine {

glm::quat Transform::fromEuler(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::toEuler(const glm::quat& q) {
    // Inverse of fromEuler (heading * pitch * roll), angles in 0..360 like a designer sees them.
    glm::mat3 m = glm::mat3_cast(q);
    float sp = -m[2][1];
    sp = std::fmax(-1.0f, std::fmin(1.0f, sp));
    float pitch = std::asin(sp);
    float heading, roll;
    if (std::fabs(sp) < 0.9999f) {
        heading = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        heading = std::atan2(-m[0][2], m[0][0]);
        roll = 0;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        if (deg >= 359.9999f) deg = 0;
        return deg;
    };
    return {wrap(glm::degrees(pitch)), wrap(glm::degrees(heading)), wrap(glm::degrees(roll))};
}

namespace {
// Bit for bit: a value that compares equal but is not the same bits (-0 and 0) still makes the matrix afresh, so
// that what the cache gives is always what the sums would give now.
template <class T>
bool same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

const glm::mat4& Transform::world() const {
    static uint64_t lastStamp = 0;
    const Transform* parent = owner_.parent() ? &owner_.parent()->transform() : nullptr;
    if (parent) parent->world();
    const uint64_t parentStamp = parent ? parent->cache_.stamp : 0;
    Cache& c = cache_;
    if (c.stamp && c.parent == parent && c.parentStamp == parentStamp && same(c.position, localPosition) &&
        same(c.rotation, localRotation) && same(c.scale, localScale))
        return c.world;
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(glm::mat4(1.0f), localScale);
    c.world = parent ? parent->cache_.world * local : local;
    c.position = localPosition;
    c.rotation = localRotation;
    c.scale = localScale;
    c.parent = parent;
    c.parentStamp = parentStamp;
    c.stamp = ++lastStamp;
    return c.world;
}

glm::vec3 Transform::position() const {
    if (Object* p = owner_.parent()) return p->transform().transformPoint(localPosition);
    return localPosition;
}

void Transform::setPosition(const glm::vec3& world) {
    if (Object* p = owner_.parent())
        localPosition = p->transform().inverseTransformPoint(world);
    else
        localPosition = world;
}

glm::quat Transform::rotation() const {
    // Made from the rotations alone: the matrix is not needed for it, and a sensor or a wheel asking for its
    // direction every frame then leaves its own cache alone.
    if (Object* p = owner_.parent()) return p->transform().rotation() * localRotation;
    return localRotation;
}

void Transform::setRotation(const glm::quat& world) {
    if (Object* p = owner_.parent())
        localRotation = glm::inverse(p->transform().rotation()) * world;
    else
        localRotation = world;
}

glm::vec3 Transform::eulerAngles() const { return toEuler(rotation()); }
void Transform::setEulerAngles(const glm::vec3& d) { setRotation(fromEuler(d)); }
glm::vec3 Transform::localEulerAngles() const { return toEuler(localRotation); }
void Transform::setLocalEulerAngles(const glm::vec3& d) { localRotation = fromEuler(d); }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = std::fabs(glm::dot(dir, glm::normalize(worldUp))) > 0.9999f ? glm::vec3(0, 0, 1) : worldUp;
    // Columns right, up, forward with forward = +Z and right = up x forward.
    glm::vec3 right = glm::normalize(glm::cross(up, dir));
    glm::vec3 realUp = glm::cross(dir, right);
    setRotation(glm::quat_cast(glm::mat3(right, realUp, dir)));
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}

}  // namespace engine
