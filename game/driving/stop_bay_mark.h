// StopBayMark: the painted bay of a station, on the object below the station zone that carries its paint. It
// turns green while the player's bus is inside the bay and slow enough for the stop to be taken (the speed the
// stop itself asks for), amber while inside but too fast, and keeps its own colour otherwise.
#pragma once
#include <glm/vec4.hpp>

#include "engine/core/component.h"

class StopBayMark : public engine::Component {
    BUSLINE_COMPONENT(StopBayMark)
public:
    glm::vec4 idleColor{0.95f, 0.78f, 0.2f, 1};     ///< designer: the bay's paint
    glm::vec4 tooFastColor{0.95f, 0.45f, 0.1f, 1};  ///< designer: inside, but too fast to stop
    glm::vec4 readyColor{0.2f, 0.8f, 0.3f, 1};      ///< designer: inside and slow enough: stop here
    bool inside = false;                            ///< code: the bus is inside the bay
    bool ready = false;                             ///< code: inside and slow enough to stop

    void update() override;
    void validate(engine::SceneCheck& check) const override;
};
