// CrossingGate: the look of a level crossing while its train runs. As long as the train is started and one of its
// cars is near, the barrier booms swing down to level and the crossing's lamps flash in turn; once the last car
// is past they swing up again and the lamps go dark. Only the look: the train and its zones do the rest.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/value.h"
#include "packages/splines/train_controller.h"

class CrossingGate : public engine::Component {
    BUSLINE_COMPONENT(CrossingGate)
public:
    engine::Handle<splines::TrainController> train;  ///< the crossing's train
    std::vector<engine::ObjectRef> cars;             ///< its cars: any of them near closes the crossing
    std::vector<engine::ObjectRef> booms;            ///< barrier booms, turned about their own z axis
    std::vector<engine::ObjectRef> lamps;  ///< lit discs; the even ones flash with each other, the odd ones between
    float reach = 60;                      ///< m from the crossing within which a car closes it
    float raised = 80;                     ///< degrees of an open boom above level
    float swing = 60;                      ///< degrees per second a boom turns
    float flash = 0.5f;                    ///< seconds each half of the lamps stays lit

    void awake() override;
    void update() override;
    /// The train is running and a car is within `reach`.
    bool closed() const;

private:
    float angle_ = 0;  // the booms' turn now, degrees
    float clock_ = 0;  // seconds the crossing has been closed
};
