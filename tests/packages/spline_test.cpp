// Spline: arc length, sampling, nearest point, wrapping, mesh sampling and the scene checks.
#include <cmath>

#include "package_fixture.h"
#include "packages/splines/junction_marker.h"

using namespace splines;

namespace {
// Points lie in the XZ plane around the origin, starting at (0, 0, r) and turning towards +X: with
// n = 8, point 2 is (r, 0, 0). The first point is not repeated at the end, because a closed spline
// joins the last to the first itself.
std::vector<glm::vec3> circle(int n, float r) {
    std::vector<glm::vec3> pts;
    for (int i = 0; i < n; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        pts.push_back({r * std::sin(a), 0, r * std::cos(a)});
    }
    return pts;
}
// Uneven spacing and sharp bends: the case where arc length and the curve parameter differ most.
const std::vector<glm::vec3> kWinding = {{0, 0, 0}, {0, 0, 30}, {5, 0, 33}, {25, 2, 33}, {28, 2, 60}, {0, 0, 64}};

using SplineTest = PackageTest;
}  // namespace

TEST_F(SplineTest, StraightLineIsMeasuredInMetres) {
    Spline& s = spline("Road", {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
    go();
    EXPECT_NEAR(s.length(), 20.0f, 1e-3f);
    EXPECT_VEC_NEAR(s.positionAt(5), glm::vec3(0, 0, 5), 1e-3f);
    EXPECT_VEC_NEAR(s.tangentAt(13), glm::vec3(0, 0, 1), 1e-4f);
    // pointDistance() takes the index of a control point and gives its distance along the line, so
    // point 1 is at 10 m.
    EXPECT_NEAR(s.pointDistance(1), 10.0f, 1e-3f);
    EXPECT_NEAR(s.pointDistance(2), 20.0f, 1e-3f);
}

TEST_F(SplineTest, ClosedCircleHasItsCircumferenceAndStaysOnTheCircle) {
    Spline& s = spline("Ring", circle(16, 10), true);
    go();
    // The curve only passes through 16 points of the circle and may stray slightly between them,
    // hence the wide tolerance around 2πr.
    EXPECT_NEAR(s.length(), 62.8318f, 0.3f);
    // The points are about 3.9 m apart, so steps of 1.7 m land mostly between them, where the
    // curve could leave the circle.
    for (float d = 0; d < s.length(); d += 1.7f) {
        SplineSample at = s.sampleAt(d);
        EXPECT_NEAR(glm::length(at.position), 10.0f, 0.05f) << d;
        EXPECT_NEAR(glm::dot(at.tangent, glm::normalize(at.position)), 0.0f, 0.02f) << d;  // tangent to the circle
    }
}

TEST_F(SplineTest, PassesThroughEveryControlPointAtItsDistance) {
    Spline& s = spline("Road", kWinding);
    go();
    // Checks that pointDistance() and positionAt() agree with each other: going from index to
    // distance to position must return the original point, even with uneven spacing.
    for (size_t i = 0; i < kWinding.size(); ++i) EXPECT_VEC_NEAR(s.positionAt(s.pointDistance(i)), kWinding[i], 1e-3f);
}

TEST_F(SplineTest, EqualDistancesAreEqualStepsAlongABendingRoad) {
    Spline& s = spline("Road", kWinding);
    go();
    const float step = 0.5f;
    // Stopping while a whole step still fits keeps d + step off the clamped end, where the last
    // chord would come out short.
    for (float d = 0; d + step <= s.length(); d += step) {
        // A chord is slightly shorter than the arc it spans, which the tolerance allows for.
        // Sampling by curve parameter instead of arc length would give steps of clearly different
        // size on this road.
        float chord = glm::length(s.positionAt(d + step) - s.positionAt(d));
        EXPECT_NEAR(chord, step, 0.005f) << "at " << d;
    }
}

TEST_F(SplineTest, NearestDistanceFindsThePointBesideTheRoad) {
    Spline& s = spline("Road", kWinding);
    go();
    // Chosen to fall on different parts of the road: the first straight, the sharp bend just after
    // 30 m, and the two long legs that follow.
    for (float d : {3.0f, 31.5f, 47.0f, 70.0f}) {
        SplineSample at = s.sampleAt(d);
        // The tangent crossed with up is a horizontal sideways direction, so the test point is 0.8
        // m beside the road and its nearest point is the sample it was made from.
        glm::vec3 side = glm::normalize(glm::cross(at.tangent, glm::vec3(0, 1, 0)));
        EXPECT_NEAR(s.nearestDistance(at.position + side * 0.8f), d, 0.02f) << d;
    }
}

TEST_F(SplineTest, DistancesWrapOnClosedSplinesAndClampOnOpenOnes) {
    Spline& open = spline("Open", {{0, 0, 0}, {0, 0, 10}});
    Spline& ring = spline("Ring", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true);
    go();
    // Measured, not taken as 40: the closed curve through the corners of the square need not have
    // the length of its straight sides.
    float L = ring.length();
    struct Case {
        Spline* s;
        float in, out;
    } cases[] = {{&open, -3, 0},    {&open, 4, 4},      {&open, 12, 10},
                 {&ring, L + 2, 2}, {&ring, -2, L - 2}, {&ring, 3 * L + 1, 1}};
    // wrap() needs the measured length, so it is called after go(). The 3L + 1 case shows that
    // several whole rounds are removed, not just one.
    for (auto& c : cases) EXPECT_NEAR(c.s->wrap(c.in), c.out, 1e-3f) << c.s->object().name() << " " << c.in;
}

TEST_F(SplineTest, SamplesEveryStepAndAtTheEndForMeshes) {
    Spline& open = spline("Road", {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
    Spline& ring = spline("Ring", circle(8, 5), true);
    go();
    auto samples = open.sampleEvery(3);
    ASSERT_EQ(samples.size(), 8u);  // 0, 3, ..., 18 and 20
    // Seven regular samples, 0 to 18, have indices 0 to 6; the eighth is the extra one at the end,
    // only 2 m further on.
    EXPECT_NEAR(samples[6].distance, 18, 1e-4f);
    EXPECT_NEAR(samples.back().distance, 20, 1e-3f);
    EXPECT_VEC_NEAR(samples.back().position, glm::vec3(0, 0, 20), 1e-3f);
    auto loop = ring.sampleEvery(1);
    EXPECT_VEC_NEAR(loop.back().position, loop.front().position, 1e-3f);  // the strip closes on itself
    // A step of zero or less could never reach the end, so the answer is an empty list.
    EXPECT_TRUE(open.sampleEvery(0).empty());
    EXPECT_TRUE(open.sampleEvery(-1).empty());
}

TEST_F(SplineTest, ControlPointsAreReadInWorldSpace) {
    engine::Object& level = object("Level", nullptr, {100, 0, 0});
    // The point at local (0, 0, 10) turns to (10, 0, 0) and moves with the parent to (110, 0, 0);
    // read in local space it would stay at z = 10.
    level.transform().setLocalEulerAngles({0, 90, 0});  // local +Z becomes world +X
    Spline& s = spline("Road", {{0, 0, 0}, {0, 0, 10}}, false, &level);
    go();
    EXPECT_VEC_NEAR(s.positionAt(10), glm::vec3(110, 0, 0), 1e-3f);
    EXPECT_VEC_NEAR(s.tangentAt(5), glm::vec3(1, 0, 0), 1e-3f);
}

TEST_F(SplineTest, EmptyAndSinglePointSplinesAnswerSafely) {
    Spline& none = spline("None", {});
    Spline& one = spline("One", {{1, 2, 3}});
    go();
    EXPECT_EQ(none.length(), 0);
    EXPECT_EQ(one.length(), 0);
    // With a single point every distance gives that point, although the length is 0.
    EXPECT_VEC_NEAR(one.positionAt(5), glm::vec3(1, 2, 3), 1e-6f);
    EXPECT_TRUE(none.sampleEvery(1).empty());
    EXPECT_EQ(none.nearestDistance({1, 1, 1}), 0);
}

TEST_F(SplineTest, SceneChecksNameTheProblem) {
    struct Case {
        std::vector<glm::vec3> points;
        bool closed;
        std::string expect;  // empty: no problem
    } cases[] = {
        {{{0, 0, 0}, {0, 0, 5}}, false, ""},
        {{{0, 0, 0}}, false, "at least 2 control points"},
        {{{0, 0, 0}, {0, 0, 5}}, true, "at least 3 control points"},
        {{{0, 0, 0}, {0, 0, 5}, {0, 0, 5}}, false, "\"P1\" and \"P2\" are at the same place"},
    };
    for (auto& c : cases) {
        // The splines of all cases stay together in the scene under construction; go() is not
        // needed, as validate() is called directly on each.
        Spline& s = spline("S", c.points, c.closed);
        // A new check for each case, so that the count of exactly one problem covers this spline
        // alone.
        engine::SceneCheck check;
        s.validate(check);
        if (c.expect.empty()) {
            EXPECT_TRUE(check.problems().empty());
        } else {
            ASSERT_EQ(check.problems().size(), 1u) << c.expect;
            EXPECT_NE(check.problems()[0].message.find(c.expect), std::string::npos) << check.problems()[0].message;
        }
    }
}

TEST_F(SplineTest, JunctionChecksCatchBadConnections) {
    Spline& main = spline("Main", {{0, 0, 0}, {0, 0, 50}, {0, 0, 100}});
    // Starts exactly at Main's middle point, child 1, so connecting there at entry 0 is correct.
    // It is about 28 m long, which puts 99 off its end, while entry 10 is on it but 10 m from the
    // marker.
    Spline& branch = spline("Branch", {{0, 0, 50}, {20, 0, 70}});
    engine::Object& loose = object("Loose");
    struct Case {
        engine::Object* on;
        Spline* to;
        float entry;
        std::string expect;
    } cases[] = {
        {main.object().child(1), &branch, 0, ""},
        {main.object().child(1), nullptr, 0, "no spline to connect to"},
        {main.object().child(1), &branch, 99, "is off the connected spline"},
        {main.object().child(1), &branch, 10, "m away from this control point"},
        {&loose, &branch, 0, "its parent object needs a Spline"},
    };
    for (auto& c : cases) {
        // Markers pile up on the same control point from case to case; this does no harm because
        // each is validated by itself.
        auto& m = c.on->addComponent<JunctionMarker>();
        m.connectedSpline = c.to;
        m.entryDistance = c.entry;
        engine::SceneCheck check;
        m.validate(check);
        // The messages are joined, so a faulty case may report more than the expected text, but
        // the correct one must report nothing.
        std::string all;
        for (auto& p : check.problems()) all += p.message + "\n";
        if (c.expect.empty())
            EXPECT_EQ(all, "");
        else
            EXPECT_NE(all.find(c.expect), std::string::npos) << all;
    }
}
