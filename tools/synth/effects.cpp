// The short effects of the sound board and the engine loops: clicks, horn, indicator tick, brake squeal, door,
// passengers, walkie-talkie chatter, the rail diesel, the bus's own engine, its air brake and the crossing bell.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synth/clips.h"

namespace synth {

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;

double timeOf(size_t i) { return static_cast<double>(i) / kSampleRate; }

/// A sine that starts at `at` and dies away exponentially (`rate` per second).
void ping(Buffer& b, double at, double hz, double rate, float amp) {
    for (size_t i = sampleAt(at); i < b.size(); ++i) {
        const double t = timeOf(i) - at;
        b[i] += static_cast<float>(amp * std::sin(kTwoPi * hz * t) * std::exp(-rate * t));
    }
}

/// Vowel formants (Hz) of a murmuring voice: a, e, i, o, u.
constexpr double kFormants[5][2] = {{800, 1200}, {500, 1850}, {320, 2300}, {500, 900}, {350, 800}};

/// Babble of one voice from `from` to `to` s: voiced syllables through changing vowel formants, with pauses.
void babble(Buffer& b, Noise& rnd, double from, double to, double baseHz, float amp) {
    double t = from;
    while (t < to - 0.05) {
        const double length = std::min(rnd.range(0.07, 0.2), to - t);
        const double* f = kFormants[static_cast<int>(rnd.range(0, 5)) % 5];
        const double hz = baseHz * rnd.range(0.9, 1.2);
        Buffer source = silence(length);
        Instrument voice;
        voice.harmonics.assign(24, 0.0f);
        for (size_t k = 0; k < voice.harmonics.size(); ++k) voice.harmonics[k] = 1.0f / static_cast<float>(k + 1);
        voice.env = {0.02, 0.03, 0.8f, 0.03};
        addNote(source, voice, 0, length - 0.03, hz, 1.0f);
        Buffer vowel(source.size(), 0.0f);
        for (double formant : {f[0], f[1]}) {
            Buffer part = source;
            filter(part, Biquad(Biquad::Kind::Bandpass, formant, 5));
            mixInto(vowel, part, 0, 1.0f);
        }
        mixInto(b, vowel, sampleAt(t), amp);
        t += length + (rnd.range(0, 1) < 0.3 ? rnd.range(0.05, 0.15) : 0.01);
    }
}

/// The hiss of a radio link opening or closing.
void squelch(Buffer& b, Noise& rnd, double at, double length, float amp) {
    Biquad band(Biquad::Kind::Bandpass, 2500, 0.9);
    for (size_t i = sampleAt(at); i < std::min(b.size(), sampleAt(at + length)); ++i) {
        const double t = timeOf(i) - at;
        const double env = std::sin(std::numbers::pi * t / length);
        b[i] += static_cast<float>(amp * env * band.process(rnd.next()));
    }
}
}  // namespace

Buffer buttonClick() {
    Buffer b = silence(0.08);
    ping(b, 0, 1500, 70, 0.8f);
    ping(b, 0, 3000, 140, 0.3f);
    Noise rnd(1);
    for (size_t i = 0; i < sampleAt(0.002); ++i) b[i] += rnd.next() * 0.4f;  // the tap itself
    return b;
}

Buffer horn() {  // two air-horn tones a major third apart, slightly detuned, bright but tamed
    Buffer b = silence(1.0);
    Instrument reed;
    reed.harmonics.assign(14, 0.0f);
    for (size_t k = 0; k < reed.harmonics.size(); ++k) reed.harmonics[k] = 1.0f / static_cast<float>(k + 1);
    reed.env = {0.03, 0.1, 0.85f, 0.1};
    reed.detuneCents = 6;
    addNote(b, reed, 0, 0.88, 277.18, 0.5f);
    addNote(b, reed, 0, 0.88, 349.23, 0.45f);
    filter(b, Biquad(Biquad::Kind::Lowpass, 2600));
    return b;
}

Buffer indicatorTick() {  // a relay: a bright tick and a small body
    Buffer b = silence(0.05);
    ping(b, 0, 2200, 180, 0.6f);
    ping(b, 0, 650, 110, 0.4f);
    Noise rnd(2);
    Biquad hp(Biquad::Kind::Highpass, 3000);
    for (size_t i = 0; i < sampleAt(0.003); ++i) b[i] += hp.process(rnd.next()) * 0.5f;
    return b;
}

Buffer brakeSqueal() {  // a wavering high squeal that fades as the air is let out
    Buffer b = silence(1.3);
    Instrument squeal;
    squeal.harmonics = {1.0f, 0.0f, 0.15f};
    squeal.env = {0.06, 0.2, 0.7f, 0.35};
    squeal.vibratoHz = 7;
    squeal.vibratoCents = 25;
    addNote(b, squeal, 0, 0.85, 2450, 0.5f);
    Noise rnd(3);
    Biquad air(Biquad::Kind::Highpass, 3500);
    for (size_t i = sampleAt(0.8); i < b.size(); ++i) {
        const double t = timeOf(i) - 0.8;
        b[i] += static_cast<float>(air.process(rnd.next()) * 0.25 * std::sin(std::numbers::pi * t / 0.5));
    }
    return b;
}

Buffer busDoor() {  // pneumatic hiss sweeping down, then the door leaf lands
    Buffer b = silence(1.5);
    Noise rnd(4);
    Biquad hiss(Biquad::Kind::Bandpass, 3000, 1.2);
    const double hissEnd = 1.1;
    for (size_t i = 0; i < sampleAt(hissEnd); ++i) {
        const double t = timeOf(i);
        hiss.tune(3000 - 1700 * t / hissEnd, 1.2);
        const double env = std::min({1.0, t / 0.02, (hissEnd - t) / 0.05}) * std::exp(-2.2 * t);
        b[i] += static_cast<float>(hiss.process(rnd.next()) * env * 0.9);
    }
    ping(b, 1.12, 95, 14, 0.7f);
    ping(b, 1.12, 190, 30, 0.25f);
    Biquad thud(Biquad::Kind::Lowpass, 600);
    for (size_t i = sampleAt(1.12); i < sampleAt(1.16); ++i) b[i] += thud.process(rnd.next()) * 0.5f;
    return b;
}

Buffer passengers() {  // a few voices talking over each other
    Buffer b = silence(1.8);
    Noise rnd(5);
    const double voices[4] = {120, 165, 210, 240};
    for (size_t v = 0; v < 4; ++v) babble(b, rnd, 0.05 + 0.1 * static_cast<double>(v), 1.75, voices[v], 0.25f);
    filter(b, Biquad(Biquad::Kind::Lowpass, 3500));
    fadeOut(b, 0.3);
    for (size_t i = 0; i < sampleAt(0.15); ++i) b[i] *= static_cast<float>(i) / static_cast<float>(sampleAt(0.15));
    return b;
}

Buffer walkieTalkie() {  // squelch, a clipped voice through a narrow band, squelch and the end beep
    Buffer b = silence(1.6);
    Noise rnd(6);
    squelch(b, rnd, 0, 0.1, 0.6f);
    Buffer voice = silence(1.6);
    babble(voice, rnd, 0.12, 1.3, 135, 0.5f);
    filter(voice, Biquad(Biquad::Kind::Highpass, 450));
    filter(voice, Biquad(Biquad::Kind::Lowpass, 2700));
    normalise(voice, 1.0f);
    saturate(voice, 2.5f);
    for (size_t i = 0; i < voice.size(); ++i) voice[i] += rnd.next() * 0.03f;  // the link's own hiss
    mixInto(b, voice, 0, 0.55f);
    squelch(b, rnd, 1.32, 0.12, 0.5f);
    ping(b, 1.46, 1250, 8, 0.3f);
    fadeOut(b, 0.05);
    return b;
}

Buffer trainEngine() {  // a diesel loop: every part repeats a whole number of times in 1.5 s, so it has no seam
    Buffer b = silence(1.5);
    Noise rnd(7);
    const double fundamental = 42, chug = 4, turbo = 820;  // 63, 6 and 1230 cycles per loop
    const float harmonics[8] = {1.0f, 0.7f, 0.55f, 0.3f, 0.35f, 0.15f, 0.12f, 0.06f};
    Buffer rumble(b.size(), 0.0f);
    for (float& x : rumble) x = rnd.next();
    filter(rumble, Biquad(Biquad::Kind::Lowpass, 260), true);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        double v = 0;
        for (int k = 0; k < 8; ++k) v += harmonics[k] * std::sin(kTwoPi * fundamental * (k + 1) * t);
        const double beat = 0.65 + 0.35 * std::pow(0.5 + 0.5 * std::cos(kTwoPi * chug * t), 3);
        b[i] = static_cast<float>((0.35 * v + 1.2 * rumble[i]) * beat + 0.02 * std::sin(kTwoPi * turbo * t));
    }
    return b;
}

Buffer busEngine() {  // a six-cylinder diesel at idle; the game raises its pitch with the speed. 1 s, seamless
    Buffer b = silence(1.0);
    Noise rnd(11);
    // Firing at 36 Hz, a half-order rock of the crank at 18 Hz and a turbo whine: whole cycles in one second.
    const double firing = 36, rock = 18, whine = 1440;
    const float harmonics[10] = {1.0f, 0.8f, 0.45f, 0.5f, 0.25f, 0.3f, 0.12f, 0.1f, 0.06f, 0.05f};
    Buffer exhaust(b.size(), 0.0f);
    for (float& x : exhaust) x = rnd.next();
    filter(exhaust, Biquad(Biquad::Kind::Bandpass, 180, 0.8), true);
    Buffer clatter(b.size(), 0.0f);
    for (float& x : clatter) x = rnd.next();
    filter(clatter, Biquad(Biquad::Kind::Bandpass, 2400, 1.5), true);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        double tone = 0;
        for (int k = 0; k < 10; ++k) tone += harmonics[k] * std::sin(kTwoPi * firing * (k + 1) * t + 0.7 * k);
        tone += 0.35 * std::sin(kTwoPi * rock * t);
        // Each firing is a puff of exhaust and a tick of the injectors.
        const double pulse = std::pow(0.5 + 0.5 * std::cos(kTwoPi * firing * t), 6);
        b[i] = static_cast<float>(0.3 * tone + exhaust[i] * (0.6 + 2.2 * pulse) + clatter[i] * 0.25 * pulse +
                                  0.015 * std::sin(kTwoPi * whine * t));
    }
    filter(b, Biquad(Biquad::Kind::Lowpass, 3200), true);
    return b;
}

Buffer brakeHiss() {  // the air brakes let go as the bus comes to rest: a sharp hiss that sighs away
    Buffer b = silence(1.0);
    Noise rnd(12);
    Biquad hiss(Biquad::Kind::Highpass, 2500, 0.9);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        hiss.tune(2500 - 900 * t, 0.9);
        const double env = std::min(1.0, t / 0.015) * std::exp(-3.5 * t) * std::min(1.0, (1.0 - t) / 0.1);
        b[i] = static_cast<float>(hiss.process(rnd.next()) * env);
    }
    return b;
}

Buffer crossingBell() {  // the level crossing's bell: two strokes a second, ringing on into the next stroke
    Buffer b = silence(1.0);
    // A bell's partials are not harmonic; the higher ones die first. Tails wrap round, so the loop has no seam.
    const double partials[4][3] = {{880, 1.0, 5}, {2430, 0.5, 9}, {4750, 0.25, 14}, {1320, 0.3, 7}};
    for (double stroke : {0.0, 0.5})
        for (const auto& p : partials)
            for (size_t k = 0; k < b.size(); ++k) {
                const double t = timeOf(k);
                put(b, sampleAt(stroke) + k,
                    static_cast<float>(p[1] * std::sin(kTwoPi * p[0] * t) * std::exp(-p[2] * t)), true);
            }
    return b;
}

}  // namespace synth
