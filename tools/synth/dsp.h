// Signal building blocks of the sound tool: buffers of float samples at one rate, a seeded noise source,
// envelopes, additive notes, biquad filters and the final level. Everything is deterministic.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

inline constexpr int kSampleRate = 22050;

/// Mono samples in -1..1 at kSampleRate.
using Buffer = std::vector<float>;

/// A buffer of silence.
Buffer silence(double seconds);
/// Sample index of a time in seconds.
size_t sampleAt(double seconds);
/// Adds v at index i; past the end it is dropped, or with `wrap` continues at the start (seamless loops).
void put(Buffer& b, size_t i, float v, bool wrap);

/// White noise in -1..1 from a fixed seed (xorshift), the same on every machine.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    float next();
    /// Uniform in [lo, hi).
    double range(double lo, double hi);

private:
    uint32_t state_;
};

/// Attack, decay to a sustain level while held, release after; times in seconds.
struct Envelope {
    double attack = 0.005;
    double decay = 0.1;
    float sustain = 1.0f;
    double release = 0.05;
    /// Level 0..1 at time t of a note held for `held` seconds.
    float at(double t, double held) const;
};

/// A pitched sound made of harmonics; upper harmonics may fade faster (plucked strings, bells).
struct Instrument {
    std::vector<float> harmonics{1.0f};  ///< amplitude of harmonic 1, 2, 3, ...
    Envelope env;
    double brightDecay = 0;   ///< per second and per harmonic number: how fast the upper harmonics die
    double vibratoHz = 0;     ///< vibrato rate
    double vibratoCents = 0;  ///< vibrato depth
    double detuneCents = 0;   ///< a second voice this far sharp (chorus); 0 for one voice
};

/// Adds one note: starts at `start` s, held `held` s, then its release; harmonics above the Nyquist limit are left out.
void addNote(Buffer& b, const Instrument& inst, double start, double held, double hz, float amp, bool wrap = false);

/// A second-order filter (the usual cookbook forms) that keeps its state when retuned.
class Biquad {
public:
    enum class Kind { Lowpass, Highpass, Bandpass };
    Biquad(Kind kind, double hz, double q = 0.7071);
    /// New corner or centre frequency, same state (sweeps).
    void tune(double hz, double q = 0.7071);
    float process(float x);

private:
    Kind kind_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// Runs a filter over the buffer; `circular` first runs it once to settle, so the end joins the start (loops).
void filter(Buffer& b, Biquad f, bool circular = false);
/// Scales so the loudest sample reaches `peak` (0..1); a silent buffer stays silent.
void normalise(Buffer& b, float peak);
/// Linear fade to silence over the last `seconds`.
void fadeOut(Buffer& b, double seconds);
/// Soft saturation (a small radio speaker): tanh of drive times the signal.
void saturate(Buffer& b, float drive);
/// Adds `src` scaled by `gain` into `dst` from sample `at` on (drops what does not fit).
void mixInto(Buffer& dst, const Buffer& src, size_t at, float gain);

}  // namespace synth
