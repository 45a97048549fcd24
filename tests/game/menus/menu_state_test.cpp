// The menus show their state, on the game's own scenes: the chosen mode's card is marked, the showroom names the
// shown bus and offers BUY in place of PLAY while it is locked, and a locked level card greys the start button
// and offers the video unlock, which an unlocked card does not. The cards carry the titles the levels tell.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/content.h"
#include "engine/ui/text.h"
#include "game/menus/level_selection_script.h"
#include "game/menus/mode_selection.h"
#include "game/menus/vehicle_selection.h"
#include "tests/game/sound_board_scene.h"

namespace {

struct MenuStateTest : testing_sound::GameContentTest {
    engine::Scene& open(const char* name) {
        EXPECT_TRUE(engine::SceneManager::loadNow(engine::SceneManager::indexOf(name)));
        frame();
        return *engine::SceneManager::active();
    }
    static bool shown(const std::string& path) {
        engine::Object* o = engine::SceneManager::active()->find(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeInHierarchy();
    }
    static std::string textAt(const std::string& path) {
        engine::Object* o = engine::SceneManager::active()->find(path);
        auto* t = o ? o->getComponent<engine::ui::Text>() : nullptr;
        return t ? t->text : "(no label at " + path + ")";
    }
};

}  // namespace

TEST_F(MenuStateTest, TheChosenModesCardIsMarked) {
    engine::Scene& s = open("ModeSelection");
    EXPECT_TRUE(shown("/Canvas/ModeSelection/City/Chosen"));  // the screen starts on the city
    EXPECT_FALSE(shown("/Canvas/ModeSelection/Desert/Chosen"));
    s.findComponent<ModeSelection>()->DesertMOde();
    frame();
    EXPECT_FALSE(shown("/Canvas/ModeSelection/City/Chosen"));
    EXPECT_TRUE(shown("/Canvas/ModeSelection/Desert/Chosen"));
}

TEST_F(MenuStateTest, TheShowroomNamesTheBusAndOffersBuyInPlaceOfPlayWhileItIsLocked) {
    engine::Scene& s = open("CarSelect");
    EXPECT_EQ(textAt("/Canvas/Showroom/Card/Name"), "City Bus");
    EXPECT_EQ(textAt("/Canvas/Showroom/Card/State"), "OWNED");
    EXPECT_TRUE(shown("/Canvas/Showroom/Play"));
    EXPECT_FALSE(shown("/Canvas/Showroom/Buy"));
    s.findComponent<vehicleSelection>()->NextVehicle(nullptr);
    frame();
    EXPECT_EQ(textAt("/Canvas/Showroom/Card/Name"), "Coach");
    EXPECT_EQ(textAt("/Canvas/Showroom/Card/State"), "");
    EXPECT_EQ(textAt("/Canvas/Showroom/Lock/Price"), "5000");
    EXPECT_FALSE(shown("/Canvas/Showroom/Play"));
    EXPECT_TRUE(shown("/Canvas/Showroom/Buy"));
}

TEST_F(MenuStateTest, ALockedLevelCardGreysStartAndOffersTheVideoUnlock) {
    engine::Prefs::setInt("ModeNo", 1);
    engine::Scene& s = open("Level_Menu");
    const std::string card = "/Canvas/LevelSelection/CityLevels/Level";
    EXPECT_FALSE(shown("/Canvas/LevelSelection/Lock"));
    EXPECT_FALSE(shown(card + "1/WatchVideo"));
    EXPECT_FALSE(shown("/Canvas/LevelSelection/Start/Locked"));
    s.findComponent<LevelSelectionScript>()->NextLevel();
    frame();
    EXPECT_TRUE(shown("/Canvas/LevelSelection/Lock"));
    EXPECT_TRUE(shown(card + "2/WatchVideo"));
    EXPECT_TRUE(shown("/Canvas/LevelSelection/Start/Locked"));
}

TEST(LevelCards, EachCardCarriesTheTitleItsLevelTellsInTheObjective) {
    for (auto [scene, panelName] :
         {std::pair{"game_scene.json", "CityLevels"}, std::pair{"desert_scene.json", "DesertLevels"}}) {
        SCOPED_TRACE(scene);
        const std::string panel = panelName;  // named here so the walk below can see it
        std::ifstream levelFile(std::string(BUSLINE_CONTENT_DIR) + "/scenes/" + scene);
        std::ifstream menuFile(std::string(BUSLINE_CONTENT_DIR) + "/scenes/level_menu.json");
        const auto level = nlohmann::json::parse(levelFile), menu = nlohmann::json::parse(menuFile);
        // Every "LEVEL N: TITLE" the level scene's objectives tell, in level order.
        std::vector<std::string> titles;
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
            // Free drive's objective keeps the dialog's title: it has none of its own.
            if (j.is_object() && j.value("type", "") == "LevelObjective" && j.contains("titleText"))
                titles.push_back(j.value("titleText", ""));
            if (j.is_structured())
                for (const auto& v : j) walk(v);
        };
        walk(level);
        ASSERT_EQ(titles.size(), 10u);
        std::vector<std::string> cards;
        std::function<void(const nlohmann::json&, bool)> cardsOf = [&](const nlohmann::json& o, bool inPanel) {
            if (inPanel && o.value("name", "") == "Title")
                for (const auto& c : o["components"])
                    if (c.value("type", "") == "Text") cards.push_back(c.value("text", ""));
            for (const auto& child : o.value("children", nlohmann::json::array()))
                cardsOf(child, inPanel || o.value("name", "") == panel);
        };
        for (const auto& o : menu["objects"]) cardsOf(o, false);
        ASSERT_EQ(cards.size(), titles.size());
        for (size_t i = 0; i < titles.size(); ++i)
            EXPECT_EQ("LEVEL " + std::to_string(i + 1) + ": " + cards[i], titles[i]);
    }
}
