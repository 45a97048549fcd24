// The animator: runs an animator controller on its object. Parameters change at once; the state machine
// takes at most one transition at the animator's per-frame step (also while paused, since it waits for
// nothing), and its state time runs in scaled time.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/component.h"

namespace engine {

class Animator : public Component {
    BUSLINE_COMPONENT(Animator)
public:
    std::shared_ptr<const AnimatorController> controller;

    /// Sets a bool parameter; a transition it allows is taken at the animator's next step.
    void SetBool(std::string_view parameter, bool value);
    /// A bool parameter's value (false, with a scene error, for a name the controller does not have).
    bool GetBool(std::string_view parameter) const;
    /// Name of the current state of the base layer ("" without a controller).
    const std::string& currentStateName() const;
    /// Length of the current state of the base layer, in seconds.
    float currentStateLength() const;
    /// Scaled seconds since the current state was entered (times the playback rate).
    float currentStateTime() const { return bound_ == controller ? stateTime_ : 0.0f; }
    /// How fast clips run: 1 at their own pace (a walk cycle follows the walker's speed through `WalkPace`).
    void setPlaybackRate(float rate) { rate_ = rate; }

    void update() override;
    void validate(SceneCheck& check) const override;

private:
    /// Takes up the controller's defaults when the controller is new to this animator.
    void bindController();
    void enter(size_t state);
    int parameterIndex(std::string_view parameter, const char* operation) const;
    const AnimatorController::State* currentState() const;

    std::shared_ptr<const AnimatorController> bound_;  // held, so a new controller can never look like it
    std::vector<char> values_;                         // one per parameter
    size_t state_ = 0;
    float stateTime_ = 0;
    float rate_ = 1;
    ClipPlayback playback_;
};

}  // namespace engine
