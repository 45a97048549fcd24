// The audio back end behind every audio source. The default records what would be heard (headless and tests);
// the window build puts a real device behind the same interface.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioSource;
class AudioClip;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// The source's own clip starts from the beginning.
    virtual void play(const AudioSource& source, const AudioClip& clip) = 0;
    /// An overlapping play that leaves the source's own clip alone.
    virtual void playOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) = 0;
    /// Silences the source: its own clip and its one-shots.
    virtual void stop(const AudioSource& source) = 0;
    /// Volume or pitch changed.
    virtual void changed(const AudioSource&) {}
    /// A source is going away.
    virtual void forget(const AudioSource& source) { stop(source); }
    /// Once a frame, after the scene's steps.
    virtual void frame() {}

    /// The device in use (never null: the recording device until a back end is installed).
    static AudioDevice& current();
    static void install(std::unique_ptr<AudioDevice> device);
};

/// Records every play, one-shot and stop with the source's object path; hears nothing.
class RecordingAudioDevice : public AudioDevice {
public:
    struct Event {
        enum class Kind { Play, OneShot, Stop } kind;
        std::string source;  ///< object path of the source
        std::string clip;    ///< clip name, empty for Stop
        float volume;
    };
    void play(const AudioSource& s, const AudioClip& c) override;
    void playOneShot(const AudioSource& s, const AudioClip& c, float volumeScale) override;
    void stop(const AudioSource& s) override;
    const std::vector<Event>& events() const { return events_; }
    void clear() { events_.clear(); }

private:
    std::vector<Event> events_;
};

}  // namespace engine
