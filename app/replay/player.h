// Playing a replay back: the engine is put where the level began, then each frame gets the recorded frame time
// and input in place of the devices'. A check compares the world digests, the controls the presses land on
// and the level's end with the recording, and stops at the first frame that differs.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/replay/replay.h"
#include "engine/core/handle.h"

class GameCompleteScript;

namespace app::replay {

class Player {
public:
    /// `check`: compare as it plays; else only play (watching).
    Player(Replay replay, bool check);

    /// Saved keys (a store in memory holding the start's keys), random sequence, clock, step phase and input as
    /// the level began; returns the saved-key store it replaced.
    std::unique_ptr<engine::PrefsStore> restoreStart() const;
    /// Loads the level scene at once (after restoreStart); false, with the reason, when it cannot.
    bool load(std::string& error);

    /// The recorded input of the next frame replaces what the devices brought; live pointer events that `keepLive`
    /// accepts are added (the watching controls), under pointer ids of their own.
    void input(engine::InputFrame& in, const std::function<bool(const engine::PointerEvent&)>& keepLive);
    /// After each frame: the checks of that frame.
    void frameEnded();

    /// Frame time of the next frame, s.
    float nextFrameTime() const { return replay_.frames[played_].dt; }
    bool finished() const { return played_ >= replay_.frames.size() || failed(); }
    bool failed() const { return !failure_.empty(); }
    /// "frame N (S s into the level): what differs", once a check failed.
    const std::string& failure() const { return failure_; }
    size_t played() const { return played_; }
    const Replay& replay() const { return replay_; }

    /// Pointer ids of live touches while a replay plays sit above this, clear of recorded ones.
    static constexpr int kLivePointerBase = 1 << 30;

private:
    void differs(size_t frame, const std::string& what);
    void checkEnd();

    Replay replay_;
    bool check_;
    size_t played_ = 0;
    engine::AxisSources axes_;
    glm::vec2 screen_{0};
    engine::Handle<GameCompleteScript> end_;
    std::string failure_;
};

}  // namespace app::replay
