#pragma once
// A scene object's sound: one clip at a time with volume, loop and mute, plus overlapping one-shots.
//
// Backed by voices of its world's device (engine::Audio), so state reads the same with or without a sound
// card. Like the engine it stands in for: a source plays only while enabled and active; hiding or disabling
// it stops everything it plays; with playOnAwake set it starts its clip each time it becomes enabled; a
// one-shot plays the given clip once on a voice of its own, leaving the source's clip and any other sound
// playing. Its voices are destroyed with it.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    bool playOnAwake = true;

    const AudioClipPtr& clip() const { return clip_; }
    // Stops the source's own clip (not its one-shots).
    void SetClip(AudioClipPtr clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1; applies at once, one-shots included
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // The clip from its start (restarts it when playing). Nothing while the source is disabled or hidden.
    void Play();
    // `clip` once at volume * volumeScale, over whatever plays already.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    // Ends the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();

    // True while the clip or a one-shot plays (not while paused).
    bool isPlaying() const;
    // Seconds into the source's clip.
    float time() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCalls() const override { return false; }
    std::string Describe() const override;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    AudioDevice* Dev() const;  // null once the world's device is gone
    bool Bind();               // makes the main voice; false without a world
    float Gain(float scale = 1.0f) const;
    void PruneOneShots();
    void ReleaseVoices();

    AudioClipPtr clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    std::weak_ptr<AudioDevice> device_;
    VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
