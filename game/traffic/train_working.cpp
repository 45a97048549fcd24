// TrainWorking: the station check on every physics step inside a zone, and the departure.
#include "game/traffic/train_working.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene.h"
#include "engine/core/scene_check.h"
#include "engine/physics/collider.h"
#include "game/driving/game_complete_script.h"
#include "packages/splines/spline_controller.h"

namespace {
// Decides the end of a level from a spline vehicle's contact with zones that carry the station
// tag. While the vehicle is in a zone, onTriggerStay tests its speed and on a stop destroys the
// zone, then reports completion; onTriggerExit reports a failure when a zone still in place is
// left. The two are linked by the zone: its destruction tells the exit callback that the stop was
// made.
constexpr const char* kStationTag = "parking";
}

void TrainWorking::describe(engine::TypeBuilder<TrainWorking>& t) {
    t.field("gameCond", &TrainWorking::gameCond, "the level end: receives LevelComplete and LevelFail");
    t.field("splineSpeed", &TrainWorking::splineSpeed, "code: this car's spline controller");
}

void TrainWorking::awake() { splineSpeed = object().getComponent<splines::SplineController>(); }

void TrainWorking::onTriggerStay(engine::Collider& zone) {
    engine::Object& station = zone.object();
    float speed = splineSpeed ? splineSpeed->speed : 0.0f;
    engine::Log::info("trigger stay with : " + station.tag());
    engine::Log::info("Speed : " + engine::formatFloat(speed));
    // Truncation drops the fraction toward zero: 0.9 and -0.9 count as standing, 1.0 does not.
    if (!station.compareTag(kStationTag) || std::trunc(speed) != 0.0f) return;
    // Without a controller the speed above fell back to 0 and passed the stop test, so this check
    // keeps that from completing the level.
    if (!splineSpeed) {
        missing("splineSpeed");
        return;
    }
    // Removed before the report and even when gameCond is empty, so that a later physics step does
    // not count the same stop again.
    station.scene().destroy(station);
    if (gameCond)
        gameCond->LevelComplete();
    else
        missing("gameCond");
}

void TrainWorking::onTriggerExit(engine::Collider& zone) {
    // A zone that was removed (the completed stop) or switched off is not a departure.
    if (zone.object().destroying() || !zone.isActiveAndEnabled()) return;
    if (!zone.object().compareTag(kStationTag)) return;
    if (gameCond)
        gameCond->failBecause(FailCause::StationPassed);
    else
        missing("gameCond");
}

void TrainWorking::validate(engine::SceneCheck& check) const {
    if (!gameCond) check.problem("gameCond", "empty; expected the level's GameCompleteScript");
    if (!object().getComponent<splines::SplineController>())
        check.problem("", "needs a SplineController on the same object (its speed is the car's speed)");
}

BUSLINE_REGISTER(TrainWorking)
