// What on the road ahead makes the bot hold the bus for a while: a red light at the stop line of its road (or
// amber it could stop for), a traffic car in its way or about to cross it, and a train that is coming to, or
// passing, a level crossing on its way. Each gives a spot short of it where the bus's head waits.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/level_view.h"
#include "app/autoplay/route.h"
#include "engine/core/handle.h"

namespace app::autoplay {

/// Where the bus must wait for now, and why.
struct Hold {
    float distance = 0;  ///< m from the head to where it waits
    engine::ObjectRef what;
    std::string label;    ///< what it waits for, in messages ("the lights at Junction")
    std::string waiting;  ///< what it is doing while it waits ("waiting for the green at Junction")
};

class Hazards {
public:
    /// The nearest hold ahead on the way to the next station (`toStation` is where that lies), or nothing.
    /// `stopping` is the bus's braking distance now, m.
    std::optional<Hold> nearest(const LevelView& level, RoadSurvey& survey, const splines::TrackPoint& head,
                                const Ahead& toStation, float stopping);
    /// What happened worth telling (the bot went through on amber, gave up waiting for a car), once.
    std::string takeNews();

private:
    struct Car {
        engine::ObjectRef car;
        float side = 0;     // m right of the road at the last look
        double at = 0;      // game clock of that look
        float waited = 0;   // game s the bus has waited for it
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

    std::optional<Hold> signal(engine::Object& line, const Ahead& a, const splines::TrackPoint& head, float speed,
                               float stopping);
    std::optional<Hold> car(engine::Object& car, const Ahead& a, float speed);
    std::optional<Hold> train(const LevelView& level, RoadSurvey& survey, const splines::TrackPoint& head,
                              const Ahead& toStation, engine::Object& train);

    std::vector<Line> lines_;
    std::vector<Car> cars_;
    std::vector<Crossing> crossings_;
    std::string news_;
};

}  // namespace app::autoplay
