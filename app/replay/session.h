// A session's frames, for the window's loop and the headless runner alike: every level played is recorded, a
// replay can be played in place of play (the `replay` command, or the end dialogs' "watch replay" button), and
// while one plays, a frame of the loop runs as many recorded frames as the chosen speed asks.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/replay/player.h"
#include "app/replay/recorder.h"
#include "app/runner/frame_driver.h"
#include "app/runner/launcher.h"
#include "engine/input/input.h"
#include "engine/runtime/frame_loop.h"

namespace app::replay {

struct SessionOptions {
    uint64_t contentHash = 0;
    uint32_t digestEvery = 0;                 ///< world digests in the recordings; 0 none (kept only to watch)
    std::function<void(const Replay&)> keep;  ///< each closed recording, to be written somewhere
    std::function<void(bool)> drawing;        ///< whether the coming frame is drawn (a faster replay draws its last)
};

class Session : public engine::InputTap, public engine::FrameSystem, public FrameDriver {
public:
    /// Installs itself as the input tap, the scene start hook and a frame system; the destructor removes them.
    explicit Session(SessionOptions options);
    ~Session() override;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// One frame of the loop, `realDt` real seconds: the game's frame, or the recorded frames it is owed.
    void step(float realDt);
    /// Puts the engine where `replay` began and loads its level: the run then plays it and ends with it. `check`:
    /// compare as it plays. False, with the reason, when its scene cannot be loaded.
    bool play(Replay replay, bool check, std::string& error);
    /// Closes the open recording (the run ends).
    void end();

    /// The replay being played (the `replay` command): running until it ends, failed when a check found a
    /// difference.
    State beforeFrame(uint64_t framesRun) override;
    std::string failure() const override;
    std::string unfinished(const std::string& ranFor) const override;

    void frame(engine::InputFrame& in) override;
    /// The end of every frame.
    void render() override;

private:
    void sceneStarted(engine::Scene& scene);
    bool keepLive(const engine::PointerEvent& e);
    void showBar(bool shown);
    void startWatching();
    void stopWatching();

    SessionOptions options_;
    Recorder recorder_;
    std::optional<Replay> last_;
    std::unique_ptr<Player> player_;
    bool command_ = false;  // the player plays the replay command's file: no live game behind it
    bool check_ = false;
    /// What the live game had when watching began, given back when it ends.
    struct Live {
        std::unique_ptr<engine::PrefsStore> keys;
        uint64_t seed;
        engine::Time::Clock clock;
        double fixedStepPhase;
        engine::InputState input;
    };
    std::optional<Live> live_;
    double owed_ = 0;             // real seconds times the speed not yet played
    std::set<int> livePointers_;  // live pointers pressed on the watching bar
};

/// The launcher's hooks for a run with `session`: its frames step through the session, which closes the last
/// recording at the end; with `replay` the session loads the replay's level and the run plays it (`check`:
/// comparing as it plays).
app::RunHooks runHooks(Session& session, const Replay* replay, bool check);

}  // namespace app::replay
