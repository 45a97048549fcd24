// The audio device that makes sound: every AudioSource's own clip and one-shots become OpenAL voices with the
// source's volume, pitch and loop. Headless machines get a silent device of the same kind, so the game runs the
// same code with or without speakers:
//
//   std::string how;
//   if (auto d = engine::OpenAlDevice::openBest(how)) engine::AudioDevice::install(std::move(d));
//   // how: "OpenAL Soft: <device name>" or why it fell back
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

class OpenAlDevice : public AudioDevice {
public:
    /// The system's default output (ALSOFT_DRIVERS=null: OpenAL's silent null output); nullptr and why not.
    static std::unique_ptr<OpenAlDevice> open(std::string& error);
    /// A silent device that mixes into memory, one frame's worth of samples per frame (tests read the mix).
    static std::unique_ptr<OpenAlDevice> openLoopback(std::string& error);
    /// The default output, else a silent loopback device; nullptr when neither opens. `how` says which, or why.
    static std::unique_ptr<OpenAlDevice> openBest(std::string& how);
    ~OpenAlDevice() override;

    void play(const AudioSource& source, const AudioClip& clip) override;
    void playOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) override;
    void stop(const AudioSource& source) override;
    void changed(const AudioSource& source) override;
    void forget(const AudioSource& source) override;
    /// Follows the sources' volume, pitch and loop, lets finished voices go, and (loopback) mixes the frame.
    void frame() override;

    /// "OpenAL Soft: No Output" and the like.
    const std::string& description() const;
    /// Voices sounding for the source now: its own clip and its one-shots.
    int voices(const AudioSource& source) const;
    /// Loopback only: the loudest sample mixed since the last call (0..32767), and the frames mixed.
    int takePeak();
    long framesMixed() const;

    struct Impl;

private:
    explicit OpenAlDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
