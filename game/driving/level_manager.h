// LevelManager: the level table of the level scene. Here: the run-wide level number, walker count and last
// station, and the start step that brings the last two back for a fresh level.
#pragma once
#include "engine/core/component.h"
#include "engine/core/value.h"

class LevelManager : public engine::Component {
    BUSLINE_COMPONENT(LevelManager)
public:
    /// 1-based number of the level being played; set at the level manager's creation.
    static int LevelNumber;
    /// The walker count a parking zone compares with the walkers that reached the bus.
    static int passenger;
    /// The station object activated last; empty at the level's start.
    static engine::ObjectRef lastparking;

    void start() override;
};
