// The autoplay bot: plays level scenes through the controls a player uses. For each level it closes the
// objective, picks a control style, drives (driving.h), stops in each station, presses the door, hurries the
// boarding with the fast-forward button (in a level of parking bays it parks over them instead, parking.h), and
// stops at the level's first end; with more levels to play it goes on through the next-level button. It acts between
// frames of a headless run (a FrameDriver).
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/autoplay/driving.h"
#include "app/autoplay/level_view.h"
#include "app/autoplay/parking.h"
#include "app/runner/frame_driver.h"

namespace engine {
class Scene;
}

namespace app::autoplay {

/// How one level went.
struct LevelResult {
    int level = 0;
    std::string result;  ///< "level complete", "level failed: <the fail dialog's reason>", or why it stopped
    bool won = false;
    double gameSeconds = 0;  ///< scaled game time from the level's start to its end
    int cash = 0;            ///< the saved cash at the end
    float fuelLeft = 0;      ///< s of fuel on the timer at the end
};

class Bot : public FrameDriver {
public:
    /// Plays `levels` levels from `firstLevel` on, the one the level scene is to open on (`levels` 0: every
    /// level of its table from there). Every wait of the bot is measured on the game's clock, so it plays the same at
    /// any frame time. `verbose`: each decision is written to stderr as it is taken.
    Bot(int firstLevel, int levels, bool verbose = false);

    State beforeFrame(uint64_t framesRun) override;
    std::string failure() const override { return failure_; }
    std::string unfinished(const std::string& ranFor) const override;

    /// Takes pictures of each level's journey into `dir` (the run's screenshot folder, made if missing): the chase
    /// view, each wait for lights, a car or a train, the door view while passengers walk, and the end dialog.
    /// Only for runs that draw.
    void photograph(std::filesystem::path dir) { shots_ = std::move(dir); }

    /// One entry per level begun, in play order.
    const std::vector<LevelResult>& results() const { return results_; }

    /// Real seconds a level may take before the bot gives up on it.
    static constexpr double kLevelRealLimit = 900;
    /// Real seconds a control may stay out of reach before the bot gives up.
    static constexpr double kTouchPatience = 5;
    /// Real seconds after a press of the next-level button before it is pressed again (the scene changes at the end
    /// of the frame that takes the click, so a second press only comes when the first did nothing).
    static constexpr double kNextPressRepeat = 0.5;
    /// Scaled seconds from the door press to the door view's picture; fast-forward is pressed from the frame after
    /// it, once the passengers have set off.
    static constexpr double kDoorViewPhotoAfter = 0.75;
    /// Real seconds into a level before the chase view's picture: the bus is under way.
    static constexpr double kChasePhotoAfter = 4;
    /// Scaled seconds the controls stay hidden in a parking bay before its picture: the bus stands still by then.
    static constexpr double kParkedPhotoAfter = 1;

private:
    enum class Phase { Loading, Objective, Style, Drive, Boarding, Next, Done };

    void begin();
    void step();
    bool ended();
    void finishLevel(bool won, std::string result);
    /// Presses a button of a dialog; a button that cannot be touched counts against the patience.
    void press(engine::Object* dialog, const char* operation);
    /// Keeps the outcome of a touch: nothing, or an error that lasts too long fails the bot.
    void touched(const std::string& error);
    State fail(std::string why);
    /// With `verbose`: one line on stderr, with the level and its game time.
    void note(const std::string& what);
    /// A picture named after the level and the moment, when the run takes pictures.
    void snap(const std::string& moment);
    /// One frame of driving by `driver` (between stations or between parking bays), with its messages.
    template <class Driver>
    void follow(Driver& driver);

    int expectedLevel_;
    int levelsLeft_;
    bool verbose_;
    std::string lastDoing_;
    double levelRealStart_ = 0;  // the real game clock when the current level began (or its scene was awaited)
    double levelStart_ = 0;      // the scaled game clock at that moment
    double troubleSince_ = -1;   // the real game clock at the first of the touches failing in a row (-1: none)
    std::string lastTouchError_;
    Phase phase_ = Phase::Loading;
    LevelView view_;
    Driving driving_;
    Parking parking_;
    double controlsSeenAt_ = 0;  // the scaled game clock when the controls were last seen while driving
    bool parkedTaken_ = false;   // the picture of the bay the controls are hidden in is taken
    bool fastForwarded_ = false;
    std::filesystem::path shots_;
    double doorAt_ = 0;           // the scaled game clock when the door was pressed at the current stop
    bool doorViewTaken_ = false;  // the door view's picture of the current stop is taken
    bool chaseTaken_ = false;     // the level's chase-view picture is taken
    int waits_ = 0;               // waits at lights, cars and trains in this level, for their pictures' names
    double nextPressAt_ = -1;     // the real game clock of the last press of the next-level button (-1: none yet)
    std::vector<LevelResult> results_;
    State state_ = State::Running;
    std::string failure_;
};

}  // namespace app::autoplay
