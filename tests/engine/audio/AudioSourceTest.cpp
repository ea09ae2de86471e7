/*
 * Checks audio sources on game objects and the device each world plays them through. A source
 * takes its voices from the device that Audio::Device returns for its world, which is made at the
 * first request. Frames advances the world, and with it the voices, by 1/60 s a frame, so 15
 * frames are 0.25 s of sound. Tests read results both from the source and from the device's voice
 * count, which shows whether voices are given back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

AudioClipPtr Tone(double seconds, const char* name = "Sound/tone") {
    const size_t frames = size_t(std::lround(seconds * AudioClip::kDefaultFrequency));
    std::vector<int16_t> pcm(frames);
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = int16_t(1000 * std::sin(double(i) * 0.05));
    return AudioClip::Create(name, 1, AudioClip::kDefaultFrequency, std::move(pcm));
}

class AudioSourceTest : public WorldTest {
protected:
    // The object is inactive while the source is set up, so playOnAwake, the clip and the loop
    // flag are in place when activation enables it. On an active object the source would be
    // enabled with its defaults.
    AudioSource* MakeSource(AudioClipPtr clip, bool loop = false, bool playOnAwake = false) {
        auto* go = GameObject::Create("Speaker");
        go->SetActive(false);
        auto* s = go->AddComponent<AudioSource>();
        s->playOnAwake = playOnAwake;
        s->SetClip(std::move(clip));
        s->SetLoop(loop);
        go->SetActive(true);
        return s;
    }
};

TEST_F(AudioSourceTest, EachWorldGetsItsOwnNullDeviceAtFirstUse) {
    EXPECT_FALSE(Audio::HasDevice(world));
    AudioDevice& d = Audio::Device(world);
    EXPECT_STREQ(d.BackendName(), "null");
    EXPECT_TRUE(Audio::HasDevice(world));
    MakeSource(Tone(1));
    // A source with a clip holds a voice even before it plays.
    EXPECT_EQ(d.VoiceCount(), 1u);
    // Later worlds at one address: each starts with a device of its own, and keeps it.
    std::optional<World> other;
    for (int run = 0; run < 2; ++run) {
        other.emplace();
        EXPECT_FALSE(Audio::HasDevice(*other));
        AudioDevice& od = Audio::Device(*other);
        EXPECT_EQ(od.VoiceCount(), 0u);
        od.CreateVoice();
        EXPECT_EQ(&Audio::Device(*other), &od);
        other.reset();
    }
    EXPECT_EQ(&Audio::Device(world), &d);
}

TEST_F(AudioSourceTest, PlaysThroughFramesAndEndsOrLoops) {
    struct Case { bool loop; bool playingAfter; };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.loop ? "loop" : "once");
        AudioSource* s = MakeSource(Tone(0.5), c.loop);
        EXPECT_FALSE(s->isPlaying());
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        EXPECT_FLOAT_EQ(s->time(), 0);
        Frames(15);
        EXPECT_NEAR(s->time(), 0.25, 1e-4);
        // 31 frames are about 0.517 s, one frame past the end of the clip, so the result does not
        // hang on rounding at exactly 0.5 s.
        Frames(16);
        EXPECT_EQ(s->isPlaying(), c.playingAfter);
        Object::Destroy(s->gameObject());
        // Gives the destruction a frame to go through before the next case.
        Frames(1);
    }
}

TEST_F(AudioSourceTest, StopPauseAndRestart) {
    AudioSource* s = MakeSource(Tone(2));
    s->Play();
    Frames(30);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    Frames(30);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5, 1e-4);  // paused frames do not count
    s->Play();
    EXPECT_FLOAT_EQ(s->time(), 0);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    Frames(1);
    EXPECT_FLOAT_EQ(s->time(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeFollowsEnablingAndHidingStops) {
    AudioSource* s = MakeSource(Tone(2), true, true);
    EXPECT_TRUE(s->isPlaying());
    Frames(30);
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // a hidden source plays nothing
    EXPECT_FALSE(s->isPlaying());
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0);  // starts again from the beginning
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndLeaveTheClipAlone) {
    AudioClipPtr music = Tone(5, "Music/x");
    AudioSource* s = MakeSource(music, true);
    s->Play();
    s->PlayOneShot(Tone(0.2));
    s->PlayOneShot(Tone(0.4));
    AudioDevice& d = Audio::Device(world);
    // One voice belongs to the clip and each overlapping one-shot has its own.
    EXPECT_EQ(d.VoiceCount(), 3u);
    EXPECT_EQ(s->clip(), music);
    // 30 frames are 0.5 s, longer than the 0.4 s one-shot.
    Frames(30);  // both one-shots ended; the music goes on
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());

    // Without the clip playing, the source plays while a one-shot does.
    s->PlayOneShot(Tone(0.2));
    EXPECT_TRUE(s->isPlaying());
    // The two left are the source's own voice and the new one-shot.
    EXPECT_EQ(d.VoiceCount(), 2u);  // ended one-shots gave their voices back
    // 13 frames are about 0.217 s, just past the 0.2 s one-shot.
    Frames(13);
    EXPECT_FALSE(s->isPlaying());
    s->PlayOneShot(nullptr);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, VoicesGoWithTheirObject) {
    AudioSource* s = MakeSource(Tone(1), false, false);
    s->PlayOneShot(Tone(1));
    AudioDevice& d = Audio::Device(world);
    // The unplayed clip's voice and the one-shot's voice, both of which must go with the object.
    ASSERT_EQ(d.VoiceCount(), 2u);
    Object::Destroy(s->gameObject());
    Frames(1);
    EXPECT_EQ(d.VoiceCount(), 0u);
    // Sources still alive when their world ends let go without their destruction hook.
    MakeSource(Tone(1), true, true);
}

TEST_F(AudioSourceTest, HeadlessChoiceAppliesToLaterDevices) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(Audio::Headless());
    // Makes this world's device before the switch, so the last check can show that an existing
    // device is kept.
    Audio::Device(world);
    Audio::SetHeadless(false);
    {
        // The inner scope ends this world, and its use of the SDL mixer, before the setting is put
        // back.
        World other;
        EXPECT_STREQ(Audio::Device(other).BackendName(), "sdl_mixer");
    }
    // The choice is shared by all worlds, so it is restored for later tests.
    Audio::SetHeadless(true);
    EXPECT_STREQ(Audio::Device(world).BackendName(), "null");
}

}  // namespace
