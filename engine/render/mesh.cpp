// Mesh bounds, ids and the shared primitive meshes.
#include "engine/render/mesh.h"

#include <array>
#include <atomic>
#include <glm/geometric.hpp>

#include "engine/render/primitives.h"

namespace engine::render {

namespace {
// Entries must stay in the order of the Shape enum, since primitive() fills its array in table
// order but indexes it by enum value.
constexpr std::array<std::pair<Shape, std::string_view>, 5> kShapeNames{{
    {Shape::Box, "box"},
    {Shape::Cylinder, "cylinder"},
    {Shape::Sphere, "sphere"},
    {Shape::Capsule, "capsule"},
    {Shape::Plane, "plane"},
}};
// Atomic, so meshes built on several threads still draw different numbers. Counting starts at 1.
std::atomic<uint64_t> g_nextMeshId{1};
}  // namespace

std::string_view shapeName(Shape s) {
    for (auto& [shape, name] : kShapeNames)
        if (shape == s) return name;
    return "?";
}

std::optional<Shape> shapeByName(std::string_view name) {
    for (auto& [shape, n] : kShapeNames)
        if (n == name) return shape;
    return std::nullopt;
}

std::string shapeNames() {
    std::string out;
    for (auto& [shape, name] : kShapeNames) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

// An empty mesh keeps zero bounds and radius. Otherwise the radius reaches from the box's centre
// to the farthest vertex, so it needs a second pass once the box is known: a unit cube gets about
// 0.87. The sphere holds every vertex but need not be the smallest.
Mesh::Mesh(std::string name, std::vector<Vertex> vertices, std::vector<uint32_t> indices)
    : name_(std::move(name)), vertices_(std::move(vertices)), indices_(std::move(indices)), id_(g_nextMeshId++) {
    if (vertices_.empty()) return;
    min_ = max_ = vertices_[0].position;
    for (const Vertex& v : vertices_) {
        min_ = glm::min(min_, v.position);
        max_ = glm::max(max_, v.position);
    }
    glm::vec3 c = boundsCenter();
    for (const Vertex& v : vertices_) radius_ = glm::max(radius_, glm::length(v.position - c));
}

// All shapes are built on the first call and shared until the program exits; C++ guards that
// initialisation against concurrent callers.
std::shared_ptr<const Mesh> Mesh::primitive(Shape s) {
    static const std::array<std::shared_ptr<const Mesh>, kShapeNames.size()> meshes = [] {
        std::array<std::shared_ptr<const Mesh>, kShapeNames.size()> m;
        for (size_t i = 0; i < kShapeNames.size(); ++i) m[i] = makePrimitive(kShapeNames[i].first);
        return m;
    }();
    return meshes[static_cast<size_t>(s)];
}

}  // namespace engine::render
