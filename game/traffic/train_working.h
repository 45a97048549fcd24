// TrainWorking: a station rule for a spline vehicle. Standing still inside a station zone ("parking": speed
// truncated to 0, so strictly between -1 and 1 m/s) removes the zone and completes the level; leaving a station
// zone any other way fails it. Every physics step inside a zone logs the zone's tag and the car's speed.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"

class GameCompleteScript;
namespace splines {
class SplineController;
}

class TrainWorking : public engine::Component {
    BUSLINE_COMPONENT(TrainWorking)
public:
    engine::Handle<GameCompleteScript> gameCond;            ///< receives LevelComplete and LevelFail
    engine::Handle<splines::SplineController> splineSpeed;  ///< code, at creation: this car's spline controller

    void awake() override;
    void onTriggerStay(engine::Collider& zone) override;
    void onTriggerExit(engine::Collider& zone) override;
    void validate(engine::SceneCheck& check) const override;
};
