/*
 * Renders notes and filtered noise bursts into one mono sample buffer. Each Add shapes its sound
 * sample by sample and sums it onto what is already there, so layers can overlap and exceed full
 * scale until Finish fades and rescales the total; call Finish after the last Add. Noise bursts
 * draw from one shared random state, so their order changes the output.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Few harmonics only: enough colour for square and saw without aliasing at high pitches.
double Shape(Wave w, double phase) {
    const double x = 2 * kPi * phase;
    switch (w) {
        case Wave::Sine: return std::sin(x);
        case Wave::Triangle: return std::sin(x) - std::sin(3 * x) / 9 + std::sin(5 * x) / 25;
        case Wave::Square: return (std::sin(x) + std::sin(3 * x) / 3 + std::sin(5 * x) / 5 + std::sin(7 * x) / 7) * 0.8;
        case Wave::Saw: return (std::sin(x) - std::sin(2 * x) / 2 + std::sin(3 * x) / 3 - std::sin(4 * x) / 4 +
                                std::sin(5 * x) / 5) * 0.6;
    }
    return 0;
}

// Attack, decay and release gains multiply, so when attack and release overlap the note never
// reaches full level. Decay counts from the end of the attack.
double Envelope(double t, double length, double attack, double decay, double release) {
    if (t < 0 || t >= length) return 0;
    double e = attack > 0 && t < attack ? t / attack : 1.0;
    if (decay > 0) e *= std::exp(-decay * std::max(0.0, t - attack));
    const double left = length - t;
    if (release > 0 && left < release) e *= 0.5 - 0.5 * std::cos(kPi * left / release);
    return e;
}

// Moves by equal ratios, as pitch is heard: 400 to 100 is 200 at u = 0.5. `from` must be nonzero
// when `to` is positive.
double Glide(double from, double to, double u) { return to > 0 ? from * std::pow(to / from, u) : from; }

}  // namespace

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Xorshift would stay at zero forever, hence the replacement seed.
Buffer::Buffer(double seconds, uint32_t seed) : s_(size_t(std::lround(seconds * kRate)), 0.0f), state_(seed ? seed : 1) {}

double Buffer::Rand() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return double(state_) / 2147483648.0 - 1.0;
}

void Buffer::Add(const Note& n) {
    const size_t first = size_t(std::lround(n.start * kRate));
    const size_t count = size_t(std::lround(n.length * kRate));
    double phase = 0;
    for (size_t i = 0; i < count && first + i < s_.size(); ++i) {
        const double t = double(i) / kRate;
        double f = Glide(n.freq, n.freqEnd, t / n.length);
        if (n.vibratoHz > 0) f *= 1 + n.vibratoDepth * std::sin(2 * kPi * n.vibratoHz * t);
        s_[first + i] += float(n.amp * Envelope(t, n.length, n.attack, n.decay, n.release) * Shape(n.wave, phase));
        // Phase is summed in cycles, not computed as f * t, so glide and vibrato bend the pitch
        // without jumps. Dropping whole cycles is inaudible because Shape uses only integer
        // harmonics.
        phase += f / kRate;
        phase -= std::floor(phase);
    }
}

void Buffer::Add(const Noise& n) {
    const size_t first = size_t(std::lround(n.start * kRate));
    const size_t count = size_t(std::lround(n.length * kRate));
    double lowState = 0, highState = 0;  // two one-pole low-passes; their difference is the band
    for (size_t i = 0; i < count && first + i < s_.size(); ++i) {
        const double t = double(i) / kRate, u = t / n.length;
        const double low = Glide(n.low, n.lowEnd, u), high = Glide(n.high, n.highEnd, u);
        const double x = Rand();
        // Coefficients are recomputed per sample because the cutoffs glide; 4000 Hz gives about
        // 0.43.
        highState += (1 - std::exp(-2 * kPi * high / kRate)) * (x - highState);
        lowState += (1 - std::exp(-2 * kPi * low / kRate)) * (x - lowState);
        s_[first + i] += float(n.amp * 2 * Envelope(t, n.length, n.attack, n.decay, n.release) * (highState - lowState));
    }
}

void Buffer::Finish(double fade, double peak) {
    const size_t n = s_.size();
    // Capped at half the buffer so the two fades never overlap.
    const size_t f = std::min(n / 2, size_t(std::lround(fade * kRate)));
    for (size_t i = 0; i < f; ++i) {
        const float g = float(0.5 - 0.5 * std::cos(kPi * double(i) / double(f)));
        s_[i] *= g;
        s_[n - 1 - i] *= g;
    }
    // Measured after the fades, which may have lowered the loudest sample. Silence skips the
    // division.
    float top = 0;
    for (float x : s_) top = std::max(top, std::fabs(x));
    if (top > 0)
        for (float& x : s_) x *= float(peak / top);
}

}  // namespace soundgen
