// The session: recording, watching and playing replays around the frame loop.
#include "app/replay/session.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/hit_test.h"
#include "game/driving/replay_watch.h"

namespace app::replay {

namespace {
// Gives the first ReplayWatch in the scene's visiting order; later objects are still visited but
// no longer asked. A null scene gives null, so callers can pass the active scene without testing
// it first.
ReplayWatch* watchOf(engine::Scene* scene) {
    ReplayWatch* found = nullptr;
    if (scene)
        scene->forEachObject([&](engine::Object& o) {
            if (!found) found = o.getComponent<ReplayWatch>();
        });
    return found;
}
constexpr int kMostFramesAtOnce = 4;  // per step and speed: a stalled loop catches up a little at a time
}  // namespace

// options_ is declared before recorder_, so it is already filled when the recorder is built from
// it; the members must stay in that order. Each recording the recorder hands over is copied to
// last_, which startWatching() plays, and then passed on to keep when that is set.
Session::Session(SessionOptions options)
    : options_(std::move(options)), recorder_(options_.contentHash, options_.digestEvery, [this](const Replay& r) {
          last_ = r;
          if (options_.keep) options_.keep(r);
      }) {
    engine::Input::setTap(this);
    engine::SceneManager::setStartHook([this](engine::Scene& s) { sceneStarted(s); });
    engine::FrameLoop::addSystem(this);
    // The flag is static and outlives a session, so a request left from before must not start a
    // replay on the first step.
    ReplayWatch::watchRequested = false;
}

// The tap, the hook and the system list all refer to this object, so they let go of it before its
// members are destroyed.
Session::~Session() {
    engine::FrameLoop::removeSystem(this);
    engine::SceneManager::setStartHook({});
    engine::Input::setTap(nullptr);
}

// Both ways into a replay set player_ before they call load(), so a level started by the replay is
// not recorded again.
void Session::sceneStarted(engine::Scene& scene) {
    if (!player_) recorder_.sceneStarted(scene);
}

void Session::frame(engine::InputFrame& in) {
    if (!player_) return recorder_.input(in);
    player_->input(in, [this](const engine::PointerEvent& e) { return keepLive(e); });
}

void Session::render() {
    if (player_)
        player_->frameEnded();
    else
        recorder_.frameEnded();
}

// A press is judged by where it lands, and what follows by its pointer id alone. A pointer pressed
// on the bar and dragged off it keeps its moves and its Up; one pressed elsewhere and dragged onto
// the bar stays out. A check takes no live pointer at all.
bool Session::keepLive(const engine::PointerEvent& e) {
    if (check_) return false;
    if (e.kind != engine::PointerEvent::Kind::Down) {
        const bool pressed = livePointers_.count(e.id) > 0;
        if (e.kind == engine::PointerEvent::Kind::Up) livePointers_.erase(e.id);
        return pressed;
    }
    // Only the watching bar takes live touches: the run's own controls play as recorded.
    engine::Scene* scene = engine::SceneManager::active();
    ReplayWatch* watch = watchOf(scene);
    if (!watch || !watch->bar) return false;
    // The hit is usually a widget inside the bar, so the walk climbs the parents until it meets
    // the bar or runs out.
    for (engine::Object* o = engine::ui::hitTest(*scene, e.position).object; o; o = o->parent())
        if (o == watch->bar.get()) {
            livePointers_.insert(e.id);
            return true;
        }
    return false;
}

void Session::showBar(bool shown) {
    if (ReplayWatch* watch = watchOf(engine::SceneManager::active())) watch->showBar(shown);
}

bool Session::play(Replay replay, bool check, std::string& error) {
    // The open recording is closed while the recorder is still in use; once player_ is set, frames
    // go to the player instead.
    recorder_.finish();
    player_ = std::make_unique<Player>(std::move(replay), check);
    command_ = true;
    check_ = check;
    // The returned keys are dropped here, as no live game waits behind the command;
    // startWatching() keeps them.
    player_->restoreStart();
    if (!player_->load(error)) return false;
    if (!check) showBar(true);
    return true;
}

void Session::startWatching() {
    ReplayWatch::watchRequested = false;
    if (player_ || !last_) {
        if (!player_) engine::Log::warning("watch replay: this run has no recorded level to watch");
        return;
    }
    // Taken before restoreStart() moves the engine to the replay's beginning. The keys are null
    // until that call hands back the live store.
    live_ = Live{nullptr, engine::Random::state(), engine::Time::clock(), engine::FrameLoop::fixedStepPhase(),
                 engine::Input::state()};
    // last_ is not moved from, so the same run can be watched again.
    player_ = std::make_unique<Player>(*last_, false);
    check_ = false;
    live_->keys = player_->restoreStart();
    std::string error;
    if (!player_->load(error)) {
        engine::Log::error("watch replay: " + error);
        stopWatching();
        return;
    }
    owed_ = 0;
    showBar(true);
}

// Gives back what live_ holds, which must be set: that is why step() comes here only when command_
// is false. Clearing player_ turns recording back on.
void Session::stopWatching() {
    showBar(false);
    engine::Prefs::open(std::move(live_->keys));
    engine::Random::seed(live_->seed);
    engine::Time::setClock(live_->clock);
    engine::FrameLoop::setFixedStepPhase(live_->fixedStepPhase);
    engine::Input::restore(live_->input);
    live_.reset();
    player_.reset();
    livePointers_.clear();
}

void Session::step(float realDt) {
    if (!player_) {
        engine::FrameLoop::frame(realDt);
        // Looked at after the frame has ended, so the engine's state is never swapped in the
        // middle of one.
        if (ReplayWatch::watchRequested) startWatching();
        return;
    }
    if (player_->finished()) return;
    // A check plays one recorded frame a step, so that a script's steps line up with the recording's frames.
    int frames = 1;
    if (!check_) {
        const int speed = std::clamp(ReplayWatch::speed, 1, 4);
        // At speed 2 a real frame of 0.016 s adds 0.032 s, enough for two recorded frames of 0.016
        // s. The cap of 1.0 means a stall of three seconds is owed as one.
        owed_ = std::min(owed_ + static_cast<double>(realDt) * speed, 1.0);
        frames = 0;
        // Only counts the frames that fit, on a copy of the debt; owed_ itself goes down as the
        // frames are run below, and the rest carries over to the next step.
        for (double owed = owed_; frames < kMostFramesAtOnce * speed; ++frames) {
            if (player_->played() + static_cast<size_t>(frames) >= player_->replay().frames.size()) break;
            const double dt = player_->replay().frames[player_->played() + static_cast<size_t>(frames)].dt;
            // The small tolerance lets a frame through when rounding in the sums left the debt a
            // hair short of it.
            if (owed + 1e-9 < dt) break;
            owed -= dt;
        }
    }
    for (int i = 0; i < frames && !player_->finished(); ++i) {
        const float dt = player_->nextFrameTime();
        if (options_.drawing) options_.drawing(i == frames - 1);
        engine::FrameLoop::frame(dt);
        owed_ -= dt;
    }
    if (options_.drawing) options_.drawing(true);
    if (ReplayWatch::stopRequested && !command_) {
        // The rest of the run plays unseen, so that the game is back where it was when watching began.
        if (options_.drawing) options_.drawing(false);
        while (!player_->finished()) engine::FrameLoop::frame(player_->nextFrameTime());
        if (options_.drawing) options_.drawing(true);
    }
    // A finished command keeps its player, so that beforeFrame() and failure() can still report
    // how it ended.
    if (player_->finished() && !command_) stopWatching();
}

void Session::end() { recorder_.finish(); }

// Failure is tested before the end, so a difference found in the last frame still fails the run.
// Without a player the session counts as finished and holds up no run.
FrameDriver::State Session::beforeFrame(uint64_t) {
    if (!player_) return State::Finished;
    if (player_->failed()) return State::Failed;
    return player_->finished() ? State::Finished : State::Running;
}

std::string Session::failure() const { return player_ ? player_->failure() : ""; }

std::string Session::unfinished(const std::string&) const { return {}; }

// The hooks hold the session by reference and the replay by pointer, so both must outlive the run.
// Without a replay, start stays empty and the launcher loads the boot's scene.
app::RunHooks runHooks(Session& session, const Replay* replay, bool check) {
    app::RunHooks hooks;
    hooks.step = [&session](float dt) { session.step(dt); };
    if (replay)
        hooks.start = [&session, replay, check] {
            std::string why;
            if (session.play(*replay, check, why)) return true;
            engine::Log::error("replay: " + why);
            return false;
        };
    hooks.end = [&session] { session.end(); };
    return hooks;
}

}  // namespace app::replay
