#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClips.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

class AudioClipsTest : public testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("arena-clips-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "Sound");
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    std::filesystem::path root;
};

TEST_F(AudioClipsTest, LoadsOnceAndCaches) {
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
    clips.SetRoot(root.string());
    EXPECT_FALSE(clips.IsCached("Sound/click"));
}

TEST_F(AudioClipsTest, MissingClipLogsOnceAndAnswersNull) {
    AudioClips clips(root.string());
    const int warnings = Log::WarningCount();
    EXPECT_EQ(clips.Load("Sound/nothing"), nullptr);
    EXPECT_EQ(clips.Load("Sound/nothing"), nullptr);
    EXPECT_EQ(clips.Load(""), nullptr);
    EXPECT_EQ(Log::WarningCount() - warnings, 2);
    // A clip added in code answers its path.
    auto made = AudioClip::Create("Sound/made", 1, 44100, {1, 2, 3});
    clips.Add("Sound/nothing", made);
    EXPECT_EQ(clips.Load("Sound/nothing"), made);
}

TEST_F(AudioClipsTest, BrokenFilesAreMissingClips) {
    std::vector<uint8_t> good = AudioClip::Create("g", 1, 44100, {5, 6, 7, 8})->EncodeWav();
    auto with = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + long(at));
        return b;
    };
    struct Case { const char* what; std::vector<uint8_t> bytes; };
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
        std::ofstream(root / "Sound/bad.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
        clips.Clear();
        EXPECT_EQ(clips.Load("Sound/bad"), nullptr);
    }
    // A data chunk cut short keeps its whole frames.
    std::vector<uint8_t> cut(good.begin(), good.end() - 3);
    auto clip = AudioClip::DecodeWav(cut, "cut");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 2u);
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
    EXPECT_NEAR(clip->Sample(1), -32767.0f / 32768.0f, 1e-4);  // clamped
    EXPECT_EQ(clip->Sample(2), 0);
    EXPECT_NEAR(AudioClip::Create("s", 2, 44100, std::vector<int16_t>(44100 * 2))->length(), 1.0, 1e-12);
    EXPECT_EQ(AudioClip::Create("odd", 2, 44100, {1, 2, 3}), nullptr);
}

}  // namespace
