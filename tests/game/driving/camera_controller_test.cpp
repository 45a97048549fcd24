// The camera rig on the active bus: the view cycle, the door view and its return, a bus without its views, and
// the orbit of a parked bus's view point.
#include <gtest/gtest.h>

#include "tests/game/driving/level_scene.h"

using testlevel::LevelSceneTest;

namespace {

struct CameraTest : LevelSceneTest {
    CameraController& rig() { return the<CameraController>(); }
    splines::ChaseCamera& chase() { return the<splines::ChaseCamera>(); }
    MouseOrbitImproved& orbit() { return the<MouseOrbitImproved>(); }
    engine::Object& view(int i) { return at("/VehicleManager/Bus0/Body/Car/campos/View" + std::to_string(i)); }

    /// What a view shows: "chase N" (chase camera on, aimed at view N), "fixed", "orbit", "door".
    std::string showing() {
        bool chaseOn = chase().object().activeSelf() && chase().enabled();
        if (view(3).activeSelf()) return chaseOn ? "door+chase" : "door";
        if (view(1).activeSelf()) return chaseOn ? "fixed+chase" : "fixed";
        if (orbit().enabled() && !chase().enabled()) return orbit().object().activeSelf() ? "orbit" : "nothing";
        if (!chaseOn) return "nothing";
        engine::Object* to = chase().moveToTarget.get();
        return "chase " + (to ? to->name().substr(4) : std::string("none"));
    }
    /// Parks the bus at `parked` and checks that view 0 of Bus1 turns in place, and stands still while paused.
    void turnsParked(engine::Object& parked);
};

}  // namespace

TEST_F(CameraTest, TheBusHandsItsViewsToTheRigAndTheButtonCyclesThem) {
    struct Case {
        int views;
        std::vector<std::string> presses;  // what each camera press shows
    };
    const Case cases[] = {
        {4, {"fixed", "chase 2", "orbit", "chase 0", "fixed"}},
        {5, {"fixed", "chase 2", "orbit", "chase 4", "chase 0", "fixed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.views);
        options.views = c.views;
        play();
        EXPECT_EQ(rig().campositions.get(), &at("/VehicleManager/Bus0/Body/Car/campos"));
        EXPECT_EQ(rig().camAngle, c.views);
        EXPECT_EQ(chase().lookAtTarget.get(), rig().campositions.get());
        EXPECT_EQ(chase().rollTarget.get(), &view(0));
        EXPECT_EQ(orbit().target.get(), &view(0));
        EXPECT_EQ(showing(), "chase 0");
        std::vector<std::string> seen;
        for (size_t i = 0; i < c.presses.size(); ++i) {
            rig().CamBtnClick();
            seen.push_back(showing());
        }
        EXPECT_EQ(seen, c.presses);
    }
}

TEST_F(CameraTest, TheDoorViewReturnsToTheViewUsedBeforeTheStop) {
    struct Case {
        int presses;  // camera presses before the stop
        std::string before, after;
    };
    const Case cases[] = {
        {0, "chase 0", "chase 0"}, {1, "fixed", "fixed"}, {2, "chase 2", "chase 2"}, {3, "orbit", "orbit"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presses);
        play();
        for (int i = 0; i < c.presses; ++i) rig().CamBtnClick();
        EXPECT_EQ(showing(), c.before);
        rig().SetDoorCam();
        EXPECT_EQ(showing(), "door");
        rig().ResetCamPosition();
        EXPECT_EQ(showing(), c.after);
        EXPECT_EQ(rig().camnum, c.presses);
    }
}

TEST_F(CameraTest, ABusWithTooFewViewsIsASceneErrorAndNothingBreaks) {
    options.views = 3;
    play();
    EXPECT_EQ(diagnosticsWith("has 3 children; at least 4 are needed"), 1u);
    for (int i = 0; i < 4; ++i) rig().CamBtnClick();
    rig().SetDoorCam();
    rig().ResetCamPosition();
    EXPECT_GE(diagnosticsWith("has no child 3"), 1u);
}

TEST_F(CameraTest, AParkedBusViewPointTurnsAt35DegreesPerScaledSecond) {
    // Handed the object whose direct child is the holder, or the bus itself as the parking check does.
    for (const char* parkedAt : {"/VehicleManager/Bus1/Body/Car", "/VehicleManager/Bus1"}) {
        SCOPED_TRACE(parkedAt);
        engine::Time::setTimeScale(1);
        play();
        turnsParked(at(parkedAt));
    }
}

void CameraTest::turnsParked(engine::Object& parked) {
    engine::Object& point = at("/VehicleManager/Bus1/Body/Car/campos/View0");
    glm::vec3 where = point.transform().position();
    rig().RotateCam(&parked);
    EXPECT_EQ(diagnosticsWith("nothing is orbited"), 0u);
    EXPECT_TRUE(rig().rotatecam);
    EXPECT_EQ(rig().campositions.get(), &at("/VehicleManager/Bus1/Body/Car/campos"));
    EXPECT_TRUE(chase().object().activeSelf());
    frame();  // the delayed start of the orbit
    float start = point.transform().eulerAngles().y;
    seconds(1);
    EXPECT_NEAR(point.transform().eulerAngles().y - start, 35.0f, 1.0f);
    EXPECT_NEAR(glm::length(point.transform().position() - where), 0.0f, 1e-4f);
    engine::Time::setTimeScale(0);
    float frozen = point.transform().eulerAngles().y;
    seconds(1);
    EXPECT_FLOAT_EQ(point.transform().eulerAngles().y, frozen);
}
