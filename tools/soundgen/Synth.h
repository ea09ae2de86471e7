#pragma once
// Small additive synthesiser for the game's sounds: mono float buffers at 44100 Hz, deterministic.
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw };

// A note with its own envelope: linear attack, exponential decay, raised-cosine release at its end.
struct Note {
    double start = 0;    // seconds into the buffer
    double length = 0.1; // seconds, release included
    double freq = 440;   // Hz at the start
    double freqEnd = 0;  // Hz at the end (exponential glide); 0 keeps `freq`
    Wave wave = Wave::Sine;
    double amp = 0.5;
    double attack = 0.005;
    double decay = 0;    // per second; 0 holds the level
    double release = 0.02;
    double vibratoHz = 0, vibratoDepth = 0;  // depth as a fraction of the frequency
};

// A burst of filtered noise with the same kind of envelope; the band glides from `low`..`high` Hz
// at the start to `lowEnd`..`highEnd` at the end (0 keeps the start values).
struct Noise {
    double start = 0, length = 0.1;
    double low = 200, high = 4000, lowEnd = 0, highEnd = 0;
    double amp = 0.5, attack = 0.002, decay = 0, release = 0.02;
};

class Buffer {
public:
    explicit Buffer(double seconds, uint32_t seed = 1);
    void Add(const Note& n);
    void Add(const Noise& n);
    // Fades both ends to exactly zero over `fade` seconds and scales the peak to `peak`.
    void Finish(double fade, double peak);
    const std::vector<float>& samples() const { return s_; }

private:
    double Rand();  // -1..1
    std::vector<float> s_;
    uint32_t state_;
};

double Midi(int note);  // frequency of a MIDI note number

}  // namespace soundgen
