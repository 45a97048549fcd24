// UI cost per frame: the key pass with nothing pressed, and a tap that hit-tests a panel of controls, in scenes
// with a large world beside the canvas.
#include <benchmark/benchmark.h>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/key_binding.h"
#include "tests/support/ui_scene.h"

namespace {

/// A canvas with a grid of 40 buttons (every fourth with a key) and `world` plain objects in 3-deep chains.
void build(testui::UiScene& ui, int world) {
    for (int i = 0; i < 40; ++i) {
        testui::Place p{{0, 0}, {0, 0}, {0, 0}, {20.0f + (i % 8) * 150, 20.0f + (i / 8) * 120}, {120, 90}};
        engine::Object& o = ui.add("Button" + std::to_string(i), p);
        o.addComponent<engine::ui::Button>();
        if (i % 4 == 0) o.addComponent<engine::ui::KeyBinding>().key = "f" + std::to_string(i / 4 + 1);
    }
    for (int i = 0; i < world; i += 3) {
        engine::Object& a = ui.scene->createObject("Prop");
        engine::Object& b = ui.scene->createObject("Part", &a);
        ui.scene->createObject("Detail", &b);
    }
    ui.go();
}

void BM_UiFrameWithoutInput(benchmark::State& state) {
    testui::UiScene ui;
    build(ui, static_cast<int>(state.range(0)));
    for (auto _ : state) testui::UiScene::frame();
}
BENCHMARK(BM_UiFrameWithoutInput)->Arg(0)->Arg(3000)->Arg(15000);

void BM_UiFrameWithTap(benchmark::State& state) {
    testui::UiScene ui;
    build(ui, static_cast<int>(state.range(0)));
    for (auto _ : state) testui::UiScene::tap({1000, 600});
}
BENCHMARK(BM_UiFrameWithTap)->Arg(0)->Arg(3000)->Arg(15000);

}  // namespace
