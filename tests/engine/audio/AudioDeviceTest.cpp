/*
 * Runs one set of voice rules against both device backends, then checks what is special to the SDL
 * one. Time passes for a voice when a test calls Update with a number of seconds, so positions and
 * ends can be predicted without waiting or listening. Voices are ids handed out by the device and
 * passed back to it in each call. The SDL driver is picked through an environment variable of the
 * whole process, which therefore has to be set before a device is made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlMixerAudioDevice.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// A quiet tone of the given length.
AudioClipPtr Tone(double seconds, int channels = 1) {
    // Rounding keeps a product that lands just below a whole number from losing a frame, which
    // would end the clip early.
    const size_t frames = size_t(std::lround(seconds * AudioClip::kDefaultFrequency));
    std::vector<int16_t> pcm(frames * size_t(channels));
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = int16_t(1000 * std::sin(double(i) * 0.05));
    return AudioClip::Create("Sound/test", channels, AudioClip::kDefaultFrequency, std::move(pcm));
}

// Holds a factory rather than a device, so each test gets a fresh one and SetUp can set the driver
// first.
struct Backend {
    const char* name;
    std::function<std::unique_ptr<AudioDevice>()> make;
};

// Lets gtest print the parameter by name in its messages instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const Backend& b) { return os << b.name; }

// Both backends keep the same voice state; the SDL one runs on SDL's silent driver so it really opens.
class AudioDeviceTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        device = GetParam().make();
    }
    std::unique_ptr<AudioDevice> device;
};

TEST_P(AudioDeviceTest, VoiceThatDoesNotLoopEndsAtItsClipsEnd) {
    struct Case { const char* how; bool loopFlag; bool oneShot; };
    // The third case sets the loop flag and still expects an end: a one-shot ignores looping.
    for (Case c : {Case{"play", false, false}, Case{"one-shot", false, true}, Case{"one-shot while looping", true, true}}) {
        SCOPED_TRACE(c.how);
        VoiceId v = device->CreateVoice(Tone(0.5));
        device->SetLoop(v, c.loopFlag);
        c.oneShot ? device->PlayOneShot(v) : device->Play(v);
        EXPECT_TRUE(device->IsPlaying(v));
        EXPECT_DOUBLE_EQ(device->Position(v), 0);
        device->Update(0.2);
        device->Update(0.2);
        EXPECT_TRUE(device->IsPlaying(v));
        EXPECT_NEAR(device->Position(v), 0.4, 1e-9);
        // 0.6 s in total passes the end of the 0.5 s clip, which stops the voice and puts its
        // position back to 0.
        device->Update(0.2);
        EXPECT_FALSE(device->IsPlaying(v));
        EXPECT_DOUBLE_EQ(device->Position(v), 0);
        device->DestroyVoice(v);
    }
}

TEST_P(AudioDeviceTest, LoopingVoiceWrapsAndEndsOnceTheFlagIsCleared) {
    VoiceId v = device->CreateVoice(Tone(0.4));
    device->SetLoop(v, true);
    device->Play(v);
    for (int i = 0; i < 5; ++i) device->Update(0.3);
    EXPECT_TRUE(device->IsPlaying(v));
    EXPECT_NEAR(device->Position(v), 0.3, 1e-9);  // 1.5 s into a 0.4 s loop
    device->Update(2.0);  // a long frame passes several loops at once
    EXPECT_TRUE(device->IsPlaying(v));
    // 0.3 + 2.0 is 2.3 s, which is five whole loops of 0.4 s and 0.3 s left over.
    EXPECT_NEAR(device->Position(v), 0.3, 1e-9);
    // Clearing the flag does not cut the sound; the current pass plays out. The position goes from
    // 0.3 to 0.35, still playing, then to 0.41, past the end.
    device->SetLoop(v, false);
    device->Update(0.05);
    EXPECT_TRUE(device->IsPlaying(v));
    device->Update(0.06);
    EXPECT_FALSE(device->IsPlaying(v));
}

TEST_P(AudioDeviceTest, StopPauseResumeAndRestart) {
    VoiceId v = device->CreateVoice(Tone(1.0));
    device->Play(v);
    device->Update(0.25);
    device->Pause(v);
    EXPECT_FALSE(device->IsPlaying(v));
    EXPECT_TRUE(device->IsPaused(v));
    // Time given while paused is dropped, so after Resume the voice goes on from 0.25 and reaches
    // 0.5.
    device->Update(0.5);
    EXPECT_NEAR(device->Position(v), 0.25, 1e-9);
    device->Resume(v);
    device->Update(0.25);
    EXPECT_TRUE(device->IsPlaying(v));
    EXPECT_NEAR(device->Position(v), 0.5, 1e-9);
    device->Play(v);  // playing again starts over
    EXPECT_DOUBLE_EQ(device->Position(v), 0);
    device->Update(0.1);
    // Unlike Pause, Stop forgets the position and leaves nothing to resume.
    device->Stop(v);
    EXPECT_FALSE(device->IsPlaying(v));
    EXPECT_FALSE(device->IsPaused(v));
    EXPECT_DOUBLE_EQ(device->Position(v), 0);
    device->Update(0.1);
    EXPECT_DOUBLE_EQ(device->Position(v), 0);
    device->Pause(v);  // nothing to pause
    EXPECT_FALSE(device->IsPaused(v));
}

TEST_P(AudioDeviceTest, VolumeIsClampedAndAppliesWhilePlaying) {
    VoiceId v = device->CreateVoice(Tone(1.0));
    EXPECT_FLOAT_EQ(device->Volume(v), 1);
    device->Play(v);
    struct Case { float in, out; };
    // NaN has its own case because its comparisons are all false, so an ordinary range check could
    // let it through.
    for (Case c : {Case{0.5f, 0.5f}, Case{0, 0}, Case{-1, 0}, Case{3, 1}, Case{std::nanf(""), 0}}) {
        device->SetVolume(v, c.in);
        EXPECT_FLOAT_EQ(device->Volume(v), c.out) << c.in;
    }
    device->Update(0.1);
    EXPECT_TRUE(device->IsPlaying(v));  // silent is still playing
}

TEST_P(AudioDeviceTest, ChangingTheClipStopsAndNoClipPlaysNothing) {
    VoiceId v = device->CreateVoice(Tone(1.0));
    device->Play(v);
    device->Update(0.3);
    AudioClipPtr other = Tone(0.2, 2);
    // Changing the clip stops the voice but keeps it usable: the next Play starts the new clip,
    // here also with another channel count.
    device->SetClip(v, other);
    EXPECT_FALSE(device->IsPlaying(v));
    EXPECT_EQ(device->Clip(v), other);
    device->Play(v);
    EXPECT_TRUE(device->IsPlaying(v));

    // A voice without a clip is valid, but Play leaves it stopped.
    VoiceId empty = device->CreateVoice();
    device->Play(empty);
    EXPECT_FALSE(device->IsPlaying(empty));

    device->DestroyVoice(v);
    EXPECT_FALSE(device->HasVoice(v));
    device->Play(v);  // a gone voice ignores every call
    device->SetVolume(v, 0.5f);
    EXPECT_FALSE(device->IsPlaying(v));
    // A gone voice answers 0, not the starting volume of 1, and id 0 names no voice.
    EXPECT_FLOAT_EQ(device->Volume(v), 0);
    EXPECT_FALSE(device->IsPlaying(0));
    // A step that is NaN or negative must not move a position.
    device->Update(std::nan(""));
    device->Update(-1);
    EXPECT_DOUBLE_EQ(device->Position(empty), 0);
}

TEST_P(AudioDeviceTest, ManyOverlappingVoicesEachEndOnTime) {
    // More voices than the mixer's first set of channels, sharing one clip and then dropping it.
    std::vector<VoiceId> voices;
    for (int i = 0; i < 40; ++i) {
        voices.push_back(device->CreateVoice(Tone(0.1 + 0.01 * i)));
        device->PlayOneShot(voices.back());
    }
    // The clips last 0.10, 0.11 and so on up to 0.49 s, so 0.105 falls between the first two ends.
    device->Update(0.105);
    EXPECT_FALSE(device->IsPlaying(voices[0]));
    EXPECT_TRUE(device->IsPlaying(voices[1]));
    EXPECT_TRUE(device->IsPlaying(voices[39]));
    // Most voices are still playing here. Destroying them must free each one, and the Update that
    // follows has to cope with an empty device.
    for (VoiceId v : voices) device->DestroyVoice(v);
    EXPECT_EQ(device->VoiceCount(), 0u);
    device->Update(0.1);
}

// The last argument names each run after its backend; gtest accepts only letters, digits and
// underscores in such names.
INSTANTIATE_TEST_SUITE_P(Backends, AudioDeviceTest,
                         testing::Values(Backend{"Null", [] { return std::make_unique<NullAudioDevice>(); }},
                                         Backend{"SdlMixer", [] { return std::make_unique<SdlMixerAudioDevice>(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SdlMixerAudioDevice, OpensOnTheSilentDriverAndOwnsTheMixerAlone) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto first = std::make_unique<SdlMixerAudioDevice>();
    EXPECT_TRUE(first->IsAudible());
    SdlMixerAudioDevice second;  // would otherwise share and halt the first one's channels
    EXPECT_FALSE(second.IsAudible());
    // Destroying the owner gives the mixer back, so a device made afterwards can open it.
    first.reset();
    SdlMixerAudioDevice third;
    EXPECT_TRUE(third.IsAudible());
}

TEST(SdlMixerAudioDevice, WithoutAnOutputReportsOnceAndKeepsVoiceState) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const int warnings = Log::WarningCount();
    // Two devices fail one after the other, but the missing output is reported for the first
    // alone.
    for (int i = 0; i < 2; ++i) {
        SdlMixerAudioDevice device;
        EXPECT_FALSE(device.IsAudible());
        VoiceId v = device.CreateVoice(Tone(0.3));
        device.PlayOneShot(v);
        // Voices keep time without any output: 0.2 s is inside the 0.3 s clip and 0.4 s is past
        // it.
        device.Update(0.2);
        EXPECT_TRUE(device.IsPlaying(v));
        device.Update(0.2);
        EXPECT_FALSE(device.IsPlaying(v));
    }
    EXPECT_EQ(Log::WarningCount() - warnings, 1);
    // The environment outlives this test, so the silent driver is put back for the ones that
    // follow.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(AudioDevice, HeadlessChoosesTheNullBackend) {
    EXPECT_STREQ(CreateAudioDevice(true)->BackendName(), "null");
}

}  // namespace
