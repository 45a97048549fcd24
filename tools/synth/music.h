// Writing tunes: note names, a few instruments, drums, and a score that places notes by beat on a buffer
// (a looping score wraps the tails of its last notes round to the start, so the loop has no seam).
#pragma once
#include <string_view>
#include <vector>

#include "tools/synth/dsp.h"

namespace synth {

/// Frequency of a note name such as "A4" (440 Hz), "F#3" or "Bb2"; throws std::invalid_argument on a bad name.
double noteHz(std::string_view name);

/// The instruments our tunes use.
namespace instruments {
Instrument pluck();  ///< guitar-like: bright attack that mellows
Instrument pad();    ///< soft chorus chords
Instrument bass();   ///< round low notes
Instrument lead();   ///< flute-like melody with vibrato
Instrument bell();   ///< glockenspiel
Instrument oud();    ///< plucked with a nasal body (the desert tunes)
}  // namespace instruments

class Score {
public:
    /// A score of `beats` beats at `bpm`; a looping score wraps; `seed` feeds the drums' noise.
    Score(double bpm, double beats, bool loop, uint32_t seed = 7);
    /// Seconds of one beat.
    double beat() const { return 60.0 / bpm_; }
    /// One note from `at` (in beats) held for `beats`.
    void note(const Instrument& inst, double at, double beats, std::string_view pitch, float amp);
    /// Several notes together.
    void chord(const Instrument& inst, double at, double beats, const std::vector<std::string_view>& pitches,
               float amp);
    /// A line of "pitch:beats" tokens separated by spaces, "-" for a rest ("E5:1 G5:0.5 -:0.5").
    /// Returns the beat after the line; throws std::invalid_argument on a bad token.
    double line(const Instrument& inst, double at, std::string_view tokens, float amp);
    /// A steady tone through the whole loop; its pitch is nudged (by under a cent here) to whole cycles per loop,
    /// so it joins itself without a seam.
    void drone(const Instrument& inst, std::string_view pitch, float amp);
    void kick(double at, float amp);
    void snare(double at, float amp);
    void hat(double at, float amp);
    /// The rendered samples.
    Buffer& samples() { return buffer_; }
    bool loops() const { return loop_; }

private:
    void place(const Buffer& hit, double at, float amp);
    double bpm_;
    bool loop_;
    Noise noise_;
    Buffer buffer_;
};

}  // namespace synth
