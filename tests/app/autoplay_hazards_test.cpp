// What makes the bot hold the bus, on a straight road north with the bus's head 20 m up it: the stop line of its
// own road while the lamps show red (or amber it can still stop for), a traffic car in its way or closing in on
// it, and a train that its start zone ahead will send over the crossing.
#include <gtest/gtest.h>

#include "app/autoplay/hazards.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "game/traffic/traffic_markers.h"
#include "support/engine_test.h"
#include "tests/packages/track_builders.h"

namespace {

using app::autoplay::Ahead;
using app::autoplay::BusNow;

// Each test sets lamps, a car or a train beside or across one straight road, then calls look(),
// which gathers the active objects that Hazards weighs and asks for the nearest hold. Distances
// count from the bus's head at 20 m, so an expected hold is the obstacle's place less 20 and less
// a gap of 5, 6 or 7 m. The hazards member remembers earlier looks: tests of change look more than
// once in a fixed order, and tables reset it and call SetUp() again between cases.
enum class Lit { Red, Amber, Green };

struct AutoplayHazards : testsupport::EngineTest {
    // Not owned: SceneManager takes the scene over in SetUp(), and a further SetUp() points this
    // and road at the new one.
    engine::Scene* scene = nullptr;
    splines::Spline* road = nullptr;
    app::autoplay::Hazards hazards;
    app::autoplay::RoadSurvey survey;
    const Ahead toStation{250, 0, nullptr, 0};
    // Must agree with the position {0, 0, 20} that look() gives the bus.
    const splines::TrackPoint head() const { return {road, 20}; }

    void SetUp() override {
        EngineTest::SetUp();
        auto s = std::make_unique<engine::Scene>("hazards");
        road = &track::spline(*s, "Road", {{0, 0, 0}, {0, 0, 150}, {0, 0, 300}});
        // Taken before the move below, which leaves s null.
        scene = s.get();
        engine::SceneManager::adopt(std::move(s));
    }

    /// A lamp group `z` metres up the road, turned to `heading` (0: facing the bus's way), one lamp lit.
    engine::Object& lamps(float z, float heading, Lit lit) {
        engine::Object& group = track::object(*scene, "Road0", &track::object(*scene, "Junction"), {0, 0, z});
        group.transform().setLocalEulerAngles({0, heading, 0});
        // The lamps are made in the order red, amber, green, so they are the group's children 0, 1
        // and 2; the amber test switches them by those indexes.
        for (auto [name, lamp] : {std::pair{"Red", Lit::Red}, {"Amber", Lit::Amber}, {"Green", Lit::Green}})
            track::object(*scene, name, &group).setActive(lamp == lit);
        // Raised but not shifted along the road, so the line lies at the group's own z whatever
        // its heading.
        track::object(*scene, "StopLine", &group, {0, 1.5f, 0}).setTag("sigstop");
        return group;
    }
    // The default stopping distance of 10 decides the close cases: a line at 32 is 12 m from the
    // head, but the place 5 m short of it is 7 m away, too near to stop.
    std::optional<app::autoplay::Hold> look(float speed = 14, float stopping = 10) {
        std::vector<engine::Object*> candidates;
        // Gathered afresh for each look, so a lamp switched since the last one counts at once.
        scene->forEachObject([&](engine::Object& o) {
            if (o.activeInHierarchy() && app::autoplay::Hazards::weighs(o)) candidates.push_back(&o);
        });
        return hazards.nearest(candidates, survey, head(), toStation, BusNow{{0, 0, 20}, 11, speed, stopping});
    }
};

TEST_F(AutoplayHazards, TheBusWaitsShortOfItsOwnStopLineUntilGreenUnlessTooCloseToStop) {
    struct Case {
        const char* what;
        float lineAt, heading;
        Lit lit;
        bool holds;
    };
    const Case cases[] = {
        {"red ahead", 70, 0, Lit::Red, true},
        {"amber with room to stop", 70, 0, Lit::Amber, true},
        {"green", 70, 0, Lit::Green, false},
        {"amber too close to stop short", 32, 0, Lit::Amber, false},
        {"red too close to stop short of the line", 30, 0, Lit::Red, false},
        {"the lamps of the other way", 70, 180, Lit::Red, false},
        {"out of sight", 130, 0, Lit::Red, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        hazards = {};
        // The survey keeps the measured place of still things, and those it measured belong to the
        // previous case's scene.
        survey = {};
        lamps(c.lineAt, c.heading, c.lit);
        auto hold = look();
        ASSERT_EQ(hold.has_value(), c.holds);
        if (hold) {
            EXPECT_NEAR(hold->distance, c.lineAt - 20 - 5, 0.5f) << "5 m short of the line";
        }
    }
}

TEST_F(AutoplayHazards, OnceGoingThroughOnAmberTheBusDoesNotBrakeForTheRedThatFollows) {
    engine::Object& group = lamps(32, 0, Lit::Amber);
    // This look is what commits the bus to going through; without it the red below would be judged
    // as newly met.
    EXPECT_FALSE(look());
    group.child(1)->setActive(false);
    group.child(0)->setActive(true);
    EXPECT_FALSE(look());
    // Once its lamps have been green again, the next red counts.
    group.child(0)->setActive(false);
    group.child(2)->setActive(true);
    // Hazards must see the green for the next red to count, so this look is a step of the test and
    // not just a check.
    EXPECT_FALSE(look());
    group.child(2)->setActive(false);
    group.child(0)->setActive(true);
    // A standing bus with no stopping distance can hold in the 7 m left; with the defaults this
    // red would be too close anyway.
    EXPECT_TRUE(look(0, 0));
}

TEST_F(AutoplayHazards, ATrafficCarInTheWayOrClosingInHoldsTheBusShortOfIt) {
    struct Case {
        const char* what;
        glm::vec3 from, to;  // where the car is, then a tenth of a second later
        bool holds;
    };
    // The moves are per tenth of a second: 0.6 m is 6 m/s, while 0.2 m is 2 m/s, which needs 6 s
    // to cover 12 m, long after the bus has gone by.
    const Case cases[] = {
        {"standing in the lane ahead", {1, 0, 50}, {1, 0, 50}, true},
        {"closing in from the side", {10, 0, 40}, {9.4f, 0, 40}, true},
        {"standing by the road", {10, 0, 40}, {10, 0, 40}, false},
        {"driving off the road", {4, 0, 40}, {4.6f, 0, 40}, false},
        {"closing in too slowly to meet the bus", {12, 0, 22}, {11.8f, 0, 22}, false},
        {"behind the bus", {0, 0, 5}, {0, 0, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        hazards = {};
        engine::Object& car = track::object(*scene, "Car", &track::object(*scene, "Traffic1"), c.from);
        car.setTag("trafic");
        // The result is dropped: this look gives hazards the earlier position from which the
        // second one can tell the car's motion.
        look();
        // Six frames of 1/60 s make the tenth of a second between the two looks.
        for (int i = 0; i < 6; ++i) engine::FrameLoop::frame(1 / 60.f);
        car.transform().localPosition = c.to;
        auto hold = look();
        ASSERT_EQ(hold.has_value(), c.holds);
        if (hold) {
            // The hold is named after the car's parent, not the tagged object itself.
            EXPECT_EQ(hold->label, "Traffic1");
            EXPECT_NEAR(hold->distance, c.to.z - 20 - 6, 0.5f) << "6 m short of the car";
        }
    }
}

TEST_F(AutoplayHazards, AWaitingTrainWhoseZoneLiesAheadHoldsTheBusShortOfTheRails) {
    struct Case {
        const char* what;
        float zoneAt;
        bool holds;
    };
    const Case cases[] = {{"its zone ahead", 70, true}, {"its zone left behind", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        hazards = {};
        survey = {};
        // The middle point puts the rails across the road at z = 100, and the hold is measured to
        // there, not to the zone: 100 - 20 - 7 = 73 m.
        splines::Spline& rails = track::spline(*scene, "Rail", {{-120, 0, 100}, {0, 0, 100}, {120, 0, 100}});
        engine::Object& crossing = track::object(*scene, "Crossing");
        splines::TrainController& train = track::vehicle(*scene, "Train", rails, 60, {0, 17});
        train.object().setParent(&crossing);
        train.object().addComponent<TrafficTrainController>();
        // The train is waiting, so it has to count through its zone while its own controller is
        // off.
        train.setEnabled(false);
        track::object(*scene, "ActiveTrain", &train.object(), {0, 1.5f, c.zoneAt}).setTag("activetrain");
        auto hold = look();
        ASSERT_EQ(hold.has_value(), c.holds);
        if (hold) {
            EXPECT_EQ(hold->label, "Crossing");
            EXPECT_NEAR(hold->distance, 100 - 20 - 7, 0.5f) << "7 m short of the rails";
        }
    }
}

}  // namespace
