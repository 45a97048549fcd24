// checkSignalForPlayer: the red-light probe on the player's bus, facing the way it drives. Two rays look ahead for
// the stop lines of signalled junctions ("sigstop" colliders under a road's lamp group) and write what the lamps
// show to the debug log, once per stop line and probe. Crossing at red costs nothing; this is a log only.
#pragma once
#include "engine/core/component.h"
#include "engine/physics/contact.h"

class checkSignalForPlayer : public engine::Component {
    BUSLINE_COMPONENT(checkSignalForPlayer)
public:
    engine::RaycastHit hit;     ///< code: the latest probe's hit
    float distance = 0;         ///< m: length of the first probe
    float distance1 = 0;        ///< m: length of the second probe
    bool detctSignal = false;   ///< the first probe has reported the stop line it sees now
    bool detctSignal1 = false;  ///< the second probe has reported the stop line it sees now

    void update() override;

private:
    void firstProbe();
    void secondProbe();
    /// Casts the probe ray `length` m ahead; true with `hit` filled when it meets a collider.
    bool cast(float length);
    /// The lamp group above the stop line just hit, or nullptr (reported) when it has no lamps to read.
    engine::Object* lampsOfStopLine() const;
};
