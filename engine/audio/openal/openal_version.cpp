#include "engine/audio/openal/internal/openal_impl.h"
#include "engine/audio/openal/openal_device.h"
#include "engine/platform/library_versions.h"

namespace engine {

// OpenAL names its version only with a context current; a loopback one needs no sound hardware.
std::string openalVersion() {
    std::string why;
    auto device = OpenAlDevice::openLoopback(why);
    const ALchar* version = device ? alGetString(AL_VERSION) : nullptr;
    return version ? std::string(version) : "unknown (" + (why.empty() ? std::string("no version string") : why) + ")";
}

}  // namespace engine
