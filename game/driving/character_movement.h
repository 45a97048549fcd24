// characterMovement: a fare-paying walker of a parking bay. Enabled by the parking check, it steps straight to
// the bus door every frame and pays its fare (1000 cash) the moment a short ray from its chest meets the bus.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/value.h"
#include "engine/physics/contact.h"
#include "engine/ui/text.h"

class characterMovement : public engine::Component {
    BUSLINE_COMPONENT(characterMovement)
public:
    engine::ObjectRef temp;                     ///< code: the bus door, looked up every frame
    engine::ObjectRef dollar;                   ///< the cash effect: a keyframe animation played at a fare
    engine::Handle<engine::ui::Text> cashtext;  ///< shows the player's cash
    engine::RaycastHit hit;                     ///< code: the last ray's hit

    void update() override;

private:
    void payFare();
};
