// A scene that keeps every part of the frame busy: N objects whose components step every frame, each with a
// running routine and a pending delayed call, and one run event raised every frame to M handlers.
// The frame-loop benchmark measures it; an engine test checks that it does what the benchmark claims.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/scene.h"

namespace testsupport {

/// One of the N: moves a little every frame, wakes its routine every 0.25 s, keeps a far-off call pending.
class BusyWorker : public engine::Component {
    BUSLINE_COMPONENT(BusyWorker)
public:
    int updates = 0;
    int pulses = 0;
    int farCalls = 0;
    float received = 0;  ///< sum of the event values its handlers got

    void onEnable() override;
    void update() override;
    void FarOff() { ++farCalls; }

private:
    engine::Routine pulse();
};

/// Raises its event once a frame with the frame time.
class BusyBroadcaster : public engine::Component {
    BUSLINE_COMPONENT(BusyBroadcaster)
public:
    engine::RunEvent<float> stepped;
    int raised = 0;
    void update() override;
};

struct BusyScene {
    BusyBroadcaster* broadcaster = nullptr;
    std::vector<BusyWorker*> workers;
};

/// Builds the scene with `objects` workers and `handlers` event handlers (spread over the workers) and makes it
/// the active scene.
BusyScene buildBusyScene(int objects, int handlers);

}  // namespace testsupport
