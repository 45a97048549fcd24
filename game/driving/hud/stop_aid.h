// StopAid: the driver's guide to the next stop, on the level screen. It names the next station (pick-up or
// drop-off) and the metres to its bay, counting down to 0 once the bus is inside it, shows how many passengers
// wait there and how many ride, and prompts the one thing to do when it matters: "Stop inside the marked bay"
// close to a station, "Open the door" once the bus stands in it. A level without station zones (parking bays)
// hides the panel.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/value.h"

namespace engine::ui {
class Text;
}
class BusWorking;

class StopAid : public engine::Component {
    BUSLINE_COMPONENT(StopAid)
public:
    engine::ObjectRef panel;                          ///< designer: shown while there is a station ahead
    engine::Handle<engine::ui::Text> distanceText;    ///< designer: "PICK-UP  120 m"
    engine::Handle<engine::ui::Text> passengersText;  ///< designer: "4 waiting · 0 aboard"
    engine::Handle<engine::ui::Text> promptText;      ///< designer: what to do now, or nothing
    float promptRange = 60.0f;                        ///< designer: metres from a bay at which the stop prompt comes, m
    float distance = -1;        ///< code: metres to the next bay, 0 inside it; -1 with no station ahead
    int waiting = 0;            ///< code: passengers waiting at the next station
    int aboard = 0;             ///< code: passengers riding
    engine::ObjectRef station;  ///< code: the next station, or the one the bus stands in

    static constexpr const char* kStopPrompt = "Stop inside the marked bay";
    static constexpr const char* kDoorPrompt = "Open the door";

    void start() override;
    void update() override;
    void validate(engine::SceneCheck& check) const override;

    /// "120 m": whole metres, rounded up so that 0 is shown only inside the bay.
    static std::string metres(float distance);

private:
    std::vector<engine::ObjectRef> stations_;  ///< every station zone of the scene, found at the start
    /// The station the bus stands in, else the nearest one still waiting for a stop.
    engine::Object* nextStation(const BusWorking& bus, float& metresAway) const;
    int waitingAt(const engine::Object& zone) const;
    void setText(const engine::Handle<engine::ui::Text>& label, std::string text);
};
