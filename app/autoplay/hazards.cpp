// The bot's hazards: stop lines and their lamps, traffic cars near its way, trains at crossings.
#include "app/autoplay/hazards.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "game/shared/tags.h"
#include "game/traffic/lamp_group.h"
#include "game/traffic/traffic_markers.h"
#include "packages/splines/spline.h"
#include "packages/splines/spline_controller.h"
#include "packages/splines/train_controller.h"

namespace app::autoplay {

namespace {

constexpr float kSignalSight = 80;  // m: stop lines farther ahead are no matter yet
constexpr float kLineReach = 3;     // m from the road: a stop line across it
constexpr float kSignalShort = 5;   // m the head waits short of a stop line: the probe's near ray stays short of it
constexpr float kCarReach = 14;     // m from the road: a traffic car that may come onto it
constexpr float kCarSight = 50;     // m ahead
constexpr float kCorridor = 3.5f;   // m from the centre line: a car this close is in the bus's way
constexpr float kCarMargin = 1.5f;  // s: a car that reaches the way this soon before the bus gets there is waited for
constexpr float kCarGap = 6;        // m the head keeps from a car in its way
constexpr float kCarPatience = 12;  // game s the bus waits for one car before it goes on
constexpr float kStill = 0.25f;     // m/s: standing
constexpr float kRailsReach = 2;    // m: where the rails pass this close to the way they cross it
constexpr float kOnRails = 3;       // m: a head this close to the rails goes on over them
constexpr float kTrainShort = 7;    // m the head waits short of the rails
constexpr float kCarHalf = 8.5f;    // m: half a train car's length
constexpr float kRailsClear = 5;    // m past the crossing where the train's tail has cleared it
constexpr float kZoneReach = 6;     // m from the road: a train's start zone across it

/// Whether a thing found ahead lies on the way to the station: on the same road, or on the bus's own road before
/// the junction it turns off at.
bool onWay(const Ahead& a, const Ahead& station) {
    if (a.via == station.via) return true;
    return station.via && !a.via && a.distance <= station.junctionDistance;
}

template <class T, class Ref>
T* entryFor(std::vector<T>& list, Ref T::*field, const engine::Object& o) {
    auto it = std::find_if(list.begin(), list.end(), [&](const T& e) { return (e.*field).get() == &o; });
    return it == list.end() ? nullptr : &*it;
}

/// The train's start zones that are still to fire, at or under `o`.
void startZones(engine::Object& o, std::vector<engine::Object*>& zones) {
    if (o.compareTag(tags::activetrain) && o.activeInHierarchy()) zones.push_back(&o);
    for (engine::Object* c : o.children()) startZones(*c, zones);
}

}  // namespace

std::string Hazards::takeNews() { return std::exchange(news_, {}); }

bool Hazards::weighs(const engine::Object& o) {
    return o.compareTag(tags::sigstop) || o.compareTag(tags::trafic) || o.getComponent<TrafficTrainController>();
}

std::optional<Hold> Hazards::nearest(const std::vector<engine::Object*>& candidates, RoadSurvey& survey,
                                     const splines::TrackPoint& head, const Ahead& toStation, const BusNow& bus) {
    std::optional<Hold> best;
    auto consider = [&](std::optional<Hold> h) {
        if (h && (!best || h->distance < best->distance)) best = std::move(h);
    };
    for (engine::Object* candidate : candidates) {
        engine::Object& o = *candidate;
        if (o.compareTag(tags::sigstop)) {
            auto a = survey.locate(head, o, kLineReach);
            if (a && a->distance > 0 && a->distance < kSignalSight && onWay(*a, toStation))
                consider(signal(o, *a, head, bus));
        } else if (o.compareTag(tags::trafic)) {
            // A car far off is no matter yet (and measuring a moving car against the roads costs).
            glm::vec3 gap = o.transform().position() - bus.at;
            if (gap.x * gap.x + gap.z * gap.z > 4 * kCarSight * kCarSight) continue;
            auto a = locate(head, o.transform().position(), kCarReach);
            if (a && a->distance > -2 && a->distance < kCarSight && onWay(*a, toStation))
                consider(car(o, *a, bus.speed));
        } else {
            consider(train(survey, head, toStation, bus, o));
        }
    }
    return best;
}

std::optional<Hold> Hazards::signal(engine::Object& line, const Ahead& a, const splines::TrackPoint& head,
                                    const BusNow& bus) {
    engine::Object* group = line.parent();
    Line* seen = entryFor(lines_, &Line::line, line);
    if (!seen) {
        // A stop line serves the traffic its lamp group faces; the bus's own is the one that faces along its way.
        bool ours = false;
        if (group && lamps::complete(*group)) {
            auto ahead = locate(head, line.transform().position() + group->transform().forward() * 2.0f, kLineReach);
            ours = ahead && ahead->distance > a.distance + 1;
        }
        lines_.push_back({&line, ours, false, false});
        seen = &lines_.back();
    }
    if (!seen->ours) return std::nullopt;
    const bool red = lamps::shows(*group, lamps::Lamp::Red), amber = lamps::shows(*group, lamps::Lamp::Amber);
    if (!red && !amber) {
        seen->decided = false;
        return std::nullopt;
    }
    const std::string junction = group->parent() ? group->parent()->name() : group->name();
    if (!seen->decided) {
        // Decided once, as the lights leave green (or first come in sight): stop, unless too close to stop short
        // of the waiting spot on amber, or of the line itself on red.
        seen->decided = true;
        const float room = red ? a.distance - 0.5f : a.distance - kSignalShort;
        seen->through = bus.speed > kStill && room < bus.stopping;
        if (seen->through)
            news_ = std::string("too close to stop: through the ") + (red ? "red" : "amber") + " at " + junction;
    }
    if (seen->through) return std::nullopt;
    return Hold{a.distance - kSignalShort, &line, "the lights at " + junction, "waiting for the green at " + junction};
}

std::optional<Hold> Hazards::car(engine::Object& o, const Ahead& a, float speed) {
    const double now = engine::Time::time();
    Car* seen = entryFor(cars_, &Car::car, o);
    if (!seen) {
        cars_.push_back({&o, a.side, now, 0, false});
        seen = &cars_.back();
    }
    const float dt = static_cast<float>(now - seen->at);
    const float closing = dt > 0 ? (std::abs(seen->side) - std::abs(a.side)) / dt : 0;  // m/s toward the way
    seen->side = a.side;
    seen->at = now;
    if (seen->given) return std::nullopt;
    const float off = std::abs(a.side) - kCorridor;
    const bool inWay = off <= 0;
    const bool coming = closing > 0.5f && off / closing < a.distance / std::max(speed, 2.0f) + kCarMargin;
    if (!inWay && !coming) {
        seen->waited = 0;
        return std::nullopt;
    }
    const std::string name = o.parent() ? o.parent()->name() : o.name();
    if (speed < kStill && (seen->waited += engine::Time::deltaTime()) > kCarPatience) {
        seen->given = true;
        news_ = "waited long enough for " + name + ": going on";
        return std::nullopt;
    }
    return Hold{a.distance - kCarGap, &o, name, "waiting for " + name + " to pass"};
}

std::optional<Hold> Hazards::train(RoadSurvey& survey, const splines::TrackPoint& head, const Ahead& toStation,
                                   const BusNow& bus, engine::Object& o) {
    auto* rails = o.getComponent<splines::TrainController>();
    if (!rails || !rails->spline) return std::nullopt;
    Crossing* crossing = entryFor(crossings_, &Crossing::train, o);
    if (!crossing) {
        // Once per train: where its rails cross the roads ahead of the bus.
        Crossing c{&o, false, 0, {}};
        float best = kRailsReach;
        for (const splines::SplineSample& s : rails->spline->sampleEvery(1)) {
            auto a = locate(head, s.position, best);
            if (a && std::abs(a->side) < best) {
                best = std::abs(a->side);
                c = {&o, true, s.distance, s.position};
            }
        }
        crossings_.push_back(c);
        crossing = &crossings_.back();
    }
    if (!crossing->found) return std::nullopt;
    auto a = locate(head, crossing->at, kRailsReach + 1);
    if (!a || a->distance < kOnRails || !onWay(*a, toStation)) return std::nullopt;

    bool coming = false;
    if (!rails->enabled()) {
        // Waiting: it comes once the bus passes one of its start zones on the way to the rails.
        std::vector<engine::Object*> zones;
        startZones(o, zones);
        for (engine::Object* zone : zones) {
            auto z = survey.locate(head, *zone, kZoneReach, true);
            coming |= z && onWay(*z, toStation) && z->distance > -(bus.length + 4) && z->distance < a->distance;
        }
    } else if (rails->speed != 0) {
        const auto& cars = rails->cars();
        const float back = (cars.empty() || !cars.back() ? 0 : cars.back()->distanceBehindHead) + kCarHalf;
        const float tail = rails->path().pointBehind(back).distance;
        coming = rails->speed > 0 ? tail < crossing->onRails + kRailsClear : tail > crossing->onRails - kRailsClear;
    }
    if (!coming) return std::nullopt;
    const std::string name = o.parent() ? o.parent()->name() : o.name();
    return Hold{a->distance - kTrainShort, &o, name, "waiting at " + name + " for the train to pass"};
}

}  // namespace app::autoplay
