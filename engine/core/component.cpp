// Component lifecycle glue: enabling, routines and delayed calls go through the scene and the scheduler.
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene.h"
#include "engine/core/scheduler.h"

namespace engine {

// Switches components on and off, and hands their routines and delayed calls to the Scheduler with
// the component as owner. The enabled flag is separate from the object's activity, and both must
// hold for a component to count as active.
Component::~Component() { HandleTable::release(handle_); }

std::string_view Component::typeName() const { return type().name; }

void Component::setEnabled(bool e) {
    // Setting the same value again does nothing, so the hooks run only on a change.
    if (enabled_ == e) return;
    enabled_ = e;
    // The flag is already stored, but no hook runs unless the scene is live, the object active and
    // the component awake and not destroyed.
    if (!object_ || !object_->scene().live() || !object_->activeInHierarchy() || !awoken_ || destroyed_) return;
    if (e) {
        onEnable();
        object_->scene().queueStart(*this);
    } else {
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::startRoutine(Routine routine) {
    if (!object_->activeInHierarchy()) {
        Log::error("startRoutine: " + std::string(typeName()) + " on " + object_->path() +
                   " is on an inactive object; the routine does not start");
        return;
    }
    Scheduler::start(*this, std::move(routine));
}

void Component::stopAllRoutines() { Scheduler::stopAll(*this); }

// The interval of -1 marks a single call; invokeRepeating passes a real interval through the same
// function.
void Component::invoke(std::string_view operation, float delay) { Scheduler::invoke(*this, operation, delay, -1); }

void Component::invokeRepeating(std::string_view operation, float delay, float interval) {
    Scheduler::invoke(*this, operation, delay, interval);
}

void Component::cancelInvoke(std::string_view operation) {
    // An empty name is what cancelInvoke() without arguments passes to cancel everything, so it
    // must not get through here.
    if (operation.empty()) return;
    Scheduler::cancel(*this, operation);
}

void Component::cancelInvoke() { Scheduler::cancel(*this, {}); }

bool Component::isInvoking(std::string_view operation) const { return Scheduler::isInvoking(*this, operation); }

bool Component::missing(std::string_view field) const {
    sceneError(typeName(), field, object_->path(), "the reference is empty; the operation does nothing further");
    return false;
}

}  // namespace engine
