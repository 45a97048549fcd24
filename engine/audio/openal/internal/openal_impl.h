// Inside the OpenAL device: the ALC device and context, and the voices of each source.
#pragma once
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <glm/mat4x4.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/openal/openal_device.h"

namespace engine {

struct OpenAlDevice::Impl {
    struct Voice {
        ALuint source = 0;
        ALuint buffer = 0;
        bool own = false;       // the source's own clip (else a one-shot)
        float volumeScale = 1;  // one-shots: times the source's volume
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string description;
    bool loopback = false;
    int sampleRate = 44100;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    std::vector<float> mixBuffer;  // float samples: no dither noise in what tests measure
    double mixOwed = 0;            // frames of sample time not yet mixed (loopback)
    int peak = 0;
    long mixed = 0;
    std::map<const AudioSource*, std::vector<Voice>> voices;

    ~Impl();
    /// A voice playing the clip; false (warned once) when OpenAL has no voice or the clip cannot be played.
    bool start(const AudioSource& s, const AudioClip& clip, bool own, float volumeScale);
    void apply(const AudioSource& s, const Voice& v) const;
    /// Puts a spatial source's voice at its object's place, any other at the listener's ear.
    void place(const AudioSource& s, const Voice& v, const std::optional<glm::mat4>& listener) const;
    void release(Voice& v) const;
    void stopAll(const AudioSource& s, bool ownOnly);
    void mix(float seconds);
};

}  // namespace engine
