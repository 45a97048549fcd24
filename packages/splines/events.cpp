// Storage of the spline package's run events: one of each for the whole run.
#include "packages/splines/events.h"

namespace splines {

engine::RunEvent<float>& speedChangeEvent() {
    static engine::RunEvent<float> event;
    return event;
}

engine::RunEvent<bool>& junctionEvent() {
    static engine::RunEvent<bool> event;
    return event;
}

}  // namespace splines
