// The rain's designer fields.
#include "engine/render/rain_fall.h"

#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/core/value.h"

namespace engine {

// Publishes the rain's fields for the designer and checks their ranges; the values reach the
// renderer through look().
void RainFall::describe(TypeBuilder<RainFall>& t) {
    t.field("drops", &RainFall::drops, "streaks in the air around the camera at once");
    t.field("color", &RainFall::color, "colour of a streak; alpha: how much it shows");
    t.field("speed", &RainFall::speed, "falling speed", "m/s");
}
BUSLINE_REGISTER(RainFall)

void RainFall::validate(SceneCheck& check) const {
    // Zero is valid and means no rain; gatherScene then lets a later RainFall supply it.
    if (drops < 0 || drops > maxDrops)
        check.problem("drops", "is " + std::to_string(drops) + "; expected 0 to " + std::to_string(maxDrops));
    // Written as a negation so that NaN is reported too, which speed <= 0 would miss.
    if (!(speed > 0)) check.problem("speed", "is " + formatFloat(speed) + "; must be above 0 m/s");
}

}  // namespace engine
