// Draw order.
#include "engine/ui/draw_order.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

namespace {
struct Entry {
    Object* object;
    int sortOrder;
};

// Canvas: the nearest enabled one above (nullptr: not on a canvas yet). A disabled canvas hides its subtree.
void collect(Object& o, const Canvas* canvas, std::vector<Entry>& out) {
    if (!o.activeInHierarchy()) return;
    if (auto* c = o.getComponent<Canvas>()) {
        if (!c->enabled()) return;
        canvas = c;
    }
    if (canvas) out.push_back({&o, canvas->sortOrder});
    for (Object* child : o.children()) collect(*child, canvas, out);
}
}  // namespace

std::vector<Object*> drawOrder(const Scene& scene) {
    std::vector<Entry> entries;
    for (Object* root : scene.roots()) collect(*root, nullptr, entries);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.sortOrder < b.sortOrder; });
    std::vector<Object*> out;
    out.reserve(entries.size());
    for (auto& e : entries) out.push_back(e.object);
    return out;
}

}  // namespace engine::ui
