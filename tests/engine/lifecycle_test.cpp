// Creation, enable and start order; activation; destruction and handles.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/scene.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "support/engine_test.h"

using namespace engine;

namespace {
// Records component hook calls and compares their order with an expected list. Every Recorder hook
// appends its label and hook name to the shared g_calls vector. A test fills a scene and then
// hands it to SceneManager::adopt, which runs awake and enable; FrameLoop::frame runs start and
// update after that. Tests clear the list between phases so that a comparison covers one phase
// alone.
std::vector<std::string> g_calls;

class Recorder : public Component {
    BUSLINE_COMPONENT(Recorder)
public:
    std::string label;
    void awake() override { g_calls.push_back(label + ".awake"); }
    void onEnable() override { g_calls.push_back(label + ".enable"); }
    void start() override { g_calls.push_back(label + ".start"); }
    void update() override { g_calls.push_back(label + ".update"); }
    void onDisable() override { g_calls.push_back(label + ".disable"); }
    void onDestroy() override { g_calls.push_back(label + ".destroy"); }
};
void Recorder::describe(TypeBuilder<Recorder>& t) { t.field("label", &Recorder::label); }
BUSLINE_REGISTER(Recorder)

class EarlyRecorder : public Recorder {
    BUSLINE_COMPONENT(EarlyRecorder)
};
// A negative order puts this type ahead of a plain Recorder, whichever object was created first.
void EarlyRecorder::describe(TypeBuilder<EarlyRecorder>& t) { t.executionOrder(-10); }
BUSLINE_REGISTER(EarlyRecorder)

struct LifecycleTest : testsupport::EngineTest {
    void SetUp() override {
        EngineTest::SetUp();
        // The list outlives a single test, and entries left by an earlier one would break the
        // exact comparisons.
        g_calls.clear();
    }
    template <class T = Recorder>
    T& add(Object& o, std::string label) {
        // The label is set only after addComponent returns, so a hook run inside that call would
        // record an empty label. The tests therefore add recorders before adopting the scene.
        auto& r = o.addComponent<T>();
        r.label = std::move(label);
        return r;
    }
};
}  // namespace

TEST_F(LifecycleTest, LoadRunsCreationInExecutionOrderThenSceneOrderAndStartsBeforeFirstUpdate) {
    auto scene = std::make_unique<Scene>("t");
    Object& a = scene->createObject("A");
    Object& b = scene->createObject("B");
    Object& hidden = scene->createObject("Hidden");
    hidden.setActive(false);
    add(a, "a");
    add<EarlyRecorder>(b, "b");
    add(hidden, "h");
    SceneManager::adopt(std::move(scene));
    // B leads although A was created first. Each component gets awake and enable together before
    // the next one's turn, and the inactive object gets neither.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.awake", "b.enable", "a.awake", "a.enable"}));
    g_calls.clear();
    FrameLoop::frame(1 / 60.f);
    // Both starts come before either update, so an update may rely on every active component
    // having started.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.start", "a.start", "b.update", "a.update"}));
}

TEST_F(LifecycleTest, ActivationCreatesOnceAndDeactivationDisables) {
    auto scene = std::make_unique<Scene>("t");
    Object& parent = scene->createObject("P");
    Object& child = scene->createObject("C", &parent);
    parent.setActive(false);
    add(child, "c");
    Scene& s = SceneManager::adopt(std::move(scene));
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    parent.setActive(true);
    parent.setActive(false);
    parent.setActive(true);
    // The second activation enables without another awake. No start appears, because no frame has
    // run yet.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.awake", "c.enable", "c.disable", "c.enable"}));
    g_calls.clear();
    FrameLoop::frame(1 / 60.f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.start", "c.update"}));
    EXPECT_EQ(s.find("/P/C"), &child);
}

TEST_F(LifecycleTest, DestroyedComponentHandleReadsEmptyAfterTheFrame) {
    auto scene = std::make_unique<Scene>("t");
    Object& a = scene->createObject("A");
    Recorder& r = add(a, "a");
    Scene& s = SceneManager::adopt(std::move(scene));
    Handle<Recorder> h = &r;
    ObjectRef ho = &a;
    FrameLoop::frame(1 / 60.f);
    s.destroy(a);
    EXPECT_TRUE(h);  // destruction waits for the end of the frame
    FrameLoop::frame(1 / 60.f);
    EXPECT_FALSE(h);
    EXPECT_FALSE(ho);
    EXPECT_EQ(h.get(), nullptr);
    EXPECT_EQ(g_calls.back(), "a.destroy");
}
