// The player and its checks.
#include "app/replay/player.h"

#include <cstdio>

#include "app/replay/level_end.h"
#include "app/replay/recorder.h"
#include "app/replay/world_digest.h"
#include "engine/core/random.h"
#include "engine/core/value.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "game/driving/game_complete_script.h"

namespace app::replay {

namespace {
std::string keysText(const SavedKeys& keys) {
    std::string s;
    for (auto& [k, v] : keys) {
        s += (s.empty() ? "" : ", ") + k + "=";
        if (auto* i = std::get_if<int>(&v))
            s += std::to_string(*i);
        else if (auto* f = std::get_if<float>(&v))
            s += engine::formatFloat(*f);
        else
            s += "\"" + std::get<std::string>(v) + "\"";
    }
    return s.empty() ? "none" : s;
}

std::string endText(const End& e) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", e.gameSeconds);
    return std::string(outcomeName(e.outcome)) + " after " + seconds + " game s, cash " + std::to_string(e.cash) +
           ", keys written: " + keysText(e.written);
}
}  // namespace

Player::Player(Replay replay, bool check) : replay_(std::move(replay)), check_(check) {}

// Puts the engine's global state where the level began. The saved keys go into a fresh memory
// store, so writes during the replay do not reach the store that was open before. The caller owns
// that returned store and needs it to put the old keys back.
std::unique_ptr<engine::PrefsStore> Player::restoreStart() const {
    const Start& s = replay_.start;
    auto keys = std::make_unique<engine::MemoryPrefsStore>();
    keys->write(s.keys);
    std::unique_ptr<engine::PrefsStore> replaced = engine::Prefs::open(std::move(keys));
    engine::Random::seed(s.seed);
    engine::Time::setClock(s.clock);
    engine::FrameLoop::setFixedStepPhase(s.fixedStepPhase);
    engine::Input::restore(s.input);
    return replaced;
}

bool Player::load(std::string& error) {
    const int index = engine::SceneManager::indexOf(replay_.start.scene);
    if (index < 0) {
        error = "the replay's scene \"" + replay_.start.scene + "\" is not in the build list";
        return false;
    }
    if (!engine::SceneManager::loadNow(index)) {
        error = "the replay's scene \"" + replay_.start.scene + "\" could not be loaded";
        return false;
    }
    return true;
}

// Builds the frame's input from the recording without advancing played_; frameEnded does that, so
// the two are called in turn, once per frame. A mismatch found here still fills in the whole
// frame, but then counts as finished, so frameEnded returns at once.
void Player::input(engine::InputFrame& in, const std::function<bool(const engine::PointerEvent&)>& keepLive) {
    if (finished()) return;
    // The starting axes and screen size are taken on the first frame, and so is the level end
    // component, which exists only once the scene is loaded.
    if (played_ == 0) {
        axes_ = replay_.start.input.axes;
        screen_ = replay_.start.input.screen;
        if (engine::Scene* scene = engine::SceneManager::active()) end_ = levelEndOf(*scene);
    }
    const Frame& f = replay_.frames[played_];
    std::vector<engine::PointerEvent> live;
    // Live events are picked out before the pointers are cleared below. Their ids are shifted, so
    // live pointer 2 becomes 1073741826 and cannot be taken for a recorded finger.
    if (keepLive)
        for (engine::PointerEvent e : in.pointers)
            if (keepLive(e)) live.push_back({e.kind, e.position, kLivePointerBase + e.id});
    in.down = engine::KeySet(f.down.begin(), f.down.end());
    in.up = engine::KeySet(f.up.begin(), f.up.end());
    in.pointers.clear();
    engine::Scene* scene = engine::SceneManager::active();
    for (const Touch& t : f.touches) {
        // Only presses are compared, against the scene as it stands before this frame runs.
        if (check_ && t.event.kind == engine::PointerEvent::Kind::Down && scene) {
            const std::string now = controlAt(*scene, t.event.position);
            if (now != t.control)
                differs(played_, "a press lands on " + (now.empty() ? std::string("nothing") : now) +
                                     ", the recording has it on " + (t.control.empty() ? "nothing" : t.control));
        }
        in.pointers.push_back(t.event);
    }
    in.pointers.insert(in.pointers.end(), live.begin(), live.end());
    // A frame lists only some axis values, so axes_ carries the others over from earlier frames.
    // The screen size works the same way.
    for (const AxisValue& a : f.axes) axes_[a.axis][a.source] = a.value;
    in.axes = axes_;
    if (f.screen) screen_ = *f.screen;
    in.screen = screen_;
}

// Keeps the first difference only, since later ones may just follow from it. Setting failure_ also
// makes finished() true, which ends the playback.
void Player::differs(size_t frame, const std::string& what) {
    if (failed()) return;
    char at[48];
    std::snprintf(at, sizeof at, " (%.3f s into the level)", engine::Time::time() - replay_.start.clock.time);
    failure_ = "frame " + std::to_string(frame) + at + ": " + what;
}

void Player::frameEnded() {
    if (finished()) return;
    // From here frame is the zero-based index of the frame that just ended, and played_ is the
    // count of frames done.
    const size_t frame = played_++;
    if (!check_) return;
    const uint32_t every = replay_.digestEvery;
    // An interval of 0 means no digests and also keeps the modulo from dividing by zero. With 60,
    // the first check comes after frame 59, where played_ is 60 and i is 0.
    if (every && played_ % every == 0) {
        const size_t i = played_ / every - 1;
        engine::Scene* scene = engine::SceneManager::active();
        const uint32_t now = scene ? worldDigest(*scene) : 0;
        if (i < replay_.digests.size() && now != replay_.digests[i]) {
            char text[96];
            std::snprintf(text, sizeof text,
                          "the world's state differs from the recording (digest %08x, recorded %08x)", now,
                          replay_.digests[i]);
            differs(frame, text);
        }
    }
    const Outcome outcome = outcomeOf(end_);
    // An end on the last recorded frame is expected and left to checkEnd; on any earlier frame it
    // is a difference.
    if (played_ < replay_.frames.size() && outcome != Outcome::Unfinished)
        differs(frame, std::string("the level ended here (") + outcomeName(outcome) +
                           "), the recording goes on to frame " + std::to_string(replay_.frames.size() - 1));
    if (played_ == replay_.frames.size()) checkEnd();
}

// Runs once, after the last recorded frame. The seconds are compared exactly, with no tolerance,
// because a replay starts from the recorded clock and uses the recorded frame times. If this
// frame's digest already differed, that failure stays.
void Player::checkEnd() {
    const End now = endNow(replay_.start, outcomeOf(end_));
    const End& was = replay_.end;
    if (now.outcome == was.outcome && now.gameSeconds == was.gameSeconds && now.cash == was.cash &&
        now.written == was.written)
        return;
    differs(played_ - 1, "the level's end differs: recorded " + endText(was) + "; this run " + endText(now));
}

}  // namespace app::replay
