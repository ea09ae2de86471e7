/*
 * Measures the generated sound files in the build's assets folder rather than comparing them with
 * stored recordings. Clips are loaded by the two name lists and held to limits on length, loudness
 * and fading edges, and the effects are also compared in pairs so that no two sound alike. The
 * last test runs the generator again into a temporary folder and compares the bytes with the
 * assets. It also counts the files, so a sound added to the generator has to be listed here too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioClips.h"

using namespace engine;

namespace {

// Every effect the game asks for by name, and the background tracks by index.
const char* const kEffects[] = {"click", "chest", "account", "sound_win", "ready_go", "start", "hit_car",
                                "beHit", "up", "kill", "fall_water", "Obstacle", "Prop"};
const char* const kMusic[] = {"Music/lobby", "Music/match", "Music/final"};

std::string Assets() { return std::string(ARENA_BINARY_DIR) + "/assets"; }

// Loudness of the first or last millisecond as a share of the clip's peak: an edge that does not fade from
// silence clicks.
float EdgePeak(const AudioClip& c, bool end) {
    const size_t n = std::min<size_t>(c.samples(), 44);  // 1 ms
    float peak = 0;
    // Reads forwards from the start or backwards from the last sample. A silent clip gives 0/0,
    // which is NaN and fails the callers' less-than checks.
    for (size_t i = 0; i < n; ++i) peak = std::max(peak, std::fabs(c.Sample(end ? c.samples() - 1 - i : i)));
    return peak / c.Peak();
}

// What makes two effects tell apart: pitch (zero-crossing rate) and envelope (RMS in 16 slices, peak 1).
struct Print {
    double crossings = 0;
    std::vector<double> envelope;
};

// Reduces a clip to numbers that can be compared whatever its length or loudness. It needs at
// least 16 samples, since n / 16 is a divisor.
Print PrintOf(const AudioClip& c) {
    Print p;
    const size_t n = c.samples();
    int z = 0;
    // Counts sign changes between neighbouring samples, with zero taken as positive. A plain 440
    // Hz tone crosses about 880 times a second.
    for (size_t i = 1; i < n; ++i) z += (c.Sample(i - 1) < 0) != (c.Sample(i) < 0);
    p.crossings = z / c.length();
    double top = 0;
    for (size_t s = 0; s < 16; ++s) {
        double sum = 0;
        // Multiplying before dividing makes the slices meet without gaps and end exactly at n: for
        // n = 100 they start at 0, 6, 12, 18, 25.
        for (size_t i = n * s / 16; i < n * (s + 1) / 16; ++i) sum += double(c.Sample(i)) * c.Sample(i);
        p.envelope.push_back(std::sqrt(sum / double(n / 16)));
        top = std::max(top, p.envelope.back());
    }
    // Scaling to a peak of 1 keeps a quieter copy of the same sound from passing as a different
    // one.
    for (double& e : p.envelope) e /= top;
    return p;
}

TEST(GeneratedSounds, EveryEffectIsShortCleanAndDistinct) {
    AudioClips clips(Assets());
    std::vector<std::pair<std::string, Print>> prints;
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        AudioClipPtr c = clips.Load(std::string("Sound/") + name);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->frequency(), 44100);
        EXPECT_GE(c->length(), 0.05);
        EXPECT_LE(c->length(), 0.6);
        EXPECT_LT(std::fabs(c->Sample(0)), 0.001f);
        EXPECT_LT(std::fabs(c->Sample(c->samples() - 1)), 0.001f);
        EXPECT_LT(EdgePeak(*c, false), 0.2f);
        EXPECT_LT(EdgePeak(*c, true), 0.2f);
        EXPECT_GT(c->Peak(), 0.3f);
        EXPECT_LT(c->Peak(), 0.9f);
        prints.emplace_back(name, PrintOf(*c));
    }
    for (size_t i = 0; i < prints.size(); ++i)
        for (size_t j = i + 1; j < prints.size(); ++j) {
            const Print &a = prints[i].second, &b = prints[j].second;
            double d = 0;
            for (size_t s = 0; s < 16; ++s) d += (a.envelope[s] - b.envelope[s]) * (a.envelope[s] - b.envelope[s]);
            // The logarithm makes the test the same in both directions: 0.15 is a ratio of about
            // 1.16, so 600 against 700 crossings a second differ either way round.
            const bool pitchDiffers = std::fabs(std::log(a.crossings / b.crossings)) > 0.15;
            // Distance between the two envelopes over all 16 slices; either this or the pitch is
            // enough to tell a pair apart.
            const bool shapeDiffers = std::sqrt(d) > 0.3;
            EXPECT_TRUE(pitchDiffers || shapeDiffers) << prints[i].first << " sounds like " << prints[j].first;
        }
}

TEST(GeneratedSounds, MusicTracksAreQuietSeamlessLoops) {
    AudioClips clips(Assets());
    std::vector<std::vector<int16_t>> seen;
    for (const char* path : kMusic) {
        SCOPED_TRACE(path);
        AudioClipPtr c = clips.Load(path);
        ASSERT_TRUE(c);
        EXPECT_GE(c->length(), 4.0);
        EXPECT_LT(c->Peak(), 0.35f);
        EXPECT_GT(c->Peak(), 0.1f);
        EXPECT_LT(EdgePeak(*c, false), 0.2f);  // the loop point joins silence to silence
        EXPECT_LT(EdgePeak(*c, true), 0.2f);
        // Each track is compared with those before it, so two names cannot lead to the same
        // samples.
        for (const auto& other : seen) EXPECT_NE(other, c->pcm());
        seen.push_back(c->pcm());
    }
}

std::vector<char> Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives an empty vector, so a missing asset shows up as a
    // mismatch.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GeneratedSounds, GeneratorWritesTheSameBytesEachRun) {
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("arena-soundgen-" + std::to_string(::getpid()));
    const std::string command = std::string(ARENA_BINARY_DIR) + "/tools/arena_soundgen " + out.string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        const std::filesystem::path rel = std::filesystem::relative(entry.path(), out);
        EXPECT_EQ(Bytes(entry.path()), Bytes(Assets() / rel)) << rel;
        ++files;
    }
    // The loop above sees only files the generator wrote, so a sound it left out is caught by the
    // count: 13 effects and 3 tracks make 16.
    EXPECT_EQ(files, int(std::size(kEffects) + std::size(kMusic)));
    std::filesystem::remove_all(out);
}

}  // namespace
