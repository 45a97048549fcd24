// What on the road ahead makes the bot hold the bus for a while: a red light at the stop line of its road (or
// amber it could stop for), a traffic car in its way or about to cross it, and a train that is coming to, or
// passing, a level crossing on its way. Each gives a spot short of it where the bus's head waits.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/route.h"
#include "engine/core/handle.h"
#include "engine/core/value.h"

namespace engine {
class Object;
}

namespace app::autoplay {

/// The bus as the hazards see it.
struct BusNow {
    glm::vec3 at{0.0f};  ///< its head in the world
    float length = 0;    ///< m from front to back
    float speed = 0;     ///< m/s
    float stopping = 0;  ///< m it needs to brake to a halt from `speed`
};

/// Where the bus must wait for now, and why.
struct Hold {
    float distance = 0;  ///< m from the head to where it waits
    engine::ObjectRef what;
    std::string label;    ///< what it waits for, in messages ("the lights at Junction")
    std::string waiting;  ///< what it is doing while it waits ("waiting for the green at Junction")
};

class Hazards {
public:
    /// Whether an active object is one the hazards weigh: a stop line, a traffic car or a crossing's train.
    static bool weighs(const engine::Object& o);
    /// The nearest hold among `candidates` (active objects that `weighs` picked) ahead of the bus's `head` on the
    /// way to the next station (`toStation` is where that lies), or nothing. Remembers what it decided and saw,
    /// so call it every frame of a level.
    std::optional<Hold> nearest(const std::vector<engine::Object*>& candidates, RoadSurvey& survey,
                                const splines::TrackPoint& head, const Ahead& toStation, const BusNow& bus);
    /// What happened worth telling (the bot went through on amber, gave up waiting for a car), once.
    std::string takeNews();

private:
    struct Car {
        engine::ObjectRef car;
        float side = 0;      // m right of the road at the last look
        double at = 0;       // game clock of that look
        float waited = 0;    // game s the bus has waited for it
        bool given = false;  // waited too long: the bus goes on
    };
    struct Crossing {
        engine::ObjectRef train;
        bool found = false;
        float onRails = 0;  // m along the rails where they cross the bus's way
        glm::vec3 at{0.0f};
    };
    struct Line {
        engine::ObjectRef line;
        bool ours = false;     // its lamps face the bus's way
        bool decided = false;  // since the lamps left green, the bus knows whether it stops
        bool through = false;  // it goes on through
    };

    std::optional<Hold> signal(engine::Object& line, const Ahead& a, const splines::TrackPoint& head,
                               const BusNow& bus);
    std::optional<Hold> car(engine::Object& car, const Ahead& a, float speed);
    std::optional<Hold> train(RoadSurvey& survey, const splines::TrackPoint& head, const Ahead& toStation,
                              const BusNow& bus, engine::Object& train);

    std::vector<Line> lines_;
    std::vector<Car> cars_;
    std::vector<Crossing> crossings_;
    std::string news_;
};

}  // namespace app::autoplay
