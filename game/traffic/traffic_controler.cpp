// TrafficControler: the delayed switch-off and the bus's presence in the zone.
#include "game/traffic/traffic_controler.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/shared/tags.h"

// Switches a vehicle between moving physically with sound and resting kinematic in silence, as
// objects tagged Player enter and leave its trigger. awake stores the own object and schedules
// ActiveNow, which gathers the audio sources and applies the resting state; the trigger callbacks
// go through the same SetValues. Until ActiveNow has run the source list is empty, so SetValues
// reaches just the rigid body.
void TrafficControler::describe(engine::TypeBuilder<TrafficControler>& t) {
    t.field("instance", &TrafficControler::instance, "code: the vehicle (this object)");
    t.field("audioSource", &TrafficControler::audioSource, "code: the vehicle's audio sources");
    t.op("ActiveNow", &TrafficControler::ActiveNow);
    t.op("SetValues", &TrafficControler::SetValues);
}

void TrafficControler::awake() {
    instance = &object();
    // The delayed call names its method by string, so a rename has to reach this text too.
    invoke("ActiveNow", kSettleDelay);
}

void TrafficControler::ActiveNow() {
    // Emptied first, so that calling the operation again does not list a source twice.
    audioSource.clear();
    if (instance)
        for (engine::AudioSource* a : instance->getComponents<engine::AudioSource>()) audioSource.emplace_back(a);
    SetValues(false);
}

void TrafficControler::SetValues(bool isActive) {
    if (!instance) {
        missing("instance");
        return;
    }
    // The flag is inverted: active means not kinematic. A missing body is reported but does not
    // keep the sounds from being switched.
    if (auto* body = instance->getComponent<engine::Rigidbody>())
        body->isKinematic = !isActive;
    else
        engine::sceneError(typeName(), "", instance->path(), "has no Rigidbody to wake or put to rest");
    // The handles date from the last gathering, so each is tested before use.
    for (auto& source : audioSource)
        if (source) source->setEnabled(isActive);
}

void TrafficControler::onTriggerEnter(engine::Collider& other) {
    if (other.object().compareTag(tags::Player)) SetValues(true);
}

void TrafficControler::onTriggerExit(engine::Collider& other) {
    if (other.object().compareTag(tags::Player)) SetValues(false);
}

void TrafficControler::validate(engine::SceneCheck& check) const {
    if (!object().getComponent<engine::Rigidbody>()) check.problem("", "needs a Rigidbody on the same object");
    // One trigger among the colliders is enough; solid ones may sit beside it.
    bool zone = false;
    for (auto* c : object().getComponents<engine::Collider>()) zone = zone || c->isTrigger;
    if (!zone) check.problem("", "needs a trigger collider on the same object (the zone the bus drives into)");
}

BUSLINE_REGISTER(TrafficControler)
