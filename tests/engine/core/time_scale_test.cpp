// The time scale as the pause: what freezes at 0, what keeps running, and how the smoothed frame time decays.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/reflection.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

// Measures what the time scale does to the frame loop. One component counts its fixed steps,
// updates and delayed calls, and can wait in game time or in real time, so the two clocks can be
// told apart after frames of known length. The tests set a scale, run frames and compare counts
// and clocks with their values before, through pause and resume, the smoothed frame time, refused
// scales and frames too long to catch up with.
class Clockwork : public Component {
    BUSLINE_COMPONENT(Clockwork)
public:
    int fixedSteps = 0, updates = 0, pings = 0;
    bool scaledWaitDone = false, realWaitDone = false;
    void fixedUpdate() override { ++fixedSteps; }
    void update() override { ++updates; }
    void Ping() { ++pings; }
    Routine waitScaled(double s) {
        co_await seconds(s);
        scaledWaitDone = true;
    }
    Routine waitReal(double s) {
        co_await realSeconds(s);
        realWaitDone = true;
    }
};
void Clockwork::describe(TypeBuilder<Clockwork>& t) { t.op("Ping", &Clockwork::Ping); }
BUSLINE_REGISTER(Clockwork)

struct TimeScaleTest : testsupport::EngineTest {};

}  // namespace

TEST_F(TimeScaleTest, ZeroFreezesFixedStepsRoutinesDelayedCallsAndTheClockWhileRealTimeRuns) {
    auto& c = scene().createObject("Clock").addComponent<Clockwork>();
    frames(1, 0.25f);
    Time::setTimeScale(0);
    // The scaled wait and the call start with the scale already at 0, so their whole 0.5 s is
    // still to come when it returns to 1; the real wait falls due within the 5 s of paused frames.
    c.startRoutine(c.waitScaled(0.5));
    c.startRoutine(c.waitReal(0.5));
    c.invoke("Ping", 0.5);
    int fixedBefore = c.fixedSteps, updatesBefore = c.updates;
    double clock = Time::time(), real = Time::unscaledTime();
    uint64_t frame = Time::frameCount();

    frames(20, 0.25f);

    EXPECT_EQ(c.fixedSteps, fixedBefore);
    EXPECT_FALSE(c.scaledWaitDone);
    EXPECT_EQ(c.pings, 0);
    EXPECT_TRUE(c.isInvoking("Ping"));
    EXPECT_EQ(Time::time(), clock);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    // Real time, frames, per-frame steps and real-time waits go on.
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), real + 5.0);
    EXPECT_EQ(Time::unscaledDeltaTime(), 0.25f);
    EXPECT_EQ(Time::frameCount(), frame + 20);
    EXPECT_EQ(c.updates, updatesBefore + 20);
    EXPECT_TRUE(c.realWaitDone);

    // Back to normal speed, everything resumes where it stood.
    Time::setTimeScale(1);
    frames(2, 0.25f);
    EXPECT_TRUE(c.scaledWaitDone);
    EXPECT_EQ(c.pings, 1);
    EXPECT_DOUBLE_EQ(Time::time(), clock + 0.5);
    // One frame is 12.5 steps, so the leftover half step has to carry over: dropping it would give
    // 12 + 12 = 24.
    EXPECT_EQ(c.fixedSteps, fixedBefore + 25);  // 0.5 s of 0.02 s steps
}

TEST_F(TimeScaleTest, SmoothedFrameTimeFallsTowardZeroWhilePausedAndComesBack) {
    frames(60, 0.1f);
    EXPECT_NEAR(Time::smoothDeltaTime(), 0.1f, 1e-4f);
    Time::setTimeScale(0);
    float last = Time::smoothDeltaTime();
    // Each paused frame must lower the average without reaching 0, and the first must leave more
    // than half of it; 40 frames bring it below a thousandth of its start.
    for (int i = 0; i < 40; ++i) {
        frames(1, 0.1f);
        EXPECT_LT(Time::smoothDeltaTime(), last) << "paused frame " << i;
        EXPECT_GT(Time::smoothDeltaTime(), 0.0f) << "paused frame " << i;
        if (i == 0) {
            EXPECT_GT(Time::smoothDeltaTime(), 0.05f) << "a pause must not drop it at once";
        }
        last = Time::smoothDeltaTime();
    }
    EXPECT_LT(Time::smoothDeltaTime(), 1e-4f);
    Time::setTimeScale(2);
    frames(60, 0.1f);
    // The average follows scaled time: 0.1 s frames at scale 2 settle at 0.2.
    EXPECT_NEAR(Time::smoothDeltaTime(), 0.2f, 1e-4f);
}

TEST_F(TimeScaleTest, ATimeScaleThatIsNotANumberIsRefusedAndNegativeMeansPaused) {
    struct Case {
        float requested;
        float expected;  // with 1.5 set before
        bool reported;
    };
    const Case cases[] = {
        {3.0f, 3.0f, false},
        {0.0f, 0.0f, false},
        {-1.0f, 0.0f, false},
        {std::numeric_limits<float>::quiet_NaN(), 1.5f, true},
        {std::numeric_limits<float>::infinity(), 1.5f, true},
        {-std::numeric_limits<float>::infinity(), 1.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        Log::clear();
        // No accepted request here gives 1.5, so reading it back shows a refusal. Negative
        // infinity is refused too, while -1 becomes 0.
        Time::setTimeScale(1.5f);
        Time::setTimeScale(c.requested);
        EXPECT_EQ(Time::timeScale(), c.expected);
        EXPECT_EQ(diagnosticsWith("time scale"), c.reported ? 1u : 0u);
        frames(1, 0.1f);  // a refused value must leave the frame loop and the clock sound
        EXPECT_TRUE(std::isfinite(Time::time()));
    }
}

TEST_F(TimeScaleTest, AFrameTooLongToCatchUpWithStepsAtMostTheLongestFrameAndSaysSoOnce) {
    struct Case {
        const char* what;
        float realDt, scale;
        int fixedSteps;  // in that one frame
        double gameSeconds;
    };
    const float huge = std::numeric_limits<float>::max();
    // At scale 100 a 1/60 s frame is 1.667 s of game time, so 83 whole steps of 0.02 s fit and
    // nothing is dropped. The others are cut to 2 s, which is 100 steps, even where the product is
    // too large for a float.
    const Case cases[] = {
        {"fast-forward at 60 fps", 1 / 60.f, 100, 83, 100 / 60.0},
        {"a 1e10 s frame", 1e10f, 1, 100, 2.0},
        {"an infinite frame", std::numeric_limits<float>::infinity(), 1, 100, 2.0},
        {"the largest float times the top scale", huge, 100, 100, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh run lets the once-only report appear again, so each case counts its own.
        Runtime::reset();
        auto& clock = scene().createObject("Clock").addComponent<Clockwork>();
        frames(1, 0);  // start steps, no time carried into the long frame
        Time::setTimeScale(c.scale);
        int before = clock.fixedSteps;
        double start = Time::time();
        frames(1, c.realDt);
        EXPECT_EQ(clock.fixedSteps - before, c.fixedSteps);
        EXPECT_NEAR(Time::time() - start, c.gameSeconds, 1e-5);
        frames(1, c.realDt);  // a second long frame drops its time without another word
        EXPECT_EQ(diagnosticsWith("the rest is dropped"), c.gameSeconds < Time::maxDeltaTime ? 0u : 1u);
    }
    // A scale above the top is refused, as a scale that is not a number is.
    Time::setTimeScale(1);
    // With 1 set before, a clamp would read 100; staying at 1 shows the refusal.
    Time::setTimeScale(1e30f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(diagnosticsWith("time scale: 1e+30 is above the highest of 100"), 1u);
}
