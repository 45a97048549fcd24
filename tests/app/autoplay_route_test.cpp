// The bot's reading of the road ahead: a main road north with a branch east at 100 m. Things are placed by
// where they lie along the way from the bus's head, on its own road or past the junction on the branch.
#include <gtest/gtest.h>

#include "app/autoplay/route.h"
#include "engine/scene/scene_manager.h"
#include "packages/splines/junction_marker.h"
#include "support/engine_test.h"
#include "tests/packages/track_builders.h"

namespace {

using app::autoplay::Ahead;

struct AutoplayRoute : testsupport::EngineTest {
    splines::Spline* main = nullptr;
    splines::Spline* branch = nullptr;
    splines::JunctionMarker* junction = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        auto s = std::make_unique<engine::Scene>("route");
        main = &track::spline(*s, "Main", {{0, 0, 0}, {0, 0, 100}, {0, 0, 300}});
        branch = &track::spline(*s, "Branch", {{0, 0, 100}, {100, 0, 100}, {200, 0, 100}});
        engine::Object* p1 = main->object().child(1);
        junction = &p1->addComponent<splines::JunctionMarker>();
        junction->connectedSpline = branch;
        engine::SceneManager::adopt(std::move(s));
    }
};

TEST_F(AutoplayRoute, ThingsArePlacedAlongTheWayFromTheHead) {
    struct Case {
        const char* what;
        float headAt;  // m along the main road
        glm::vec3 thing;
        bool found;
        float distance, side;
        bool viaJunction;
    };
    const Case cases[] = {
        {"ahead on the road", 20, {0, 0, 70}, true, 50, 0, false},
        {"behind the head", 80, {0, 0, 70}, true, -10, 0, false},
        {"beside the road, to the right", 20, {4, 0, 50}, true, 30, 4, false},
        {"to the left", 20, {-4, 0, 50}, true, 30, -4, false},
        {"too far from any road", 20, {30, 0, 50}, false, 0, 0, false},
        {"on the branch past the junction", 20, {150, 0, 100}, true, 230, 0, true},
        {"the branch behind the head is no way ahead", 150, {150, 0, 101}, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto a = app::autoplay::locate({main, c.headAt}, c.thing, 8);
        ASSERT_EQ(a.has_value(), c.found);
        if (!a) continue;
        EXPECT_NEAR(a->distance, c.distance, 0.5f);
        EXPECT_NEAR(a->side, c.side, 0.05f);
        EXPECT_EQ(a->via, c.viaJunction ? junction : nullptr);
        if (c.viaJunction) {
            EXPECT_NEAR(a->junctionDistance, 100 - c.headAt, 0.01f);
        }
    }
}

TEST_F(AutoplayRoute, TheSurveyMeasuresStillThingsOnceAndWalkersAfresh) {
    engine::Scene& s = *engine::SceneManager::active();
    engine::Object& zone = track::object(s, "Zone", nullptr, {0, 0, 60});
    app::autoplay::RoadSurvey survey;
    auto first = survey.locate({main, 10}, zone, 8);
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->distance, 50, 0.5f);
    // The head moved on: the same place, seen from the new head.
    EXPECT_NEAR(survey.locate({main, 30}, zone, 8)->distance, 30, 0.5f);
    // A walker is looked at where he is now; a still thing where it was measured.
    zone.transform().localPosition = {3, 0, 60};
    EXPECT_NEAR(survey.locate({main, 10}, zone, 8)->side, 0, 0.05f);
    EXPECT_NEAR(survey.locate({main, 10}, zone, 8, true)->side, 3, 0.05f);
}

}  // namespace
