// checkSignalForPlayer: the two probes and their log lines.
#include "game/traffic/check_signal_for_player.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/physics/physics.h"
#include "game/traffic/lamp_group.h"

namespace {
constexpr const char* kStopLineTag = "sigstop";
}

void checkSignalForPlayer::describe(engine::TypeBuilder<checkSignalForPlayer>& t) {
    t.field("distance", &checkSignalForPlayer::distance, "length of the first probe", "m");
    t.field("distance1", &checkSignalForPlayer::distance1, "length of the second probe", "m");
    t.field("detctSignal", &checkSignalForPlayer::detctSignal, "code: the first probe reported the stop line ahead");
    t.field("detctSignal1", &checkSignalForPlayer::detctSignal1, "code: the second probe reported the stop line ahead");
}

// The order matters: the second probe reads the detctSignal that the first one has just set or
// cleared in this frame.
void checkSignalForPlayer::update() {
    firstProbe();
    secondProbe();
}

// Both probes share `hit`, so a probe must finish reading it before the next cast replaces it.
bool checkSignalForPlayer::cast(float length) {
    const engine::Transform& tf = object().transform();
    // Triggers count: a stop line is a zone across the road that traffic drives through.
    auto found = engine::Physics::raycast(tf.position(), tf.forward(), length, true);
    // A miss stores an empty hit, so no object from an earlier ray stays behind.
    hit = found.value_or(engine::RaycastHit{});
    return found.has_value();
}

// Reads the object left in `hit` by the latest cast, so it is called only after a successful one.
// The lamps are found through the stop line's direct parent; a line without a parent, or under a
// group lacking lamps, is reported by path and gives nullptr.
engine::Object* checkSignalForPlayer::lampsOfStopLine() const {
    engine::Object* line = hit.object.get();
    engine::Object* group = line ? line->parent() : nullptr;
    if (group && lamps::complete(*group)) return group;
    engine::sceneError(typeName(), "", line ? line->path() : object().path(),
                       "a \"sigstop\" stop line belongs under a road's lamp group (red, amber and green lamps as "
                       "children 0 to 2); its lamps cannot be read");
    return nullptr;
}

void checkSignalForPlayer::firstProbe() {
    if (!cast(distance)) {
        engine::Log::info("chalta reh");
        detctSignal = false;
        return;
    }
    // The flag makes the report a one-off: while it is set, further frames on a stop line log
    // nothing. It is cleared when the ray meets nothing at all, not when it meets some other
    // collider.
    if (!hit.object->compareTag(kStopLineTag) || detctSignal) return;
    // Set before the lamps are looked up, so a stop line with unreadable lamps is also reported
    // once instead of every frame.
    detctSignal = true;
    engine::Log::info("stop now");
    engine::Object* group = lampsOfStopLine();
    if (!group) return;
    if (lamps::shows(*group, lamps::Lamp::Red))
        engine::Log::info("ruk jao");
    else if (lamps::shows(*group, lamps::Lamp::Amber))
        engine::Log::info("ready to go");
    else
        engine::Log::info("gooooooooo");
}

void checkSignalForPlayer::secondProbe() {
    if (!cast(distance1)) {
        if (detctSignal) return;
        engine::Log::info("chalta reh");
        detctSignal1 = false;
        return;
    }
    if (!hit.object->compareTag(kStopLineTag) || detctSignal1) return;
    detctSignal1 = true;
    engine::Object* group = lampsOfStopLine();
    if (!group) return;
    // Anything but a lit red lamp, amber included, counts as not red here.
    engine::Log::info(lamps::shows(*group, lamps::Lamp::Red) ? "gameover" : "gameover not");
}

BUSLINE_REGISTER(checkSignalForPlayer)
