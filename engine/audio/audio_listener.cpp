// The enabled listeners, first enabled first, and the last place heard from.
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/runtime/runtime.h"

namespace engine {

namespace {
// Keeps the enabled listeners in the order they were enabled and answers where sound is heard
// from. The front listener's matrix is refreshed at each ask, and the held copy answers when the
// list is empty.
std::vector<const AudioListener*>& listening() {
    static std::vector<const AudioListener*> list;
    return list;
}
std::optional<glm::mat4>& held() {
    static std::optional<glm::mat4> pose;
    return pose;
}
}  // namespace

void AudioListener::describe(TypeBuilder<AudioListener>&) {}
BUSLINE_REGISTER(AudioListener)

void AudioListener::onEnable() { listening().push_back(this); }

void AudioListener::onDisable() {
    // Saved while the object is still at hand; if another listener remains enabled, the next
    // pose() overwrites it.
    held() = object().transform().localToWorld();
    std::erase(listening(), this);
}

std::optional<glm::mat4> AudioListener::pose() {
    if (!listening().empty()) held() = listening().front()->object().transform().localToWorld();
    return held();
}

void AudioListener::reset() {
    listening().clear();
    held().reset();
}

BUSLINE_JOIN_RUNTIME(Service::AudioDevice, nullptr, &AudioListener::reset)

}  // namespace engine
