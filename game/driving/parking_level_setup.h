// ParkingLevelSetup: on the content of a parking level. When the level starts it tells the level set-up how many
// fare-paying walkers the level needs carried and which bay is the final one, switches on the parking check of
// the level's buses (it stays off in station levels, which have no bays) and shows the parking bar. It starts
// after the level manager (which clears the quota and the final bay when it starts), because the level manager
// activates the level's content in its own start step.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/value.h"

class ParkingLevelSetup : public engine::Component {
    BUSLINE_COMPONENT(ParkingLevelSetup)
public:
    int passengerQuota = 3;        ///< walkers to carry before the final bay shows (each ordinary bay sends three)
    engine::ObjectRef finalBay;    ///< the final bay, hidden until the quota is carried
    engine::ObjectRef vehicles;    ///< holder of the buses whose parking checks this level switches on
                                   ///< (empty: the checks stay as the scene has them)
    engine::ObjectRef parkingBar;  ///< the canvas's parking bar, shown while this level plays (empty: none)

    void start() override;
    void validate(engine::SceneCheck& check) const override;
};
