// The door view's placement from the bus's door and the station's shelter and waiting passengers.
#include "game/shared/camera/door_view.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace {

constexpr float kShelterReach = 40;  // m from the door: a shelter farther off belongs to another station
constexpr float kEyeHeight = 3.2f;   // m above the ground between door and shelter
constexpr float kLookHeight = 1.2f;  // m: people's chests, the middle of the door

const engine::Object* descendant(const engine::Object& o, std::string_view name) {
    for (const engine::Object* c : o.children()) {
        if (c->name() == name) return c;
        if (const engine::Object* d = descendant(*c, name)) return d;
    }
    return nullptr;
}

/// Where the people waiting at the shelter's station stand (their middle), or the shelter without any.
glm::vec3 waitingPlace(const engine::Object& shelter) {
    glm::vec3 sum{0};
    int n = 0;
    if (const engine::Object* station = shelter.parent())
        if (const engine::Object* waiting = station->findChild("passengers")) {
            auto add = [&](auto& self, const engine::Object& o) -> void {
                for (const engine::Object* c : o.children()) {
                    if (!c->activeInHierarchy()) continue;
                    if (c->compareTag("passenger"))
                        sum += c->transform().position(), ++n;
                    else
                        self(self, *c);
                }
            };
            add(add, *waiting);
        }
    return n ? sum / static_cast<float>(n) : shelter.transform().position();
}

glm::vec3 flat(glm::vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

bool frameDoorView(engine::Object& camera, const engine::Object& bus) {
    const engine::Object* door = descendant(bus, "Door");
    if (!door) return false;
    const glm::vec3 doorAt = door->transform().position();
    const engine::Object* shelter = nullptr;
    float nearest = kShelterReach;
    bus.scene().forEachObject([&](const engine::Object& o) {
        if (o.name() != "Shelter" || !o.activeInHierarchy()) return;
        const float d = glm::length(flat(o.transform().position() - doorAt));
        if (d < nearest) nearest = d, shelter = &o;
    });
    if (!shelter) return false;

    const glm::vec3 people = waitingPlace(*shelter);
    const glm::vec3 middle = (doorAt + people) * 0.5f;
    glm::vec3 ahead = flat(bus.transform().forward());
    ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::vec3{0, 0, 1};
    // The shelter's side of the road, across the bus's heading.
    glm::vec3 side{ahead.z, 0, -ahead.x};
    if (glm::dot(side, flat(shelter->transform().position() - bus.transform().position())) < 0) side = -side;
    // Far enough to frame both, more so the farther the bus stopped from the people.
    const float spread = glm::length(flat(people - doorAt));
    const float back = std::max(8.0f, spread * 1.3f + 5.0f);
    // Ahead along the kerb, in the lane between the bus's side and the shelter, so neither hides the other.
    const glm::vec3 eye = middle + ahead * back + side * 0.4f;
    const float ground = std::min(doorAt.y, people.y);
    camera.transform().setPosition({eye.x, ground + kEyeHeight, eye.z});
    camera.transform().lookAt({middle.x, ground + kLookHeight, middle.z});
    return true;
}
