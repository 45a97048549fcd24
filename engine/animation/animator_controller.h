// Animator controllers: a state machine of named states with lengths, driven by bool parameters.
// Controllers are content (JSON files); the game sets parameters and reads the current state's length.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace engine {

struct AnimatorController {
    static constexpr const char* assetTypeName = "AnimatorController";

    struct Parameter {
        std::string name;
        bool defaultValue = false;
    };
    struct State {
        std::string name;
        float length = 0;                           ///< seconds
        std::shared_ptr<const AnimationClip> clip;  ///< posed while the state is current; may be empty
    };
    struct Condition {
        size_t parameter;
        bool value;
    };
    /// Taken when every condition holds. From a state, or from any state (`from` < 0).
    struct Transition {
        int from = -1;
        size_t to = 0;
        std::vector<Condition> when;
    };

    std::string name;  ///< content path it was loaded from
    std::vector<Parameter> parameters;
    std::vector<State> states;  ///< never empty
    std::vector<Transition> transitions;
    size_t defaultState = 0;

    /// Index of a parameter or state by name, or -1.
    int findParameter(std::string_view n) const;
    int findState(std::string_view n) const;
};

/// Registers the loaders of animator controllers and keyframe clips with the asset store.
void registerAnimationLoaders();

}  // namespace engine
