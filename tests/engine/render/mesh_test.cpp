// Built-in shapes and generated meshes: sizes, normals and winding (the renderer culls by winding, so a wrong
// one makes faces vanish), ribbons and sweeps along sampled paths, and refusal of bad paths.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "engine/core/log.h"
#include "engine/render/mesh_builder.h"

using namespace engine;
using namespace engine::render;

namespace {
/// Every triangle's winding must point the same way as its corners' normals.
void expectWindingFollowsNormals(const Mesh& m) {
    const auto& v = m.vertices();
    const auto& idx = m.indices();
    // A failed ASSERT leaves only this helper, so the calling test carries on with its other
    // checks.
    ASSERT_EQ(idx.size() % 3, 0u);
    for (size_t i = 0; i < idx.size(); i += 3) {
        const glm::vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        const glm::vec3 face = glm::cross(b - a, c - a);
        // A triangle without area has no direction to compare, so it is ruled out before the sign
        // test.
        ASSERT_GT(glm::length(face), 1e-9f) << m.name() << ": degenerate triangle " << i / 3;
        // The sum is not normalised because only the sign of the dot product matters.
        const glm::vec3 n = v[idx[i]].normal + v[idx[i + 1]].normal + v[idx[i + 2]].normal;
        EXPECT_GT(glm::dot(face, n), 0.0f) << m.name() << ": triangle " << i / 3 << " faces inward";
    }
}

/// Every triangle's texture reads upright from outside: u runs to the viewer's right, v up the side faces. In this
/// left-handed world that is cross(dP/du, dP/dv) = -normal.
void expectTextureUprightFromOutside(const Mesh& m) {
    const auto& v = m.vertices();
    const auto& idx = m.indices();
    for (size_t i = 0; i < idx.size(); i += 3) {
        const Vertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
        const glm::vec3 e1 = b.position - a.position, e2 = c.position - a.position;
        const glm::vec2 d1 = b.uv - a.uv, d2 = c.uv - a.uv;
        // Solves e1 = d1.x * U + d1.y * V and e2 = d2.x * U + d2.y * V for the world directions U
        // and V of the two texture axes. With d1 = (1, 0) and d2 = (0, 1) the determinant is 1,
        // and U and V are simply e1 and e2.
        const float det = d1.x * d2.y - d2.x * d1.y;
        // Has to come before the division below: a triangle whose texture corners lie on one line
        // gives a determinant of zero.
        ASSERT_GT(std::fabs(det), 1e-8f) << m.name() << ": triangle " << i / 3 << " has no texture area";
        const glm::vec3 alongU = (e1 * d2.y - e2 * d1.y) / det, alongV = (e2 * d1.x - e1 * d2.x) / det;
        const glm::vec3 n = glm::normalize(a.normal + b.normal + c.normal);
        EXPECT_LT(glm::dot(glm::cross(alongU, alongV), n), 0.0f) << m.name() << ": triangle " << i / 3 << " mirrored";
        // Faces within about 26 degrees of level, such as tops and bottoms, have no upright
        // direction, so only steeper ones are checked.
        if (std::fabs(n.y) < 0.9f) {
            EXPECT_GT(alongV.y, 0.0f) << m.name() << ": triangle " << i / 3 << " upside down";
        }
    }
}

void expectUnitNormals(const Mesh& m) {
    for (const Vertex& v : m.vertices()) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << m.name();
}

// Points lie 2 apart when dir has length 1: five of them along +Z run from z = 0 to z = 8.
std::vector<glm::vec3> straight(int n, glm::vec3 dir = {0, 0, 1}) {
    std::vector<glm::vec3> p;
    for (int i = 0; i < n; ++i) p.push_back(dir * static_cast<float>(i) * 2.0f);
    return p;
}
}  // namespace

struct ShapeCase {
    Shape shape;
    size_t triangles;
    glm::vec3 min, max;
    // False for the plane: its vertices lie at y = 0 with normals straight up, so the dot product
    // with the position would be 0 and fail.
    bool closedRound;  // normals point away from the centre
};

class PrimitiveTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveTest, HasDocumentedSizeUnitNormalsAndOutwardWinding) {
    const ShapeCase& c = GetParam();
    auto m = Mesh::primitive(c.shape);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->triangleCount(), c.triangles);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(m->boundsMin()[k], c.min[k], 1e-4f) << shapeName(c.shape) << " axis " << k;
        EXPECT_NEAR(m->boundsMax()[k], c.max[k], 1e-4f) << shapeName(c.shape) << " axis " << k;
    }
    expectUnitNormals(*m);
    expectWindingFollowsNormals(*m);
    expectTextureUprightFromOutside(*m);
    if (c.closedRound) {
        for (const Vertex& v : m->vertices()) {
            // A vertex at the very centre has no outward direction to compare with.
            if (glm::length(v.position) > 1e-4f) {
                EXPECT_GT(glm::dot(v.normal, v.position), 0.0f);
            }
        }
    }
    // Asking twice must return the same mesh object, not an equal copy.
    EXPECT_EQ(Mesh::primitive(c.shape), m) << "shapes are shared";
}

// The triangle counts are exact, so changing how finely a round shape is divided means changing
// them here. The capsule is 2 high and 1 wide, while the other solids fit a unit cube.
INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveTest,
                         testing::Values(ShapeCase{Shape::Box, 12, glm::vec3(-0.5f), glm::vec3(0.5f), true},
                                         ShapeCase{Shape::Plane, 2, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, false},
                                         ShapeCase{Shape::Cylinder, 64, glm::vec3(-0.5f), glm::vec3(0.5f), true},
                                         ShapeCase{Shape::Sphere, 224, glm::vec3(-0.5f), glm::vec3(0.5f), true},
                                         ShapeCase{Shape::Capsule, 256, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true}),
                         [](const auto& info) { return std::string(shapeName(info.param.shape)); });

TEST(ShapeNames, RoundTripAndRejectUnknown) {
    for (Shape s : {Shape::Box, Shape::Cylinder, Shape::Sphere, Shape::Capsule, Shape::Plane})
        EXPECT_EQ(shapeByName(shapeName(s)), s);
    EXPECT_FALSE(shapeByName("cube"));
    // Names are matched with their case, so the capital letter makes this one unknown.
    EXPECT_FALSE(shapeByName("Box"));
}

TEST(MeshBuilderTest, PlacedShapesKeepOutwardWindingEvenWhenMirrored) {
    MeshBuilder b;
    b.color({1, 0, 0, 1}).shape(Shape::Box, glm::translate(glm::mat4(1), {5, 0, 0}));
    // The negative x scale mirrors the sphere, which reverses its winding; the builder has to turn
    // the triangles back or the winding check below fails.
    b.color({0, 0, 1, 1}).shape(Shape::Sphere, glm::scale(glm::mat4(1), {-2, 1, 1}));
    auto m = b.build("parts");
    EXPECT_EQ(m->triangleCount(), 12u + 224u);
    expectWindingFollowsNormals(*m);
    expectUnitNormals(*m);
    // A colour applies to the shapes added after it, and vertices keep the order of the calls: the
    // box is at the front, the sphere at the back.
    EXPECT_EQ(m->vertices().front().color, glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(m->vertices().back().color, glm::u8vec4(0, 0, 255, 255));
    EXPECT_NEAR(m->boundsMax().x, 5.5f, 1e-4f);
    // The sphere's radius of 0.5 is stretched by 2 to reach x = -1; the box's right side is at 5 +
    // 0.5.
    EXPECT_NEAR(m->boundsMin().x, -1.0f, 1e-4f);
}

TEST(MeshBuilderTest, RibbonLiesFlatWithItsWidthOffsetToTheRight) {
    const auto points = straight(5);
    const std::vector<glm::vec3> tangents(5, {0, 0, 1});
    MeshBuilder b;
    // Width 3, shifted 2 to the right of the path and raised by 0.05.
    ASSERT_TRUE(b.ribbon(points, tangents, 3.0f, 2.0f, 0.05f));
    auto m = b.build("road");
    // Two vertices for each of the 5 samples, and two triangles for each of the 4 stretches
    // between them.
    EXPECT_EQ(m->vertices().size(), 10u);
    EXPECT_EQ(m->triangleCount(), 8u);
    expectWindingFollowsNormals(*m);
    for (const Vertex& v : m->vertices()) {
        EXPECT_NEAR(glm::dot(v.normal, glm::vec3(0, 1, 0)), 1.0f, 1e-5f);
        EXPECT_NEAR(v.position.y, 0.05f, 1e-5f);
    }
    // Travelling along +Z, the right is +X: the strip spans x = 2 - 1.5 .. 2 + 1.5.
    EXPECT_NEAR(m->boundsMin().x, 0.5f, 1e-5f);
    EXPECT_NEAR(m->boundsMax().x, 3.5f, 1e-5f);
    EXPECT_NEAR(m->boundsMax().z, 8.0f, 1e-5f);
    // Texture coordinates are metres: u to the right of the path, v along it.
    for (const Vertex& v : m->vertices()) {
        // u counts from the path, not from the strip's edge, so with the offset it runs from 0.5
        // to 3.5.
        EXPECT_NEAR(v.uv.x, v.position.x, 1e-5f);
        EXPECT_NEAR(v.uv.y, v.position.z, 1e-5f);
    }
}

TEST(MeshBuilderTest, RibbonFollowsATurningPathAndKeepsItsWidth) {
    std::vector<glm::vec3> points, tangents;
    for (int i = 0; i <= 8; ++i) {  // a quarter circle of radius 10, turning from +Z toward +X
        const float a = glm::radians(90.0f * i / 8);
        // The circle's centre is at (10, 0, 0): the path starts at the origin and ends at (10, 0,
        // 10). The tangent below is the direction of its derivative.
        points.push_back({10 - 10 * std::cos(a), 0, 10 * std::sin(a)});
        tangents.push_back({std::sin(a), 0, std::cos(a)});
    }
    auto m = buildRibbon(points, tangents, 4.0f);
    ASSERT_EQ(m->vertices().size(), 18u);
    expectWindingFollowsNormals(*m);
    for (size_t i = 0; i < 9; ++i) {
        // Vertices come in pairs, left before right, one pair for each sample.
        const glm::vec3 left = m->vertices()[2 * i].position, right = m->vertices()[2 * i + 1].position;
        EXPECT_NEAR(glm::distance(left, right), 4.0f, 1e-4f);
        // The cross line must be square to the tangent at its own sample, or the ribbon would
        // narrow in the bend.
        EXPECT_NEAR(glm::dot(right - left, tangents[i]), 0.0f, 1e-4f) << "across the path at sample " << i;
        EXPECT_NEAR(glm::distance((left + right) * 0.5f, points[i]), 0.0f, 1e-4f);
    }
}

TEST(MeshBuilderTest, RailIsAClosedBarWithNormalsAwayFromItsCore) {
    const auto points = straight(4, glm::normalize(glm::vec3(1, 0, 1)));
    const std::vector<glm::vec3> tangents(4, glm::normalize(glm::vec3(1, 0, 1)));
    auto m = buildRail(points, tangents, 0.2f, 0.3f);
    // Four sides with two edges each at 4 samples. Sides do not share vertices, so each keeps its
    // own flat normal.
    EXPECT_EQ(m->vertices().size(), 4u * 2 * 4);
    // Four sides of two triangles over 3 stretches, which leaves none for end caps.
    EXPECT_EQ(m->triangleCount(), 4u * 2 * 3);
    expectWindingFollowsNormals(*m);
    expectUnitNormals(*m);
    for (const Vertex& v : m->vertices()) {
        // The bar's core runs 0.15 m above the path; every face looks away from it.
        const glm::vec3 along = glm::normalize(glm::vec3(1, 0, 1));
        glm::vec3 fromCore = v.position - glm::vec3(0, 0.15f, 0);
        // Removes the part that runs along the bar, leaving only the offset sideways and up from
        // the core.
        fromCore -= along * glm::dot(fromCore, along);
        EXPECT_GT(glm::dot(v.normal, fromCore), 0.0f);
    }
    // The bar stands on the path instead of being centred on it, so its top is at the full height.
    EXPECT_NEAR(m->boundsMax().y, 0.3f, 1e-5f);
}

TEST(MeshBuilderTest, StoppedAndVerticalSamplesStillGiveFiniteNormals) {
    const std::vector<glm::vec3> points{{0, 0, 0}, {0, 0, 1}, {0, 5, 1}, {0, 5, 2}};
    // The first sample has no direction at all, and the next two point straight up, where a cross
    // product with the up axis is zero and normalising it would give NaN.
    const std::vector<glm::vec3> tangents{{0, 0, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, 1}};
    auto m = buildRibbon(points, tangents, 1.0f);
    // All four samples still produce their pair of vertices; none is dropped.
    ASSERT_EQ(m->vertices().size(), 8u);
    for (const Vertex& v : m->vertices()) {
        EXPECT_TRUE(std::isfinite(v.normal.x) && std::isfinite(v.normal.y) && std::isfinite(v.normal.z));
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
}

struct BadPathCase {
    const char* name;
    std::vector<glm::vec3> points, tangents;
    float width;
    const char* message;
};

class BadPathTest : public testing::TestWithParam<BadPathCase> {};

// A refusal must happen before any vertex is added, so that a builder already holding other parts
// stays intact, and it must log exactly one message.
TEST_P(BadPathTest, IsRefusedWithAReasonAndAddsNothing) {
    const BadPathCase& c = GetParam();
    Log::clear();
    MeshBuilder b;
    EXPECT_FALSE(b.ribbon(c.points, c.tangents, c.width));
    EXPECT_EQ(b.vertexCount(), 0u);
    ASSERT_EQ(Log::diagnostics().size(), 1u);
    EXPECT_NE(Log::diagnostics()[0].find(c.message), std::string::npos) << Log::diagnostics()[0];
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
// Samples are counted from 0: the NaN sits in the second point, so the message names sample 1.
// Each case breaks one rule only, so the expected reason cannot be hidden by another.
INSTANTIATE_TEST_SUITE_P(
    Paths, BadPathTest,
    testing::Values(
        BadPathCase{"Unpaired", {{0, 0, 0}, {0, 0, 1}}, {{0, 0, 1}}, 1.0f, "2 points but 1 tangents"},
        BadPathCase{"OnePoint", {{0, 0, 0}}, {{0, 0, 1}}, 1.0f, "at least 2 points, got 1"},
        BadPathCase{
            "NotANumber", {{0, 0, 0}, {0, kNaN, 1}}, {{0, 0, 1}, {0, 0, 1}}, 1.0f, "sample 1 is not a finite number"},
        BadPathCase{"NoWidth", {{0, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {0, 0, 1}}, 0.0f, "width must be a positive"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshBuilderTest, SweepRefusesAProfileOfOnePoint) {
    Log::clear();
    MeshBuilder b;
    // The path itself is valid, with 3 points and 3 tangents, so only the cross-section can be the
    // reason for refusing.
    EXPECT_FALSE(b.sweep(straight(3), std::vector<glm::vec3>(3, {0, 0, 1}), {{0, 0}}, false));
    EXPECT_EQ(b.vertexCount(), 0u);
    ASSERT_EQ(Log::diagnostics().size(), 1u);
    EXPECT_NE(Log::diagnostics()[0].find("cross-section needs at least 2 points"), std::string::npos);
}
