// SplineWalker: the three end modes in both units and directions, and the turn to the spline's direction.
#include "packages/splines/spline_walker.h"

#include "package_fixture.h"

using namespace splines;

namespace {
using WalkerTest = PackageTest;
}

TEST_F(WalkerTest, EndModesInBothUnits) {
    struct Case {
        const char* mode;
        bool worldUnits;
        bool forward;
        // Start and speed are in the walker's units: fractions of the line from 0 to 1, or metres
        // from 0 to 20. For example, 0.4 for 3 s gives 1.2, which loop turns into 0.2 and pingpong
        // into 0.8 on the way back.
        float start, speed, seconds;
        float position;  // expected, in the walker's units
        // Only a bounce changes the flag. In the last case forward is true with speed -5; the
        // walker hits the start at once, the flag turns false, and the still negative speed then
        // carries it up to 5.
        bool forwardAfter;
    } cases[] = {
        {"clamp", false, true, 0, 0.5f, 3, 1, true},
        {"clamp", false, false, 0.5f, 0.5f, 3, 0, false},
        {"clamp", true, true, 0, 5, 1, 5, true},
        {"loop", false, true, 0, 0.4f, 3, 0.2f, true},
        {"loop", true, false, 2, 5, 1, 17, false},  // backward past the start comes round from the end
        {"pingpong", false, true, 0, 0.4f, 3, 0.8f, false},
        {"pingpong", false, true, 0, 0.4f, 6, 0.4f, true},  // there and back, and out again
        {"pingpong", true, false, 5, 5, 2, 5, true},        // bounces off the start
        {"pingpong", true, true, 0, -5, 1, 5, false},       // a negative speed walks the other way
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.worldUnits ? " m" : " rel") + " from " + std::to_string(c.start));
        // Each case needs a live scene of its own, because go() hands over the one that was being
        // built.
        restart();
        Spline& line = spline("Line", {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
        auto& w = object("Walker").addComponent<SplineWalker>();
        w.spline = &line;
        w.mode = c.mode;
        w.worldUnits = c.worldUnits;
        w.forward = c.forward;
        w.position = c.start;
        w.speed = c.speed;
        go();
        seconds(c.seconds);
        EXPECT_NEAR(w.position, c.position, 1e-3f);
        EXPECT_EQ(w.forward, c.forwardAfter);
        // The line is 20 m long, so a relative position is multiplied by 20 to compare it with the
        // object's place in the world.
        float metres = c.worldUnits ? c.position : c.position * 20;
        EXPECT_VEC_NEAR(w.object().transform().position(), glm::vec3(0, 0, metres), 0.02f);
    }
}

TEST_F(WalkerTest, TurnsToTheSplineOnlyWhenAsked) {
    Spline& bend = spline("Bend", {{0, 0, 0}, {10, 0, 10}, {20, 0, 10}});
    auto& turning = object("Turning").addComponent<SplineWalker>();
    auto& fixed = object("Fixed").addComponent<SplineWalker>();
    // Both walkers get the same path and pace, so the orientation setting below is the only
    // difference between them.
    for (SplineWalker* w : {&turning, &fixed}) {
        w->spline = &bend;
        w->worldUnits = true;
        w->speed = 4;
    }
    fixed.followOrientation = false;
    go();
    seconds(2);
    // tangentAt() expects metres, which the walker's position is in because worldUnits is on.
    EXPECT_VEC_NEAR(turning.object().transform().forward(), bend.tangentAt(turning.position), 1e-3f);
    // The object keeps the direction it was created with, +Z, although it has moved about 8 m
    // round the bend.
    EXPECT_VEC_NEAR(fixed.object().transform().forward(), glm::vec3(0, 0, 1), 1e-6f);
}

TEST_F(WalkerTest, ReportsAMissingSplineOrABadModeAndDoesNoHarm) {
    auto& lost = object("LostWalker").addComponent<SplineWalker>();
    Spline& line = spline("Line", {{0, 0, 0}, {0, 0, 10}});
    auto& odd = object("OddWalker").addComponent<SplineWalker>();
    odd.spline = &line;
    odd.mode = "bounce";
    odd.speed = 1;
    engine::SceneCheck check;
    odd.validate(check);
    ASSERT_EQ(check.problems().size(), 1u);
    EXPECT_EQ(check.problems()[0].field, "mode");
    go();
    seconds(2);
    EXPECT_TRUE(diagnosed("/LostWalker SplineWalker.spline"));
    EXPECT_TRUE(diagnosed("/OddWalker SplineWalker.mode: \"bounce\""));
    // Speed 1 for 2 s would bring the relative position to 2. Clamp stops it at 1, whereas loop
    // and pingpong would both be back near 0, so the value shows which mode was used.
    EXPECT_NEAR(odd.position, 1, 1e-3f);  // treated as clamp
    EXPECT_VEC_NEAR(lost.object().transform().position(), glm::vec3(0), 1e-6f);
}
