// PassengersPAthSettig: on a station, shows the passenger group that walks into the chosen bus model.
#pragma once
#include "engine/core/component.h"

class PassengersPAthSettig : public engine::Component {
    BUSLINE_COMPONENT(PassengersPAthSettig)
public:
    void awake() override;
    void validate(engine::SceneCheck& check) const override;
};
