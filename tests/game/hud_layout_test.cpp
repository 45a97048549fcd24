// The level's driving screen on the screens players have: on each of five sizes (laptop, old 4:3, full HD, 21:9
// and a portrait phone), in each control style and at a station stop, no two things a player reads or touches
// lie over each other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/content.h"
#include "engine/ui/layout.h"
#include "engine/ui/widget.h"
#include "game/driving/game_control.h"
#include "game/shared/saved_keys.h"
#include "tests/game/sound_board_scene.h"

namespace {

using engine::ui::Rect;

constexpr glm::vec2 kScreens[] = {{1280, 720}, {1024, 768}, {1920, 1080}, {2560, 1080}, {800, 1280}};

// The gauges a player reads: they must stay clear of the controls and of each other too.
constexpr const char* kGauges[] = {"/Canvas/FuelPanel",
                                   "/Canvas/MiniMap",
                                   "/Canvas/HudGauges/Speedometer",
                                   "/Canvas/HudGauges/Clock",
                                   "/Canvas/HudGauges/FrameTime",
                                   "/Canvas/StopAid/Panel",
                                   "/Canvas/Hints/Panel"};

struct Piece {
    const engine::Object* object;
    Rect rect;
};

bool overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

bool within(const engine::Object* inner, const engine::Object* outer) {
    for (const engine::Object* o = inner; o; o = o->parent())
        if (o == outer) return true;
    return false;
}

/// Every shown control and gauge of the level canvas, with its rectangle on the screen.
std::vector<Piece> shownPieces(const engine::Scene& scene) {
    std::vector<Piece> pieces;
    scene.forEachObject([&](const engine::Object& o) {
        auto* w = o.getComponent<engine::ui::Widget>();
        if (w && w->isActiveAndEnabled()) pieces.push_back({&o, engine::ui::screenRect(o)});
    });
    for (const char* path : kGauges)
        if (const engine::Object* o = scene.find(path); o && o->activeInHierarchy())
            pieces.push_back({o, engine::ui::screenRect(*o)});
    return pieces;
}

/// "A over B" for every pair of pieces that overlap, one lying inside the other's object apart.
std::vector<std::string> overlaps(const std::vector<Piece>& pieces) {
    std::vector<std::string> found;
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            const Piece &a = pieces[i], &b = pieces[j];
            if (within(a.object, b.object) || within(b.object, a.object) || a.rect.empty() || b.rect.empty()) continue;
            if (overlap(a.rect, b.rect)) found.push_back(a.object->path() + " over " + b.object->path());
        }
    return found;
}

struct HudLayoutTest : testing_sound::GameContentTest {
    void TearDown() override {
        GameContentTest::TearDown();
        engine::Input::setScreenSize({1280, 720});
    }
};

}  // namespace

TEST_F(HudLayoutTest, NothingOverlapsOnAnyScreenInAnyControlStyleOrAtAStation) {
    using Style = void (GameControl::*)();
    const std::pair<const char*, Style> styles[] = {{"tilt", &GameControl::TiltControl},
                                                    {"wheel", &GameControl::SteeringControl},
                                                    {"buttons", &GameControl::ButtonControl}};
    for (glm::vec2 screen : kScreens) {
        engine::Input::setScreenSize(screen);
        for (auto [name, style] : styles) {
            SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) + " " + name);
            engine::Prefs::setInt(keys::levelno, 1);
            engine::Prefs::setInt(keys::hintSeen("throttle"), 0);  // the first hint comes in every round
            ASSERT_TRUE(engine::SceneManager::loadNow(5));
            frame();
            engine::Scene& scene = *engine::SceneManager::active();
            auto* controls = scene.findComponent<GameControl>();
            ASSERT_NE(controls, nullptr);
            controls->objectiveok();
            (controls->*style)();
            frame();
            const std::vector<Piece> driving = shownPieces(scene);
            EXPECT_GE(driving.size(), 15u);
            EXPECT_TRUE(scene.find("/Canvas/StopAid/Panel")->activeInHierarchy());
            EXPECT_TRUE(scene.find("/Canvas/Hints/Panel")->activeInHierarchy());
            EXPECT_EQ(overlaps(driving), std::vector<std::string>{});

            // At a station the driving controls make way for the door and the fast-forward buttons.
            controls->VehicleControlsActive(false);
            controls->busdoorbtn->setActive(true);
            controls->SpeedUppassengers->setActive(true);
            frame();
            EXPECT_EQ(overlaps(shownPieces(scene)), std::vector<std::string>{});
        }
    }
}
