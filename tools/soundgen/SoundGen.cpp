// Writes every sound the game plays as 16-bit mono WAV: <out>/Sound/<effect>.wav and <out>/Music/<track>.wav.
// The game ships no recordings; these are synthesised, and the same build always writes the same bytes.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Synth.h"
#include "engine/audio/AudioClip.h"

using namespace soundgen;

namespace {

constexpr double kEffectPeak = 0.7;  // headroom: several effects overlap in a match
constexpr double kMusicPeak = 0.25;  // music sits under the effects
constexpr double kEdgeFade = 0.004;

// The path has no extension. Its first folder also decides the loudness in main, so a new track
// has to start with "Music/".
struct Sound {
    const char* path;
    std::function<Buffer()> make;
};

// A short falling tone, with noise over its first 12 ms as the tick. Here and below, Buffer takes
// the length in seconds and a fixed seed, a different one for each sound. Fields left out of a
// Note or Noise keep their defaults, and the named ones must stay in the order of their
// declaration.
Buffer Click() {
    Buffer b(0.06, 11);
    b.Add(Note{.start = 0, .length = 0.06, .freq = 2000, .freqEnd = 1600, .amp = 0.8, .attack = 0.001, .decay = 70, .release = 0.01});
    b.Add(Noise{.start = 0, .length = 0.012, .low = 3000, .high = 9000, .amp = 0.4, .attack = 0.0005, .release = 0.006});
    return b;
}

// A square tone dropping from 700 to 280 Hz, with noise in the first third for the impact.
Buffer BeHit() {
    Buffer b(0.18, 12);
    b.Add(Note{.length = 0.18, .freq = 700, .freqEnd = 280, .wave = Wave::Square, .amp = 0.6, .attack = 0.002, .decay = 22, .release = 0.03});
    b.Add(Noise{.length = 0.06, .low = 500, .high = 3000, .amp = 0.5, .decay = 30, .release = 0.02});
    return b;
}

// Struck metal: the partials aren't whole multiples of the lowest (1130 / 420 is about 2.69), so
// they don't blend into one musical note. Their amplitudes fall off as 0.5, 0.33, 0.25 and 0.2.
Buffer Obstacle() {
    Buffer b(0.2, 13);
    const double partials[] = {420, 1130, 1870, 2650};
    const double decays[] = {18, 26, 34, 44};
    for (int i = 0; i < 4; ++i)
        b.Add(Note{.length = 0.2, .freq = partials[i], .amp = 0.5 / (1 + i * 0.5), .attack = 0.001, .decay = decays[i], .release = 0.03});
    b.Add(Noise{.length = 0.02, .low = 1500, .high = 8000, .amp = 0.3, .attack = 0.0005, .release = 0.01});
    return b;
}

// A low thump sinking from 120 to 50 Hz carries the weight, and the shorter noise gives the
// crunch.
Buffer HitCar() {
    Buffer b(0.25, 14);
    b.Add(Note{.length = 0.25, .freq = 120, .freqEnd = 50, .amp = 0.9, .attack = 0.002, .decay = 14, .release = 0.05});
    b.Add(Noise{.length = 0.15, .low = 80, .high = 1200, .amp = 0.8, .attack = 0.001, .decay = 25, .release = 0.04});
    return b;
}

// Two rising notes. The second starts at 0.08 s, before the first ends at 0.09 s, so no gap is
// heard, and it ends with the buffer at 0.26 s.
Buffer Prop() {
    Buffer b(0.26, 15);
    b.Add(Note{.start = 0, .length = 0.09, .freq = Midi(83), .wave = Wave::Square, .amp = 0.5, .attack = 0.003, .release = 0.02});
    b.Add(Note{.start = 0.08, .length = 0.18, .freq = Midi(88), .wave = Wave::Square, .amp = 0.5, .attack = 0.003, .decay = 8, .release = 0.06});
    return b;
}

// Both tones climb to three times their starting pitch, the quieter one an octave above the other
// all the way.
Buffer Up() {
    Buffer b(0.3, 16);
    b.Add(Note{.length = 0.3, .freq = 523, .freqEnd = 1568, .amp = 0.6, .attack = 0.01, .release = 0.08, .vibratoHz = 12, .vibratoDepth = 0.02});
    b.Add(Note{.length = 0.3, .freq = 1046, .freqEnd = 3136, .amp = 0.2, .attack = 0.01, .release = 0.08});
    return b;
}

// The two saws start a fifth apart (330 / 220 = 1.5) and both rise two octaves, so the interval
// holds through the sweep.
Buffer Start() {
    Buffer b(0.35, 17);
    b.Add(Note{.length = 0.35, .freq = 220, .freqEnd = 880, .wave = Wave::Saw, .amp = 0.6, .attack = 0.01, .release = 0.1});
    b.Add(Note{.length = 0.35, .freq = 330, .freqEnd = 1320, .wave = Wave::Saw, .amp = 0.3, .attack = 0.01, .release = 0.1});
    return b;
}

// Six steps up a major scale, one every 70 ms. Each lasts 50 ms, which leaves 20 ms of silence
// between them, and the last ends at 0.40 s, inside the buffer.
Buffer Account() {
    Buffer b(0.45, 18);
    const int scale[] = {84, 86, 88, 89, 91, 93};
    for (int i = 0; i < 6; ++i)
        b.Add(Note{.start = 0.07 * i, .length = 0.05, .freq = Midi(scale[i]), .wave = Wave::Square, .amp = 0.45, .attack = 0.002, .release = 0.02});
    return b;
}

// Three coins, 70 ms apart, all ringing to the end of the buffer: the third starts at 0.14 s and
// lasts 0.36 s. The overtone at 2.76 times the pitch isn't a whole multiple, which makes them
// sound like metal.
Buffer Chest() {
    Buffer b(0.5, 19);
    const double coins[] = {1568, 2093, 2637};
    for (int i = 0; i < 3; ++i) {
        const double t = 0.07 * i;
        b.Add(Note{.start = t, .length = 0.5 - t, .freq = coins[i], .amp = 0.45, .attack = 0.001, .decay = 10, .release = 0.08});
        b.Add(Note{.start = t, .length = 0.5 - t, .freq = coins[i] * 2.76, .amp = 0.15, .attack = 0.001, .decay = 22, .release = 0.08});
    }
    return b;
}

// The splash is noise whose band sinks from 300-2500 Hz to 150-800 Hz. The bubbles come at uneven
// times and each sweeps upward, from 450 to 950 Hz for the first and from 690 to 1270 Hz for the
// last.
Buffer FallWater() {
    Buffer b(0.52, 20);
    b.Add(Noise{.length = 0.52, .low = 300, .high = 2500, .lowEnd = 150, .highEnd = 800, .amp = 0.8, .attack = 0.01, .decay = 6, .release = 0.1});
    const double bubbles[] = {0.08, 0.17, 0.24, 0.33, 0.41};
    for (int i = 0; i < 5; ++i)
        b.Add(Note{.start = bubbles[i], .length = 0.045, .freq = 450.0 + 60 * i, .freqEnd = 950.0 + 80 * i, .amp = 0.3, .attack = 0.003, .release = 0.02});
    return b;
}

// An explosion: the noise loses its high part as the upper limit falls from 3500 to 300 Hz, over a
// rumble that drops about an octave.
Buffer Kill() {
    Buffer b(0.56, 21);
    b.Add(Noise{.length = 0.56, .low = 30, .high = 3500, .lowEnd = 20, .highEnd = 300, .amp = 1.0, .attack = 0.003, .decay = 5, .release = 0.12});
    b.Add(Note{.length = 0.5, .freq = 75, .freqEnd = 38, .amp = 0.7, .attack = 0.003, .decay = 5, .release = 0.12});
    return b;
}

// Two beeps an octave apart with 80 ms of silence between them; the second is longer and ends with
// the buffer.
Buffer ReadyGo() {
    Buffer b(0.58, 22);
    b.Add(Note{.start = 0, .length = 0.2, .freq = 440, .wave = Wave::Square, .amp = 0.5, .attack = 0.004, .release = 0.04});
    b.Add(Note{.start = 0.28, .length = 0.3, .freq = 880, .wave = Wave::Square, .amp = 0.5, .attack = 0.004, .decay = 3, .release = 0.1});
    return b;
}

// A major chord played upward, each note overlapping the next by 10 ms. The top note and a softer
// one below it then hold from 0.36 s to the end at 0.6 s.
Buffer SoundWin() {
    Buffer b(0.6, 23);
    const int notes[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i)
        b.Add(Note{.start = 0.12 * i, .length = 0.13, .freq = Midi(notes[i]), .wave = Wave::Triangle, .amp = 0.55, .attack = 0.005, .release = 0.03});
    b.Add(Note{.start = 0.36, .length = 0.24, .freq = Midi(84), .wave = Wave::Triangle, .amp = 0.6, .attack = 0.005, .release = 0.12, .vibratoHz = 6, .vibratoDepth = 0.01});
    b.Add(Note{.start = 0.36, .length = 0.24, .freq = Midi(76), .wave = Wave::Triangle, .amp = 0.3, .attack = 0.005, .release = 0.12});
    return b;
}

// One bar per chord; each chord is a root (MIDI) and its triad intervals.
struct Chord { int root; int third; int fifth; };

// Writes a track bar by bar from three layers: a lead that breaks up the chord, a bass on each
// beat and, if asked for, hats.
Buffer Loop(double bpm, const std::vector<Chord>& chords, int repeats, Wave lead, int leadOctave, int leadPerBeat,
            bool hats, uint32_t seed) {
    const double beat = 60.0 / bpm;
    const double bar = 4 * beat;
    // The length is a whole number of bars, so a track played end to end keeps its beat. At 100
    // bpm a beat is 0.6 s and a bar 2.4 s, so four chords once through give 9.6 s.
    Buffer b(bar * double(chords.size()) * repeats, seed);
    for (int r = 0; r < repeats; ++r) {
        for (size_t c = 0; c < chords.size(); ++c) {
            const Chord& ch = chords[c];
            // Worked out from the bar's index and not added up, so rounding doesn't build up: with
            // four chords, r = 1 and c = 2 give bar 6.
            const double t0 = bar * double(r * int(chords.size()) + int(c));
            const int base = ch.root + 12 * leadOctave;
            // Root, third, fifth and octave: a root of 60 with third 4, fifth 7 and leadOctave 1
            // gives 72, 76, 79, 84.
            const int arp[] = {base, base + ch.third, base + ch.fifth, base + 12};
            const double step = beat / leadPerBeat;
            // A bar has four lead notes for each unit of leadPerBeat, so the four-note pattern
            // always fits and every bar begins on the root.
            for (int i = 0; i < 4 * leadPerBeat; ++i)
                b.Add(Note{.start = t0 + step * i, .length = step * 0.9, .freq = Midi(arp[i % 4]), .wave = lead, .amp = 0.3,
                           .attack = 0.005, .decay = 4, .release = step * 0.3});
            // An octave below the root, moving to the fifth on the third beat: 48, 48, 55, 48 for
            // a root of 60.
            for (int i = 0; i < 4; ++i)
                b.Add(Note{.start = t0 + beat * i, .length = beat * 0.95, .freq = Midi(ch.root - 12 + (i == 2 ? ch.fifth : 0)),
                           .wave = Wave::Triangle, .amp = 0.5, .attack = 0.01, .decay = 2, .release = beat * 0.3});
            // Eight hits a bar, the ones on the beat louder than those between.
            if (hats)
                for (int i = 0; i < 8; ++i)
                    b.Add(Noise{.start = t0 + beat / 2 * i, .length = 0.05, .low = 5000, .high = 12000,
                                .amp = i % 2 ? 0.12 : 0.2, .attack = 0.001, .decay = 40, .release = 0.02});
        }
    }
    return b;
}

const std::vector<Sound>& Sounds() {
    static const std::vector<Sound> sounds = {
        {"Sound/click", Click},
        {"Sound/beHit", BeHit},
        {"Sound/Obstacle", Obstacle},
        {"Sound/hit_car", HitCar},
        {"Sound/Prop", Prop},
        {"Sound/up", Up},
        {"Sound/start", Start},
        {"Sound/account", Account},
        {"Sound/chest", Chest},
        {"Sound/fall_water", FallWater},
        {"Sound/kill", Kill},
        {"Sound/ready_go", ReadyGo},
        {"Sound/sound_win", SoundWin},
        // Background tracks, by index: lobby (0), match (1), the last cars of a match (2).
        {"Music/lobby", [] { return Loop(100, {{60, 4, 7}, {57, 3, 7}, {53, 4, 7}, {55, 4, 7}}, 1, Wave::Triangle, 1, 2, false, 31); }},
        {"Music/match", [] { return Loop(132, {{57, 3, 7}, {53, 4, 7}, {60, 4, 7}, {55, 4, 7}}, 2, Wave::Square, 1, 4, true, 32); }},
        {"Music/final", [] { return Loop(152, {{50, 3, 7}, {58, 4, 7}, {55, 3, 7}, {57, 4, 7}}, 2, Wave::Saw, 2, 4, true, 33); }},
    };
    return sounds;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (const Sound& s : Sounds()) {
        const std::filesystem::path file = out / (std::string(s.path) + ".wav");
        // Run for each sound, as effects and music go to different folders; it does nothing when
        // the folder is there.
        std::filesystem::create_directories(file.parent_path());
        Buffer b = s.make();
        // rfind from position 0 matches only at the start of the path.
        const bool music = std::string(s.path).rfind("Music/", 0) == 0;
        // Finish sets the final level, so it has to run before the samples are read below.
        b.Finish(kEdgeFade, music ? kMusicPeak : kEffectPeak);
        auto clip = engine::AudioClip::FromFloat(s.path, 1, kRate, b.samples());
        // The null check comes first, so SaveWav is called only on a real clip. The first failure
        // ends the run with 1, and files already written stay.
        if (!clip || !clip->SaveWav(file.string())) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}
