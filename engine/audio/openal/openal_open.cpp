// Opening OpenAL: the default output, or a loopback device that mixes into memory where there is no output.
#include <cstdlib>

#include "engine/audio/openal/internal/openal_impl.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Opens a device, makes its context current and describes it, wrapping the Impl in an OpenAlDevice
// only when every step has worked. On an early return the Impl's destructor closes whatever was
// opened. openBest tries the default output first and then the loopback device, whose functions
// are fetched by name at run time.
std::string deviceName(ALCdevice* d) {
    const ALCchar* name = alcGetString(d, ALC_DEVICE_SPECIFIER);
    return name ? name : "?";
}

// The context becomes current for the process: the game has one audio device at a time.
bool makeContext(OpenAlDevice::Impl& i, const ALCint* attributes, std::string& error) {
    // The context is stored before it is checked, so one that cannot be made current is still
    // destroyed with the Impl. Null attributes leave the choice to the device.
    i.context = alcCreateContext(i.device, attributes);
    if (!i.context || !alcMakeContextCurrent(i.context)) {
        error = "OpenAL could not make a context on " + deviceName(i.device);
        return false;
    }
    return true;
}
}  // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::open(std::string& error) {
    auto i = std::make_unique<Impl>();
    i->device = alcOpenDevice(nullptr);
    if (!i->device) {
        const char* drivers = std::getenv("ALSOFT_DRIVERS");
        error = std::string("OpenAL found no output device") +
                (drivers ? std::string(" (ALSOFT_DRIVERS=") + drivers + ")" : " (no sound hardware or server?)");
        return nullptr;
    }
    if (!makeContext(*i, nullptr, error)) return nullptr;
    i->description = "OpenAL Soft: " + deviceName(i->device);
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(std::move(i)));
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::openLoopback(std::string& error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "OpenAL has no loopback devices (ALC_SOFT_loopback)";
        return nullptr;
    }
    auto openLoop =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto i = std::make_unique<Impl>();
    i->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    i->device = openLoop ? openLoop(nullptr) : nullptr;
    // The device may have opened while the render function is missing; returning here lets the
    // Impl close it.
    if (!i->device || !i->renderSamples) {
        error = "OpenAL could not open a loopback device";
        return nullptr;
    }
    i->loopback = true;
    // Pairs of key and value, ended by 0. Stereo floats match the two floats per frame that mix()
    // reserves, and the rate must equal the sampleRate by which mix() turns seconds into frames.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 i->sampleRate,
                                 0};
    if (!makeContext(*i, attributes, error)) return nullptr;
    i->description = "OpenAL Soft: silent loopback mix";
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(std::move(i)));
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::openBest(std::string& how) {
    std::string why;
    if (auto d = open(why)) {
        how = d->description();
        return d;
    }
    std::string loopWhy;
    if (auto d = openLoopback(loopWhy)) {
        // The reason the real output failed is kept even on success, so the caller can tell why
        // the game is silent.
        how = why + "; playing silently (" + d->description() + ")";
        return d;
    }
    how = why + "; " + loopWhy;
    return nullptr;
}

}  // namespace engine
