// ChowkSignalManager: the phase tables of three- and four-road junctions and the cycle that runs them.
#include "game/traffic/chowk_signal_manager.h"

#include <array>
#include <cmath>
#include <span>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "game/traffic/lamp_group.h"

namespace {

using lamps::Lamp;
constexpr Lamp R = Lamp::Red, A = Lamp::Amber, G = Lamp::Green;

/// Which designer delay a phase lasts.
enum class Hold { Green, Yellow, Red };

// One step of a cycle: the lamp of each road and the delay it lasts. `hold` names a delay field,
// not a colour: the greens of roads 1 and 3 use Hold::Red and so last RedLightDelay.
struct Phase {
    std::array<Lamp, 4> roads;  // a three-road cycle reads the first three
    Hold hold;
};

// Green goes 0, 1, 2 (, 3); each change-over shows amber on the road losing green and the road getting it.
constexpr Phase kThreeRoadCycle[] = {
    {{G, R, R}, Hold::Green},  {{A, A, R}, Hold::Yellow}, {{R, G, R}, Hold::Red},
    {{R, A, A}, Hold::Yellow}, {{R, R, G}, Hold::Green},  {{A, R, A}, Hold::Yellow},
};
// The last row must lead into the first, because the table is run in a ring: amber on roads 3 and
// 0 comes just before road 0's green. With delays of 20, 3 and 15 s for green, yellow and red, one
// round takes 2 x (20 + 3 + 15 + 3) = 82 s.
constexpr Phase kFourRoadCycle[] = {
    {{G, R, R, R}, Hold::Green}, {{A, A, R, R}, Hold::Yellow}, {{R, G, R, R}, Hold::Red}, {{R, A, A, R}, Hold::Yellow},
    {{R, R, G, R}, Hold::Green}, {{R, R, A, A}, Hold::Yellow}, {{R, R, R, G}, Hold::Red}, {{A, R, R, A}, Hold::Yellow},
};

// Any type other than 3, such as 0 or 7, means four roads; StartSignal picks its table by the same
// test, so the two must change together.
size_t roadCount(int type) { return type == ChowkSignalManager::kThreeRoads ? 3 : 4; }

}  // namespace

void ChowkSignalManager::describe(engine::TypeBuilder<ChowkSignalManager>& t) {
    t.field("signalChowkType", &ChowkSignalManager::signalChowkType, "3: a three-road junction; else four roads");
    t.field("greenLightDelay", &ChowkSignalManager::greenLightDelay, "how long roads 0 and 2 stay green", "s");
    t.field("YellowLightDelay", &ChowkSignalManager::YellowLightDelay, "how long each amber change-over lasts", "s");
    t.field("RedLightDelay", &ChowkSignalManager::RedLightDelay, "how long roads 1 and 3 stay green", "s");
}

void ChowkSignalManager::awake() { startRoutine(StartSignal()); }

// Runs one table from top to bottom, then starts itself anew. The junction type is fixed for the
// round, while each delay is read as its phase begins, so a delay changed in play counts from the
// next phase that uses it.
engine::Routine ChowkSignalManager::StartSignal() {
    const bool three = signalChowkType == kThreeRoads;
    // The span points at tables with static lifetime, so it stays valid across the waits below.
    const std::span<const Phase> cycle =
        three ? std::span<const Phase>(kThreeRoadCycle) : std::span<const Phase>(kFourRoadCycle);
    const size_t roads = roadCount(signalChowkType);
    for (const Phase& phase : cycle) {
        // Every road is set in every phase, even when its lamp does not change, so no phase
        // depends on what the one before left lit.
        for (size_t r = 0; r < roads; ++r) setRoad(r, phase.roads[r]);
        float hold = phase.hold == Hold::Green    ? greenLightDelay
                     : phase.hold == Hold::Yellow ? YellowLightDelay
                                                  : RedLightDelay;
        co_await engine::seconds(hold);
    }
    startRoutine(StartSignal());
}

// A missing road or an incomplete lamp group skips only that road; the other roads and the timing
// of the cycle go on as usual.
void ChowkSignalManager::setRoad(size_t road, Lamp lamp) {
    engine::Object* group = object().child(road);
    if (!group) {
        engine::sceneError(
            typeName(), "", object().path(),
            "has no road " + std::to_string(road) + " (child " + std::to_string(road) + "); its lights are skipped");
        return;
    }
    if (!lamps::light(*group, lamp))
        engine::sceneError(typeName(), "", object().path(), lamps::whyIncomplete(*group) + "; its lights are skipped");
}

void ChowkSignalManager::validate(engine::SceneCheck& check) const {
    const size_t roads = roadCount(signalChowkType);
    if (object().childCount() < roads)
        check.problem("signalChowkType", "type " + std::to_string(signalChowkType) + " runs " + std::to_string(roads) +
                                             " roads, but the junction has " + std::to_string(object().childCount()) +
                                             " children (one lamp group per road expected)");
    // Bounded by the child count as well, since missing roads are already covered by the check
    // above and have no group to inspect.
    for (size_t r = 0; r < roads && r < object().childCount(); ++r)
        if (!lamps::complete(*object().child(r))) check.problem("", lamps::whyIncomplete(*object().child(r)));
    const std::pair<const char*, float> delays[] = {
        {"greenLightDelay", greenLightDelay}, {"YellowLightDelay", YellowLightDelay}, {"RedLightDelay", RedLightDelay}};
    // Negative values and NaN fail the first test; positive infinity passes it and needs the
    // second.
    for (auto [name, value] : delays)
        if (!(value >= 0) || !std::isfinite(value))
            check.problem(name, engine::formatFloat(value) + " s; expected a finite delay of 0 s or more");
}

BUSLINE_REGISTER(ChowkSignalManager)
