// Menu screens built in code: the game's build list with empty stand-in scenes behind it (so moves by index
// and by name land somewhere visible), a sound board whose clicks the recording device hears, fresh simulated
// ad services and links that are only logged.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/open_url.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "game/shared/saved_keys.h"
#include "game/shared/sound_manager.h"
#include "packages/ads/ads_switch.h"
#include "packages/ads/mediation_service.h"
#include "packages/ads/video_service.h"
#include "support/engine_test.h"
#include "tests/game/sound_board_scene.h"

namespace testing_menus {

/// Build indices of the game's scenes.
enum Index { Splash, Menu, ModeSelectionScene, CarSelect, LevelMenu, GameScene, DesertScene };

struct MenuTest : testsupport::EngineTest {
    static constexpr float kDt = 1 / 60.f;

    std::unique_ptr<engine::Scene> building;
    engine::Scene* scene = nullptr;
    engine::RecordingAudioDevice* device = nullptr;
    SoundManager* board = nullptr;

    /// A clean slate; tables of cases call it again for each case. `name` names the scene being built.
    void SetUp() override { SetUp("screen"); }
    void SetUp(const std::string& name) {
        EngineTest::SetUp();
        building = std::make_unique<engine::Scene>(name);
        scene = nullptr;
        engine::setHeadlessLinks(true);
        auto d = std::make_unique<engine::RecordingAudioDevice>();
        device = d.get();
        engine::AudioDevice::install(std::move(d));
        engine::SceneManager::setBuildList({{"Splash", "s"},
                                            {"Menu", "m"},
                                            {"ModeSelection", "ms"},
                                            {"CarSelect", "c"},
                                            {"Level_Menu", "l"},
                                            {"GameScene", "g"},
                                            {"DesertScene", "d"}});
        engine::SceneManager::setLoader([](const engine::BuildEntry& e, std::vector<std::string>&) {
            return std::make_unique<engine::Scene>(e.name);
        });
    }

    /// An object of the scene being built, or of the running scene once it runs.
    engine::Object& object(const std::string& name, engine::Object* parent = nullptr, bool active = true) {
        engine::Object& o = (building ? *building : *scene).createObject(name, parent);
        o.setActive(active);
        return o;
    }
    /// A progress bar: an object with an Image, its fill at `fill`.
    engine::ui::Image& bar(const std::string& name, float fill = 0) {
        auto& image = object(name).addComponent<engine::ui::Image>();
        image.setFillAmount(fill);
        return image;
    }
    /// The sound board with its two channels and a click clip.
    SoundManager& soundBoard() {
        engine::Object& root = object("SoundManager");
        board = &root.addComponent<SoundManager>();
        auto& music = object("Music", &root).addComponent<engine::AudioSource>();
        auto& fx = object("Effects", &root).addComponent<engine::AudioSource>();
        board->source1 = &music;
        board->source2 = &fx;
        board->buttonclick = testing_sound::clip("click", 0.1f);
        return *board;
    }
    /// Makes the built scene the active one at a build index (creation steps run now).
    void go(int buildIndex) {
        building->setBuildIndex(buildIndex);
        scene = &engine::SceneManager::adopt(std::move(building));
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::FrameLoop::frame(kDt);
    }
    static void seconds(float s) { frames(static_cast<int>(s / kDt + 0.5f)); }

    /// The Escape key goes down in the next frame (and is let go after it).
    static void escape() {
        engine::Input::pressKey("escape");
        frames(1);
        engine::Input::releaseKey("escape");
        frames(1);
    }
    static std::string activeScene() {
        auto* s = engine::SceneManager::active();
        return s ? s->name() : "";
    }
    /// Clicks the recording device heard since the last clear.
    int clicks() const {
        int n = 0;
        for (auto& e : device->events())
            n += e.kind == engine::RecordingAudioDevice::Event::Kind::OneShot && e.clip == "click";
        return n;
    }
    /// Calls a component's operation through its table, as a binding would.
    static void call(engine::Component& c, const std::string& op, engine::Value arg = {}) {
        const engine::OperationInfo* info = c.type().findOperation(op, !std::holds_alternative<std::monostate>(arg));
        ASSERT_NE(info, nullptr) << op;
        info->invoke(c, arg);
    }
    static bool diagnosed(const std::string& text) {
        for (auto& l : engine::Log::diagnostics())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

}  // namespace testing_menus
