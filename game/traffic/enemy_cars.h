// EnemyCars: the damage counter of a traffic car. Every time the player's bus enters one of the car's trigger
// zones the counter drops by one; at 0 or below the car's child "Fire" is lit, and every later touch lights it
// again (the counter has no lower bound).
#pragma once
#include "engine/core/component.h"

class EnemyCars : public engine::Component {
    BUSLINE_COMPONENT(EnemyCars)
public:
    int EnemyHealth = 5;  ///< touches by the bus left before the car catches fire

    void onTriggerEnter(engine::Collider& other) override;
    void validate(engine::SceneCheck& check) const override;
};
