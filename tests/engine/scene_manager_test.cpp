// Scene changes through the build list and the frame loop: refused names, loads at the end of the frame,
// background loads held back, reloads, and broken scenes that leave the current one running.
#include "engine/scene/scene_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/content.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

// One log shared by every Tracer and test. Its order is what the tests compare, so it has to be
// cleared wherever earlier calls would get in the way.
std::vector<std::string> g_calls;

// Records its lifecycle; with `hopTo` set it asks for that scene in its first update.
class Tracer : public Component {
    BUSLINE_COMPONENT(Tracer)
public:
    std::string label;
    std::string hopTo;
    void awake() override { g_calls.push_back(label + ".awake"); }
    void start() override { g_calls.push_back(label + ".start"); }
    void update() override {
        g_calls.push_back(label + ".update");
        // The request is made once: `hopTo` is emptied, or each later update would ask again. The
        // active scene's name is logged after the request to show that `loadScene` has not
        // switched anything yet.
        if (hopTo.empty()) return;
        SceneManager::loadScene(hopTo);
        hopTo.clear();
        g_calls.push_back("active " + SceneManager::active()->name());
    }
    void lateUpdate() override { g_calls.push_back(label + ".late"); }
    void onDestroy() override { g_calls.push_back(label + ".destroy"); }
};
void Tracer::describe(TypeBuilder<Tracer>& t) { t.field("label", &Tracer::label).field("hopTo", &Tracer::hopTo); }
BUSLINE_REGISTER(Tracer)

constexpr float kDt = 1 / 60.f;

struct SceneManagerTest : testsupport::EngineTest {
    void SetUp() override {
        EngineTest::SetUp();
        // Drops entries left by the test before, since the log outlives the fixture.
        g_calls.clear();
        std::vector<ContentProblem> problems;
        ASSERT_TRUE(openContent(BUSLINE_TEST_DIR "/engine/fixtures/scene_flow", problems));
        ASSERT_TRUE(SceneManager::loadNow(0));
        // Uses up the first frame, in which `start` runs. After the second clear, a plain frame in
        // a test logs just "first.update" and "first.late".
        FrameLoop::frame(kDt);
        g_calls.clear();
    }
    static std::string active() { return SceneManager::active() ? SceneManager::active()->name() : "(none)"; }
    // Matches any part of a message, so callers can leave out whatever text surrounds the part
    // they check.
    static bool logged(const std::string& part) {
        for (auto& l : Log::diagnostics())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace

TEST_F(SceneManagerTest, NameOutsideTheBuildListIsRefused) {
    EXPECT_FALSE(SceneManager::loadScene("Nowhere"));
    EXPECT_TRUE(logged("\"Nowhere\" is not a scene of the build list"));
    // A refused background load still returns an operation, marked as failed at once, so it can be
    // read without waiting for a frame.
    EXPECT_TRUE(SceneManager::loadSceneAsync("Nowhere")->failed);
    // Runs a frame to show that neither call queued anything: a pending load would add
    // "first.destroy" to the log.
    FrameLoop::frame(kDt);
    EXPECT_EQ(active(), "First");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first.update", "first.late"}));
}

TEST_F(SceneManagerTest, LoadRequestedDuringAFrameHappensAtItsEnd) {
    SceneManager::loadNow(SceneManager::indexOf("Hop"));
    // `loadNow` switches at once, so the destroy and awake calls of the change are already logged
    // and are dropped here.
    g_calls.clear();
    FrameLoop::frame(kDt);
    // The request comes in the middle of "hop.update", yet "later" still gets its update and both
    // get their late update before anything is destroyed. The new scene is awake by the end of the
    // frame, but its `start` waits for the next one.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"hop.start", "later.start", "hop.update", "active Hop", "later.update",
                                        "hop.late", "later.late", "hop.destroy", "later.destroy", "second.awake"}));
    EXPECT_EQ(active(), "Second");
    EXPECT_EQ(SceneManager::activeIndex(), 1);
}

TEST_F(SceneManagerTest, BackgroundLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    auto op = SceneManager::loadSceneAsync("Second");
    // Has to be set before the first frame runs, so that the load cannot activate its scene on
    // completion.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 8; ++i) {
        FrameLoop::frame(kDt);
        progress.push_back(op->progress);
    }
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_GT(progress.front(), 0.0f);
    EXPECT_LT(progress.front(), 0.9f);
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_FLOAT_EQ(progress[progress.size() - 2], 0.9f);  // held, not just arrived
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(active(), "First");

    op->allowSceneActivation = true;
    FrameLoop::frame(kDt);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(active(), "Second");
}

TEST_F(SceneManagerTest, DirectLoadWinsOverABackgroundLoadFinishingInTheSameFrame) {
    auto op = SceneManager::loadSceneAsync("Second");
    // Brings the load at least halfway. The limit of 10 frames keeps a stalled load from hanging
    // the test.
    for (int i = 0; i < 10 && op->progress < 0.5f; ++i) FrameLoop::frame(kDt);
    ASSERT_FALSE(op->isDone);
    SceneManager::loadScene("Hop");
    FrameLoop::frame(kDt);
    // Hop is awake but not yet updated at this point, so its own request for another scene has not
    // been made and cannot confuse the result.
    EXPECT_EQ(active(), "Hop");
    EXPECT_FALSE(op->isDone);  // its scene never became active
}

TEST_F(SceneManagerTest, ReloadRestartsTheActiveScenesComponents) {
    // A handle and not a raw pointer, because it can be tested after the component is destroyed.
    Handle<Tracer> before = SceneManager::active()->findComponent<Tracer>();
    SceneManager::reload();
    // The first frame finishes the old scene's updates, destroys it and wakes the new copy; the
    // second starts and updates that copy.
    FrameLoop::frame(kDt);
    FrameLoop::frame(kDt);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first.update", "first.late", "first.destroy", "first.awake",
                                                 "first.start", "first.update", "first.late"}));
    EXPECT_FALSE(before);  // the old component is gone; the scene holds a fresh one
    EXPECT_NE(SceneManager::active()->findComponent<Tracer>(), nullptr);
    EXPECT_EQ(active(), "First");
}

TEST_F(SceneManagerTest, BrokenSceneIsNotLoadedAndTheCurrentOneStays) {
    Scene* current = SceneManager::active();
    SceneManager::loadScene("Broken");
    FrameLoop::frame(kDt);
    // Comparing pointers shows that the very same scene kept running, where a name would also
    // match a reloaded copy.
    EXPECT_EQ(SceneManager::active(), current);
    EXPECT_TRUE(SceneManager::lastLoadFailed());
    // The message leads from the file to the exact place: first object, first component, then the
    // unknown field.
    EXPECT_TRUE(logged("scenes/broken.json: /objects/0/components/0/colour: unknown field \"colour\" of Tracer"));
    EXPECT_TRUE(logged("\"Broken\" could not be loaded; the current scene stays"));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first.update", "first.late"}));
}
