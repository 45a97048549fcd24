// A traffic car's horn: one honk as the car stops for the bus, none while it stays stopped, none again within the
// pause, none with sound effects off.
#include "game/traffic/car_horn.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/prefs/prefs.h"
#include "game/shared/saved_keys.h"
#include "game/traffic/detect_player_ahead.h"
#include "tests/game/sound_board_scene.h"

namespace {

struct CarHornTest : testing_sound::SoundBoardTest {
    DetectPlayerAhead* sensing = nullptr;

    void build(int sounds) {
        engine::Prefs::setInt(keys::sounds, sounds);
        auto scene = std::make_unique<engine::Scene>("level");
        engine::Object& car = scene->createObject("Car");
        sensing = &car.addComponent<DetectPlayerAhead>();
        sensing->setEnabled(false);  // the test says when the bus is in the way
        car.addComponent<engine::AudioSource>().spatial = true;
        car.addComponent<CarHorn>().horn = testing_sound::clip("horn", 0.5f);
        engine::SceneManager::adopt(std::move(scene));
    }
    /// Runs a second of frames with the bus in the way or not; the honks heard.
    long honks(bool blocked) {
        device->clear();
        sensing->playerdetected = blocked;
        for (int i = 0; i < 60; ++i) engine::FrameLoop::frame(1 / 60.f);
        return std::count_if(device->events().begin(), device->events().end(),
                             [](auto& e) { return e.clip == "horn"; });
    }
};

}  // namespace

TEST_F(CarHornTest, HonksOnceAsItStopsForTheBusAndNotAgainWithinThePause) {
    build(0);
    EXPECT_EQ(honks(false), 0);
    EXPECT_EQ(honks(true), 1);
    EXPECT_EQ(honks(true), 0) << "still stopped";
    EXPECT_EQ(honks(false), 0);
    EXPECT_EQ(honks(true), 0) << "within six seconds of the last honk";
    for (int i = 0; i < 5; ++i) honks(false);
    EXPECT_EQ(honks(true), 1);
}

TEST_F(CarHornTest, SoundsOffKeepsItQuiet) {
    build(1);
    EXPECT_EQ(honks(true), 0);
}
