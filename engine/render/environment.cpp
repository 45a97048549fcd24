// The environment's designer fields.
#include "engine/render/environment.h"

#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"

namespace engine {

// Publishes the sky, ambient light and fog settings as named fields with descriptions and units,
// and reports a negative ambient strength when a scene is checked.
void Environment::describe(TypeBuilder<Environment>& t) {
    t.field("skyColor", &Environment::skyColor, "sky colour straight up");
    t.field("horizonColor", &Environment::horizonColor, "sky colour at the horizon; the fog colour");
    t.field("groundColor", &Environment::groundColor, "below the horizon; ambient light from below");
    t.field("ambientIntensity", &Environment::ambientIntensity, "strength of the sky and ground light, 0..1");
    t.field("fogStart", &Environment::fogStart, "distance where fog begins", "m");
    t.field("fogEnd", &Environment::fogEnd, "distance of full fog; not above fogStart: no fog", "m");
}
BUSLINE_REGISTER(Environment)

void Environment::validate(SceneCheck& check) const {
    // The fog distances are not compared here, because a fogEnd at or below fogStart is the
    // accepted way to turn fog off.
    if (ambientIntensity < 0) check.problem("ambientIntensity", "must not be negative");
}

}  // namespace engine
