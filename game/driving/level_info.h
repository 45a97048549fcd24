// LevelInfo: one row of the level table, where the bus starts in that level.
#pragma once
#include "engine/core/handle.h"
#include "engine/core/reflection.h"

namespace splines {
class Spline;
}

struct LevelInfo {
    engine::Handle<splines::Spline> spline;  ///< the road the bus starts on
    float position = 0;                      ///< the bus's start along that spline, m
    BUSLINE_STRUCT(LevelInfo)
};
