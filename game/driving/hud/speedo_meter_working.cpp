// SpeedoMeterWorking: one reading of the body's speed onto the needle and the number.
#include "game/driving/hud/speedo_meter_working.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// Turns the speed of a rigid body into a gauge reading. Creation starts one endless routine that
// alternates between waiting and calling the private reading step. That step writes kph first,
// then derives the needle's turn, the whole-number speed and the label from it.
void SpeedoMeterWorking::describe(engine::TypeBuilder<SpeedoMeterWorking>& t) {
    t.field("needleSprite", &SpeedoMeterWorking::needleSprite, "the needle image; at rest it points at 0 km/h");
    t.field("kph", &SpeedoMeterWorking::kph, "code: latest speed", "km/h");
    t.field("sppedText", &SpeedoMeterWorking::sppedText, "shows the speed as a whole number");
    t.field("speed", &SpeedoMeterWorking::speed, "code: the speed in whole km/h");
}

void SpeedoMeterWorking::awake() { startRoutine(SpeedoMeter()); }

engine::Routine SpeedoMeterWorking::SpeedoMeter() {
    for (;;) {
        // The wait comes first, so the first reading happens one interval after creation, not
        // during it.
        co_await engine::seconds(kInterval);
        read();
    }
}

void SpeedoMeterWorking::read() {
    auto* body = object().getComponent<engine::Rigidbody>();
    if (!body) {
        engine::sceneError(typeName(), "", object().path(),
                           "has no Rigidbody on its own object to read; the gauge keeps its reading");
        return;
    }
    // The length of the whole velocity vector, so reversing or falling also reads as a positive
    // speed: 10 m/s gives 36.
    kph = glm::length(body->velocity()) * kKphPerMetrePerSecond;
    // Clockwise on screen as the speed rises: a negative turn about the screen's z axis, with no end stop.
    if (needleSprite)
        needleSprite->object().transform().localRotation = glm::angleAxis(glm::radians(-kph), glm::vec3(0, 0, 1));
    else
        missing("needleSprite");
    // INT_MAX has no exact float and rounds up to 2147483648, so the comparison with it must be
    // strict.
    const float limit = static_cast<float>(std::numeric_limits<int>::max());
    // 35.995 plus the slack truncates to 36, while 35.98 still gives 35. A speed that is not
    // finite or too large for an int gives 0, since converting it would be undefined.
    speed = std::isfinite(kph) && kph < limit ? static_cast<int>(kph + kReadingSlack) : 0;
    if (sppedText)
        sppedText->setText(std::to_string(speed));
    else
        missing("sppedText");
}

void SpeedoMeterWorking::validate(engine::SceneCheck& check) const {
    if (!object().getComponent<engine::Rigidbody>())
        check.problem("", "needs a Rigidbody on the same object (the bus body whose speed it shows)");
    if (!needleSprite) check.problem("needleSprite", "empty; expected the needle's Image");
    if (!sppedText) check.problem("sppedText", "empty; expected the speed's Text");
}

BUSLINE_REGISTER(SpeedoMeterWorking)
