// CarHorn: a honk as the car stops for the bus.
#include "game/traffic/car_horn.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/core/time.h"
#include "engine/core/value.h"
#include "game/shared/saved_keys.h"
#include "game/traffic/detect_player_ahead.h"

// Turns the change of the sensor's playerdetected flag from clear to set into one honk. The sensor
// and the audio source are looked up on the car's object each frame, so between frames only the
// previous flag and the time of the last honk are kept.
void CarHorn::describe(engine::TypeBuilder<CarHorn>& t) {
    t.field("horn", &CarHorn::horn, "the car's horn");
    t.field("pause", &CarHorn::pause, "at least this long between two honks", "s");
}

void CarHorn::update() {
    auto* sensing = object().getComponent<DetectPlayerAhead>();
    auto* source = object().getComponent<engine::AudioSource>();
    if (!sensing || !source) {
        missing(!sensing ? "DetectPlayerAhead" : "AudioSource");
        return;
    }
    const bool blocked = sensing->playerdetected;
    const bool stopsNow = blocked && !blocked_;
    // Stored before the early return, so a stop that falls in the pause or while sounds are off is
    // used up, not honked late. With pause 6 and a honk at 10 s, a stop at 14 s stays silent even
    // if it lasts past 16 s.
    blocked_ = blocked;
    if (!stopsNow || keys::switchedOff(keys::sounds) || engine::Time::time() - lastHonk_ < pause) return;
    lastHonk_ = engine::Time::time();
    source->PlayOneShot(horn);
}

void CarHorn::validate(engine::SceneCheck& check) const {
    if (!object().getComponent<DetectPlayerAhead>())
        check.problem("", "needs a DetectPlayerAhead on the same object (it tells when the bus is in the way)");
    if (!object().getComponent<engine::AudioSource>())
        check.problem("", "needs an AudioSource on the same object (the horn is heard from it)");
    // Written as a negated test so that NaN is reported too.
    if (!(pause >= 0)) check.problem("pause", "is " + engine::formatFloat(pause) + "; must not be negative");
}

BUSLINE_REGISTER(CarHorn)
