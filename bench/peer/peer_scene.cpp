/*
 * Builds a repeatable driving scene and later tallies what happened in it. A bus follows a closed
 * loop through trigger zones, while cars circle on a grid, cast rays ahead and adjust their speed,
 * and plain counters add up time. The components keep their own tallies as frames run, and build()
 * hands the scene to the caller, who must make it the active one for counters() to find it.
 * counters() then sums the tallies and works out from the bus's distance how many zone events
 * there should have been, so the two can be compared.
 */
#include "bench/peer/peer_scene.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/reflection.h"
#include "engine/core/repeating_timer.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_manager.h"

namespace peer {

using namespace engine;

namespace {

// Separate bits, so a mask can name several layers: bus and car together are 3.
constexpr int kBusLayer = 1, kCarLayer = 2, kZoneLayer = 4;
// The radius makes each half circle 200 m long, so 2 * 300 + 2 * 200 gives kLoop. Changing one of
// the three breaks the joins in onLoop().
constexpr float kLoop = 1000, kStraight = 300, kRadius = 63.66197723675813f;  // 200 / pi
constexpr float kPi = 3.14159265358979f;
constexpr float kBusSpeed = 15, kRayLength = 10, kAccel = 6, kMinSpeed = 1;
const glm::vec3 kBusSize{2.5f, 3, 12}, kCarSize{1.8f, 1.5f, 4.4f}, kZoneSize{6, 4, 4};

// forward is a unit vector in the ground plane; place() takes only the heading from it.
struct Pose {
    glm::vec3 position;
    glm::vec3 forward;
};

/// The loop: straights of 300 m at z = -R (heading +X) and z = +R (heading -X), joined by half circles around
/// (+-150, 0).
Pose onLoop(float s, float y) {
    // fmod keeps the sign of its input, so the loop length is added and the remainder taken again:
    // -10 becomes 990.
    s = std::fmod(std::fmod(s, kLoop) + kLoop, kLoop);
    const float half = kStraight / 2, arc = kPi * kRadius;
    if (s < kStraight) return {{-half + s, y, -kRadius}, {1, 0, 0}};
    if (s < kStraight + arc) {
        // a runs from -pi/2 to pi/2. At s = 400, half way round, it is 0: the point is at x = 150
        // + kRadius, z = 0, heading +Z.
        float a = -kPi / 2 + (s - kStraight) / kRadius;
        return {{half + kRadius * std::cos(a), y, kRadius * std::sin(a)}, {-std::sin(a), 0, std::cos(a)}};
    }
    if (s < 2 * kStraight + arc) return {{half - (s - kStraight - arc), y, kRadius}, {-1, 0, 0}};
    // a runs from pi/2 to 3 pi/2. At s = 900 it is pi: the point is at x = -150 - kRadius, z = 0,
    // heading -Z.
    float a = kPi / 2 + (s - 2 * kStraight - arc) / kRadius;
    return {{-half + kRadius * std::cos(a), y, kRadius * std::sin(a)}, {-std::sin(a), 0, std::cos(a)}};
}

/// Puts an object at a pose, its local +Z along the way.
void place(Object& o, const Pose& p) {
    o.transform().localPosition = p.position;
    // atan2(x, z) is the turn about Y that takes +Z to the heading: heading +X gives 90 degrees.
    o.transform().localRotation = glm::angleAxis(std::atan2(p.forward.x, p.forward.z), glm::vec3(0, 1, 0));
}

float frac(float x) { return x - std::floor(x); }

BoxCollider& box(Object& o, const glm::vec3& size, int layers, int mask, bool trigger) {
    auto& c = o.addComponent<BoxCollider>();
    c.size = size;
    c.layers = layers;
    c.mask = mask;
    c.isTrigger = trigger;
    return c;
}

}  // namespace

class PeerBus final : public Component {
    BUSLINE_COMPONENT(PeerBus)
public:
    // Total distance, not wrapped at the loop's end: onLoop() wraps it for the position, and
    // counters() needs the whole of it to count laps.
    float s = 0;
    long steps = 0;
    void fixedUpdate() override {
        s += kBusSpeed * Time::fixedDeltaTime;
        ++steps;
        place(object(), onLoop(s, kBusSize.y / 2));
    }
};
void PeerBus::describe(TypeBuilder<PeerBus>&) {}
BUSLINE_REGISTER(PeerBus)

class PeerZone final : public Component {
    BUSLINE_COMPONENT(PeerZone)
public:
    float at = 0;  // m along the loop
    // foreign takes both enters and exits of objects without a PeerBus.
    long enters = 0, exits = 0, foreign = 0;
    void onTriggerEnter(Collider& other) override { count(other, enters); }
    void onTriggerExit(Collider& other) override { count(other, exits); }

private:
    void count(Collider& other, long& n) {
        if (other.object().getComponent<PeerBus>())
            ++n;
        else
            ++foreign;
    }
};
void PeerZone::describe(TypeBuilder<PeerZone>&) {}
BUSLINE_REGISTER(PeerZone)

class PeerCar final : public Component {
    BUSLINE_COMPONENT(PeerCar)
public:
    glm::vec3 center{0};
    float radius = 10, dir = 1, theta = 0, baseCruise = 10, cruise = 10, speed = 10;
    long casts = 0, hits = 0, ticks = 0;

    // The heading is the direction in which the position moves as theta changes, reversed when dir
    // is -1. With theta 0 and dir 1 the car is on the +X side heading +Z.
    Pose pose() const {
        float c = std::cos(theta), s = std::sin(theta);
        return {center + glm::vec3(radius * c, kCarSize.y / 2, radius * s), {-s * dir, 0, c * dir}};
    }
    void start() override {
        // The object must have its RepeatingTimer by now; build() adds it after the car component,
        // before any frame runs.
        object().getComponent<RepeatingTimer>()->fired.add(*this, [this](int n) {
            ticks = n;
            // Varies the cruise speed from 0.9 to just under 1.1 times the base without random
            // numbers: for n = 1 the factor is about 1.024.
            cruise = baseCruise * (0.9f + 0.2f * std::fmod(static_cast<float>(n) * 0.618034f, 1.0f));
        });
    }
    void fixedUpdate() override {
        const float dt = Time::fixedDeltaTime;
        // Arc length over radius gives the angle: 10 m/s on a radius of 10 m is 1 radian a second.
        theta += dir * speed * dt / radius;
        Pose p = pose();
        place(object(), p);
        const glm::vec3 f = p.forward, right(-f.z, 0, f.x);
        // Starts 0.1 m beyond the car's front face, 2.3 m from its centre, because the rays also
        // look for cars and would otherwise begin inside its own box.
        const glm::vec3 from = p.position + f * (kCarSize.z / 2 + 0.1f);
        const float cos20 = 0.9396926f, sin20 = 0.3420201f;
        float nearest = kRayLength;
        // Straight ahead and 20 degrees to either side; the combinations keep unit length, since f
        // and right are perpendicular unit vectors.
        for (const glm::vec3& d : {f, f * cos20 + right * sin20, f * cos20 - right * sin20}) {
            ++casts;
            if (auto hit = Physics::raycast(from, d, kRayLength, false, kBusLayer | kCarLayer)) {
                ++hits;
                nearest = std::min(nearest, hit->distance);
            }
        }
        // Slows in proportion to the nearest hit: cruising at 10 with a hit at 4 m gives a target
        // of 4. The floor keeps a blocked car creeping on, so it never stops for good.
        float target = std::max(nearest < kRayLength ? cruise * nearest / kRayLength : cruise, kMinSpeed);
        float dv = kAccel * dt;
        // Moves towards the target by at most dv and stops exactly on it, so the speed does not
        // swing around it.
        speed = speed < target ? std::min(speed + dv, target) : std::max(speed - dv, target);
    }
};
void PeerCar::describe(TypeBuilder<PeerCar>&) {}
BUSLINE_REGISTER(PeerCar)

class PeerCounter final : public Component {
    BUSLINE_COMPONENT(PeerCounter)
public:
    double value = 0, rate = 1;
    void update() override {
        value += rate * Time::deltaTime();
        if (value > 1e6) value -= 1e6;
    }
};
void PeerCounter::describe(TypeBuilder<PeerCounter>&) {}
BUSLINE_REGISTER(PeerCounter)

std::unique_ptr<Scene> build(const Size& size) {
    auto scene = std::make_unique<Scene>("peer");
    Object& bus = scene->createObject("Bus");
    bus.addComponent<PeerBus>();
    place(bus, onLoop(0, kBusSize.y / 2));
    bus.addComponent<Rigidbody>().isKinematic = true;
    box(bus, kBusSize, kBusLayer, 0, false);

    Object& zones = scene->createObject("Zones");
    for (int i = 0; i < size.zones; ++i) {
        Object& z = scene->createObject("Zone" + std::to_string(i), &zones);
        // Spaces the zones over 960 m from 20 m on: 20 zones lie 48 m apart, the last at 932. With
        // the 8 m reach used in counters(), no zone's enter or exit point crosses the loop's
        // start, and the bus starts outside them all.
        float at = 20 + 960 * static_cast<float>(i) / static_cast<float>(size.zones);
        place(z, onLoop(at, 2));
        box(z, kZoneSize, kZoneLayer, kBusLayer, true);
        z.addComponent<PeerZone>().at = at;
    }

    Object& cars = scene->createObject("Cars");
    // The smallest square that holds all cars: 10 cars give a side of 4. With no cars it is 0, but
    // the loop that divides by it does not run.
    const int grid = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(size.cars))));
    for (int k = 0; k < size.cars; ++k) {
        const int i = k % grid, j = k / grid;
        const float fk = static_cast<float>(k), middle = static_cast<float>(grid - 1) * 0.5f;
        Object& o = scene->createObject("Car" + std::to_string(k), &cars);
        auto& car = o.addComponent<PeerCar>();
        // Grid cells are 20 m apart and centred on the origin, each shifted by up to 3 m per axis.
        // The shift depends only on k, so every run gets the same layout.
        car.center = {(static_cast<float>(i) - middle) * 20 + 3 * std::sin(fk * 12.9898f), 0,
                      (static_cast<float>(j) - middle) * 20 + 3 * std::sin(fk * 78.233f)};
        car.radius = 8 + 4 * frac(fk * 0.6180339887f);
        // Neighbouring cells in a row or column circle in opposite directions.
        car.dir = (i + j) % 2 == 0 ? 1.0f : -1.0f;
        car.theta = fk * 2.399963f;
        car.baseCruise = car.cruise = car.speed = 8 + 4 * frac(fk * 0.7548776662f);
        place(o, car.pose());  // posed before it joins the world
        o.addComponent<Rigidbody>().isKinematic = true;
        box(o, kCarSize, kCarLayer, 0, false);
        o.addComponent<RepeatingTimer>().interval = 0.5f;
    }

    Object& parts = scene->createObject("Components");
    for (int k = 0; k < size.components; ++k)
        scene->createObject("Part" + std::to_string(k), &parts).addComponent<PeerCounter>();
    return scene;
}

namespace {
/// How often the bus, having gone `distance` m from the loop's start, passed the point `at` m along it.
long passes(float at, double distance) {
    // Brings the point into the range from 0 to the loop length, as onLoop() does. For a point at
    // 12 m and a distance of 2500 m, 2488 / 1000 rounds down to 2, plus the first pass makes 3.
    double a = std::fmod(std::fmod(static_cast<double>(at), kLoop) + kLoop, kLoop);
    if (a <= 0 || distance < a) return 0;
    return static_cast<long>(std::floor((distance - a) / kLoop)) + 1;
}
}  // namespace

Counters counters() {
    Counters c;
    Scene* scene = SceneManager::active();
    if (!scene) return c;
    bool firstCar = true;
    scene->forEachObject([&](Object& o) {
        if (auto* bus = o.getComponent<PeerBus>()) {
            c.steps = bus->steps;
            c.busDistance = bus->s;
        }
        if (auto* car = o.getComponent<PeerCar>()) {
            c.rayCasts += car->casts;
            c.rayHits += car->hits;
            c.ticks += car->ticks;
            // The first car sets the minimum; starting from a zero would keep it at zero.
            c.ticksMin = firstCar ? car->ticks : std::min(c.ticksMin, car->ticks);
            c.ticksMax = std::max(c.ticksMax, car->ticks);
            firstCar = false;
        }
        if (auto* part = o.getComponent<PeerCounter>()) c.componentSum += part->value;
    });
    // The bus box overlaps a zone while its centre is within half a bus and half a zone of the zone's centre.
    const float reach = (kBusSize.z + kZoneSize.z) / 2;
    // A second walk, because the expected counts need busDistance, which is known for certain only
    // once the first has finished.
    scene->forEachObject([&](Object& o) {
        if (auto* z = o.getComponent<PeerZone>()) {
            c.zoneEnters += z->enters;
            c.zoneExits += z->exits;
            c.foreignEvents += z->foreign;
            if (z->enters > 1) ++c.zonesEnteredTwice;
            // For a zone at 20 m and a reach of 8 m, an enter is expected at 12 m and an exit at
            // 28 m. A bus that stops in between leaves one more enter than exits.
            c.expectedEnters += passes(z->at - reach, c.busDistance);
            c.expectedExits += passes(z->at + reach, c.busDistance);
        }
    });
    return c;
}

}  // namespace peer
