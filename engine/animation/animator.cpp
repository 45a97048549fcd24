// The animator's state machine.
#include "engine/animation/animator.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/core/time.h"

namespace engine {

// Gives the index of the first match or -1. Callers must test for -1 before they cast the result
// to size_t.
int AnimatorController::findParameter(std::string_view n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findState(std::string_view n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

void Animator::describe(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller, "the state machine this animator runs");
}

void Animator::bindController() {
    // Runs on every update but does work only when `controller` has changed since the last call.
    // Assigning another controller thus resets all parameters to their defaults and enters its
    // default state.
    if (bound_ == controller) return;
    bound_ = controller;
    values_.clear();
    if (!controller) return;
    for (const auto& p : controller->parameters) values_.push_back(p.defaultValue);
    enter(controller->defaultState);
}

// Binding replaces the previous state's clip, also when the new state has none: playback is then
// empty and update() leaves the pose as it is. The message loop may read s.clip because binding no
// clip returns no paths.
void Animator::enter(size_t state) {
    state_ = state;
    stateTime_ = 0;
    const auto& s = controller->states[state];
    for (const std::string& path : playback_.bind(s.clip, object()))
        sceneError(typeName(), "controller", object().path(),
                   "state \"" + s.name + "\" plays " + s.clip->name + ", whose track \"" + path +
                       "\" names no object here; that track is skipped");
}

int Animator::parameterIndex(std::string_view parameter, const char* operation) const {
    if (!controller) {
        missing("controller");
        return -1;
    }
    int i = controller->findParameter(parameter);
    if (i < 0)
        sceneError(
            typeName(), "controller", object().path(),
            controller->name + " has no parameter \"" + std::string(parameter) + "\"; " + operation + " does nothing");
    return i;
}

void Animator::SetBool(std::string_view parameter, bool value) {
    int i = parameterIndex(parameter, "SetBool");
    if (i < 0) return;
    // Must come before the write: it sizes values_ for this controller, and binding later would
    // overwrite the new value with the default.
    bindController();
    values_[static_cast<size_t>(i)] = value;
}

bool Animator::GetBool(std::string_view parameter) const {
    int i = parameterIndex(parameter, "GetBool");
    if (i < 0) return false;
    auto n = static_cast<size_t>(i);
    // A const method cannot bind, so until update() or SetBool() has bound the controller, the
    // answer is the default that binding will set.
    return bound_ == controller ? values_[n] != 0 : controller->parameters[n].defaultValue;
}

const AnimatorController::State* Animator::currentState() const {
    if (!controller) {
        missing("controller");
        return nullptr;
    }
    // Until the controller is bound, state_ may belong to the previous one, so the default state
    // is reported instead.
    return &controller->states[bound_ == controller ? state_ : controller->defaultState];
}

const std::string& Animator::currentStateName() const {
    // Static, so the returned reference stays valid when there is no state.
    static const std::string none;
    const auto* s = currentState();
    return s ? s->name : none;
}

float Animator::currentStateLength() const {
    const auto* s = currentState();
    return s ? s->length : 0.0f;
}

void Animator::update() {
    if (!controller) {
        missing("controller");
        return;
    }
    bindController();
    // One transition per step: transitions from any state first, then the current state's, in file order.
    auto holds = [&](const AnimatorController::Transition& t) {
        for (const auto& c : t.when)
            if ((values_[c.parameter] != 0) != c.value) return false;
        return true;
    };
    // Pass 0 looks at transitions from any state (`from` is -1), pass 1 at those from the current
    // state. Leaving after one is taken keeps pass 1 from going on from the state just entered.
    for (int pass = 0; pass < 2; ++pass) {
        const AnimatorController::Transition* taken = nullptr;
        for (const auto& t : controller->transitions) {
            bool fromHere = pass == 0 ? t.from < 0 : t.from == static_cast<int>(state_);
            // Without the test on the target, a "*" transition whose conditions stay true would
            // enter its state again every frame and hold its time near 0.
            if (fromHere && t.to != state_ && holds(t)) {
                taken = &t;
                break;
            }
        }
        if (taken) {
            enter(taken->to);
            break;
        }
    }
    // A state entered in this step also gets this frame's time, so it is first sampled slightly
    // after 0. The sum is not wrapped here; localTime() wraps or clamps it for the clip.
    stateTime_ += Time::deltaTime() * rate_;
    if (const AnimationClip* clip = playback_.clip()) playback_.sample(clip->localTime(stateTime_));
}

void Animator::validate(SceneCheck& check) const {
    if (!controller) {
        check.problem("controller", "needs an animator controller file");
        return;
    }
    for (const auto& s : controller->states)
        if (s.clip)
            for (const std::string& path : missingTrackPaths(*s.clip, object()))
                check.problem("controller", "state \"" + s.name + "\" plays " + s.clip->name + ", whose track \"" +
                                                path + "\" names no object under this one");
}

BUSLINE_REGISTER(Animator)

}  // namespace engine
