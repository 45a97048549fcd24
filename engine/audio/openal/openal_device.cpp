// Voices: one OpenAL source and buffer per sound playing. A clip is uploaded when it starts and let go when it
// ends, so a clip freed by the content never leaves a stale buffer behind.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/openal/internal/openal_impl.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

namespace engine {

namespace {
// OpenAL wants a pitch above 0; the game's pitches stay well inside this.
float alPitch(float pitch) { return std::clamp(std::isfinite(pitch) ? std::fabs(pitch) : 1.0f, 0.05f, 8.0f); }
// A non-finite gain becomes silence and a negative one is raised to 0, since OpenAL rejects
// negative gains. Values above 1 pass through.
float alGain(float gain) { return std::isfinite(gain) ? std::max(gain, 0.0f) : 0.0f; }
}  // namespace

OpenAlDevice::OpenAlDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OpenAlDevice::~OpenAlDevice() = default;

OpenAlDevice::Impl::~Impl() {
    // Voices go first, while their context is still current. The context is then detached and
    // destroyed before the device closes, because OpenAL does not close a device that still has
    // contexts. Either pointer may be null after a failed opening.
    for (auto& [source, list] : voices)
        for (Voice& v : list) release(v);
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
}

void OpenAlDevice::Impl::apply(const AudioSource& s, const Voice& v) const {
    // Factors multiply: a heard volume of 0.5 and a one-shot scale of 0.5 give a gain of 0.25. Own
    // clips carry a scale of 1.
    alSourcef(v.source, AL_GAIN, alGain(s.heardVolume() * v.volumeScale));
    alSourcef(v.source, AL_PITCH, alPitch(s.pitch));
    // One-shots keep OpenAL's default of no looping, so they end and frame() can release them even
    // when the source loops.
    if (v.own) alSourcei(v.source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
}

void OpenAlDevice::Impl::place(const AudioSource& s, const Voice& v, const std::optional<glm::mat4>& listener) const {
    if (!s.spatial || !listener) {
        // A relative position of zero is the listener's own place, so distance has no effect. Both
        // branches set the mode, so a change of spatial takes hold at the next frame().
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(v.source, AL_POSITION, 0, 0, 0);
        return;
    }
    const glm::vec3 p = s.object().transform().position();
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(v.source, AL_POSITION, p.x, p.y, -p.z);  // OpenAL's world is right-handed: Z flips
    // Under OpenAL's default distance model with rolloff 1, gain beyond this distance is reference
    // divided by distance: with 10 m, a source 20 m away is at half and one 40 m away at a
    // quarter.
    alSourcef(v.source, AL_REFERENCE_DISTANCE, std::isfinite(s.minDistance) ? std::max(s.minDistance, 0.1f) : 10.0f);
    alSourcef(v.source, AL_ROLLOFF_FACTOR, 1.0f);
}

void OpenAlDevice::Impl::release(Voice& v) const {
    alSourceStop(v.source);
    // A buffer cannot be deleted while a source holds it, so the stopped source lets go of it
    // first. Clearing the voice afterwards sets source to 0, the mark by which stopAll and frame()
    // erase it from the list.
    alSourcei(v.source, AL_BUFFER, 0);
    alDeleteSources(1, &v.source);
    alDeleteBuffers(1, &v.buffer);
    v = {};
}

bool OpenAlDevice::Impl::start(const AudioSource& s, const AudioClip& clip, bool own, float volumeScale) {
    if (clip.sampleCount() == 0 || clip.sampleRate <= 0) return false;
    if (clip.channels != 1 && clip.channels != 2) {
        Log::warningOnce("audio: " + clip.name + " has " + std::to_string(clip.channels) +
                         " channels; only mono and stereo clips play");
        return false;
    }
    // Clears any earlier error, so that the next check speaks only of alGenSources.
    alGetError();
    Voice v;
    v.own = own;
    v.volumeScale = volumeScale;
    alGenSources(1, &v.source);
    if (alGetError() != AL_NO_ERROR) {
        Log::warningOnce("audio: OpenAL has no free voice; sounds beyond the limit are dropped");
        return false;
    }
    alGenBuffers(1, &v.buffer);
    const std::vector<int16_t>& samples = clip.samples();
    // OpenAL copies the samples here, so the voice does not need the clip afterwards. The size is
    // in bytes: 2000 samples are 4000 bytes.
    alBufferData(v.buffer, clip.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip.sampleRate);
    // Covers both making the buffer and filling it. The source already exists by now, so both
    // names are given back; deleting a buffer name of 0 is harmless.
    if (alGetError() != AL_NO_ERROR) {
        Log::warning("audio: OpenAL refused the samples of " + clip.name);
        alDeleteSources(1, &v.source);
        alDeleteBuffers(1, &v.buffer);
        return false;
    }
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(v.buffer));
    // Gain, pitch, looping and place are set before playback, so the sound does not begin with
    // OpenAL's defaults.
    apply(s, v);
    place(s, v, AudioListener::pose());
    alSourcePlay(v.source);
    // The key is the source's address, which frame() dereferences later. A source must therefore
    // be passed to forget() before it is destroyed.
    voices[&s].push_back(v);
    return true;
}

void OpenAlDevice::Impl::stopAll(const AudioSource& s, bool ownOnly) {
    auto it = voices.find(&s);
    if (it == voices.end()) return;
    auto& list = it->second;
    // With ownOnly the one-shots stay in the list and keep sounding. An entry left without voices
    // is removed, so the map holds no empty lists.
    for (Voice& v : list)
        if (!ownOnly || v.own) release(v);
    std::erase_if(list, [](const Voice& v) { return v.source == 0; });
    if (list.empty()) voices.erase(it);
}

void OpenAlDevice::Impl::mix(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!loopback || !renderSamples || !(seconds > 0)) return;
    // The fraction of a frame is carried over: at 44100 Hz, steps of 0.0001 s owe 4.41 frames
    // each, so the first two mix 4 and the third mixes 5.
    mixOwed += seconds * sampleRate;
    const auto frames = static_cast<ALCsizei>(mixOwed);
    if (frames <= 0) return;
    mixOwed -= frames;
    mixBuffer.resize(static_cast<size_t>(frames) * 2);
    renderSamples(device, mixBuffer.data(), frames);
    // Samples are capped at full scale before conversion, so the peak stays within 32767; a sample
    // of 0.5 counts as 16383.
    for (float sample : mixBuffer)
        peak = std::max(peak, static_cast<int>(std::min(std::fabs(sample), 1.0f) * 32767.0f));
    mixed += frames;
}

void OpenAlDevice::play(const AudioSource& s, const AudioClip& clip) {
    // Only the own clip is replaced; one-shots already sounding go on. If start then fails, the
    // old clip has still been stopped.
    impl_->stopAll(s, true);
    impl_->start(s, clip, true, 1.0f);
}

void OpenAlDevice::playOneShot(const AudioSource& s, const AudioClip& clip, float volumeScale) {
    impl_->start(s, clip, false, volumeScale);
}

void OpenAlDevice::stop(const AudioSource& s) { impl_->stopAll(s, false); }
void OpenAlDevice::forget(const AudioSource& s) { impl_->stopAll(s, false); }

void OpenAlDevice::changed(const AudioSource& s) {
    if (auto it = impl_->voices.find(&s); it != impl_->voices.end())
        for (auto& v : it->second) impl_->apply(s, v);
}

void OpenAlDevice::frame() {
    Impl& i = *impl_;
    const std::optional<glm::mat4> listener = AudioListener::pose();
    if (listener) {
        // Column 3 of the pose is the position, column 2 forward and column 1 up. Normalizing
        // removes scale, and Z is negated as in place() so that both share one handedness.
        const glm::vec3 at((*listener)[3]), forward(glm::normalize(glm::vec3((*listener)[2]))),
            up(glm::normalize(glm::vec3((*listener)[1])));
        alListener3f(AL_POSITION, at.x, at.y, -at.z);
        const ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
        alListenerfv(AL_ORIENTATION, orientation);
    }
    // Fields may be written directly (scene bindings, the script), and the player's volumes change: follow them,
    // and let finished voices go.
    for (auto it = i.voices.begin(); it != i.voices.end();) {
        for (auto& v : it->second) {
            // Starts as stopped so that a failed query releases the voice instead of keeping it
            // for good.
            ALint state = AL_STOPPED;
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            if (state == AL_STOPPED) {
                i.release(v);
            } else {
                i.apply(*it->first, v);
                i.place(*it->first, v, listener);
            }
        }
        std::erase_if(it->second, [](const Impl::Voice& v) { return v.source == 0; });
        it = it->second.empty() ? i.voices.erase(it) : std::next(it);
    }
    // Mixing comes last, so the samples use the settings just applied. A voice that ends during
    // this mix is released by the next frame().
    i.mix(Time::unscaledDeltaTime());
}

const std::string& OpenAlDevice::description() const { return impl_->description; }

int OpenAlDevice::voices(const AudioSource& s) const {
    auto it = impl_->voices.find(&s);
    if (it == impl_->voices.end()) return 0;
    int n = 0;
    for (auto& v : it->second) {
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        // A voice that has ended but awaits release by frame() is not counted.
        n += state == AL_PLAYING ? 1 : 0;
    }
    return n;
}

int OpenAlDevice::takePeak() { return std::exchange(impl_->peak, 0); }
long OpenAlDevice::framesMixed() const { return impl_->mixed; }

}  // namespace engine
