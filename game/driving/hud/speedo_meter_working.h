// SpeedoMeterWorking: the speedometer, on the bus body. Every 0.05 s of scaled time it reads the velocity of the
// rigid body on its own object, turns the needle one degree clockwise per km/h and shows the whole km/h. While the
// game is paused the gauge keeps its last reading.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class SpeedoMeterWorking : public engine::Component {
    BUSLINE_COMPONENT(SpeedoMeterWorking)
public:
    engine::Handle<engine::ui::Image> needleSprite;  ///< the needle; its rest orientation points at 0 km/h
    float kph = 0;                                   ///< code: latest speed, km/h
    engine::Handle<engine::ui::Text> sppedText;      ///< shows the speed as a whole number
    int speed = 0;                                   ///< code: kph truncated toward zero

    void awake() override;
    void validate(engine::SceneCheck& check) const override;

    /// The endless gauge update.
    engine::Routine SpeedoMeter();

    /// Seconds of scaled time between two readings.
    static constexpr float kInterval = 0.05f;
    /// km/h per m/s (world units are metres).
    static constexpr float kKphPerMetrePerSecond = 3.6f;
    /// km/h added before truncating: a spline-driven body's measured speed wobbles by a few thousandths of a km/h,
    /// and a steady 36 km/h must not flicker to 35.
    static constexpr float kReadingSlack = 0.01f;

private:
    void read();
};
