/*
 * Exercises how clips are found, decoded and cached, with real files in a temporary folder. Each
 * test encodes a small clip to WAV bytes, writes those bytes or an altered copy under Sound/, and
 * reads them back through AudioClips by path or through AudioClip directly. One good encoding is
 * thus the source of the damaged, float and rearranged inputs, made by patching bytes at fixed
 * header offsets. Warnings are compared as differences, since earlier tests may already have
 * logged some.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClips.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// The process id and the test name make the folder unique, so tests running in parallel processes
// cannot overwrite or delete each other's files.
class AudioClipsTest : public testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("arena-clips-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        // Creates the root as well as Sound; the streams that write the test files do not create
        // folders themselves.
        std::filesystem::create_directories(root / "Sound");
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    std::filesystem::path root;
};

TEST_F(AudioClipsTest, LoadsOnceAndCaches) {
    // Three stereo frames that include both ends of the 16-bit range, so a round trip that clips
    // or rescales would change them.
    auto stereo = AudioClip::Create("x", 2, 22050, {0, 1, -32768, 32767, 100, -100});
    ASSERT_TRUE(stereo->SaveWav((root / "Sound/click.wav").string()));
    AudioClips clips(root.string());
    AudioClipPtr first = clips.Load("Sound/click");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "Sound/click");
    EXPECT_EQ(first->channels(), 2);
    EXPECT_EQ(first->frequency(), 22050);
    EXPECT_EQ(first->pcm(), stereo->pcm());
    std::filesystem::remove(root / "Sound/click.wav");
    EXPECT_EQ(clips.Load("Sound/click"), first);  // from the cache, not the disk
    // Setting the root empties the cache even when the path is the same as before.
    clips.SetRoot(root.string());
    EXPECT_FALSE(clips.IsCached("Sound/click"));
}

TEST_F(AudioClipsTest, MissingClipLogsOnceAndAnswersNull) {
    AudioClips clips(root.string());
    const int warnings = Log::WarningCount();
    EXPECT_EQ(clips.Load("Sound/nothing"), nullptr);
    EXPECT_EQ(clips.Load("Sound/nothing"), nullptr);
    EXPECT_EQ(clips.Load(""), nullptr);
    // Three failed loads but two warnings: the repeated path is reported once, and the empty path
    // adds its own.
    EXPECT_EQ(Log::WarningCount() - warnings, 2);
    // A clip added in code answers its path.
    auto made = AudioClip::Create("Sound/made", 1, 44100, {1, 2, 3});
    // The clip is found by the path given here, not by its own name, and it replaces the miss
    // remembered for that path.
    clips.Add("Sound/nothing", made);
    EXPECT_EQ(clips.Load("Sound/nothing"), made);
}

TEST_F(AudioClipsTest, BrokenFilesAreMissingClips) {
    std::vector<uint8_t> good = AudioClip::Create("g", 1, 44100, {5, 6, 7, 8})->EncodeWav();
    // Overwrites bytes of a copy of the good file without changing its size, so at plus the patch
    // length must stay within the file.
    auto with = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + long(at));
        return b;
    };
    struct Case { const char* what; std::vector<uint8_t> bytes; };
    // Offsets follow the WAV header: fmt chunk size at 16, format tag at 20, channels at 22,
    // sample rate at 24, bits per sample at 34, all little-endian. The last size is 0x7fffffff,
    // far past the end of the data.
    const Case cases[] = {
        {"empty", {}},
        {"not RIFF", with(0, {'R', 'I', 'F', 'X'})},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 12)},
        {"three channels", with(22, {3, 0})},
        {"8-bit", with(34, {8, 0})},
        {"compressed", with(20, {2, 0})},
        {"zero rate", with(24, {0, 0, 0, 0})},
        {"fmt chunk larger than the file", with(16, {0xff, 0xff, 0xff, 0x7f})},
    };
    AudioClips clips(root.string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // Load runs.
        std::ofstream(root / "Sound/bad.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
        // The cases share one path, so without this Load could repeat the answer from an earlier
        // case.
        clips.Clear();
        EXPECT_EQ(clips.Load("Sound/bad"), nullptr);
    }
    // A data chunk cut short keeps its whole frames.
    std::vector<uint8_t> cut(good.begin(), good.end() - 3);
    auto clip = AudioClip::DecodeWav(cut, "cut");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 2u);
}

// A loaded clip answers its format and length from the header and reads its samples at first use:
// the same samples an eager decode of the whole file gives, whatever the file's layout.
TEST_F(AudioClipsTest, SamplesReadAtFirstUseAreTheEagerDecode) {
    std::vector<int16_t> music(3001 * 2);
    // 7919 is odd, so no value repeats within 65536 steps and a read that is shifted by even one
    // sample shows up. The sequence starts -32768, -24849.
    for (size_t i = 0; i < music.size(); ++i) music[i] = int16_t((i * 7919) % 65536 - 32768);
    const std::vector<uint8_t> stereo = AudioClip::Create("s", 2, 22050, music)->EncodeWav();
    std::vector<uint8_t> floats = AudioClip::Create("f", 1, 44100, {})->EncodeWav();
    // Turns an empty 16-bit file into 32-bit float (format tag 3) with 12 data bytes, room for the
    // three floats appended next. The -1.5 among them also sends both decoders through clamping.
    floats[20] = 3, floats[34] = 32, floats[40] = 12;
    for (float f : {0.25f, -1.5f, 0.999f}) {
        const auto* raw = reinterpret_cast<const uint8_t*>(&f);
        floats.insert(floats.end(), raw, raw + 4);
    }
    // A long odd-sized chunk before the data pushes the data past the header read at load.
    std::vector<uint8_t> longHeader(stereo.begin(), stereo.begin() + 36);
    const uint32_t listSize = 5001;
    longHeader.insert(longHeader.end(), {'L', 'I', 'S', 'T', uint8_t(listSize), uint8_t(listSize >> 8), 0, 0});
    // RIFF pads a chunk of odd size with one byte that its size does not count. Without the extra
    // byte the data chunk would start where a reader does not look.
    longHeader.resize(longHeader.size() + listSize + 1, 0);
    longHeader.insert(longHeader.end(), stereo.begin() + 36, stereo.end());
    struct Case { const char* what; std::vector<uint8_t> bytes; };
    const Case cases[] = {
        {"16-bit stereo", stereo},
        {"32-bit float", floats},
        {"data cut mid-frame", std::vector<uint8_t>(stereo.begin(), stereo.end() - 3)},
        {"data after a long chunk", longHeader},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = (root / "Sound/x.wav").string();
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
        auto eager = AudioClip::DecodeWav(c.bytes, "x");
        auto late = AudioClip::LoadWav(file, "x");
        ASSERT_TRUE(eager && late);
        // Format and length are compared before pcm() is called, so the late clip must work them
        // out without its samples. In the cut case 12001 data bytes have to give 3000 whole frames
        // of 4 bytes.
        EXPECT_EQ(late->channels(), eager->channels());
        EXPECT_EQ(late->frequency(), eager->frequency());
        EXPECT_EQ(late->samples(), eager->samples());
        EXPECT_EQ(late->length(), eager->length());
        EXPECT_EQ(late->pcm(), eager->pcm());
        EXPECT_TRUE(late->IsDecoded());
        EXPECT_EQ(late->EncodeWav(), eager->EncodeWav());
    }
    // Loading reads only the header; a file gone by the first play leaves a silent clip of the same length.
    const std::string file = (root / "Sound/gone.wav").string();
    ASSERT_TRUE(AudioClip::Create("g", 2, 22050, music)->SaveWav(file));
    auto clip = AudioClip::LoadWav(file, "gone");
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->IsDecoded());
    std::filesystem::remove(file);
    const int warnings = Log::WarningCount();
    EXPECT_EQ(clip->samples(), 3001u);
    EXPECT_EQ(clip->pcm(), std::vector<int16_t>(music.size(), 0));
    EXPECT_EQ(clip->Peak(), 0);
    // The failed read is reported once: Peak() works on the silence that pcm() already put in
    // place.
    EXPECT_EQ(Log::WarningCount() - warnings, 1);
}

TEST(AudioClip, DecodesFloatSamplesAndReportsLength) {
    std::vector<uint8_t> wav = AudioClip::Create("f", 1, 44100, {})->EncodeWav();
    // Rewrite the header as 32-bit float and append two samples.
    const float samples[] = {0.5f, -2.0f};
    wav[20] = 3;
    wav[34] = 32;
    wav[40] = 8;
    const auto* raw = reinterpret_cast<const uint8_t*>(samples);
    wav.insert(wav.end(), raw, raw + 8);
    auto clip = AudioClip::DecodeWav(wav, "f");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->Sample(0), 0.5f, 1e-4);
    // One step of a 16-bit sample is 1/32768, so the tolerance of 1e-4 allows about three steps of
    // rounding.
    EXPECT_NEAR(clip->Sample(1), -32767.0f / 32768.0f, 1e-4);  // clamped
    // An index past the last sample answers silence.
    EXPECT_EQ(clip->Sample(2), 0);
    EXPECT_NEAR(AudioClip::Create("s", 2, 44100, std::vector<int16_t>(44100 * 2))->length(), 1.0, 1e-12);
    // Three samples cannot fill whole stereo frames, so no clip is made.
    EXPECT_EQ(AudioClip::Create("odd", 2, 44100, {1, 2, 3}), nullptr);
}

}  // namespace
