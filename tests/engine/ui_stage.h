// A UI test scene with a probe for bindings; its buttons say their name when clicked.
#pragma once
#include <string>

#include "engine/ui/button.h"
#include "support/ui_scene.h"
#include "ui_probe.h"

/// The middle of the default 100 x 100 placement on the default 1280 x 720 screen.
inline const glm::vec2 kScreenCentre{640, 360};

struct Stage {
    testui::UiScene ui;
    UiProbe& probe = ui.canvas->addComponent<UiProbe>();
    Stage() { UiProbe::calls.clear(); }
    engine::ui::Button& button(std::string name, const testui::Place& p = {}, engine::Object* parent = nullptr) {
        auto& b = ui.add(name, p, parent).addComponent<engine::ui::Button>();
        b.onClick = {probe.bind("Say", name)};
        return b;
    }
};
