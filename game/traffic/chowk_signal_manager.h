// ChowkSignalManager: the traffic lights of one signalled junction. Its children are the approach roads in order
// (lamp groups: red, amber, green). An endless cycle passes green from road to road in index order, with one amber
// change-over between two greens in which the road losing green and the road getting it both show amber.
// signalChowkType 3 runs three roads; any other value runs four.
#pragma once
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/traffic/lamp_group.h"

class ChowkSignalManager : public engine::Component {
    BUSLINE_COMPONENT(ChowkSignalManager)
public:
    int signalChowkType = kThreeRoads;  ///< 3: roads 0 to 2; anything else: roads 0 to 3
    float greenLightDelay = 0;          ///< s: how long roads 0 and 2 stay green
    float YellowLightDelay = 0;         ///< s: how long every amber change-over lasts
    float RedLightDelay = 0;            ///< s: how long roads 1 and 3 stay green

    void awake() override;
    void validate(engine::SceneCheck& check) const override;

    /// One full cycle of phases (the type read once at its start), then a fresh cycle in the same frame.
    engine::Routine StartSignal();

    static constexpr int kThreeRoads = 3;

private:
    /// Sets one road's lamps; a road that is missing or lacks lamps is reported once and left alone.
    void setRoad(size_t road, lamps::Lamp lamp);
};
