// DrivingRecord: how the level is being driven, for the result screen. It watches the bus's smoothed speed each
// frame for hard braking, hears from the station stop how far from the bay's centre the bus stood and whether it
// got there on a hard brake (a jolt for the passengers), and adds up the fares that walkers paid. It sits beside
// the drive controls on the level canvas.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

class DrivingRecord : public engine::Component {
    BUSLINE_COMPONENT(DrivingRecord)
public:
    /// The level's record, registered while it is enabled; empty otherwise.
    static engine::Handle<DrivingRecord> current;

    float hardBrake = 7.0f;          ///< designer: a slowing faster than this is hard braking, m/s per s
    float joltWindow = 1.5f;         ///< designer: hard braking this close before a stop jolts the passengers, s
    int hardBrakes = 0;              ///< code: hard braking episodes in this level
    int jolts = 0;                   ///< code: stops reached on a hard brake
    std::vector<float> stopOffsets;  ///< code: metres from the bay's centre at each stop, in order
    int fares = 0;                   ///< code: cash the fare-paying walkers paid in this level

    void onEnable() override;
    void onDisable() override;
    void update() override;

    /// A stop was accepted with the bus this far from the bay's centre, and its speed was set to 0.
    void stopTaken(float offCentre);
    /// A walker paid a fare.
    void farePaid(int cash);
    /// Mean metres from the bay's centre over the stops; 0 without stops.
    float meanOffset() const;

private:
    float lastSpeed_ = 0;
    bool braking_ = false;
    double lastHardAt_ = -1e9;
};
