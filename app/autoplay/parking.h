// The bot's driving in a level of parking bays: it stops with the bus's middle over the next bay whose arrows
// show, in the order the road meets them, and once the final bay shows it parks there. While a bay's bar fills it
// sets the throttle to a crawl, so that the bus rolls off the bay during the 5 s the controls stay hidden (a bus
// still over the bay when they come back would take it again).
#pragma once
#include <string>
#include <utility>

#include "app/autoplay/level_view.h"
#include "app/autoplay/pedals.h"
#include "app/autoplay/route.h"
#include "app/autoplay/watch_list.h"
#include "engine/core/object.h"
#include "engine/core/value.h"

class checkparking;

namespace app::autoplay {

class Parking {
public:
    /// Speeds the bot keeps, m/s: between bays; creeping onto a bay it stopped short of; rolling off a bay.
    static constexpr float kCruise = 14, kCreep = 1.5f, kRollOff = 0.8f;
    /// Metres the bus's middle stops short of a bay's centre: a bay is taken within about 1 m either way.
    static constexpr float kShort = 0.3f;

    /// The bus's parking check when the level is one of bays (the level switched it on), else nullptr.
    static checkparking* checkOf(const LevelView& level);
    /// One frame of driving. Returns a touch error for a control that cannot be reached ("" otherwise).
    std::string step(const LevelView& level);
    /// Lets go of the brake if the bot holds it; returns a touch error or "".
    std::string letGo(const LevelView& level);
    /// Why the bot cannot drive on ("" while it can): no bay ahead, or it stopped past the bay.
    const std::string& lost() const { return lost_; }
    /// What the bot is doing, for messages ("parking over Bay2").
    const std::string& doing() const { return doing_; }
    /// The bay being driven to or parked over ("" before the first).
    std::string bayName() const { return bay_ ? bay_->name() : std::string(); }
    /// What happened in the last step worth telling, once; "" if nothing.
    std::string takeNews() { return std::exchange(news_, {}); }

private:
    engine::Object* nextBay(const LevelView& level, const splines::TrackPoint& head);
    std::string approach(const LevelView& level, float d, const std::string& label);
    std::string setThrottle(const LevelView& level, float speed);

    RoadSurvey survey_;
    WatchList bays_;         // the level's bays: their corners' tags are content, never changed in play
    engine::ObjectRef bay_;  // the bay being driven to
    Pedals pedals_{0.05f};   // the crawl off a bay is slow: the throttle follows it closely
    bool rolling_ = false;   // brake let go (or throttle at 0): rolling to a standstill on the bay
    std::string doing_, lost_, news_;
};

}  // namespace app::autoplay
