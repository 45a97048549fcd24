// Position, rotation and scale of an object, local to its parent.
// World convention: X right, Y up, Z forward; a positive heading turns Z toward X (clockwise seen from above).
#pragma once
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Object;

class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    /// Local-to-world matrix, through every ancestor. Kept from the last call while neither this transform nor an
    /// ancestor's changed, so asking every step costs a comparison.
    glm::mat4 localToWorld() const { return world(); }
    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    /// Euler angles in degrees (pitch x, heading y, roll z), applied roll, then pitch, then heading.
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    /// Turns about a world axis through the object's own position, by degrees.
    void rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    /// Points forward at a world position, keeping world up as up.
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

    static glm::quat fromEuler(const glm::vec3& degrees);
    static glm::vec3 toEuler(const glm::quat& q);

private:
    const glm::mat4& world() const;

    Object& owner_;
    // The last world matrix and what it was made from; `stamp` is unique to each making, so a child can tell
    // whether its parent's matrix is still the one it used.
    struct Cache {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        const Transform* parent = nullptr;
        uint64_t parentStamp = 0;
        uint64_t stamp = 0;  // 0: never made
        glm::mat4 world{1.0f};
    };
    mutable Cache cache_;
};

}  // namespace engine
