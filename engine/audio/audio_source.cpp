// Audio sources and the default recording device.
#include "engine/audio/audio_source.h"

#include <cmath>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mix.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/runtime/runtime.h"

namespace engine {

namespace {
// Plays a source's clips through the installed audio device and keeps in startedAt_ when the own
// clip began. Playing, stopping, the setters and the lifecycle hooks pass the source itself to
// AudioDevice::current(), so a device can read its fields. One static pointer holds that device, a
// recording one until install replaces it. The device reports nothing back: isPlaying works from
// the clock alone.
std::unique_ptr<AudioDevice>& device() {
    static std::unique_ptr<AudioDevice> d = std::make_unique<RecordingAudioDevice>();
    return d;
}
}  // namespace

AudioDevice& AudioDevice::current() { return *device(); }
void AudioDevice::install(std::unique_ptr<AudioDevice> d) {
    // Null installs a fresh recording device, so current() has an object to return. The assignment
    // destroys the previous device, and references taken from current() earlier end with it.
    device() = d ? std::move(d) : std::make_unique<RecordingAudioDevice>();
}

void RecordingAudioDevice::play(const AudioSource& s, const AudioClip& c) {
    events_.push_back({Event::Kind::Play, s.object().path(), c.name, s.heardVolume()});
}
void RecordingAudioDevice::playOneShot(const AudioSource& s, const AudioClip& c, float v) {
    events_.push_back({Event::Kind::OneShot, s.object().path(), c.name, s.heardVolume() * v});
}
void RecordingAudioDevice::stop(const AudioSource& s) {
    events_.push_back({Event::Kind::Stop, s.object().path(), {}, 0});
}

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip, "the source's own clip");
    t.field("volume", &AudioSource::volume, "0 silent to 1 full");
    t.field("pitch", &AudioSource::pitch, "playback speed factor");
    t.field("loop", &AudioSource::loop, "the own clip repeats");
    t.field("playOnAwake", &AudioSource::playOnAwake, "starts the own clip when the source is enabled");
    t.field("music", &AudioSource::music, "heard at the player's music volume, else at the effects volume");
    t.field("spatial", &AudioSource::spatial, "heard from the object's place, quieter with distance from the listener");
    t.field("minDistance", &AudioSource::minDistance, "a spatial source is at full volume within it", "m");
    t.op("Play", &AudioSource::Play);
    t.op("Stop", &AudioSource::Stop);
}

bool AudioSource::isPlaying() const {
    if (startedAt_ < 0 || !clip || !isActiveAndEnabled()) return false;
    if (loop) return true;
    // Real seconds become clip seconds: at pitch 2 a 3 s clip ends after 1.5 s. The present pitch
    // is applied to the whole time since the start, and a negative pitch counts by its size.
    double elapsed = (Time::unscaledTime() - startedAt_) * std::fabs(pitch);
    return elapsed < clip->length();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled() || !clip) return;
    startedAt_ = Time::unscaledTime();
    AudioDevice::current().play(*this, *clip);
}

void AudioSource::Stop() {
    // A clip that ran out leaves startedAt_ set, so Stop still reaches the device after a natural
    // end. At -1 the device is not called.
    if (startedAt_ >= 0) AudioDevice::current().stop(*this);
    startedAt_ = -1;
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& c, float volumeScale) {
    if (!isActiveAndEnabled() || !c) return;
    AudioDevice::current().playOneShot(*this, *c, volumeScale);
}

float AudioSource::heardVolume() const { return volume * AudioMix::factor(music); }

void AudioSource::setVolume(float v) {
    volume = v;
    // The device reads the volume from the source, so the field must be written before this call.
    AudioDevice::current().changed(*this);
}

void AudioSource::setPitch(float p) {
    pitch = p;
    AudioDevice::current().changed(*this);
}

void AudioSource::onEnable() {
    if (playOnAwake) Play();
}

void AudioSource::onDisable() {
    // A disabled source plays nothing: it stops its own clip and every one-shot.
    AudioDevice::current().stop(*this);
    // Without this reset a looping source would report itself playing again once re-enabled,
    // although the device has dropped its voices.
    startedAt_ = -1;
}

// A device may use the source's address as a key, as the OpenAL one does, so it must let go before
// the object is gone.
void AudioSource::onDestroy() { AudioDevice::current().forget(*this); }

BUSLINE_REGISTER(AudioSource)

BUSLINE_JOIN_RUNTIME(
    Service::AudioDevice, [] { AudioDevice::install(nullptr); }, nullptr)

}  // namespace engine
