// The UI on the 2D layer.
#include "engine/ui/paint.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/draw2d.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/focus.h"
#include "engine/ui/image.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/key_caps.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"

namespace engine::ui {

namespace {

std::map<int, ObjectPainter>& objectPainters() {
    static std::map<int, ObjectPainter> painters;
    return painters;
}

render::Rect2D toRect2D(const Rect& r) { return {r.min.x, r.min.y, r.size.x, r.size.y}; }

render::RectStyle fillStyle(const Image& image) {
    render::RectStyle s;
    s.fillAmount = image.fillAmount();
    switch (image.fillDirectionKind()) {
        case Direction::LeftToRight:
            s.fillMethod = render::FillMethod::Horizontal;
            break;
        case Direction::RightToLeft:
            s.fillMethod = render::FillMethod::Horizontal, s.fillFromEnd = true;
            break;
        case Direction::BottomToTop:
            s.fillMethod = render::FillMethod::Vertical;
            break;
        case Direction::TopToBottom:
            s.fillMethod = render::FillMethod::Vertical, s.fillFromEnd = true;
            break;
    }
    const Object& o = image.object();
    // Layout space has y up and turns counter-clockwise; the 2D layer is y down and turns clockwise.
    s.rotation = -o.transform().localEulerAngles().z;
    if (auto* rt = o.getComponent<RectTransform>()) s.pivot = {rt->pivot.x, 1 - rt->pivot.y};
    return s;
}

render::TextStyle textStyle(const Text& text) {
    render::TextStyle s;
    s.size = static_cast<float>(text.fontSize) * pixelsPerUnit(text.object()).y;
    s.color = text.color;
    s.font = text.bold ? render::FontStyle::Bold : render::FontStyle::Regular;
    s.wrap = true;
    const int a = static_cast<int>(text.alignmentKind());  // rows of three: upper, middle, lower
    s.align = a % 3 == 0 ? render::HAlign::Left : a % 3 == 1 ? render::HAlign::Center : render::HAlign::Right;
    s.verticalAlign = a / 3 == 0 ? render::VAlign::Top : a / 3 == 1 ? render::VAlign::Middle : render::VAlign::Bottom;
    return s;
}

bool isAncestorOrSelf(const Object* a, const Object* o) {
    for (; o; o = o->parent())
        if (o == a) return true;
    return false;
}

// A key cap waits until its control's children are drawn, so it shows over the control's own text and icons
// but under whatever is drawn over the control later (a dialog).
struct PendingCap {
    const Object* owner;
    std::string key;
    Rect rect;
    int stack;  // a control with several keys shows them one below the other
};

void flushCaps(std::vector<PendingCap>& caps, const Object* next, render::DrawList2D& list) {
    while (!caps.empty() && !isAncestorOrSelf(caps.back().owner, next)) {
        drawKeyCap(list, caps.back().key, caps.back().rect, caps.back().stack);
        caps.pop_back();
    }
}

// The focus ring: a white frame just outside the control, with a dark edge so it reads on light and dark (the
// gold of a chosen mode stays apart from it).
void drawFocusRing(render::DrawList2D& list, const Rect& r) {
    const float gap = 4, width = 4;
    auto frame = [&](float out, float w, const glm::vec4& color) {
        const float x0 = r.min.x - out, y0 = r.min.y - out, x1 = r.max().x + out, y1 = r.max().y + out;
        list.rect({x0, y0, x1 - x0, w}, color);
        list.rect({x0, y1 - w, x1 - x0, w}, color);
        list.rect({x0, y0 + w, w, y1 - y0 - 2 * w}, color);
        list.rect({x1 - w, y0 + w, w, y1 - y0 - 2 * w}, color);
    };
    frame(gap + width + 1, width + 2, {0.05f, 0.05f, 0.08f, 0.9f});
    frame(gap + width, width, {1, 1, 1, 1});
}

}  // namespace

void paint(const Scene& scene, render::DrawList2D& list) {
    std::vector<PendingCap> caps;
    for (const Object* o : drawOrder(scene)) {
        flushCaps(caps, o, list);
        const Rect rect = screenRect(*o);
        if (auto* image = o->getComponent<Image>(); image && image->enabled() && image->color.a > 0)
            drawSprite(list, image->sprite, toRect2D(rect), image->color, fillStyle(*image));
        if (auto* text = o->getComponent<Text>(); text && text->enabled() && !text->text.empty())
            list.text(text->text, toRect2D(rect), textStyle(*text));
        for (auto& [id, painter] : objectPainters()) painter(*o, list);
        auto* widget = o->getComponent<Widget>();
        if (!widget || !widget->acceptsInput()) continue;
        int stack = 0;
        for (auto* key : o->getComponents<KeyBinding>())
            if (std::string k = key->boundKey(); key->enabled() && !k.empty()) caps.push_back({o, k, rect, stack++});
    }
    flushCaps(caps, nullptr, list);
    if (const Widget* w = focus().ring(); w && &w->object().scene() == &scene) drawFocusRing(list, w->screenRect());
}

int addObjectPainter(ObjectPainter painter) {
    static int next = 0;
    objectPainters().emplace(++next, std::move(painter));
    return next;
}

void removeObjectPainter(int id) { objectPainters().erase(id); }

void installPainter() {
    static const int id = render::Overlay::addPainter(0, [](render::DrawList2D& list) {
        if (const Scene* scene = SceneManager::active()) paint(*scene, list);
    });
    (void)id;
}

}  // namespace engine::ui
