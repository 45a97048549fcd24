// Lamp groups: reading and setting the three lamps of a road.
#include "game/traffic/lamp_group.h"

#include "engine/core/object.h"

namespace lamps {

// Treats the first children of an object as lamps, with the enum's value as the child index. light
// asks complete before it touches a child, so a group is switched as a whole or not at all.
bool complete(const engine::Object& group) { return group.childCount() >= kLampCount; }

bool light(engine::Object& group, Lamp lit) {
    if (!complete(group)) return false;
    // Amber is 1, so child 1 goes active and 0 and 2 inactive; children from 3 on keep their
    // state.
    for (size_t i = 0; i < kLampCount; ++i) group.child(i)->setActive(i == static_cast<size_t>(lit));
    return true;
}

bool shows(const engine::Object& group, Lamp lamp) {
    const engine::Object* o = group.child(static_cast<size_t>(lamp));
    return o && o->activeSelf();
}

std::string whyIncomplete(const engine::Object& group) {
    return group.path() + " has " + std::to_string(group.childCount()) +
           " children; a road's lamp group needs its red, amber and green lamps as children 0, 1 and 2";
}

}  // namespace lamps
