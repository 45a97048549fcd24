// StopAid: the next station, its distance, its passengers and the prompt, each frame.
#include "game/driving/hud/stop_aid.h"

#include <cmath>
#include <limits>

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene.h"
#include "engine/core/scene_check.h"
#include "engine/ui/text.h"
#include "game/driving/bus_working.h"
#include "game/driving/station_bay.h"
#include "game/driving/vehicle_manager.h"
#include "game/shared/tags.h"

// Guides the driver to the next stop. The station zones are gathered once at start; after that
// each update asks the player's bus for its position, picks one station, and derives the public
// readings, the labels and the prompt from that choice. The station's tag carries the state: a
// zone that has lost it drops out of the search, but still counts while the bus stands in its bay.
void StopAid::describe(engine::TypeBuilder<StopAid>& t) {
    t.field("panel", &StopAid::panel, "shown while there is a station ahead");
    t.field("distanceText", &StopAid::distanceText, "the next station and the metres to its bay");
    t.field("passengersText", &StopAid::passengersText, "passengers waiting there and riding");
    t.field("promptText", &StopAid::promptText, "what to do now, or nothing");
    t.field("promptRange", &StopAid::promptRange, "distance from a bay at which the stop prompt comes", "m");
    t.field("distance", &StopAid::distance, "code: metres to the next bay, 0 inside, -1 with none ahead", "m");
    t.field("waiting", &StopAid::waiting, "code: passengers waiting at the next station");
    t.field("aboard", &StopAid::aboard, "code: passengers riding");
    t.field("station", &StopAid::station, "code: the next station");
}

void StopAid::start() {
    // Stations give up their tag when the bus stops in them, so they are gathered while every one still has it.
    object().scene().forEachObject([&](engine::Object& o) {
        if (o.compareTag(tags::parking)) stations_.emplace_back(&o);
    });
}

// Rounds 0.2 up to "1 m" and 119.3 to "120 m"; negative and non-finite distances give "0 m".
std::string StopAid::metres(float d) {
    const float whole = std::isfinite(d) ? std::ceil(std::max(0.0f, d)) : 0.0f;
    return std::to_string(static_cast<long long>(whole)) + " m";
}

engine::Object* StopAid::nextStation(const BusWorking& bus, float& metresAway) const {
    const glm::vec3 at = bus.middle();
    // Standing in the bay of the stop just taken: that stop is still the one that matters.
    if (engine::Object* here = bus.parkingobj.get(); here && station_bay::distance(*here, at) == 0.0f) {
        // This path does not ask for the parking tag, which the station has already given up by
        // now.
        metresAway = 0;
        return here;
    }
    engine::Object* best = nullptr;
    // Starting at infinity lets the first usable distance win. With no station found it stays
    // infinite, and update() then ignores it.
    metresAway = std::numeric_limits<float>::infinity();
    for (const engine::ObjectRef& s : stations_) {
        // The list is never pruned, so references that have become empty, inactive zones and
        // stations already served are passed over here each time.
        if (!s || !s->activeInHierarchy() || !s->compareTag(tags::parking)) continue;
        const float d = station_bay::distance(*s, at);
        // A negative distance is not accepted as a result. The strict comparison keeps the station
        // gathered first when two are equally near.
        if (d >= 0 && d < metresAway) {
            metresAway = d;
            best = s.get();
        }
    }
    return best;
}

int StopAid::waitingAt(const engine::Object& zone) const {
    // The zone's "passengers" child holds one group per vehicle number, and only the group at
    // index vNo is counted. The sign is tested before the cast, because a negative number would
    // become a huge index.
    const engine::Object* groups = zone.findChild("passengers");
    const engine::Object* group =
        groups && VehicleManager::vNo >= 0 ? groups->child(size_t(VehicleManager::vNo)) : nullptr;
    if (!group) return 0;
    int n = 0;
    for (size_t i = 0; i < group->childCount(); ++i)
        if (group->child(i)->compareTag(tags::passenger)) ++n;
    return n;
}

void StopAid::setText(const engine::Handle<engine::ui::Text>& label, std::string text) {
    if (label) label->setText(std::move(text));
}

void StopAid::update() {
    const BusWorking* bus = BusWorking::player();
    float away = -1;
    engine::Object* next = bus ? nextStation(*bus, away) : nullptr;
    station = next;
    if (panel) panel->setActive(next != nullptr);
    // The labels keep their last texts here; hiding the panel is what takes them off the screen.
    if (!next) {
        distance = -1;
        waiting = aboard = 0;
        return;
    }
    distance = away;
    waiting = waitingAt(*next);
    // With a total of 6 and an inBusPassengersTotalCount of 2, 4 are aboard.
    aboard = bus->passengersTotalCount - bus->inBusPassengersTotalCount;
    // Decided by the presence of the child, not by the number waiting, so an emptied pick-up
    // station still reads PICK-UP.
    const bool pickUp = next->findChild("passengers") != nullptr;
    setText(distanceText, std::string(pickUp ? "PICK-UP  " : "DROP-OFF  ") + metres(distance));
    setText(passengersText, std::to_string(waiting) + " waiting · " + std::to_string(aboard) + " aboard");
    const bool doorWanted = bus->busdoorbtn && bus->busdoorbtn->activeInHierarchy();
    // The tag test ends the stop prompt once the station has been taken, although the distance is
    // then 0 and within range.
    const bool stopWanted = next->compareTag(tags::parking) && distance <= promptRange;
    // The door prompt wins when both conditions hold.
    setText(promptText, doorWanted ? kDoorPrompt : stopWanted ? kStopPrompt : "");
}

// The passenger and prompt labels are not checked: they are optional, and setText skips an empty
// handle.
void StopAid::validate(engine::SceneCheck& check) const {
    if (!panel) check.problem("panel", "is empty; set the panel that holds the stop aid's labels");
    if (!distanceText) check.problem("distanceText", "is empty; set the label of the next stop's distance");
}

BUSLINE_REGISTER(StopAid)
