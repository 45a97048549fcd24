// Note names, instruments, drums and the score.
#include "tools/synth/music.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace synth {

// Turns note names into frequencies and mixes notes, drones and drum hits into the one buffer a
// score owns. Positions arrive in beats and become seconds through beat(). Chords and melody lines
// go through note(), while each drum builds a short hit of its own and hands it to place().
// Everything is added to what is already there, so parts may be written in any order, except that
// snare and hat draw on the same noise and their order changes its samples.
double noteHz(std::string_view name) {
    static constexpr int semitoneOf[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    auto bad = [&] { return std::invalid_argument("bad note name \"" + std::string(name) + "\""); };
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw bad();
    int semitone = semitoneOf[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#')
        ++semitone, ++i;
    else if (name[i] == 'b')
        --semitone, ++i;
    // Exactly one octave digit must remain. The length is tested first, so "A#" is refused before
    // the index runs past its end.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') throw bad();
    // Octave 4 gives 12 * 5 + 9 = 69 for A4, hence 440 Hz. An accidental may cross the octave: Cb4
    // becomes 59, the same as B3.
    const int midi = 12 * (name[i] - '0' + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

namespace instruments {
Instrument pluck() {
    Instrument i;
    i.harmonics = {1.0f, 0.6f, 0.35f, 0.25f, 0.15f, 0.1f, 0.06f};
    i.env = {0.004, 0.6, 0.25f, 0.25};
    i.brightDecay = 3.0;
    return i;
}
Instrument pad() {
    Instrument i;
    i.harmonics = {1.0f, 0.35f, 0.18f, 0.08f};
    i.env = {0.35, 0.4, 0.8f, 0.6};
    // In drone() a detune other than zero adds a second voice, here about 0.4% higher, which beats
    // slowly against the first.
    i.detuneCents = 7;
    return i;
}
Instrument bass() {
    Instrument i;
    i.harmonics = {1.0f, 0.45f, 0.2f, 0.08f};
    i.env = {0.01, 0.25, 0.7f, 0.12};
    i.brightDecay = 1.5;
    return i;
}
Instrument lead() {
    Instrument i;
    i.harmonics = {1.0f, 0.25f, 0.12f, 0.05f};
    i.env = {0.04, 0.15, 0.75f, 0.15};
    i.vibratoHz = 5.2;
    i.vibratoCents = 12;
    return i;
}
Instrument bell() {
    Instrument i;
    // Position k stands for the multiple k + 1 of the pitch, so the zeros must stay: they leave
    // just partials 1, 3, 5 and 8.
    i.harmonics = {1.0f, 0.0f, 0.45f, 0.0f, 0.25f, 0.0f, 0.0f, 0.12f};
    i.env = {0.002, 0.9, 0.0f, 0.4};
    i.brightDecay = 2.0;
    return i;
}
Instrument oud() {
    Instrument i;
    i.harmonics = {0.8f, 1.0f, 0.7f, 0.5f, 0.35f, 0.2f, 0.12f, 0.08f};
    i.env = {0.003, 0.45, 0.15f, 0.2};
    i.brightDecay = 4.0;
    return i;
}
}  // namespace instruments

// The length is fixed here: 16 beats at 120 bpm make 8 seconds.
Score::Score(double bpm, double beats, bool loop, uint32_t seed)
    : bpm_(bpm), loop_(loop), noise_(seed), buffer_(silence(beats * 60.0 / bpm)) {}

void Score::note(const Instrument& inst, double at, double beats, std::string_view pitch, float amp) {
    addNote(buffer_, inst, at * beat(), beats * beat(), noteHz(pitch), amp, loop_);
}

void Score::chord(const Instrument& inst, double at, double beats, const std::vector<std::string_view>& pitches,
                  float amp) {
    for (auto p : pitches) note(inst, at, beats, p, amp);
}

// Walks the tokens with `at` as a cursor: "E5:1 G5:0.5" from beat 0 starts notes at 0 and 1 and
// returns 1.5. Notes ahead of a bad token are already in the buffer when it throws.
double Score::line(const Instrument& inst, double at, std::string_view tokens, float amp) {
    while (!tokens.empty()) {
        const size_t space = tokens.find(' ');
        std::string_view token = tokens.substr(0, space);
        tokens = space == std::string_view::npos ? std::string_view{} : tokens.substr(space + 1);
        // Repeated or trailing spaces give empty tokens, which take no time.
        if (token.empty()) continue;
        const size_t colon = token.find(':');
        double beats = 0;
        if (colon != std::string_view::npos) {
            const std::string_view number = token.substr(colon + 1);
            auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), beats);
            // The whole text after the colon must be a number; "1x" falls back to 0 and is refused
            // below, like a missing colon.
            if (ec != std::errc() || end != number.data() + number.size()) beats = 0;
        }
        if (beats <= 0)
            throw std::invalid_argument("bad melody token \"" + std::string(token) + "\": expected pitch:beats");
        const std::string_view pitch = token.substr(0, colon);
        if (pitch != "-") note(inst, at, beats * 0.92, pitch, amp);  // a hair of space between notes
        at += beats;
    }
    return at;
}

void Score::drone(const Instrument& inst, std::string_view pitch, float amp) {
    const double length = static_cast<double>(buffer_.size()) / kSampleRate;
    // Rounds to whole cycles over the buffer, at least one. D3 (146.83 Hz) over 9.6 s makes 1409.6
    // cycles, so it becomes 1410, or 146.875 Hz.
    auto wholeCycles = [&](double hz) { return std::max(1.0, std::round(hz * length)) / length; };
    const int voices = inst.detuneCents != 0 ? 2 : 1;
    // Each voice is rounded by itself, since the detuned one must also meet its own start.
    const double hz[2] = {wholeCycles(noteHz(pitch)),
                          wholeCycles(noteHz(pitch) * std::pow(2.0, inst.detuneCents / 1200.0))};
    for (size_t i = 0; i < buffer_.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double v = 0;
        // Harmonics at or above half the sample rate are left out, as they would fold back as
        // false lower tones.
        for (int voice = 0; voice < voices; ++voice)
            for (size_t k = 0; k < inst.harmonics.size() && hz[voice] * (k + 1) < kSampleRate / 2.0; ++k)
                v += inst.harmonics[k] * std::sin(2 * std::numbers::pi * hz[voice] * static_cast<double>(k + 1) * t);
        buffer_[i] += static_cast<float>(v / voices) * amp;
    }
}

void Score::place(const Buffer& hit, double at, float amp) {
    const size_t first = sampleAt(at * beat());
    for (size_t i = 0; i < hit.size(); ++i) put(buffer_, first + i, hit[i] * amp, loop_);
}

void Score::kick(double at, float amp) {
    Buffer hit = silence(0.35);
    double phase = 0;
    for (size_t i = 0; i < hit.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double hz = 45 + 90 * std::exp(-t * 30);  // the pitch drop is what makes it a kick
        // The phase is summed step by step because the pitch falls, from 135 Hz to about 50 Hz
        // after 0.1 s.
        phase += 2 * std::numbers::pi * hz / kSampleRate;
        hit[i] = static_cast<float>(std::sin(phase) * std::exp(-t * 9));
    }
    place(hit, at, amp);
}

void Score::snare(double at, float amp) {
    Buffer hit = silence(0.2);
    Biquad body(Biquad::Kind::Bandpass, 1800, 0.8);
    for (size_t i = 0; i < hit.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double tone = 0.5 * std::sin(2 * std::numbers::pi * 185 * t) * std::exp(-t * 30);
        // The outer decay also acts on the tone, which therefore dies at 30 + 22 = 52 per second
        // and leaves the noise to ring longer.
        hit[i] = static_cast<float>((body.process(noise_.next()) * 1.5 + tone) * std::exp(-t * 22));
    }
    place(hit, at, amp);
}

void Score::hat(double at, float amp) {
    Buffer hit = silence(0.05);
    Biquad air(Biquad::Kind::Highpass, 7000);
    for (size_t i = 0; i < hit.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        hit[i] = static_cast<float>(air.process(noise_.next()) * std::exp(-t * 80));
    }
    place(hit, at, amp);
}

}  // namespace synth
