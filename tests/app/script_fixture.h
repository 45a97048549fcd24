// A small scene for script tests, and a script run against it through the launcher's frame loop, as a headless
// run does.
#pragma once
#include <gtest/gtest.h>

#include "app/runner/launcher.h"
#include "app/script/executor.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "support/engine_test.h"
#include "test_components.h"

namespace apptest {

struct ScriptRun {
    app::script::Executor::State state;
    std::string failure;
    uint64_t frames = 0;
};

constexpr double kDt = 1.0 / 60.0;

/// Runs a script (which must parse) against the active scene the way a headless run does, for at most
/// `maxFrames` frames of 1/60 s.
inline ScriptRun runScript(std::string_view text, const std::filesystem::path& screenshotDir = ".",
                           uint64_t maxFrames = 600) {
    app::script::Script script;
    script.name = "test.script";
    auto errors = app::script::parseScript(text, script);
    for (auto& e : errors) ADD_FAILURE() << "line " << e.line << ": " << e.message;
    app::script::Executor exec(std::move(script), kDt, screenshotDir);
    app::FixedPace pace(kDt, maxFrames);
    const uint64_t before = engine::Time::frameCount();
    app::Launcher::drive(pace, {&exec}, true);
    return {exec.state(), exec.failure(), engine::Time::frameCount() - before};
}

//   /Panel         Gauge "main" (next -> /Panel/Sub's Gauge, panel and dial.needle -> /Panel/Sub), at (5, 0, 0)
//     Sub          Gauge "sub", count 7
//     Hidden       inactive, Gauge "hidden"
//       Leaf
//   /Sleeper       inactive, Idle
//   /Lamp          no components
// Saved keys: coins int 5, name text "Bus", volume float 0.5.
class ScriptTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto scene = std::make_unique<engine::Scene>("checks");
        engine::Object& panel = scene->createObject("Panel");
        panel.transform().localPosition = {5, 0, 0};
        engine::Object& sub = scene->createObject("Sub", &panel);
        engine::Object& hidden = scene->createObject("Hidden", &panel);
        scene->createObject("Leaf", &hidden);
        hidden.setActive(false);
        engine::Object& sleeper = scene->createObject("Sleeper");
        sleeper.setActive(false);
        sleeper.addComponent<Idle>();
        lamp = &scene->createObject("Lamp");
        main = &panel.addComponent<Gauge>();
        this->sub = &sub.addComponent<Gauge>();
        this->sub->label = "sub";
        this->sub->count = 7;
        hidden.addComponent<Gauge>().label = "hidden";
        main->next = this->sub;
        main->panel = &sub;
        main->dial.needle = &sub;
        engine::Prefs::setInt("coins", 5);
        engine::Prefs::setString("name", "Bus");
        engine::Prefs::setFloat("volume", 0.5f);
        engine::SceneManager::adopt(std::move(scene));
    }

    /// Runs a script against the scene; keeps the frames it ran and its failure.
    app::script::Executor::State run(std::string_view text) {
        ScriptRun r = runScript(text, screenshotDir);
        framesRun = r.frames;
        failure = r.failure;
        return r.state;
    }

    Gauge* main = nullptr;
    Gauge* sub = nullptr;
    engine::Object* lamp = nullptr;
    std::filesystem::path screenshotDir = ".";
    uint64_t framesRun = 0;
    std::string failure;
};

}  // namespace apptest
