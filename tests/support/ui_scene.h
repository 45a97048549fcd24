// Small UI scenes built in code: a canvas, rectangles placed by anchors, and the frame that delivers touches.
#pragma once
#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace testui {

struct Place {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 position{0, 0};
    glm::vec2 size{100, 100};
};

/// A scene with one canvas at the root; add objects, then go() makes it the running scene.
class UiScene {
public:
    explicit UiScene(glm::vec2 screen = {1280, 720}, glm::vec2 reference = {1280, 720}, float match = 0) {
        engine::Runtime::reset();
        engine::ui::install();
        engine::Input::setScreenSize(screen);
        owned_ = std::make_unique<engine::Scene>("ui");
        scene = owned_.get();
        canvas = &scene->createObject("Canvas");
        auto& c = canvas->addComponent<engine::ui::Canvas>();
        c.referenceResolution = reference;
        c.matchWidthOrHeight = match;
    }
    ~UiScene() { engine::Runtime::reset(); }

    /// A new object with a RectTransform under `parent` (the canvas by default).
    engine::Object& add(std::string name, const Place& p = {}, engine::Object* parent = nullptr) {
        engine::Object& o = scene->createObject(std::move(name), parent ? parent : canvas);
        auto& rt = o.addComponent<engine::ui::RectTransform>();
        rt.anchorMin = p.anchorMin;
        rt.anchorMax = p.anchorMax;
        rt.pivot = p.pivot;
        rt.anchoredPosition = p.position;
        rt.sizeDelta = p.size;
        return o;
    }
    /// A second canvas at the root.
    engine::Object& addCanvas(std::string name, int sortOrder) {
        engine::Object& o = scene->createObject(std::move(name));
        o.addComponent<engine::ui::Canvas>().sortOrder = sortOrder;
        return o;
    }
    /// Makes the scene the active one (creation steps run now).
    void go() { engine::SceneManager::adopt(std::move(owned_)); }

    /// One frame: the touches and keys pushed since the last frame are delivered.
    static void frame() { engine::FrameLoop::frame(1 / 60.f); }
    static void touch(engine::PointerEvent::Kind kind, glm::vec2 at, int id = 1) {
        engine::Input::pushPointer({kind, at, id});
    }
    /// A tap: press and release at one point, delivered in one frame.
    static void tap(glm::vec2 at, int id = 1) {
        touch(engine::PointerEvent::Kind::Down, at, id);
        touch(engine::PointerEvent::Kind::Up, at, id);
        frame();
    }

    engine::Scene* scene = nullptr;
    engine::Object* canvas = nullptr;

private:
    std::unique_ptr<engine::Scene> owned_;
};

}  // namespace testui
