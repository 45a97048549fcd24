// TimeerScript: the level's time limit shown as the bus's fuel. The bar starts full and drains one unit a
// second; at 15 % the game stops once for the fuel-short dialog, at zero the level is lost, and a fuel pump fills
// the bar back up one unit a frame and starts the clock again from the full limit.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/value.h"

namespace engine {
class Animator;
namespace ui {
class Slider;
class Text;
}  // namespace ui
}  // namespace engine
class GameCompleteScript;

class TimeerScript : public engine::Component {
    BUSLINE_COMPONENT(TimeerScript)
public:
    /// Free drive's limit, whatever the level: 29 minutes (1740 s).
    static constexpr float kFreeDriveMinutes = 29;
    float min = 0;  ///< the level's time limit, minutes
    float sec = 0;  ///< remaining time, seconds
    engine::Handle<GameCompleteScript> gamecond;
    std::vector<float> levelsMin;                ///< time limit of each level, minutes: entry k - 1 is level k's
    engine::Handle<engine::ui::Slider> timebar;  ///< the fuel bar; its parent is the fuel panel with an animator
    engine::Handle<engine::ui::Text> percentgText;
    int fuelPercentage = 0;
    bool fuelOnceDone = false;  ///< the 15 % warning was given in this level
    engine::ObjectRef FuelShortDialoge;
    engine::Handle<engine::ui::Text> seconds;

    void validate(engine::SceneCheck& check) const override;

    /// Starts the level's countdown from its full limit.
    void settime();
    /// Goes on counting from where the countdown stopped.
    void StartTimeAgain();
    /// The fuel pump: the clock back to the full limit and the bar filled one unit a frame.
    void ResetTime();
    /// Counting again once the fuel panel has closed after a refill.
    void StartFuelAgain();

    /// The percentage at which the fuel-short dialog comes, once a level.
    static constexpr int kWarningPercent = 15;

private:
    /// The level's limit in minutes from levelsMin (reported and held to the list when the level has no entry);
    /// free drive's own.
    bool levelLimit(float& minutes);
    /// The bar's value as a whole percentage of the full limit, truncated.
    int percentage() const;
    void setPercentText(const std::string& text);
    void setPercentColor(float r, float g, float b);
    engine::Animator* panel();
    engine::Routine countdown();
    engine::Routine fill();
};
