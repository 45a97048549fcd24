// PassengerController: a station passenger. Once selected, the first door opening sends it along its waypoint
// path into the bus to its seat; the next one stands it up and, 3 s later, walks it back out the same way.
// Seated, its "Figure" is lifted onto the seats of the bus it rides in: to the bus look's "SeatedFigureLevel"
// (the height a seated figure's feet hang from), found as "Model/SeatedFigureLevel" up its parents.
#pragma once
#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/value.h"

namespace waypoints {
class PathFollower;
}

class PassengerController : public engine::Component {
    BUSLINE_COMPONENT(PassengerController)
public:
    bool idle = false;                          ///< "isidle" at creation
    bool walk = false;                          ///< "iswalk" at creation
    bool sitdown = false;                       ///< "issit" at creation
    bool standup = false;                       ///< "isstand" at creation
    bool salute = false;                        ///< "salute" at creation
    engine::Handle<engine::Animator> animator;  ///< code: the passenger's own animator
    bool ActiveNow = false;                     ///< selected: only a selected passenger answers the door
    bool exitedPerson = false;                  ///< code: it has started to walk out of the bus
    int lastindex = 0;                          ///< code: the waypoint at which it sat down
    bool sitAlready = false;                    ///< code: seated; later sit requests are ignored
    engine::ObjectRef thisInstance;             ///< code: its own object

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void validate(engine::SceneCheck& check) const override;

    /// The door flag: true walks a selected passenger in, false stands it up to walk out 3 s later.
    void MoveNow(bool temp);
    /// Walks the path backward from the seat, out of the bus.
    void walkNow();
    /// Sits down at the seat waypoint (bound to it in scene data) and counts itself seated, once.
    void SitNow();
    /// At the end of the walk out: stands idle turned to -90 degrees (bound to that waypoint in scene data).
    void StopAndTurnArround();

private:
    waypoints::PathFollower* follower() const;
    void pose(const char* parameter, bool value);
    /// Puts the figure on the bus's seats (true) or back on the floor of its path (false).
    void liftFigure(bool seated);
};
