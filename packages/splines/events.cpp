// Storage of the spline package's run events: one of each for the whole run.
#include "packages/splines/events.h"

#include "engine/runtime/runtime.h"

namespace splines {

engine::RunEvent<float>& speedChangeEvent() {
    static engine::RunEvent<float> event;
    return event;
}

engine::RunEvent<bool>& junctionEvent() {
    static engine::RunEvent<bool> event;
    return event;
}

BUSLINE_JOIN_RUNTIME(Service::Packages, nullptr, [] {
    speedChangeEvent().clear();
    junctionEvent().clear();
})

}  // namespace splines
