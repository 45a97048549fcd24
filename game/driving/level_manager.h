// LevelManager: picks the level named by the saved "levelno": its row of the level table (where the bus starts)
// and its content, the child of this object at the level's index. It also owns the run-wide level number, the
// walker count and the last station, and draws a level's stations at random. In free drive it plays no level:
// the bus starts on the free-drive road, whose content is the only one shown.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/value.h"
#include "game/driving/level_info.h"

class LevelManager : public engine::Component {
    BUSLINE_COMPONENT(LevelManager)
public:
    /// 1-based number of the level being played; set at the level manager's creation.
    static int LevelNumber;
    /// The walker count a parking zone compares with the walkers that reached the bus.
    static int passenger;
    /// The station object activated last; empty at the level's start.
    static engine::ObjectRef lastparking;

    engine::ObjectRef objectivedialoge;
    int rand = 0;                        ///< index drawn last by SetParking
    engine::ObjectRef parkingpos;        ///< holder of the candidate stations
    std::vector<LevelInfo> levelInfo;    ///< the level table: row k - 1 is level k's
    LevelInfo currentLevelInfo;          ///< the row of the level being played
    LevelInfo freeDrive;                 ///< where the bus starts in free drive
    engine::ObjectRef freeDriveContent;  ///< the free-drive road network, shown only in free drive

    /// The objective dialog's text in free drive.
    static constexpr const char* kPracticeText = "Practice your driving skills and get ready for army challenges.";

    void awake() override;
    void start() override;
    void validate(engine::SceneCheck& check) const override;

    /// Activates n stations drawn at random from parkingpos's children, each at most once; the last one drawn
    /// becomes lastparking.
    void SetParking(int n);

private:
    void startFreeDrive();
};
