// The benchmark's busy scene does every kind of work it claims, every frame, for every object.
#include "support/busy_scene.h"

#include <gtest/gtest.h>

#include "engine/core/scheduler.h"
#include "support/engine_test.h"

using namespace engine;

namespace {
struct BusySceneTest : testsupport::EngineTest {};
}  // namespace

TEST_F(BusySceneTest, StepsEveryWorkerRaisesToEveryHandlerAndKeepsItsRoutinesAndCalls) {
    const int objects = 40, handlers = 100, frameCount = 60;
    testsupport::BusyScene s = testsupport::buildBusyScene(objects, handlers);
    frames(frameCount, 1 / 60.f);

    EXPECT_EQ(s.broadcaster->raised, frameCount);
    EXPECT_EQ(s.broadcaster->stepped.handlerCount(), static_cast<size_t>(handlers));
    EXPECT_EQ(Scheduler::routineCount(), static_cast<size_t>(objects));
    EXPECT_EQ(Scheduler::callCount(), static_cast<size_t>(objects));
    float total = 0;
    for (auto* w : s.workers) {
        EXPECT_EQ(w->updates, frameCount);
        EXPECT_GE(w->pulses, 3);  // about 1 s of 0.25 s waits
        EXPECT_LE(w->pulses, 4);
        EXPECT_EQ(w->farCalls, 0);
        total += w->received;
    }
    EXPECT_NEAR(total, handlers * frameCount / 60.f, 1e-3f);
}
