// Collision layers: which pairs meet, what rays and overlap queries see, and a layer change taking effect.
#include "engine/core/scene_check.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_manager.h"
#include "physics_support.h"

using namespace engine;
using namespace physics_test;

namespace {

// Tries layer and mask combinations to see which colliders meet and which ones queries find. Both
// values are bit sets, and a pair meets when the mask of at least one side shares a bit with the
// layers of the other. LayerCase rows feed the parameterised pair test, which builds two
// overlapping boxes and looks at the messages each side heard. The remaining tests cover rays,
// overlap spheres, a mask changed between steps and the validation of a collider without a layer.
struct LayerCase {
    const char* name;
    int zoneLayers, zoneMask, visitorLayers, visitorMask;
    bool meet;
};

struct LayerPairs : PhysicsTest, testing::WithParamInterface<LayerCase> {};

// A zone and a visitor that overlap from the first step: they hear each other only when their layers meet.
TEST_P(LayerPairs, MeetWhenEitherSideSeesTheOther) {
    const LayerCase& c = GetParam();
    auto scene = std::make_unique<Scene>("layers");
    Object& zone = withCollider(*scene, "Zone", Shape::Box, {0, 0, 0}, 2.0f, true);
    zone.addComponent<ContactListener>();
    auto& zc = *zone.getComponent<BoxCollider>();
    zc.layers = c.zoneLayers;
    zc.mask = c.zoneMask;
    // Spans x from 0 to 1, inside the zone's -1 to 1, so position never prevents a meeting and the
    // layers alone decide.
    Object& visitor = withCollider(*scene, "Visitor", Shape::Box, {0.5f, 0, 0}, 1.0f, false);
    visitor.addComponent<Rigidbody>().isKinematic = true;
    visitor.addComponent<ContactListener>();
    auto& vc = *visitor.getComponent<BoxCollider>();
    vc.layers = c.visitorLayers;
    vc.mask = c.visitorMask;
    SceneManager::adopt(std::move(scene));
    steps(2);
    // Both sides are checked because one matching mask is enough for both listeners to hear.
    EXPECT_EQ(!heardBy("Zone").empty(), c.meet);
    EXPECT_EQ(!heardBy("Visitor").empty(), c.meet);
}

// In the second row the zone's mask 1 matches the visitor's layer 1, so they meet though the
// visitor's mask is 0. In the fourth, zone mask 1 misses visitor layer 2 and visitor mask 0
// matches nothing, so they do not. In the last, both masks look for layer 2 while both boxes are
// on layer 1.
INSTANTIATE_TEST_SUITE_P(Physics, LayerPairs,
                         testing::Values(LayerCase{"ByDefaultEverythingMeets", 1, -1, 1, -1, true},
                                         LayerCase{"ZoneSeesTheBusThatSeesNothing", 4, 1, 1, 0, true},
                                         LayerCase{"BusSeesTheZoneThatSeesNothing", 4, 0, 1, 4, true},
                                         LayerCase{"ZoneOverlooksACarsLayer", 4, 1, 2, 0, false},
                                         LayerCase{"NeitherSeesTheOther", 1, 2, 1, 2, false}),
                         [](const testing::TestParamInfo<LayerCase>& i) { return std::string(i.param.name); });

struct LayerQueries : PhysicsTest {};

TEST_F(LayerQueries, RaysAndOverlapsSeeOnlyTheLayersTheyAskFor) {
    auto scene = std::make_unique<Scene>("queries");
    Object& bus = withCollider(*scene, "Bus", Shape::Box, {5, 0, 0}, 1.0f, false);
    bus.getComponent<BoxCollider>()->layers = 1;
    Object& car = withCollider(*scene, "Car", Shape::Box, {10, 0, 0}, 1.0f, false);
    car.getComponent<BoxCollider>()->layers = 2;
    SceneManager::adopt(std::move(scene));
    steps(1);

    // A miss becomes the word "nothing", so the empty optional is never dereferenced and each
    // result compares as a string.
    auto hitName = [](int mask) {
        auto hit = Physics::raycast({0, 0, 0}, {1, 0, 0}, 20, false, mask);
        return hit ? hit->object->name() : std::string("nothing");
    };
    EXPECT_EQ(hitName(Physics::kEveryLayer), "Bus");
    EXPECT_EQ(hitName(1 | 2), "Bus");
    // The nearer bus is on layer 1, so the ray passes through it and reaches the car.
    EXPECT_EQ(hitName(2), "Car");
    EXPECT_EQ(hitName(4), "nothing");

    // The sphere spans x from 4.5 to 10.5 and touches both boxes, so only the mask reduces the
    // result to the car.
    EXPECT_EQ(Physics::overlapSphere({7.5f, 0, 0}, 3.0f, false, 2).size(), 1u);
    EXPECT_EQ(Physics::overlapSphere({7.5f, 0, 0}, 3.0f, false).size(), 2u);
}

TEST_F(LayerQueries, ALayerChangedInPlayTakesEffectAtTheNextStep) {
    auto scene = std::make_unique<Scene>("change");
    Object& zone = withCollider(*scene, "Zone", Shape::Box, {0, 0, 0}, 2.0f, true);
    zone.addComponent<ContactListener>();
    auto& zc = *zone.getComponent<BoxCollider>();
    zc.mask = 2;  // overlooks the visitor at first
    zc.layers = 4;
    Object& visitor = withCollider(*scene, "Visitor", Shape::Box, {0.5f, 0, 0}, 1.0f, true);
    // With mask 0 the visitor cannot bring about the meeting itself; everything depends on the
    // zone's mask.
    visitor.getComponent<BoxCollider>()->mask = 0;
    SceneManager::adopt(std::move(scene));
    steps(2);
    EXPECT_TRUE(heardBy("Zone").empty());
    zc.mask = 1;
    steps(1);
    ASSERT_FALSE(heardBy("Zone").empty());
    // The search looks inside the line because it begins with the step number and the listener's
    // name.
    EXPECT_NE(heardBy("Zone").front().find("enter Visitor"), std::string::npos);
}

}  // namespace

namespace {

TEST(ColliderLayers, AColliderOnNoLayerIsASceneProblem) {
    Scene scene("check");
    Object& o = scene.createObject("Nowhere");
    auto& box = o.addComponent<BoxCollider>();
    SceneCheck check;
    // Called directly, without adopting the scene or running a step. The same check object serves
    // both calls, so the single problem counted below comes from the second.
    box.validate(check);
    EXPECT_TRUE(check.problems().empty());
    box.layers = 0;
    box.validate(check);
    ASSERT_EQ(check.problems().size(), 1u);
    EXPECT_EQ(check.problems()[0].field, "layers");
}

}  // namespace
