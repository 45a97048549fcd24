// Animator controllers: a state machine of named states with lengths, driven by bool parameters.
// Controllers are content (JSON files); the game sets parameters and reads the current state's length.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/assets/content_problem.h"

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

/// Reads a controller file's bytes (`name`: its content path); nullptr with every fault located when it has any.
/// Its states' clips load through the asset store.
std::shared_ptr<const AnimatorController> readAnimatorController(std::string_view bytes, const std::string& name,
                                                                 std::vector<ContentProblem>& problems);

/// Registers the loaders of animator controllers and keyframe clips with the asset store.
void registerAnimationLoaders();

}  // namespace engine
