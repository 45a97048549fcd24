// The bot's driving between stops, through the throttle slider, the brake button and the junction slider: it
// brings the bus to a standstill inside the next station, holds it short of an armed person on the road until
// he has walked clear, of a red light, a traffic car or a passing train (hazards.h), keeps to the speed the road
// allows (slower at check posts, in the rain and after a speed warning) and sets the junction slider for the
// branch that leads to the next station.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "app/autoplay/hazards.h"
#include "app/autoplay/level_view.h"
#include "app/autoplay/pedals.h"
#include "app/autoplay/route.h"
#include "app/autoplay/watch_list.h"
#include "packages/splines/vehicle_path.h"

namespace app::autoplay {

class Driving {
public:
    /// Speeds the bot keeps, m/s.
    static constexpr float kCruise = 14, kAtPosts = 8, kInRain = 10, kWarned = 9, kPassing = 18, kCreep = 4;

    /// One frame of driving. Returns a touch error for a control that cannot be reached ("" otherwise).
    std::string step(const LevelView& level);
    /// A stop is over: the next stretch starts without the brake, at the road's own speed.
    void nextStretch();
    /// Lets go of the brake if the bot holds it; returns a touch error or "".
    std::string letGo(const LevelView& level);
    /// Why the bot cannot drive on ("" while it can): no station ahead on the bus's road.
    const std::string& lost() const { return lost_; }
    /// What the bot is doing, for messages ("braking for PickUp").
    const std::string& doing() const { return doing_; }
    /// What happened in the last step worth telling (a junction set, a speed warning), once; "" if nothing.
    std::string takeNews() { return std::exchange(news_, {}); }

private:
    struct Target {
        float distance = 0;    // m ahead of the head where it should stand
        bool station = false;  // a station (stops at speed below 1), or a full stop for a person or a hazard
        engine::ObjectRef what;
        std::string label;    // what to call it in messages
        std::string waiting;  // what the bus does while it stands there
    };
    struct Person {
        engine::ObjectRef who;
        float side = 0;  // m right of the road at the last look
    };

    std::string drive(const LevelView& level, const Target& target, float limit, bool passing);
    std::string pressBrake(const LevelView& level, const Target& target);
    std::string setThrottle(const LevelView& level, float speed);
    std::string setJunction(const LevelView& level, const splines::TrackPoint& head, const Target& target);
    float speedLimit(const LevelView& level, const splines::TrackPoint& head);
    bool walkedClear(const engine::ObjectRef& who, float side);
    bool committed(const engine::Object& who) const;

    RoadSurvey survey_;
    WatchList watch_;
    Hazards hazards_;
    engine::ObjectRef mark_;  // what the bot is braking or rolling to a standstill for
    Pedals pedals_{0.3f};     // the throttle is slid again when off by 0.3 m/s
    bool coasting_ = false;   // brake let go just above the stop speed: rolling to a standstill
    bool warned_ = false;     // a speed warning was passed on this stretch
    std::vector<engine::ObjectRef> passedPeople_;
    std::vector<Person> watched_;
    std::string doing_;
    std::string lost_;
    std::string news_;
};

}  // namespace app::autoplay
