// TimeGame: a minutes-and-seconds label of the game clock (scaled seconds since the application started; scene
// loads do not reset it): "01:05", and "100:00" once the minutes pass 99.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine::ui {
class Text;
}

class TimeGame : public engine::Component {
    BUSLINE_COMPONENT(TimeGame)
public:
    engine::Handle<engine::ui::Text> counterText;  ///< code, at creation: the label on this object
    float seconds = 0;                             ///< code: whole seconds within the current minute
    float minutes = 0;                             ///< code: whole minutes

    void awake() override;
    void update() override;
    void validate(engine::SceneCheck& check) const override;
};
