// ParkingLevelSetup: on the content of a parking level. When the level starts it tells the level set-up how many
// fare-paying walkers the level needs carried and which bay is the final one, so the parking check shows that
// bay once the quota is reached. It starts after the level manager (which clears both when it starts), because
// the level manager activates the level's content in its own start step.
#pragma once
#include "engine/core/component.h"
#include "engine/core/value.h"

class ParkingLevelSetup : public engine::Component {
    BUSLINE_COMPONENT(ParkingLevelSetup)
public:
    int passengerQuota = 3;     ///< walkers to carry before the final bay shows (each ordinary bay sends three)
    engine::ObjectRef finalBay; ///< the final bay, hidden until the quota is carried

    void start() override;
    void validate(engine::SceneCheck& check) const override;
};
