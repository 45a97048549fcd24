// The directional light's designer fields.
#include "engine/render/light.h"

#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace engine {

// Each field is given by name, member pointer and description. The direction is not among them
// because it is derived from the object's transform on each call.
void Light::describe(TypeBuilder<Light>& t) {
    t.field("color", &Light::color, "colour of the light");
    t.field("intensity", &Light::intensity, "brightness factor, 1 = full");
    t.field("shadows", &Light::shadows, "casts shadows when the quality level allows them");
}
BUSLINE_REGISTER(Light)

glm::vec3 Light::direction() const { return object().transform().forward(); }

}  // namespace engine
