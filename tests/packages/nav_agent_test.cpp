// NavAgent: driving to a point within its limits, stopping short, braking on Stop; the agent follower's speed.
#include "packages/waypoints/nav_agent.h"

#include "package_fixture.h"
#include "packages/waypoints/agent_path_follower.h"
#include "packages/waypoints/waypoint_path.h"

using namespace waypoints;

namespace {
// Each test starts with a Car at the origin that is still in the scene under construction, so
// limits can be changed freely until go() makes it live. At 8 m/s and 4 m/s² it needs 2 s and 8 m
// to reach full speed.
struct AgentTest : PackageTest {
    NavAgent* agent = nullptr;
    void SetUp() override {
        PackageTest::SetUp();
        agent = &object("Car").addComponent<NavAgent>();
        agent->speed = 8;
        agent->acceleration = 4;
        agent->angularSpeed = 90;
    }
    glm::vec3 pos() const { return agent->object().transform().position(); }
};
}  // namespace

TEST_F(AgentTest, DrivesToAPointBehindItWithinItsLimitsAndHaltsThere) {
    go();
    agent->setDestination({-15, 0, -30});
    float last = 0;
    int frame = 0;
    // The cap of 1800 frames, 30 s at the fixed step, ends the loop even if the agent never
    // arrives; the check after it then fails.
    for (; frame < 60 * 30 && !agent->arrived(); ++frame) {
        frames(1);
        EXPECT_LE(agent->currentSpeed(), agent->speed + 1e-4f);
        // Taking the absolute difference bounds braking as well as pulling away: at most 4/60,
        // about 0.067 m/s, per frame.
        EXPECT_LE(std::fabs(agent->currentSpeed() - last), agent->acceleration * kDt + 1e-4f) << frame;
        last = agent->currentSpeed();
    }
    EXPECT_TRUE(agent->arrived());
    EXPECT_LT(glm::length(pos() - glm::vec3(-15, 0, -30)), 0.06f);
    glm::vec3 there = pos();
    // A further second of frames shows that arrival is a real halt and not a pass through the
    // point.
    seconds(1);
    EXPECT_VEC_NEAR(pos(), there, 1e-6f);
}

TEST_F(AgentTest, StopsShortByItsStoppingDistance) {
    agent->stoppingDistance = 3;
    go();
    agent->setDestination({0, 0, 20});
    // Ample time: 17 m to cover is about 8 m speeding up, 1 m at full speed and 8 m braking, a
    // little over 4 s.
    seconds(10);
    EXPECT_TRUE(agent->arrived());
    EXPECT_NEAR(glm::length(pos() - glm::vec3(0, 0, 20)), 3.0f, 0.06f);
}

TEST_F(AgentTest, StopBrakesToAHaltAtItsDeceleration) {
    go();
    agent->setDestination({0, 0, 500});
    // Full speed is reached after 2 s, and the goal is far enough off that the agent is not yet
    // braking for it.
    seconds(4);
    ASSERT_NEAR(agent->currentSpeed(), 8, 1e-3f);
    agent->Stop();
    glm::vec3 at = pos();
    seconds(3);
    EXPECT_EQ(agent->currentSpeed(), 0);
    EXPECT_NEAR(glm::length(pos() - at), 8.0f * 8.0f / (2 * 4), 0.2f);  // v² / 2a
    EXPECT_FALSE(agent->hasDestination());
}

TEST_F(AgentTest, TheFollowersSpeedIsTheAgentsSpeed) {
    engine::Object& p = object("Road");
    object("A", &p, {0, 0, 40});
    object("B", &p, {0, 0, 80});
    auto& road = p.addComponent<WaypointPath>();
    auto& follower = agent->object().addComponent<AgentPathFollower>();
    follower.path = &road;
    go();
    // About 16 m covered by now, well short of A at 40 m, so the agent is cruising and not slowing
    // for a point.
    seconds(3);
    EXPECT_NEAR(agent->currentSpeed(), 8, 1e-3f);
    follower.SetSpeed(0);  // a traffic car held in the bus's zone
    EXPECT_EQ(agent->speed, 0);
    seconds(3);
    EXPECT_EQ(agent->currentSpeed(), 0);
    follower.SetSpeed(8);
    seconds(20);
    EXPECT_EQ(follower.currentPoint, 1);
    EXPECT_FALSE(follower.isMoving());
}

TEST_F(AgentTest, AFollowerWithoutAnAgentIsReported) {
    engine::Object& p = object("Road");
    object("A", &p, {0, 0, 10});
    auto& road = p.addComponent<WaypointPath>();
    auto& follower = object("Bare").addComponent<AgentPathFollower>();
    follower.path = &road;
    engine::SceneCheck check;
    // validate() works on the scene before it goes live and only fills the check; the same fault
    // is looked for in the log after go().
    follower.validate(check);
    ASSERT_EQ(check.problems().size(), 1u);
    EXPECT_NE(check.problems()[0].message.find("needs a NavAgent"), std::string::npos);
    go();
    seconds(1);
    EXPECT_TRUE(diagnosed("/Bare AgentPathFollower.: needs a NavAgent"));
    EXPECT_VEC_NEAR(follower.object().transform().position(), glm::vec3(0), 1e-6f);
}
