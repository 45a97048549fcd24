// checkSignals: a red-light watcher on a traffic vehicle. Told to watch a road (a lamp group) while that road
// shows red, it raises the run-wide StopAtSignal and polls the red lamp every 0.5 s; the first poll that finds it
// dark clears the flag and ends every poll of this watcher. Nothing in the game reads the flag: traffic keeps
// driving through red.
#pragma once
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/value.h"

class checkSignals : public engine::Component {
    BUSLINE_COMPONENT(checkSignals)
public:
    /// A watched road shows red.
    static bool StopAtSignal;

    void start() override;

    /// Watches a road: if its red lamp shows now, raises StopAtSignal and starts polling it; otherwise nothing.
    void CheckSig(engine::Object* group);
    /// Waits 0.5 s; still red: polls again; dark (or gone): clears StopAtSignal and stops every poll.
    engine::Routine CheckSignalPosition(engine::ObjectRef group);

    /// Seconds of scaled time between two looks at the red lamp.
    static constexpr float kPollInterval = 0.5f;
};
