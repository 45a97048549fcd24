// Timed routines: stop-all per component, the self-restarting blink, and what deactivation ends.
#include <gtest/gtest.h>

#include "engine/core/reflection.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

class Looper : public Component {
    BUSLINE_COMPONENT(Looper)
public:
    int ticks = 0, pings = 0;
    bool waitDone = false;
    void Ping() { ++pings; }
    /// Counts every frame, forever.
    Routine tick() {
        for (;;) {
            ++ticks;
            co_await nextFrame();
        }
    }
    Routine waitThenMark(double s) {
        co_await seconds(s);
        waitDone = true;
    }
    /// Stops every routine of its component (itself included), then starts a fresh one, like a refill that
    /// hands over to a new countdown.
    Routine handOver() {
        co_await nextFrame();
        stopAllRoutines();
        startRoutine(tick());
        ++pings;  // the stopped routine still runs up to its next wait
        co_await nextFrame();
        pings += 100;  // never reached
    }
};
void Looper::describe(TypeBuilder<Looper>& t) { t.op("Ping", &Looper::Ping); }
BUSLINE_REGISTER(Looper)

/// Shows its lamp for 0.3 s, hides it for 0.5 s, then starts a fresh copy of the routine and ends.
class Blinker : public Component {
    BUSLINE_COMPONENT(Blinker)
public:
    ObjectRef lamp;
    Routine blink() {
        lamp->setActive(true);
        co_await seconds(0.3);
        lamp->setActive(false);
        co_await seconds(0.5);
        startRoutine(blink());
    }
};
void Blinker::describe(TypeBuilder<Blinker>& t) { t.field("lamp", &Blinker::lamp); }
BUSLINE_REGISTER(Blinker)

struct RoutinesTest : testsupport::EngineTest {};

}  // namespace

TEST_F(RoutinesTest, StopAllEndsEveryRoutineOfOneComponentAndNoOther) {
    Object& o = scene().createObject("Both");
    auto& a = o.addComponent<Looper>();
    auto& b = o.addComponent<Looper>();  // same object, same type: still another component
    a.startRoutine(a.tick());
    a.startRoutine(a.tick());
    a.startRoutine(a.waitThenMark(0.5));
    b.startRoutine(b.tick());
    frames(3);
    EXPECT_EQ(Scheduler::routineCount(), 4u);

    a.stopAllRoutines();
    int aTicks = a.ticks, bTicks = b.ticks;
    frames(60);
    EXPECT_EQ(a.ticks, aTicks);
    EXPECT_FALSE(a.waitDone);
    EXPECT_EQ(b.ticks, bTicks + 60);
    EXPECT_EQ(Scheduler::routineCount(), 1u);
}

TEST_F(RoutinesTest, StopAllFromInsideARoutineEndsItAtItsNextWaitAndSparesRoutinesStartedAfter) {
    auto& a = scene().createObject("A").addComponent<Looper>();
    a.startRoutine(a.handOver());
    frames(1);  // handOver stops everything, starts tick (one tick at once)
    EXPECT_EQ(a.pings, 1);
    EXPECT_EQ(a.ticks, 1);
    frames(10);
    EXPECT_EQ(a.pings, 1);
    EXPECT_EQ(a.ticks, 11);
    EXPECT_EQ(Scheduler::routineCount(), 1u);
}

TEST_F(RoutinesTest, TheBlinkThatRestartsItselfKeepsExactlyOneCopyWithItsTimingAndStopAllEndsIt) {
    Object& lamp = scene().createObject("Lamp");
    lamp.setActive(false);
    auto& blinker = scene().createObject("Indicator").addComponent<Blinker>();
    blinker.lamp = &lamp;
    blinker.startRoutine(blinker.blink());
    EXPECT_TRUE(lamp.activeSelf());

    const float dt = 0.125f;
    std::vector<double> onFor, offFor;
    bool shown = true;
    double since = Time::time();
    for (int i = 0; i < 64; ++i) {  // 8 s: nine cycles of 0.375 s shown, 0.5 s hidden
        frames(1, dt);
        ASSERT_EQ(Scheduler::routineCount(), 1u) << "at " << Time::time() << " s";
        if (lamp.activeSelf() != shown) {
            (shown ? onFor : offFor).push_back(Time::time() - since);
            shown = lamp.activeSelf();
            since = Time::time();
        }
    }
    ASSERT_GE(onFor.size(), 9u);
    ASSERT_GE(offFor.size(), 9u);
    for (double d : onFor) EXPECT_TRUE(d >= 0.3 && d <= 0.3 + dt) << "shown for " << d << " s";
    for (double d : offFor) EXPECT_TRUE(d >= 0.5 && d <= 0.5 + dt) << "hidden for " << d << " s";

    // A second start is a second copy: both keep going, and one stop-all ends both.
    blinker.startRoutine(blinker.blink());
    frames(30, dt);
    EXPECT_EQ(Scheduler::routineCount(), 2u);
    blinker.stopAllRoutines();
    EXPECT_EQ(Scheduler::routineCount(), 0u);
    bool frozen = lamp.activeSelf();
    frames(20, dt);
    EXPECT_EQ(lamp.activeSelf(), frozen);
}

TEST_F(RoutinesTest, DeactivatingAnObjectEndsItsComponentsRoutinesAndPendingCallsButNotOthers) {
    Object& bus = scene().createObject("Bus");
    auto& onChild = scene().createObject("Door", &bus).addComponent<Looper>();
    auto& elsewhere = scene().createObject("Station").addComponent<Looper>();
    for (Looper* l : {&onChild, &elsewhere}) {
        l->startRoutine(l->tick());
        l->startRoutine(l->waitThenMark(0.5));
        l->invoke("Ping", 0.5);
        l->invokeRepeating("Ping", 0.25, 0.25);
    }
    frames(1);
    int childTicks = onChild.ticks;

    bus.setActive(false);  // the parent: the child's components leave the hierarchy too
    EXPECT_FALSE(onChild.isInvoking("Ping"));
    bus.setActive(true);  // coming back does not bring them back
    frames(120);

    EXPECT_EQ(onChild.ticks, childTicks);
    EXPECT_FALSE(onChild.waitDone);
    EXPECT_EQ(onChild.pings, 0);
    EXPECT_FALSE(onChild.isInvoking("Ping"));
    EXPECT_TRUE(elsewhere.waitDone);
    EXPECT_GT(elsewhere.pings, 5);
    EXPECT_TRUE(elsewhere.isInvoking("Ping"));
    EXPECT_EQ(Scheduler::routineCount(), 1u);

    // The component itself still works: a routine started after reactivation runs.
    onChild.startRoutine(onChild.tick());
    frames(2);
    EXPECT_EQ(onChild.ticks, childTicks + 3);
}
