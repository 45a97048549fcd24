// Triangle meshes for the renderer: the built-in primitive shapes and meshes generated in code (roads, rails).
// Winding: for every triangle (a, b, c), cross(b - a, c - a) points out of the surface, along its normal.
#pragma once
#include <cstdint>
#include <glm/gtc/type_precision.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::u8vec4 color{255, 255, 255, 255};  ///< multiplied with the renderer's colour
    /// Texture coordinates: 0..1 across each face of a shape, metres along and across a swept strip; the
    /// renderer multiplies them by its `uvScale`.
    glm::vec2 uv{0.0f};
};

/// The built-in shapes, each of unit size and centred on the origin; scale the transform for other sizes.
/// Texture coordinates: a box or plane face reads upright from outside (v up the side faces, up = +Z on the
/// top); a cylinder, sphere or capsule wraps u once around Y with v from bottom to top.
enum class Shape {
    Box,       ///< 1 x 1 x 1
    Cylinder,  ///< diameter 1, height 1 along Y
    Sphere,    ///< diameter 1
    Capsule,   ///< diameter 1, height 2 along Y
    Plane,     ///< 1 x 1 in XZ, facing +Y
};

/// The shape's designer name ("box", "cylinder", "sphere", "capsule", "plane").
std::string_view shapeName(Shape s);
/// Shape by designer name, or nothing for an unknown name.
std::optional<Shape> shapeByName(std::string_view name);
/// Every designer name, comma separated (for messages).
std::string shapeNames();

class Mesh {
public:
    Mesh(std::string name, std::vector<Vertex> vertices, std::vector<uint32_t> indices);

    const std::string& name() const { return name_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    size_t triangleCount() const { return indices_.size() / 3; }
    /// Process-unique number: the GPU cache keys uploads by it.
    uint64_t id() const { return id_; }
    glm::vec3 boundsMin() const { return min_; }
    glm::vec3 boundsMax() const { return max_; }
    /// Centre and radius of a sphere holding every vertex (for culling), in mesh units.
    glm::vec3 boundsCenter() const { return (min_ + max_) * 0.5f; }
    float boundsRadius() const { return radius_; }

    /// The shared mesh of a built-in shape.
    static std::shared_ptr<const Mesh> primitive(Shape s);

private:
    std::string name_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    uint64_t id_;
    glm::vec3 min_{0.0f}, max_{0.0f};
    float radius_ = 0;
};

}  // namespace engine::render
