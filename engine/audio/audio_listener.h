// Where the player hears from: put one on the camera. Sources marked `spatial` are heard from their objects'
// places relative to the first enabled listener (quieter with distance, panned left and right); while none is
// enabled (a view without one), the last listener's place holds, and before any there was, spatial sources play
// as plain ones.
#pragma once
#include <glm/mat4x4.hpp>
#include <optional>

#include "engine/core/component.h"

namespace engine {

class AudioListener : public Component {
    BUSLINE_COMPONENT(AudioListener)
public:
    void onEnable() override;
    void onDisable() override;

    /// The place to hear from, as the world matrix of the listener's object; nothing before any listener was.
    static std::optional<glm::mat4> pose();
    /// Forgets every listener and the held place (tests).
    static void reset();
};

}  // namespace engine
