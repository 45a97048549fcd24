// Signal building blocks: deterministic noise, envelopes, additive notes, filters, level.
#include "tools/synth/dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;
}

Buffer silence(double seconds) { return Buffer(sampleAt(seconds), 0.0f); }

// Negative times become 0, since casting a negative number to size_t would give a huge index.
// Others round to the nearest sample: 0.005 s is 110.25, so 110.
size_t sampleAt(double seconds) { return seconds <= 0 ? 0 : static_cast<size_t>(std::llround(seconds * kSampleRate)); }

// Adds to what is there, so notes can overlap. With wrap, index 1005 of a 1000-sample buffer lands
// on 5; the empty check avoids a modulo by zero.
void put(Buffer& b, size_t i, float v, bool wrap) {
    if (i < b.size())
        b[i] += v;
    else if (wrap && !b.empty())
        b[i % b.size()] += v;
}

// The state must never be 0, because the shifts would then yield 0 for ever; the constructor
// replaces a zero seed with 1.
float Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ / 2147483648.0 - 1.0);
}

double Noise::range(double lo, double hi) { return lo + (hi - lo) * (next() * 0.5 + 0.5); }

// Release falls from the level reached at `held`, not from sustain, so a short note does not jump:
// with a 0.005 s attack held for 0.0025 s, it fades from 0.5. A zero attack or decay skips its
// branch and so its division.
float Envelope::at(double t, double held) const {
    auto heldLevel = [&](double u) {
        if (u < attack) return static_cast<float>(u / attack);
        if (u < attack + decay) return static_cast<float>(1.0 - (1.0 - sustain) * (u - attack) / decay);
        return sustain;
    };
    if (t < 0) return 0;
    if (t < held) return heldLevel(t);
    if (release <= 0 || t >= held + release) return 0;
    return static_cast<float>(heldLevel(held) * (1.0 - (t - held) / release));
}

void addNote(Buffer& b, const Instrument& inst, double start, double held, double hz, float amp, bool wrap) {
    const size_t first = sampleAt(start);
    const size_t n = sampleAt(held + inst.env.release);
    const int voices = inst.detuneCents != 0 ? 2 : 1;
    // 1200 cents make an octave, so a detune of 1200 would double the frequency.
    const double voiceHz[2] = {hz, hz * std::pow(2.0, inst.detuneCents / 1200.0)};
    double phase[2] = {0, 0};
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const float e = inst.env.at(t, held);
        const double wobble = inst.vibratoCents != 0
                                  ? std::pow(2.0, inst.vibratoCents / 1200.0 * std::sin(kTwoPi * inst.vibratoHz * t))
                                  : 1.0;
        double v = 0;
        for (int voice = 0; voice < voices; ++voice) {
            const double f = voiceHz[voice] * wobble;
            // Phase is summed step by step instead of computed from f * t, so vibrato changes the
            // pitch without jumps in the wave.
            phase[voice] += kTwoPi * f / kSampleRate;
            for (size_t k = 0; k < inst.harmonics.size(); ++k) {
                const double number = static_cast<double>(k + 1);
                // Harmonics only rise from here, so the loop can stop. The limit is 11025 Hz: at a
                // steady 440 Hz the 25th (11000) sounds and the 26th (11440) does not.
                if (f * number >= kSampleRate / 2.0) break;
                // The factor number - 1 leaves the fundamental unfaded.
                const double fade = inst.brightDecay > 0 ? std::exp(-inst.brightDecay * (number - 1) * t) : 1.0;
                v += inst.harmonics[k] * fade * std::sin(number * phase[voice]);
            }
        }
        put(b, first + i, static_cast<float>(v / voices) * e * amp, wrap);
    }
}

Biquad::Biquad(Kind kind, double hz, double q) : kind_(kind) { tune(hz, q); }

void Biquad::tune(double hz, double q) {
    // Keeps the frequency between 10 Hz and just under half the sample rate, so sin(w) stays
    // positive and a sweep cannot leave the usable range.
    hz = std::clamp(hz, 10.0, kSampleRate * 0.49);
    const double w = kTwoPi * hz / kSampleRate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    const double a0 = 1 + alpha;
    double b0 = 0, b1 = 0, b2 = 0;
    switch (kind_) {
        case Kind::Lowpass:
            b0 = b2 = (1 - c) / 2;
            b1 = 1 - c;
            break;
        case Kind::Highpass:
            b0 = b2 = (1 + c) / 2;
            b1 = -(1 + c);
            break;
        case Kind::Bandpass:
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
            break;
    }
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2 * c / a0;
    a2_ = (1 - alpha) / a0;
}

float Biquad::process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value moves on before the newer one overwrites it. The history keeps y in double,
    // not the rounded float returned.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

// The filter is taken by value, so the caller's state stays as it was. The circular pass drops its
// output and only leaves the state the buffer's end produces, ready for its start.
void filter(Buffer& b, Biquad f, bool circular) {
    if (circular)
        for (float x : b) f.process(x);
    for (float& x : b) x = f.process(x);
}

void normalise(Buffer& b, float peak) {
    float loudest = 0;
    for (float x : b) loudest = std::max(loudest, std::fabs(x));
    if (loudest <= 0) return;
    const float g = peak / loudest;
    for (float& x : b) x *= g;
}

void fadeOut(Buffer& b, double seconds) {
    const size_t n = std::min(sampleAt(seconds), b.size());
    // Counts back from the end: the last sample is multiplied by 0, earlier ones by 1/n, 2/n and
    // so on. With n of 0 the loop, and its division, never runs.
    for (size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

void saturate(Buffer& b, float drive) {
    for (float& x : b) x = std::tanh(drive * x);
}

void mixInto(Buffer& dst, const Buffer& src, size_t at, float gain) {
    for (size_t i = 0; i < src.size() && at + i < dst.size(); ++i) dst[at + i] += src[i] * gain;
}

}  // namespace synth
