// Recording: each level scene that starts begins a replay (its start state), each frame adds its time and input
// as the input layer received it, and the level's end (or the scene's, or the run's) closes it.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "app/replay/replay.h"
#include "engine/core/handle.h"

namespace engine {
class Scene;
}
class GameCompleteScript;

namespace app::replay {

/// The path of the control a press at `point` lands on, or of what shields it; "" where nothing takes touches.
std::string controlAt(const engine::Scene& scene, glm::vec2 point);

class Recorder {
public:
    /// `finished` receives each closed replay; `digestEvery` 0 records no world digests (a replay kept only to
    /// be watched).
    Recorder(uint64_t contentHash, uint32_t digestEvery, std::function<void(const Replay&)> finished);

    /// A scene becomes active: closes the replay of the level before, begins one if this scene plays a level.
    void sceneStarted(engine::Scene& scene);
    /// The frame's input at the boundary, recorded as it stands.
    void input(const engine::InputFrame& in);
    /// After each frame: the world digest, and the close when the level ended in it.
    void frameEnded();
    /// Closes the open replay, if any (the run ends).
    void finish();
    bool recording() const { return current_.has_value(); }

private:
    uint64_t contentHash_;
    uint32_t digestEvery_;
    std::function<void(const Replay&)> finished_;
    std::optional<Replay> current_;
    engine::Handle<GameCompleteScript> end_;
    engine::AxisSources axes_;  // as the last frame left them
    glm::vec2 screen_{0};
};

}  // namespace app::replay
