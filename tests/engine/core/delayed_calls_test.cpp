// Delayed and repeating calls by operation name: when they fire, cancelling by name, a call cancelling itself.
#include <gtest/gtest.h>

#include "engine/core/reflection.h"
#include "engine/core/repeating_timer.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

class Caller : public Component {
    BUSLINE_COMPONENT(Caller)
public:
    std::vector<double> pingedAt, pongedAt;
    int checks = 0;
    void Ping() { pingedAt.push_back(Time::time()); }
    void Pong() { pongedAt.push_back(Time::time()); }
    /// Like a once-a-second seated check: gives up its own repeating call on the third run.
    void Check() {
        if (++checks == 3) cancelInvoke("Check");
    }
};
void Caller::describe(TypeBuilder<Caller>& t) {
    t.op("Ping", &Caller::Ping);
    t.op("Pong", &Caller::Pong);
    t.op("Check", &Caller::Check);
}
BUSLINE_REGISTER(Caller)

struct DelayedCallsTest : testsupport::EngineTest {
    Caller& caller() { return scene().createObject("Caller").addComponent<Caller>(); }
};

const float kDt = 0.25f;  // exact in binary: due times compare exactly

}  // namespace

TEST_F(DelayedCallsTest, ARepeatingCallFiresAfterItsDelayThenEveryIntervalUntilCancelledByName) {
    Caller& c = caller();
    frames(1, kDt);  // t = 0.25
    c.invokeRepeating("Ping", 0.5, 1.0);
    c.invoke("Pong", 2.0);
    frames(12, kDt);  // to t = 3.25
    EXPECT_EQ(c.pingedAt, (std::vector<double>{0.75, 1.75, 2.75}));

    c.cancelInvoke("Ping");
    EXPECT_FALSE(c.isInvoking("Ping"));
    EXPECT_FALSE(c.isInvoking("Pong"));  // fired already
    frames(12, kDt);
    EXPECT_EQ(c.pingedAt.size(), 3u);
    EXPECT_EQ(c.pongedAt, (std::vector<double>{2.25}));
}

TEST_F(DelayedCallsTest, CancellingOneNameLeavesTheOthersPendingAndCancelAllEndsThem) {
    Caller& c = caller();
    c.invoke("Ping", 1.0);
    c.invoke("Ping", 1.5);
    c.invoke("Pong", 1.0);
    c.cancelInvoke("Ping");
    EXPECT_FALSE(c.isInvoking("Ping"));
    EXPECT_TRUE(c.isInvoking("Pong"));
    frames(8, kDt);
    EXPECT_TRUE(c.pingedAt.empty());
    EXPECT_EQ(c.pongedAt.size(), 1u);

    c.invokeRepeating("Ping", 0.25, 0.25);
    c.invoke("Pong", 0.5);
    c.cancelInvoke();
    frames(8, kDt);
    EXPECT_TRUE(c.pingedAt.empty());
    EXPECT_EQ(c.pongedAt.size(), 1u);
    EXPECT_EQ(Scheduler::callCount(), 0u);
}

TEST_F(DelayedCallsTest, ARepeatingCallMayCancelItselfFromInsideItsOwnCall) {
    Caller& c = caller();
    c.invokeRepeating("Check", 1.0, 1.0);
    frames(40, kDt);
    EXPECT_EQ(c.checks, 3);
    EXPECT_FALSE(c.isInvoking("Check"));
}

TEST_F(DelayedCallsTest, ACallNeverFiresInTheFrameThatScheduledItEvenWithNoDelay) {
    Caller& c = caller();
    c.invoke("Ping", 0);
    EXPECT_TRUE(c.pingedAt.empty());
    frames(1, kDt);
    EXPECT_EQ(c.pingedAt.size(), 1u);
}

TEST_F(DelayedCallsTest, AnUnknownOperationIsReportedAndNothingIsScheduled) {
    Caller& c = caller();
    c.invoke("Pnig", 0.5);
    c.invokeRepeating("Pnig", 0.5, 1);
    EXPECT_EQ(diagnosticsWith("has no operation \"Pnig\""), 2u);
    EXPECT_EQ(Scheduler::callCount(), 0u);
    frames(4, kDt);
}

// A repeating timer rides on the same calls: it fires every interval of game time, holds while the game is paused
// and stops with its object.
TEST_F(DelayedCallsTest, ARepeatingTimerFiresEveryIntervalHoldsWhilePausedAndStopsWithItsObject) {
    Object& o = scene().createObject("Clock");
    auto& timer = o.addComponent<RepeatingTimer>();
    timer.interval = 0.5f;
    timer.StartTimer();  // it started with its first interval when enabled; a start begins anew
    std::vector<int> heard;
    Caller& listener = caller();
    timer.fired.add(listener, [&](int n) { heard.push_back(n); });
    frames(5, kDt);  // t = 1.25: fired at 0.5 and 1.0
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    Time::setTimeScale(0);
    frames(8, kDt);
    EXPECT_EQ(timer.firings(), 2);
    Time::setTimeScale(1);
    frames(2, kDt);
    EXPECT_EQ(timer.firings(), 3);
    o.setActive(false);
    frames(8, kDt);
    EXPECT_EQ(timer.firings(), 3);
}
