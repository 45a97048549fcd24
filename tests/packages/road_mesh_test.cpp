// Road and rail meshes along splines: as wide as asked, in the object's own space, dashes where the paint goes,
// and a clear scene error when there is nothing to build from or nothing to draw with.
#include "packages/splines/road_mesh.h"

#include <cmath>

#include "engine/render/mesh_renderer.h"
#include "package_fixture.h"

namespace {

glm::u8vec4 bytes(const glm::vec4& c) { return glm::u8vec4(glm::round(c * 255.0f)); }

struct RoadMeshTest : PackageTest {
    engine::MeshRenderer* renderer = nullptr;

    /// A straight 60 m line along +Z at x = 20, and an object at `at` that builds along it.
    template <class T>
    T& along(glm::vec3 at) {
        auto& line = spline("Line", {{20, 0, 0}, {20, 0, 30}, {20, 0, 60}});
        engine::Object& o = object("Look", nullptr, at);
        renderer = &o.addComponent<engine::MeshRenderer>();
        renderer->shape = "mesh";
        auto& c = o.addComponent<T>();
        c.spline = &line;
        return c;
    }
};

TEST_F(RoadMeshTest, TheRoadIsAsWideAsAskedAndLiesOnItsLineWhereverItsObjectStands) {
    along<splines::RoadMesh>({50, 0, 10}).width = 8;
    go();
    auto mesh = renderer->mesh();
    ASSERT_TRUE(mesh);
    // In the object's space: the line at x = 20 - 50, from z = -10 to 50.
    EXPECT_VEC_NEAR(mesh->boundsMin(), glm::vec3(-34, 0, -10), 1e-3f);
    EXPECT_VEC_NEAR(mesh->boundsMax(), glm::vec3(-26, 0.02f, 50), 1e-3f);
}

TEST_F(RoadMeshTest, TheCentreLineIsPaintedThreeMetresInSixAndTheEdgesAllTheWay) {
    auto& road = along<splines::RoadMesh>({20, 0, 0});
    road.lineColor = {1, 1, 0, 1};
    go();
    int centre = 0, edges = 0;
    for (const auto& v : renderer->mesh()->vertices()) {
        if (v.color != bytes(road.lineColor)) continue;
        if (std::fabs(v.position.x) < 0.1f) {
            ++centre;
            const float inPeriod = std::fmod(v.position.z + 1e-3f, 6.0f);  // a dash starting at 12 may sit at 11.99999
            EXPECT_LE(inPeriod, 3.0f + 2e-3f) << "paint at z = " << v.position.z;
        } else {
            ++edges;
            EXPECT_NEAR(std::fabs(v.position.x), 3.2f, 0.1f);
        }
    }
    EXPECT_GT(centre, 10 * 4);  // ten dashes of at least two cross-sections
    EXPECT_GT(edges, 0);
    road.centreLine = road.edgeLines = false;
    const auto bare = road.build(*road.spline.get(), glm::mat4(1));
    for (const auto& v : bare->vertices()) EXPECT_NE(v.color, bytes(road.lineColor));
}

TEST_F(RoadMeshTest, RailsStandOnSleepersOnABed) {
    auto& rails = along<splines::RailMesh>({20, 0, 0});
    go();
    auto mesh = renderer->mesh();
    ASSERT_TRUE(mesh);
    EXPECT_NEAR(mesh->boundsMax().x - mesh->boundsMin().x, rails.gauge + 1.6f, 1e-3f);
    EXPECT_NEAR(mesh->boundsMax().y, 0.45f, 1e-3f);
    int railTop = 0;
    for (const auto& v : mesh->vertices())
        if (v.color == bytes(rails.railColor) && std::fabs(v.position.y - 0.45f) < 1e-3f) {
            EXPECT_NEAR(std::fabs(v.position.x), rails.gauge / 2, 0.05f);
            ++railTop;
        }
    EXPECT_GT(railTop, 0);
}

TEST_F(RoadMeshTest, WithoutALineOrARendererTheSceneCheckSaysWhatIsMissing) {
    engine::Object& o = object("Road");
    auto& road = o.addComponent<splines::RoadMesh>();
    road.width = 0;
    engine::SceneCheck check;
    road.validate(check);
    std::vector<std::string> fields;
    for (auto& p : check.problems()) fields.push_back(p.field);
    EXPECT_EQ(fields, (std::vector<std::string>{"spline", "MeshRenderer", "width"}));
    go();  // built anyway: reported, nothing drawn
    EXPECT_TRUE(diagnosed("/Road RoadMesh.spline"));
}

TEST_F(RoadMeshTest, ARoadOnTheSplinesOwnObjectNeedsNoReference) {
    auto& line = spline("Main", {{0, 0, 0}, {0, 0, 40}});
    auto& r = line.object().addComponent<engine::MeshRenderer>();
    line.object().addComponent<splines::RoadMesh>();
    go();
    ASSERT_TRUE(r.mesh());
    EXPECT_NEAR(r.mesh()->boundsMax().z, 40, 1e-3f);
}

}  // namespace
