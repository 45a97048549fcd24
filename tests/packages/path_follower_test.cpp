// Waypoint followers, both kinds: event order forward and reversed, start point, stop and start, events that
// stop the walk, closed paths; then what only the spline kind promises (exact points, steady pace).
#include "package_fixture.h"
#include "packages/waypoints/agent_path_follower.h"
#include "packages/waypoints/nav_agent.h"
#include "packages/waypoints/spline_path_follower.h"
#include "packages/waypoints/waypoint_path.h"

using namespace waypoints;

namespace {
// What a scene binds to a waypoint: records the point and where the walker stood; Sit behaves like a passenger
// taking its seat (stops and disables its follower).
struct Hit {
    // The number the binding was given as its argument, kept apart from the follower's own count
    // so that the two can be compared.
    int point;
    int currentPoint;
    glm::vec3 at;
};
// Global because the probe is called through bindings and has no link to the fixture. SetUp clears
// it, and a test that restarts within itself must clear it again.
std::vector<Hit> g_hits;

// Must sit on the same object as a PathFollower, since both operations fetch that component and
// use it directly.
class WaypointProbe : public engine::Component {
    BUSLINE_COMPONENT(WaypointProbe)
public:
    void Reached(int point) {
        auto* f = object().getComponent<PathFollower>();
        g_hits.push_back({point, f->currentPoint, object().transform().position()});
    }
    // Runs from inside the follower's own event, so it tests that a walk can be ended while its
    // events are being carried out.
    void Sit() {
        auto* f = object().getComponent<PathFollower>();
        f->Stop();
        f->setEnabled(false);
    }
};
// Bindings name their operation by these strings, so the names passed to bindPoint() must match
// them.
void WaypointProbe::describe(engine::TypeBuilder<WaypointProbe>& t) {
    t.op("Reached", &WaypointProbe::Reached);
    t.op("Sit", &WaypointProbe::Sit);
}
BUSLINE_REGISTER(WaypointProbe)

enum class Kind { Spline, Agent };

// The legs are 10, about 11.2 and 10 m, with W0 another 5 m from the walker's start at the origin.
// At 4 m/s the open path takes roughly 9 s, which is what the waiting times in the tests are based
// on.
const std::vector<glm::vec3> kPoints = {{0, 0, 5}, {0, 0, 15}, {10, 0, 20}, {20, 0, 20}};

// The three pointers are null until make() fills them, and they belong to the scene it built.
// After restart() they must not be used before make() has run again.
struct FollowerTest : PackageTest {
    WaypointPath* path = nullptr;
    PathFollower* follower = nullptr;
    WaypointProbe* probe = nullptr;

    void SetUp() override {
        PackageTest::SetUp();
        g_hits.clear();
    }
    // Builds path and walker in the scene under construction, so call it before go(); start point,
    // direction and extra events can be set in between. The waypoints are the path object's
    // children, and their order gives the point numbers.
    PathFollower& make(Kind kind, bool closed = false) {
        engine::Object& p = object("Path");
        for (size_t i = 0; i < kPoints.size(); ++i) object(track::numbered("W", i), &p, kPoints[i]);
        path = &p.addComponent<WaypointPath>();
        path->closed = closed;
        engine::Object& walker = object("Walker");
        if (kind == Kind::Spline) {
            follower = &walker.addComponent<SplinePathFollower>();
        } else {
            auto& agent = walker.addComponent<NavAgent>();
            // Full speed of 4 m/s is reached in 0.1 s and turns are quick, so the agent keeps
            // close to the spline follower's timing and both kinds can share the same waits.
            agent.acceleration = 40;
            agent.angularSpeed = 720;
            follower = &walker.addComponent<AgentPathFollower>();
            static_cast<AgentPathFollower*>(follower)->reachDistance = 0.3f;
        }
        follower->path = path;
        follower->SetSpeed(4);
        // The probe has to exist before the first bindPoint() call, which stores a reference to
        // it.
        probe = &walker.addComponent<WaypointProbe>();
        for (int i = 0; i < static_cast<int>(kPoints.size()); ++i) bindPoint(i, "Reached", i);
        return *follower;
    }
    // A negative `arg` leaves the binding without an argument, as Sit needs. Entries are appended,
    // so a second one for the same point comes after the "Reached" that make() added.
    void bindPoint(int point, const std::string& op, int arg = -1) {
        engine::Binding b;
        b.target = engine::ComponentRef(probe);
        b.operation = op;
        if (arg >= 0) b.argument = arg;
        follower->events.push_back({point, {b}});
    }
    std::vector<int> points() const {
        std::vector<int> v;
        for (auto& h : g_hits) v.push_back(h.point);
        return v;
    }
    glm::vec3 pos() const { return follower->object().transform().position(); }
};

struct BothKinds : FollowerTest, testing::WithParamInterface<Kind> {};

// Gives the test instances readable endings, Spline or Agent, in place of index numbers.
std::string kindName(const testing::TestParamInfo<Kind>& i) { return i.param == Kind::Spline ? "Spline" : "Agent"; }
}  // namespace

TEST_P(BothKinds, ReachesThePointsInOrderAndStopsAtTheLast) {
    make(GetParam());
    go();
    seconds(15);
    EXPECT_EQ(points(), (std::vector<int>{0, 1, 2, 3}));
    for (auto& h : g_hits) EXPECT_EQ(h.currentPoint, h.point);  // the current point is set before its events run
    EXPECT_FALSE(follower->isMoving());
    EXPECT_EQ(follower->currentPoint, 3);
    // Leaves room for the agent, which counts a point as reached from 0.3 m away.
    EXPECT_LT(glm::length(pos() - kPoints[3]), 0.35f);
}

TEST_P(BothKinds, StartPointAndReverseChooseTheWay) {
    struct Case {
        int start;
        bool reverse;
        std::vector<int> expected;
    } cases[] = {{2, false, {2, 3}}, {3, true, {3, 2, 1, 0}}, {1, true, {1, 0}}};
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + (c.reverse ? " reversed" : ""));
        // The old scene goes here, and the hits with it on the next line; otherwise the points of
        // one case would be counted in the next.
        restart();
        g_hits.clear();
        make(GetParam());
        follower->startPoint = c.start;
        follower->reverse = c.reverse;
        go();
        // The longest case is the reversed walk from 3: about 28 m from the origin to W3 and 31 m
        // back along the path, some 15 s at 4 m/s.
        seconds(25);
        EXPECT_EQ(points(), c.expected);
        EXPECT_FALSE(follower->isMoving());
    }
}

TEST_P(BothKinds, StopHoldsItAndStartMovingSetsOffAgain) {
    make(GetParam());
    go();
    seconds(2);  // past point 0, on the way to 1
    ASSERT_EQ(points(), (std::vector<int>{0}));
    follower->Stop();
    seconds(0.5f);  // an agent brakes to a halt
    glm::vec3 held = pos();
    seconds(2);
    EXPECT_VEC_NEAR(pos(), held, 1e-5f);
    EXPECT_EQ(points(), (std::vector<int>{0}));
    // The walk is to resume at the point it was heading for, so 0 must appear only once in the
    // final list.
    follower->startPoint = 1;
    follower->StartMoving();
    seconds(15);
    EXPECT_EQ(points(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_P(BothKinds, AnEventThatStopsAndDisablesEndsTheWalkThere) {
    make(GetParam());
    bindPoint(2, "Sit");  // after the point's own record
    go();
    seconds(15);
    // Point 2 is recorded because its "Reached" entry precedes "Sit"; point 3 is missing because
    // the walk ended there.
    EXPECT_EQ(points(), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(follower->enabled());
    EXPECT_EQ(follower->currentPoint, 2);
    glm::vec3 seat = pos();
    seconds(2);
    EXPECT_LT(glm::length(pos() - seat), 0.5f);  // an agent may roll a little as it brakes
}

TEST_P(BothKinds, AClosedPathGoesRoundAgain) {
    make(GetParam(), true);
    go();
    seconds(25);
    std::vector<int> v = points();
    // Seven hits mean one full round and most of a second. With a closing leg of 25 m, the seventh
    // comes after about 82 m, or 21 s.
    ASSERT_GE(v.size(), 7u);
    for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(v[i], static_cast<int>(i % 4)) << i;
    EXPECT_TRUE(follower->isMoving());
}

TEST_P(BothKinds, AStopBeforeTheFirstFrameWinsOverPlayOnStart) {
    make(GetParam());
    go();
    // go() has run the creation and enable steps but no frame yet, so this stop comes before the
    // walker has taken a step.
    follower->Stop();  // a passenger's creation step does this
    seconds(2);
    EXPECT_TRUE(g_hits.empty());
    EXPECT_VEC_NEAR(pos(), glm::vec3(0), 1e-6f);
    follower->StartMoving();
    // 12 m of walking: past W0 at 5 m, not yet at W1 at 15 m.
    seconds(3);
    EXPECT_EQ(points(), (std::vector<int>{0}));
}

// Without this the TEST_P bodies above would have no parameter values and would not run.
INSTANTIATE_TEST_SUITE_P(Followers, BothKinds, testing::Values(Kind::Spline, Kind::Agent), kindName);

using SplineFollowerTest = FollowerTest;

TEST_F(SplineFollowerTest, PassesEachWaypointExactlyAtASteadyPaceFacingTheWayItWalks) {
    make(Kind::Spline);
    go();
    // One frame is left out of the measurement, so the loop starts from a walker that has already
    // been updated once.
    frames(1);
    for (int i = 0; i < 60 * 15 && follower->isMoving(); ++i) {
        glm::vec3 was = pos();
        frames(1);
        glm::vec3 step = pos() - was;
        // The step that ends on the last waypoint may be shorter than the rest, so only steps
        // after which it is still walking are measured.
        if (follower->isMoving()) {
            EXPECT_NEAR(glm::length(step), 4 * kDt, 2e-3f) << i;
            EXPECT_GT(glm::dot(glm::normalize(step), follower->object().transform().forward()), 0.99f) << i;
        }
    }
    ASSERT_EQ(points(), (std::vector<int>{0, 1, 2, 3}));
    // A frame covers about 0.067 m, far more than this tolerance, so the walker must stand on the
    // waypoint itself while its events run, not wherever the frame's step would end.
    for (auto& h : g_hits) EXPECT_VEC_NEAR(h.at, kPoints[static_cast<size_t>(h.point)], 1e-3f);
}

TEST_F(SplineFollowerTest, SpeedChangesTakeEffectAtOnce) {
    make(Kind::Spline);
    go();
    seconds(1);
    glm::vec3 a = pos();
    // After 1 s it is about 4 m along the straight run to W0. Unlike the agent it has no braking
    // distance, so the position must not change from here on.
    follower->SetSpeed(0);
    seconds(1);
    EXPECT_VEC_NEAR(pos(), a, 1e-6f);
    EXPECT_EQ(follower->travelSpeed(), 0);
    follower->SetSpeed(2);
    seconds(0.5f);
    EXPECT_NEAR(glm::length(pos() - a), 1.0f, 0.01f);
}

TEST_F(SplineFollowerTest, SceneChecksAndRunTimeMisuse) {
    make(Kind::Spline);
    follower->startPoint = 7;
    // make() has already added entries 0 to 3, so this one is entry 4 in the expected message.
    bindPoint(9, "Reached", 9);
    // A path below the walker would be carried along by it, so its waypoints would move away as
    // the walker approached them.
    engine::Object& own = object("OwnPath", &follower->object());
    object("X", &own);
    auto& lost = object("LostFollower").addComponent<SplinePathFollower>();
    engine::SceneCheck check;
    follower->validate(check);
    std::string all;
    for (auto& p : check.problems()) all += p.field + ": " + p.message + "\n";
    EXPECT_NE(all.find("startPoint: 7 is not a waypoint"), std::string::npos) << all;
    EXPECT_NE(all.find("events: entry 4: point 9 is not a waypoint"), std::string::npos) << all;
    follower->path = &own.addComponent<WaypointPath>();
    // Problems accumulate in the check; clearing it makes the first one below belong to the new
    // path.
    check.clear();
    follower->validate(check);
    ASSERT_FALSE(check.problems().empty());
    EXPECT_NE(check.problems()[0].message.find("follower's own hierarchy"), std::string::npos);
    // The valid path is put back so that the run shows only the bad start point, which is brought
    // down from 7 to the last waypoint, 3.
    follower->path = path;
    go();
    seconds(1);
    EXPECT_TRUE(diagnosed("/Walker SplinePathFollower.startPoint: 7 is not a waypoint (0 to 3); it heads for 3"));
    EXPECT_TRUE(diagnosed("/LostFollower SplinePathFollower.path"));
    EXPECT_FALSE(lost.isMoving());
}
