// The loading screens: the timed fill opens its scene between 1.0 and 1.1 s after creation with a full bar,
// the real-progress loader opens the saved scene name 0.3 s after creation (refusing names outside the build),
// and the delayed loader opens its scene after its delay or at once.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/menus/load/delay_scene_loader.h"
#include "game/menus/load/load_game_scene.h"
#include "game/menus/load/timed_fill_loader.h"
#include "tests/game/menus/menu_scene.h"

namespace {

using namespace testing_menus;

// Runs the loaders through simulated frames and judges them by the active scene, the bar's fill
// and the diagnostics. Each test adds a loader to a scene still being built, sets its fields and
// only then calls go(), which adopts the scene and runs the creation steps. The fixture's own
// scene is called "screen"; tests that loop over cases call SetUp("loading") for each, because
// go() moves the built scene away.
struct LoadersTest : MenuTest {};

// Loader must register a field named _loadingImage, as the result of findField is used directly.
// Call this before go(), so that the creation steps find the bar wired.
template <class Loader>
engine::Component& addLoader(engine::Object& o, engine::ui::Image& bar) {
    auto& l = o.addComponent<Loader>();
    const engine::FieldInfo* f = l.type().findField("_loadingImage");
    f->set(&l, engine::ComponentRef(&bar));
    return l;
}

TEST_F(LoadersTest, TimedFillOpensItsSceneBetweenOneAndOnePointOneSecondsWithAFullBar) {
    // A background load becomes active two frames after the frame it began in.
    constexpr float dt = 1 / 1000.f;
    struct Case {
        const char* type;
        const char* scene;
    };
    const Case cases[] = {{"LoadMenu", "Menu"}, {"LoadManager", "Level_Menu"}, {"LoadSelect", "CarSelect"}};
    for (const Case& c : cases)
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(std::string(c.type) + " seed " + std::to_string(seed));
            SetUp("loading");
            engine::Random::seed(seed);
            engine::ui::Image& image = bar("Bar");
            engine::Object& holder = object("Loader");
            auto& loader = holder.addComponent(*engine::TypeRegistry::instance().find(c.type));
            loader.type().findField("_loadingImage")->set(&loader, engine::ComponentRef(&image));
            go(Splash);
            float lastFill = 0;
            engine::Scene* start = engine::SceneManager::active();
            double changed = -1;
            while (engine::Time::time() < 2) {
                // Read before the frame, so the old scene's bar is not touched once the scene has
                // changed; lastFill ends as the fill shown just before the change.
                lastFill = image.fillAmount();
                engine::FrameLoop::frame(dt);
                if (engine::SceneManager::active() != start) {
                    changed = engine::Time::time();
                    break;
                }
            }
            ASSERT_GT(changed, 0);
            // With dt = 0.001, a change seen at 1.052 s means a load begun at 1.050 s. The lower
            // bound allows for rounding in the summed time, the upper one for a wait that ends on
            // the next whole frame.
            const double began = changed - 2 * dt;
            EXPECT_GE(began, 1.0 - 1e-4);
            EXPECT_LT(began, 1.1 + dt);
            EXPECT_EQ(lastFill, 1.0f);
            EXPECT_EQ(activeScene(), c.scene);
        }
}

TEST_F(LoadersTest, TimedFillToASceneOutsideTheBuildSaysSoAndTheScreenStays) {
    engine::ui::Image& image = bar("Bar");
    // LoadGame asks for "Game", which the build list lacks: "GameScene" is a different name. The
    // bar still fills although the load is refused.
    addLoader<LoadGame>(object("Loader"), image);
    go(Splash);
    seconds(2);
    EXPECT_EQ(activeScene(), "screen");
    EXPECT_EQ(image.fillAmount(), 1.0f);
    EXPECT_TRUE(diagnosed("LoadGame on /Loader: \"Game\" names no scene of the build list"));
}

TEST_F(LoadersTest, GameSceneLoaderOpensTheSavedSceneNameOrGameScene) {
    struct Case {
        const char* saved;  // nullptr: no key
        const char* opened;
    };
    const Case cases[] = {{nullptr, "GameScene"}, {"DesertScene", "DesertScene"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved ? c.saved : "no key");
        SetUp("loading");
        if (c.saved) engine::Prefs::setString(keys::LevelName, c.saved);
        engine::ui::Image& image = bar("Bar");
        addLoader<LoadGameScene>(object("Loader"), image);
        go(Splash);
        std::vector<float> fills;
        engine::Scene* start = engine::SceneManager::active();
        while (engine::SceneManager::active() == start && engine::Time::time() < 2) {
            engine::FrameLoop::frame(0.05f);
            if (engine::SceneManager::active() == start) fills.push_back(image.fillAmount());
        }
        EXPECT_EQ(activeScene(), c.opened);
        // Untouched for 0.3 s, then the progress of the load, rising.
        ASSERT_GE(fills.size(), 7u);
        // Five frames of 0.05 s reach 0.25 s, short of the 0.3 s wait. The sixth lands on the
        // limit itself, where rounding could decide, so it is left out.
        for (size_t i = 0; i < 5; ++i) EXPECT_EQ(fills[i], 0.0f) << i;
        EXPECT_GT(fills.back(), 0.0f);
        EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    }
}

TEST_F(LoadersTest, GameSceneLoaderRefusesASavedNameThatIsNoSceneOfTheBuild) {
    // A name has to match a build list entry, so the path of a scene file is refused like an
    // unknown name.
    for (const char* name : {"Nowhere", "scenes/game_scene.json", "../content/scenes/menu.json", ""}) {
        SCOPED_TRACE(name);
        SetUp("loading");
        engine::Prefs::setString(keys::LevelName, name);
        // Starting at 0.25 tells an untouched bar from one reset to 0 or filled.
        engine::ui::Image& image = bar("Bar", 0.25f);
        addLoader<LoadGameScene>(object("Loader"), image);
        go(Splash);
        seconds(1);
        EXPECT_EQ(activeScene(), "loading");
        EXPECT_EQ(image.fillAmount(), 0.25f);
        EXPECT_TRUE(diagnosed("the saved \"LevelName\" is \"" + std::string(name) +
                              "\", which names no scene of the build list"));
    }
}

TEST_F(LoadersTest, DelayedLoaderOpensItsSceneAfterItsDelayOrInItsFirstFrame) {
    struct Case {
        float delay;
        int framesBefore;  // frames that still show the loader's scene
    };
    // 0.5 s is 30 frames of 1/60 s: 29 still show the old scene and the 30th opens Menu. With no
    // delay the first frame does.
    const Case cases[] = {{0.0f, 0}, {0.5f, 29}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        SetUp("loading");
        auto& loader = object("Loader").addComponent<DelaySceneLoader>();
        loader.delay = c.delay;
        loader.type().findField("sceneName")->set(&loader, std::string("Menu"));
        go(Splash);
        for (int i = 0; i < c.framesBefore; ++i) {
            frames(1);
            ASSERT_EQ(activeScene(), "loading") << i;
        }
        frames(1);
        EXPECT_EQ(activeScene(), "Menu");
    }
}

TEST_F(LoadersTest, DelayedLoaderBindingsLoadAtOnceOrAfterTheirOwnDelay) {
    auto& loader = object("Loader").addComponent<DelaySceneLoader>();
    loader.delay = 100;  // the creation's own load stays far off
    loader.type().findField("sceneName")->set(&loader, std::string("CarSelect"));
    go(Splash);
    EXPECT_EQ(loader.GetSceneName(), "CarSelect");
    // The argument makes call() pick the Load that takes one. The waits are 6 and then 9 frames,
    // so the checks fall 0.1 s and 0.25 s after the call, on either side of 0.2 s.
    call(loader, "Load", 0.2f);
    seconds(0.1f);
    EXPECT_EQ(activeScene(), "screen");
    seconds(0.15f);
    EXPECT_EQ(activeScene(), "CarSelect");

    SetUp("loading");
    auto& now = object("Loader").addComponent<DelaySceneLoader>();
    now.delay = 100;
    now.type().findField("sceneName")->set(&now, std::string("Nowhere"));
    go(Splash);
    // Without an argument the other Load runs; the report after a single frame shows that the
    // delay of 100 s is not waited for.
    call(now, "Load");
    frames(1);
    EXPECT_EQ(activeScene(), "loading");
    EXPECT_TRUE(diagnosed("DelaySceneLoader on /Loader: \"Nowhere\" names no scene of the build list"));
}

}  // namespace
