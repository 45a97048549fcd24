// The bot over parking bays: which bay is next, the approach (brake, let go, roll to a standstill on the mark),
// and the crawl off the bay while its walkers come. The speed approaches the throttle's value at the controls'
// rate (three times faster with the brake held), so from speed v the bus rolls about v / rate before it stands.
#include "app/autoplay/parking.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "game/driving/bus_working.h"
#include "game/driving/checkparking.h"
#include "game/driving/game_control.h"
#include "game/driving/level_manager.h"
#include "game/shared/tags.h"
#include "packages/splines/train_controller.h"

namespace app::autoplay {

namespace {
constexpr float kBayReach = 8;           // m from the road: a bay lies on it
constexpr float kLetGo = 1.4f;           // m/s: the brake is let go here and the bus rolls the rest of the way
constexpr float kStill = 0.25f;          // m/s: standing
constexpr float kNear = 0.4f;            // m: close enough to the mark
constexpr float kPassed = 1.0f;          // m past the mark: the bay is no longer reachable going forward
constexpr float kLookAhead = 1.0f / 30;  // s: two frames of travel before a brake press takes hold

/// The first corner trigger of a bay ("park1"), two levels below it.
bool isBay(const engine::Object& o) {
    for (const engine::Object* holder : o.children())
        for (const engine::Object* corner : holder->children())
            if (corner->compareTag(tags::park1)) return true;
    return false;
}
}  // namespace

checkparking* Parking::checkOf(const LevelView& level) {
    if (!level.bus) return nullptr;
    auto* check = level.bus->object().getComponent<checkparking>();
    return check && check->isActiveAndEnabled() ? check : nullptr;
}

std::string Parking::letGo(const LevelView& level) { return pedals_.letGo(level); }

std::string Parking::setThrottle(const LevelView& level, float speed) { return pedals_.throttle(level, speed); }

engine::Object* Parking::nextBay(const LevelView& level, const splines::TrackPoint& head) {
    // Once the quota is carried only the final bay counts: any other parking would end the level there.
    if (engine::Object* last = LevelManager::lastparking.get(); last && last->activeInHierarchy()) return last;
    engine::Object* best = nullptr;
    float bestAt = 0;
    for (engine::Object* o : bays_.of(level.controls->object().scene(), isBay)) {
        if (!o->activeInHierarchy() || !shown(o->child(0))) continue;  // its arrows hide once it is taken
        auto a = survey_.locate(head, *o, kBayReach);
        if (!a || a->distance + level.busLength / 2 < -kPassed) continue;
        if (!best || a->distance < bestAt) best = o, bestAt = a->distance;
    }
    return best;
}

std::string Parking::step(const LevelView& level) {
    const splines::TrackPoint head = level.train->path().pointBehind(0);
    if (!head.spline) {
        lost_ = "the bus " + level.train->object().path() + " is on no road";
        return {};
    }
    checkparking* check = checkOf(level);
    const float fill = check && check->parkingbar ? check->parkingbar->fillAmount() : 0;
    if (fill > 0) {
        // All four corners touch: the bar fills. At an ordinary bay the bus crawls on, so that it has left the
        // bay by the time the controls come back; at the final bay it stays.
        if (std::string e = letGo(level); !e.empty()) return e;
        const bool final = bay_ && bay_.get() == LevelManager::lastparking.get();
        if (doing_.rfind("parked", 0) != 0) news_ = "all four corners of " + (bay_ ? bay_->name() : "a bay") + " touch";
        doing_ = "parked over " + (bay_ ? bay_->name() : std::string("a bay")) + ", the bar fills";
        return setThrottle(level, final ? 0 : kRollOff);
    }
    engine::Object* bay = nextBay(level, head);
    if (!bay) {
        lost_ = "no parking bay ahead of the bus on its road (" + doing_ + ")";
        return {};
    }
    if (bay != bay_.get()) {
        bay_ = bay;
        rolling_ = false;
        if (std::string e = letGo(level); !e.empty()) return e;
        news_ = "next: " + bay->name();
    }
    auto a = survey_.locate(head, *bay, kBayReach);
    // Where the head stands when the bus's middle is over the bay's centre, less a little.
    const float d = a->distance + level.busLength / 2 - kShort;
    return approach(level, d, bay->name());
}

std::string Parking::approach(const LevelView& level, float d, const std::string& label) {
    GameControl& gc = *level.controls;
    const float v = gc.currentSpeed;
    const float rate = gc.trainBrakeRatio * (pedals_.braking() ? 1 : GameControl::kBrakeFactor);
    const float roll =
        gc.trainBrakeRatio / (pedals_.braking() ? GameControl::kBrakeFactor : 1);  // once the brake is let go
    if (d < -kPassed && v < kStill) {
        lost_ = "the bus stopped " + std::to_string(-d) + " m past " + label;
        return {};
    }
    if (pedals_.braking()) {
        doing_ = "braking for " + label;
        if (v > kLetGo) return {};
        rolling_ = true;
        return letGo(level);
    }
    if (rolling_) {
        doing_ = "rolling onto " + label;
        if (v >= kStill) return setThrottle(level, 0);
        if (d < kNear) return setThrottle(level, 0);  // standing on the mark: the corners take it
        rolling_ = false;                             // stopped short: creep on
    }
    // Ahead: brake so that the speed falls to kLetGo, then roll the rest (v / roll) to a standstill.
    const float need = std::max(0.0f, v - kLetGo) / rate + std::min(v, kLetGo) / roll + v * kLookAhead;
    if (d <= need) {
        if (v > kLetGo) {
            doing_ = "braking for " + label;
            return pedals_.brake(level);
        }
        rolling_ = true;
        doing_ = "rolling onto " + label;
        return setThrottle(level, 0);
    }
    const bool creeping = d < 3 * kLetGo / roll;
    doing_ = (creeping ? "creeping to " : "driving to ") + label;
    return setThrottle(level, creeping ? kCreep : kCruise);
}

}  // namespace app::autoplay
