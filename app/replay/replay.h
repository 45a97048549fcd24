// A replay: one level as it was played, enough to play it again exactly. The engine is deterministic (fixed
// steps, seeded random), so the state the level started from plus every frame's time and input is the whole run;
// the end and the world digests let a check tell the first frame where play went another way.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"

namespace app::replay {

/// The layout of the file; a file of another version is refused.
constexpr uint16_t kFormatVersion = 1;

using SavedKeys = std::vector<std::pair<std::string, engine::PrefValue>>;

/// Where the level began: the scene, the engine's carried state and every saved key.
struct Start {
    std::string scene;        ///< build-list name of the level scene
    int mode = 0, level = 0;  ///< "ModeNo" and "levelno" as the level read them
    uint64_t seed = 0;        ///< the random sequence's state
    engine::Time::Clock clock{};
    double fixedStepPhase = 0;
    engine::InputState input;
    SavedKeys keys;
};

/// A touch as the frame received it; `control` is the path of the control a press landed on ("" none).
struct Touch {
    engine::PointerEvent event;
    std::string control;
};

struct AxisValue {
    std::string axis, source;
    float value = 0;
};

/// One frame's real seconds and what its input brought.
struct Frame {
    float dt = 0;
    std::vector<std::string> down, up;  ///< keys
    std::vector<Touch> touches;
    std::vector<AxisValue> axes;      ///< sources that changed since the last frame
    std::optional<glm::vec2> screen;  ///< the screen size, when it changed
};

enum class Outcome : uint8_t { Unfinished, Complete, Fail };

/// How the level ended, after its last frame.
struct End {
    Outcome outcome = Outcome::Unfinished;
    double gameSeconds = 0;  ///< scaled seconds from the level's start
    int cash = 0;            ///< the saved "cash"
    SavedKeys written;       ///< keys whose value differs from the start, sorted
};

struct Replay {
    std::string gameVersion;
    uint64_t contentHash = 0;
    Start start;
    uint32_t digestEvery = 1;  ///< frames between world digests; 0 none
    std::vector<Frame> frames;
    std::vector<uint32_t> digests;  ///< after frames digestEvery-1, 2*digestEvery-1, ...
    End end;
};

/// "complete", "fail" or "unfinished".
const char* outcomeName(Outcome o);

}  // namespace app::replay
