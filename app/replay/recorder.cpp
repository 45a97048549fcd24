// The recorder.
#include "app/replay/recorder.h"

#include "app/build_info.h"
#include "app/replay/level_end.h"
#include "app/replay/world_digest.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/widget.h"
#include "game/driving/game_complete_script.h"
#include "game/shared/saved_keys.h"

namespace app::replay {

// Builds one Replay at a time in current_: sceneStarted fills in its start state, input appends a
// frame, frameEnded adds a digest when one is due, and finish hands the result to the callback.
// With no level open, current_ is empty and input, frameEnded and finish return at once. In a
// frame, input must run before frameEnded, because the digest spacing counts the frames already
// appended. axes_ and screen_ keep the last input seen, so a frame stores only what changed.
std::string controlAt(const engine::Scene& scene, glm::vec2 point) {
    const engine::ui::Hit hit = engine::ui::hitTest(scene, point);
    if (hit.widget) return hit.widget->object().path();
    return hit.object ? hit.object->path() : "";
}

Recorder::Recorder(uint64_t contentHash, uint32_t digestEvery, std::function<void(const Replay&)> finished)
    : contentHash_(contentHash), digestEvery_(digestEvery), finished_(std::move(finished)) {}

void Recorder::sceneStarted(engine::Scene& scene) {
    // Must come first: finish reads end_, which refers to the previous level until the next line
    // replaces it.
    finish();
    end_ = levelEndOf(scene);
    if (!end_) return;
    Replay r;
    r.gameVersion = std::string(gameVersion());
    r.contentHash = contentHash_;
    r.digestEvery = digestEvery_;
    Start& s = r.start;
    const int index = engine::SceneManager::activeIndex();
    s.scene = engine::SceneManager::buildList().at(static_cast<size_t>(index)).name;
    s.mode = engine::Prefs::getInt(keys::ModeNo);
    s.level = engine::Prefs::getInt(keys::levelno);
    s.seed = engine::Random::state();
    s.clock = engine::Time::clock();
    s.fixedStepPhase = engine::FrameLoop::fixedStepPhase();
    s.input = engine::Input::state();
    s.keys = engine::Prefs::all();
    // Frame 0 is compared with these, so axis values already in the start state are not stored
    // again.
    axes_ = s.input.axes;
    screen_ = s.input.screen;
    current_ = std::move(r);
}

void Recorder::input(const engine::InputFrame& in) {
    if (!current_) return;
    Frame f;
    f.dt = engine::Time::unscaledDeltaTime();
    f.down.assign(in.down.begin(), in.down.end());
    f.up.assign(in.up.begin(), in.up.end());
    engine::Scene* scene = engine::SceneManager::active();
    for (const engine::PointerEvent& e : in.pointers) {
        Touch t{e, {}};
        if (e.kind == engine::PointerEvent::Kind::Down && scene) t.control = controlAt(*scene, e.position);
        f.touches.push_back(std::move(t));
    }
    for (auto& [axis, bySource] : in.axes)
        for (auto& [source, value] : bySource) {
            auto known = axes_.find(axis);
            if (known != axes_.end())
                if (auto it = known->second.find(source); it != known->second.end() && it->second == value) continue;
            f.axes.push_back({axis, source, value});
        }
    axes_ = in.axes;
    if (in.screen != screen_) f.screen = screen_ = in.screen;
    current_->frames.push_back(std::move(f));
}

void Recorder::frameEnded() {
    if (!current_ || current_->frames.empty()) return;
    const size_t n = current_->frames.size();
    // With a spacing of 60, digests follow frames 59, 119 and so on, counting from 0; the first
    // test keeps a spacing of 0 away from the modulo.
    if (digestEvery_ && n % digestEvery_ == 0)
        if (engine::Scene* scene = engine::SceneManager::active()) current_->digests.push_back(worldDigest(*scene));
    if (outcomeOf(end_) != Outcome::Unfinished) finish();
}

void Recorder::finish() {
    if (!current_) return;
    current_->end = endNow(current_->start, outcomeOf(end_));
    Replay done = std::move(*current_);
    // Emptied before the callback, so recording() is already false while finished_ runs.
    current_.reset();
    if (finished_) finished_(done);
}

}  // namespace app::replay
