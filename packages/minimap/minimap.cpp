// Minimap view data.
#include "packages/minimap/minimap.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene.h"
#include "engine/core/scene_check.h"
#include "engine/ui/layout.h"
#include "packages/splines/spline.h"

namespace packages {

// Works out which part of the world a minimap shows, and gives no view when there is nothing to
// frame. view() asks followed() for the object, reads the screen rectangle and derives centre,
// extent and headings; with fitRoads it passes that View to frameRoads, which replaces centre and
// extent. Besides the fields, tagged_ is the state kept between calls. validate() reports a zero
// or negative worldExtent or zoom, for which view() just returns nothing.
void MinimapMarker::describe(engine::StructBuilder<MinimapMarker>& s) {
    s.field("tag", &MinimapMarker::tag, "objects with this tag are marked");
    s.field("name", &MinimapMarker::name, "optional: only objects whose name starts with this");
    s.field("color", &MinimapMarker::color, "the marker's colour");
    s.field("shape", &MinimapMarker::shape, "disc, square, diamond or triangle");
}
BUSLINE_REGISTER_STRUCT(MinimapMarker)

void Minimap::describe(engine::TypeBuilder<Minimap>& t) {
    t.field("target", &Minimap::target, "the followed object");
    t.field("targetTag", &Minimap::targetTag, "without a target: follow the first active object with this tag");
    t.field("worldExtent", &Minimap::worldExtent, "world shown across the width at zoom 1", "m");
    t.field("zoom", &Minimap::zoom, "above 1 shows less world, larger");
    t.field("rotateWithTarget", &Minimap::rotateWithTarget, "the target's heading points up on the map");
    t.field("fitRoads", &Minimap::fitRoads, "frame every active road, north up, instead of the target's surroundings");
    t.field("groundColor", &Minimap::groundColor, "the land under the roads");
    t.field("roadColor", &Minimap::roadColor, "roads and rails");
    t.field("markers", &Minimap::markers, "kinds of places marked on the map");
    t.op("Show", &Minimap::Show);
    t.op("Hide", &Minimap::Hide);
    t.op("SetTarget", &Minimap::SetTarget);
    t.op("SetZoom", &Minimap::SetZoom);
}

// An explicit target wins even when it is inactive, since activity is tested only for objects
// found by tag.
engine::Object* Minimap::followed() const {
    if (engine::Object* t = target.get()) return t;
    if (targetTag.empty()) return nullptr;
    // The bus is chosen at run time, so designers name it by its tag; the search runs only when the last find
    // no longer qualifies.
    engine::Object* t = tagged_.get();
    if (!t || !t->activeInHierarchy() || !t->compareTag(targetTag)) {
        t = nullptr;
        object().scene().forEachObject([&](engine::Object& o) {
            // The lambda cannot end the walk, so the test on t keeps the first match and ignores
            // later ones.
            if (!t && o.activeInHierarchy() && o.compareTag(targetTag)) t = &o;
        });
        // A failed search stores null, so the whole scene is searched again on the next call.
        tagged_ = t;
    }
    return t;
}

std::optional<Minimap::View> Minimap::view() const {
    if (!isActiveAndEnabled()) return std::nullopt;
    engine::Object* t = followed();
    if (!t) {
        // Only a minimap with neither target nor tag calls missing(); a tag that matches nothing
        // simply gives no view.
        if (targetTag.empty()) missing("target");
        return std::nullopt;
    }
    View v;
    v.screenRect = engine::ui::screenRect(object());
    // Width and zoom are divisors below, and paintMinimap divides the rectangle by the extent.
    if (v.screenRect.empty() || worldExtent <= 0 || zoom <= 0) return std::nullopt;
    glm::vec3 p = t->transform().position();
    v.targetAt = v.centre = {p.x, p.z};
    const float aspect = v.screenRect.size.y / v.screenRect.size.x;
    float width = worldExtent / zoom;
    // A 200 by 100 px map with worldExtent 200 and zoom 2 shows 100 by 50 m, so a metre takes 2 px
    // both ways.
    v.extent = {width, width * aspect};
    v.targetHeading = t->transform().eulerAngles().y;
    // fitRoads keeps north up because frameRoads measures its box along world x and z, which a
    // turned map would not match.
    v.heading = rotateWithTarget && !fitRoads ? v.targetHeading : 0.0f;
    if (fitRoads) frameRoads(v, aspect);
    return v;
}

void Minimap::frameRoads(View& v, float aspect) const {
    constexpr float kStep = 10, kMargin = 1.15f;  // m between the points measured; room around the roads
    // Starting both corners at the target keeps it in the frame even when it is off the roads.
    glm::vec2 lo = v.targetAt, hi = v.targetAt;
    std::vector<splines::Spline*> roads;
    for (engine::Object* root : object().scene().roots()) root->getComponentsInChildren(roads);
    for (const splines::Spline* s : roads) {
        if (!s->isActiveAndEnabled() || s->pointCount() < 2) continue;
        for (const auto& at : s->sampleEvery(kStep)) {
            lo = glm::min(lo, glm::vec2{at.position.x, at.position.z});
            hi = glm::max(hi, glm::vec2{at.position.x, at.position.z});
        }
    }
    v.centre = (lo + hi) * 0.5f;
    // The wider of the two needs: the roads' width, or their depth in the map's proportions; never nothing.
    const float width = std::max({(hi.x - lo.x) * kMargin, (hi.y - lo.y) * kMargin / aspect, 50.0f});
    // Roads 300 m wide and 400 m deep at aspect 0.5 need max(345, 920, 50), so 920 m across and
    // 460 m down. The 50 m floor keeps the extent above zero when the box is a single point.
    v.extent = {width, width * aspect};
}

void Minimap::Show() { object().setActive(true); }
void Minimap::Hide() { object().setActive(false); }
void Minimap::SetTarget(engine::Object* o) { target = o; }

void Minimap::SetZoom(float z) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(z > 0)) {
        engine::Log::error(object().path() + " Minimap.SetZoom: zoom " + engine::formatFloat(z) +
                           " refused; it must be above 0 (it stays " + engine::formatFloat(zoom) + ")");
        return;
    }
    zoom = z;
}

void Minimap::validate(engine::SceneCheck& check) const {
    engine::ui::checkPlacement(*this, check);
    if (!(worldExtent > 0))
        check.problem("worldExtent", "is " + engine::formatFloat(worldExtent) + "; must be above 0");
    if (!(zoom > 0)) check.problem("zoom", "is " + engine::formatFloat(zoom) + "; must be above 0");
    for (size_t i = 0; i < markers.size(); ++i) {
        const MinimapMarker& m = markers[i];
        if (m.tag.empty()) check.problem("markers", "row " + std::to_string(i) + " has no tag to mark");
        // The painter draws an unknown name as a slightly rounded square, so a misspelt shape is
        // reported only here.
        if (m.shape != "disc" && m.shape != "square" && m.shape != "diamond" && m.shape != "triangle")
            check.problem("markers", "row " + std::to_string(i) + " shape is \"" + m.shape +
                                         "\"; expected disc, square, diamond or triangle");
    }
}

BUSLINE_REGISTER(Minimap)

}  // namespace packages
