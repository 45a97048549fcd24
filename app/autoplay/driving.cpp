// The bot's driving: what lies ahead (the next station, armed people, speed zones), then throttle, brake and
// junction slider. The bus's speed approaches the throttle's value at the controls' rate (three times faster with
// the brake held), so the stopping distance from speed v is about v / rate.
#include "app/autoplay/driving.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/autoplay/route.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_script.h"
#include "game/driving/game_control.h"
#include "game/shared/tags.h"
#include "packages/splines/spline.h"
#include "packages/splines/train_controller.h"

namespace app::autoplay {

namespace {

constexpr float kStationReach = 8;   // m from the road: a station zone stands on it
constexpr float kPersonReach = 7;    // m from the road: an armed person close enough to walk onto it
constexpr float kPersonSight = 120;  // m: how far off the bot starts to watch an armed person
constexpr float kZoneReach = 6;      // m from the road: a check post or a rain zone spans it
constexpr float kPastCentre = 2;     // m the head stops past a station's centre: the door faces the waiting people
constexpr float kHoldShort = 9;      // m the head stays short of an armed person's crossing
constexpr float kLetGo = 1.4f;       // m/s: the brake is let go just above the stop speed of 1, so the bus rolls
                                     // into its mark rather than halting short of it
constexpr float kStopSpeed = 1.0f;   // m/s: below it a station takes the stop
constexpr float kStill = 0.25f;      // m/s: standing
constexpr float kClearSide = 2.2f;   // m from the centre line: a person is off the bus's path
constexpr float kFarSide = 6;        // m from the centre line: a person is well away from the road
constexpr float kPostLead = 25;      // m before a check post where the bus has slowed
constexpr float kRainLead = 5;
constexpr float kLookAhead = 1.0f / 30;  // s: two frames of travel before a brake press takes hold
constexpr float kJunctionLead = 80;      // m before a junction where the junction slider is set
constexpr float kCreepRange = 15;        // m: closer than this and slow, the bus creeps on to its mark

splines::TrackPoint headOf(const LevelView& v) { return v.train->path().pointBehind(0); }

/// What a step of driving may look at: stations, armed people, speed warnings, check posts, rain, and what
/// Hazards weighs. The bot's scene code never gives an object one of these tags after the level loads.
bool watched(const engine::Object& o) {
    return Hazards::weighs(o) || o.compareTag(tags::parking) || o.compareTag(tags::armedperson) ||
           o.compareTag(tags::speedwarning) || o.compareTag(tags::checkpost) || o.compareTag(tags::checkpostarmy) ||
           o.compareTag(tags::rain);
}

/// Half the length along the road of a zone's box, m.
float halfLength(const engine::Object& zone) {
    auto* box = zone.getComponent<engine::BoxCollider>();
    return box ? box->size.z * zone.transform().localScale.z / 2 : 0;
}

}  // namespace

void Driving::nextStretch() {
    pedals_.forget();
    coasting_ = warned_ = false;
    mark_ = nullptr;
    doing_.clear();
}

std::string Driving::letGo(const LevelView& level) { return pedals_.letGo(level); }

std::string Driving::setThrottle(const LevelView& level, float speed) { return pedals_.throttle(level, speed); }

bool Driving::committed(const engine::Object& who) const {
    return std::any_of(passedPeople_.begin(), passedPeople_.end(),
                       [&](const engine::ObjectRef& r) { return r.get() == &who; });
}

bool Driving::walkedClear(const engine::ObjectRef& who, float side) {
    auto it = std::find_if(watched_.begin(), watched_.end(), [&](const Person& p) { return p.who == who; });
    if (it == watched_.end()) {
        watched_.push_back({who, side});
        return std::abs(side) > kFarSide;
    }
    bool away = (side - it->side) * side > 0;  // moving away from the centre line
    it->side = side;
    return std::abs(side) > kFarSide || (std::abs(side) > kClearSide && away);
}

float Driving::speedLimit(const LevelView& level, const splines::TrackPoint& head) {
    float limit = warned_ ? kWarned : kCruise;
    for (engine::Object* z : watch_.of(level.controls->object().scene(), watched)) {
        engine::Object& zone = *z;
        if (!zone.activeInHierarchy()) continue;
        bool post = zone.compareTag(tags::checkpost) || zone.compareTag(tags::checkpostarmy);
        bool rain = zone.compareTag(tags::rain);
        if (!post && !rain) continue;
        auto a = survey_.locate(head, zone, kZoneReach);
        if (!a) continue;
        float h = halfLength(zone), lead = post ? kPostLead : kRainLead;
        if (a->distance - h - lead <= 0 && a->distance + h + level.busLength >= 0)
            limit = std::min(limit, post ? kAtPosts : kInRain);
    }
    return limit;
}

std::string Driving::setJunction(const LevelView& level, const splines::TrackPoint& head, const Target& target) {
    GameControl& gc = *level.controls;
    if (!gc.trainSliderLeftRight) return {};
    float value = gc.trainSliderLeftRight->value();
    std::optional<Ahead> way = target.what ? survey_.locate(head, *target.what, kStationReach) : std::nullopt;
    if (way && way->via) {
        if (way->junctionDistance < kJunctionLead && value >= 0) {
            news_ = "junction slider to the branch, for " + target.label;
            return engine::ui::slide(gc.trainSliderLeftRight->object(), gc.trainSliderLeftRight->minValue());
        }
        return {};
    }
    // Staying on this road: every junction ahead must be set to the main road.
    for (const splines::Spline::Junction& j : head.spline->junctions())
        if (j.distance >= head.distance && j.distance - head.distance < kJunctionLead && value < 0) {
            news_ = "junction slider to the main road, for " + target.label;
            return engine::ui::slide(gc.trainSliderLeftRight->object(), gc.trainSliderLeftRight->maxValue() / 2);
        }
    return {};
}

std::string Driving::step(const LevelView& level) {
    const splines::TrackPoint head = headOf(level);
    if (!head.spline) {
        lost_ = "the bus " + level.train->object().path() + " is on no road";
        return {};
    }
    engine::Scene& scene = level.controls->object().scene();

    std::optional<Target> station, person;
    bool passing = false;
    std::vector<engine::Object*> hazards;  // weighed once the station they must lie before is known
    // One pass in scene order; `look` returns early the way a walk of the whole scene would skip the object.
    auto look = [&](engine::Object& o) {
        if (!o.activeInHierarchy()) return;
        if (Hazards::weighs(o)) {
            hazards.push_back(&o);
        } else if (o.compareTag(tags::parking)) {
            auto a = survey_.locate(head, o, kStationReach);
            // A station the head has passed still counts while the bus is inside it.
            if (a && a->distance > -(level.busLength + halfLength(o)) && (!station || a->distance < station->distance))
                station = Target{a->distance + kPastCentre, true, &o, o.name(), ""};
        } else if (o.compareTag(tags::armedperson)) {
            // Far off, a walker is no matter yet (and measuring him afresh every frame costs).
            glm::vec3 gap = o.transform().position() - level.train->object().transform().position();
            if (gap.x * gap.x + gap.z * gap.z > kPersonSight * kPersonSight) return;
            auto a = survey_.locate(head, o, kPersonReach, true);
            if (!a) return;
            bool clear = walkedClear(&o, a->side);
            if (committed(o)) {
                passing |= a->distance > -(level.busLength + 3) && a->distance < kHoldShort + 5;
                return;
            }
            if (a->distance > 0 && (!person || a->distance - kHoldShort < person->distance)) {
                std::string name = o.parent() ? o.parent()->name() : o.name();
                person = Target{a->distance - kHoldShort, false, &o, name, "waiting for " + name + " to walk clear"};
                if (clear && a->distance - kHoldShort < 2 && level.controls->currentSpeed < kStill) {
                    passedPeople_.push_back(&o);  // he walked off the road: go now, quickly
                    news_ = person->label + " walked clear";
                    person.reset();
                    passing = true;
                }
            }
        } else if (o.compareTag(tags::speedwarning)) {
            auto a = survey_.locate(head, o, kZoneReach);
            if (a && a->distance < 2 && !warned_) {
                warned_ = true;
                news_ =
                    "speed warning: at most " + std::to_string(static_cast<int>(kWarned)) + " m/s to the next station";
            }
        }
    };
    for (engine::Object* o : watch_.of(scene, watched)) look(*o);
    if (!station) {
        lost_ = "no station ahead of the bus on its road (" + doing_ + ")";
        return {};
    }

    float limit = passing ? kPassing : speedLimit(level, head);
    Target target = person && person->distance < station->distance ? *person : *station;
    if (auto way = survey_.locate(head, *station->what, kStationReach)) {
        const GameControl& gc = *level.controls;
        const float v = gc.currentSpeed;
        const BusNow bus{level.train->object().transform().position(), level.busLength, v,
                         v / (gc.trainBrakeRatio * GameControl::kBrakeFactor) + v * kLookAhead};
        if (auto hold = hazards_.nearest(hazards, survey_, head, *way, bus); hold && hold->distance < target.distance)
            target = Target{hold->distance, false, hold->what, hold->label, hold->waiting};
        if (std::string news = hazards_.takeNews(); !news.empty()) news_ = news;
    }
    if (std::string e = setJunction(level, head, *station); !e.empty()) return e;
    return drive(level, target, limit, passing);
}

std::string Driving::pressBrake(const LevelView& level, const Target& target) {
    mark_ = target.what;
    doing_ = (target.station ? "braking for " : "stopping short of ") + target.label;
    return pedals_.brake(level);
}

std::string Driving::drive(const LevelView& level, const Target& target, float limit, bool passing) {
    GameControl& gc = *level.controls;
    if (mark_ != target.what) {
        // A new mark (the armed person walked clear, or the next station): what the brake was for is over.
        coasting_ = false;
        mark_ = target.what;
        if (std::string e = letGo(level); !e.empty()) return e;
    }
    const float v = gc.currentSpeed, d = target.distance;
    const float rate = gc.trainBrakeRatio * (pedals_.braking() ? 1 : GameControl::kBrakeFactor);
    const float roll = gc.trainBrakeRatio;  // the approach rate once the brake is let go
    if (target.station) {
        if (coasting_) {
            doing_ = "rolling into " + target.label;
            if (v >= kStill || d < 1) return {};  // rolling to a standstill; the station takes the stop
            coasting_ = false;                    // stopped short of the mark: creep on
        }
        if (pedals_.braking()) {
            if (v > kLetGo) return {};
            coasting_ = true;
            return letGo(level);
        }
        float need = std::max(0.0f, v - kLetGo) / rate + (std::min(v, kLetGo) - kStopSpeed) / roll + v * kLookAhead;
        if (d <= need && v > kStopSpeed) {
            if (v > kLetGo) return pressBrake(level, target);
            coasting_ = true;
            return setThrottle(level, 0);
        }
    } else if (pedals_.braking()) {
        if (v >= kStill) return {};  // slowing down
        if (d > 1) {
            doing_ = "creeping to " + target.label;  // stopped short of the mark
            return setThrottle(level, kCreep);
        }
        doing_ = target.waiting;
        return {};
    } else if (d <= v / rate + v * kLookAhead) {
        return pressBrake(level, target);
    }
    bool creeping = d < kCreepRange && v < kCreep;
    doing_ = creeping  ? "creeping to " + target.label
             : passing ? "passing the armed person at " + std::to_string(static_cast<int>(limit)) + " m/s"
                       : "driving to " + target.label + " at " + std::to_string(static_cast<int>(limit)) + " m/s";
    return setThrottle(level, creeping ? std::min(limit, kCreep) : limit);
}

}  // namespace app::autoplay
