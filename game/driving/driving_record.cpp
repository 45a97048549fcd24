// DrivingRecord: hard braking from the speed's fall per scaled second, the stops and the fares.
#include "game/driving/driving_record.h"

#include <numeric>

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "game/driving/game_control.h"

engine::Handle<DrivingRecord> DrivingRecord::current;

void DrivingRecord::describe(engine::TypeBuilder<DrivingRecord>& t) {
    t.field("hardBrake", &DrivingRecord::hardBrake, "a slowing faster than this is hard braking", "m/s2");
    t.field("joltWindow", &DrivingRecord::joltWindow, "hard braking this close before a stop is a jolt", "s");
    t.field("hardBrakes", &DrivingRecord::hardBrakes, "code: hard braking episodes in this level");
    t.field("jolts", &DrivingRecord::jolts, "code: stops reached on a hard brake");
    t.field("stopOffsets", &DrivingRecord::stopOffsets, "code: distance from the bay's centre at each stop", "m");
    t.field("fares", &DrivingRecord::fares, "code: cash paid by fare-paying walkers in this level");
}

void DrivingRecord::onEnable() { current = this; }

void DrivingRecord::onDisable() {
    if (current.get() == this) current = nullptr;
}

void DrivingRecord::update() {
    const float dt = engine::Time::deltaTime();
    auto* controls = object().getComponent<GameControl>();
    if (dt <= 0 || !controls) return;  // frozen (a dialog, the level's end) or no speed to read
    const float speed = controls->currentSpeed;
    const bool hard = (lastSpeed_ - speed) / dt > hardBrake;
    if (hard && !braking_) ++hardBrakes;
    if (hard) lastHardAt_ = engine::Time::time();
    braking_ = hard;
    lastSpeed_ = speed;
}

void DrivingRecord::stopTaken(float offCentre) {
    stopOffsets.push_back(offCentre);
    if (engine::Time::time() - lastHardAt_ <= joltWindow) ++jolts;
    // The stop sets the speed to 0 at once; that step is the stop's, not the driver's braking.
    lastSpeed_ = 0;
    braking_ = false;
}

void DrivingRecord::farePaid(int cash) { fares += cash; }

float DrivingRecord::meanOffset() const {
    if (stopOffsets.empty()) return 0;
    return std::accumulate(stopOffsets.begin(), stopOffsets.end(), 0.0f) / static_cast<float>(stopOffsets.size());
}

BUSLINE_REGISTER(DrivingRecord)
