// Scene files: a fixture content folder read back through the build list, with every kind of designer field,
// references in both directions, prefab instances (overrides, appended components and children, a nested prefab)
// and bindings.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/binding.h"
#include "engine/core/reflection.h"
#include "engine/scene/content.h"
#include "engine/scene/scene_manager.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

// Element type of `Gauge::stops`, so the fixture can test a list of structs as well as lists of
// plain references. The initial values matter: an entry that leaves a member out has to come back
// with them, as the second stop does with its `wait` of 0.
struct Stop {
    BUSLINE_STRUCT(Stop)
    std::string name;
    float wait = 0;
    ObjectRef spot;
};
void Stop::describe(StructBuilder<Stop>& s) {
    s.field("name", &Stop::name).field("wait", &Stop::wait, "dwell", "s").field("spot", &Stop::spot);
}
BUSLINE_REGISTER_STRUCT(Stop)

class Gauge : public Component {
    BUSLINE_COMPONENT(Gauge)
public:
    // The described members below start at values that differ from what the fixture folder gives
    // the gauge on "/Depot" (`lit` false against true, `count` 0 against 3, `level` 0 against
    // 1.5). A field the reader skips therefore fails its check instead of passing by luck.
    bool lit = false;
    int count = 0;
    float level = 0;
    std::string label;
    glm::vec3 offset{0};
    glm::vec4 tint{0};
    ObjectRef target;
    Handle<Gauge> peer;
    std::shared_ptr<const AudioClip> clip;
    std::vector<ObjectRef> marks;
    std::vector<Stop> stops;
    Bindings onPress;
    // Left out of `describe` on purpose of the binding test: `Pick` is what sets it, so a value
    // here shows that the operation ran and not that the file supplied one.
    Handle<Gauge> picked;

    void SetCount(int n) { count = n; }
    void SetLevel(float v) { level = v; }
    void Light() { lit = true; }
    void Pick(Gauge* g) { picked = g; }
};
// The strings are the names the reader and the bindings go by, and the member pointers say where
// values go. Renaming a string here breaks the fixture files, while renaming a C++ member does
// not.
void Gauge::describe(TypeBuilder<Gauge>& t) {
    t.field("lit", &Gauge::lit).field("count", &Gauge::count).field("level", &Gauge::level, "fill", "m");
    t.field("label", &Gauge::label).field("offset", &Gauge::offset).field("tint", &Gauge::tint);
    t.field("target", &Gauge::target).field("peer", &Gauge::peer).field("clip", &Gauge::clip);
    t.field("marks", &Gauge::marks).field("stops", &Gauge::stops).field("onPress", &Gauge::onPress);
    t.op("SetCount", &Gauge::SetCount).op("SetLevel", &Gauge::SetLevel).op("Light", &Gauge::Light);
    t.op("Pick", &Gauge::Pick);
}
BUSLINE_REGISTER(Gauge)

struct SceneFileTest : testsupport::EngineTest {
    // A failed ASSERT leaves SetUp early, and googletest then skips the test body, so tests can
    // use `scene` without a null check.
    void SetUp() override {
        EngineTest::SetUp();
        // Comes before the content is opened and Depot is loaded, because a gauge in that scene
        // refers to a sound file.
        registerAudioClipLoader();
        std::vector<ContentProblem> problems;
        // The macro has to expand to a string literal, since the path is formed by joining
        // adjacent literals.
        ASSERT_TRUE(openContent(BUSLINE_TEST_DIR "/engine/fixtures/scene_content", problems));
        ASSERT_TRUE(problems.empty());
        ASSERT_TRUE(SceneManager::loadNow(SceneManager::indexOf("Depot")));
        // Borrowed from the manager: the fixture never deletes it, and the pointer is good only
        // while Depot stays loaded.
        scene = SceneManager::active();
    }

    // Returns a reference, so a missing path cannot be reported with ASSERT, which needs a void
    // function. The lookup instead records a failure and hands back the first root to keep the
    // test running. Later failures in the same test may then concern that root and not the object
    // asked for. The scene must have at least one root.
    Object& at(const char* path) {
        Object* o = scene->find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? *o : *scene->roots().front();
    }
    // The object must carry a Gauge, because the result is dereferenced directly. Where there are
    // several this gives the first: for "/LampA" the prefab's "lamp", not the appended "added".
    Gauge& gauge(const char* path) { return *at(path).getComponent<Gauge>(); }

    Scene* scene = nullptr;
};

// Compares by distance because rotated directions and scaled values carry rounding: a forward
// vector of (1, 0, 0.00001) still counts as (1, 0, 0).
bool near(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 1e-4f; }

}  // namespace

TEST_F(SceneFileTest, BuildListIsReadInOrder) {
    const auto& list = SceneManager::buildList();
    // Fatal on a mismatch, since the next lines index both entries.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "Depot");
    EXPECT_EQ(list[1].file, "scenes/yard.json");
    EXPECT_EQ(SceneManager::indexOf("Yard"), 1);
    EXPECT_EQ(scene->name(), "Depot");
    EXPECT_EQ(SceneManager::activeIndex(), 0);
    EXPECT_TRUE(validateContent().empty());
}

TEST_F(SceneFileTest, ObjectsKeepTheirNamesTagsFlagsAndTransforms) {
    Object& depot = at("/Depot");
    EXPECT_EQ(depot.tag(), "Respawn");
    EXPECT_EQ(at("/Panel").tag(), "Untagged");
    EXPECT_TRUE(near(depot.transform().localPosition, {1, 2, 3}));
    EXPECT_TRUE(near(depot.transform().localScale, {2, 2, 2}));
    EXPECT_TRUE(near(depot.transform().forward(), {1, 0, 0}));  // heading 90 turns forward toward +X
    Object& bay = at("/Depot/Bay");
    EXPECT_FALSE(bay.activeSelf());
    // The component's own flag is separate from the object's `activeSelf`, so both are checked on
    // the same object.
    EXPECT_FALSE(bay.getComponent<Gauge>()->enabled());
    std::vector<std::string> roots;
    for (Object* r : scene->roots()) roots.push_back(r->name());
    // Vector equality checks the order of the roots too. The outer parentheses keep the commas in
    // the braces from being taken as further macro arguments.
    EXPECT_EQ(roots, (std::vector<std::string>{"Depot", "Panel", "LampA", "LampB"}));
}

TEST_F(SceneFileTest, EveryFieldKindIsWritten) {
    Gauge& g = gauge("/Depot");
    EXPECT_TRUE(g.lit);
    EXPECT_EQ(g.count, 3);
    EXPECT_FLOAT_EQ(g.level, 1.5f);
    EXPECT_EQ(g.label, "main");
    EXPECT_TRUE(near(g.offset, {0, 1, 0}));
    // Exact comparison works here because 0, 0.5 and 1 have exact float values.
    EXPECT_EQ(g.tint, glm::vec4(1, 0.5f, 0, 1));
    ASSERT_TRUE(g.clip);
    EXPECT_EQ(g.clip->name, "sounds/beep.wav");
    EXPECT_EQ(g.clip->sampleRate, 8000);
    // The rate and the sample count show that the sound itself was decoded, not just its name
    // stored.
    EXPECT_EQ(g.clip->samples().size(), 16u);
    // An empty reference keeps its place in the list: the size is 3 although the third mark points
    // nowhere.
    ASSERT_EQ(g.marks.size(), 3u);
    EXPECT_EQ(g.marks[0].get(), &at("/Depot/Bay"));
    EXPECT_EQ(g.marks[1].get(), &at("/Panel"));
    EXPECT_FALSE(g.marks[2]);
    ASSERT_EQ(g.stops.size(), 2u);
    EXPECT_EQ(g.stops[0].name, "North");
    EXPECT_FLOAT_EQ(g.stops[0].wait, 2.0f);
    EXPECT_EQ(g.stops[0].spot.get(), &at("/Depot/Bay"));
    EXPECT_EQ(g.stops[1].name, "South");
    EXPECT_FLOAT_EQ(g.stops[1].wait, 0.0f);  // left out: the struct's own default
    EXPECT_FALSE(g.stops[1].spot);
}

// The gauges of Depot and Panel name each other as `peer`, so whichever is built first refers to
// one that does not exist yet. References can be filled in only once both objects are there.
TEST_F(SceneFileTest, ReferencesResolveForwardAndBackward) {
    EXPECT_EQ(gauge("/Depot").target.get(), &at("/Panel/Button"));  // declared later in the file
    EXPECT_EQ(gauge("/Depot").peer.get(), &gauge("/Panel"));
    EXPECT_EQ(gauge("/Panel").peer.get(), &gauge("/Depot"));  // declared earlier
    EXPECT_EQ(gauge("/Depot/Bay").peer.get(), &gauge("/Depot"));
}

// LampA carries the overrides and additions, and LampB is the control. LampA's bulb has count 9
// and is off, while LampB's keeps count 1 and stays on, so an override must not leak into the
// prefab or its other instances.
TEST_F(SceneFileTest, PrefabInstancesTakeOverridesChildrenAndTheirOwnRelativePaths) {
    Object& a = at("/LampA");
    EXPECT_TRUE(near(a.transform().localPosition, {5, 0, 0}));
    EXPECT_TRUE(near(a.transform().forward(), {0, 0, -1}));  // the instance gave a position only
    EXPECT_TRUE(near(at("/LampB").transform().localPosition, {0, 4, 0}));
    ASSERT_EQ(a.childCount(), 3u);
    EXPECT_EQ(a.child(1)->name(), "Socket");
    EXPECT_EQ(a.child(2)->name(), "Extra");  // appended after the prefab's own children
    auto gauges = a.getComponents<Gauge>();
    ASSERT_EQ(gauges.size(), 2u);  // the instance's own component comes after the prefab's
    EXPECT_EQ(gauges[1]->label, "added");
    // A path in a component added by the instance starts from the instance as well, and can reach
    // a child that the instance itself appended.
    EXPECT_EQ(gauges[1]->target.get(), a.findChild("Extra"));
    EXPECT_EQ(at("/LampB").getComponents<Gauge>().size(), 1u);
    EXPECT_FALSE(at("/LampA/Bulb").activeSelf());
    EXPECT_EQ(gauge("/LampA/Bulb").count, 9);
    EXPECT_FALSE(gauge("/LampA/Bulb").enabled());
    EXPECT_TRUE(gauge("/LampB/Bulb").enabled());
    EXPECT_TRUE(at("/LampB/Bulb").activeSelf());
    EXPECT_EQ(gauge("/LampB/Bulb").count, 1);
    EXPECT_EQ(at("/LampB").childCount(), 2u);
    // Both instances go through the same checks against their own `root`. A reference resolved
    // once for the prefab and shared would match one lamp and fail for the other. `peer` is the
    // exception: it leaves the prefab and reaches the scene's Depot from both.
    for (const char* lamp : {"/LampA", "/LampB"}) {
        SCOPED_TRACE(lamp);
        Object& root = at(lamp);
        EXPECT_EQ(root.getComponent<Gauge>()->label, "lamp");
        EXPECT_EQ(root.getComponent<Gauge>()->target.get(), root.findChild("Bulb"));
        EXPECT_EQ(root.getComponent<Gauge>()->peer.get(), &gauge("/Depot"));
        EXPECT_EQ(root.findChild("Bulb")->getComponent<Gauge>()->target.get(), &root);
        Object* socket = root.findChild("Socket");
        EXPECT_EQ(socket->getComponent<Gauge>()->target.get(), socket->findChild("Pin"));  // the nested prefab's root
    }
}

TEST_F(SceneFileTest, BindingsRunTheirOperationsWithFixedArgumentsAndTheEventValue) {
    // The bindings belong to Panel but act on Depot's gauge. Before the call its count is 3 and
    // its level 1.5; afterwards the count is 7, fixed in the binding, and the level is 2.5, taken
    // from the event value.
    invokeBindings(gauge("/Panel").onPress, Value(2.5f));
    Gauge& g = gauge("/Depot");
    EXPECT_EQ(g.count, 7);
    EXPECT_FLOAT_EQ(g.level, 2.5f);
    EXPECT_TRUE(g.lit);
    EXPECT_EQ(g.picked.get(), &gauge("/Panel"));
}

TEST_F(SceneFileTest, AReadSceneIsNotLiveUntilTheManagerBeginsIt) {
    std::vector<ContentProblem> problems;
    // Reading builds the objects without handing them to the manager, so Depot has to remain live
    // beside the new scene.
    auto read = readSceneFile("scenes/yard.json", "Yard", problems);
    ASSERT_TRUE(read);
    EXPECT_TRUE(problems.empty());
    EXPECT_FALSE(read->live());
    EXPECT_EQ(read->name(), "Yard");
    EXPECT_NE(read->find("/Fence"), nullptr);
    EXPECT_TRUE(scene->live());
}
