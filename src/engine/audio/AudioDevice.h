#pragma once
// The audio backend: voices that play clips.
//
// A voice is one playback slot (what an audio source component drives): a clip, a volume, a loop flag and a
// play state. Voices are named by VoiceId; 0 is never a voice, and every call on an unknown or destroyed id
// does nothing (queries answer "not playing", position 0, volume 0).
//
// Play state is kept by the device itself and advanced by Update(dt), the same on every backend, so that
// IsPlaying and Position read identically with or without a sound card. Call Update once per frame with the
// real (unscaled) seconds since the last frame; a voice that is not looping stops on the Update that passes
// its clip's end, after which it reads as not playing, position 0.
//
//   Play         from the start; repeats while the loop flag is set
//   PlayOneShot  from the start, once, whatever the loop flag
//   Pause/Resume keep/continue the position; a paused voice is not "playing"
//   Stop         ends playback; position back to 0
//   SetClip      changes the clip and stops the voice
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = uint32_t;

class AudioDevice {
public:
    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    virtual ~AudioDevice() = default;

    // Whether sound reaches a real output (false for the null device and for a device that failed to open).
    virtual bool IsAudible() const = 0;
    virtual const char* BackendName() const = 0;

    // A new stopped voice, volume 1, not looping. The clip may be null (the voice then plays nothing).
    VoiceId CreateVoice(AudioClipPtr clip = nullptr);
    void DestroyVoice(VoiceId voice);
    bool HasVoice(VoiceId voice) const;
    size_t VoiceCount() const { return voices_.size(); }

    void SetClip(VoiceId voice, AudioClipPtr clip);
    AudioClipPtr Clip(VoiceId voice) const;

    void Play(VoiceId voice);
    void PlayOneShot(VoiceId voice);
    void Stop(VoiceId voice);
    void Pause(VoiceId voice);
    void Resume(VoiceId voice);

    // Clamped to 0..1; applies at once, also while playing.
    void SetVolume(VoiceId voice, float volume);
    float Volume(VoiceId voice) const;
    // Applies at once: clearing it lets a playing voice end at its clip's end.
    void SetLoop(VoiceId voice, bool loop);
    bool Loop(VoiceId voice) const;

    bool IsPlaying(VoiceId voice) const;
    bool IsPaused(VoiceId voice) const;
    // Seconds into the clip.
    double Position(VoiceId voice) const;

    // Advances every playing voice by dt seconds (negative or not-a-number counts as 0).
    void Update(double dt);

protected:
    struct Voice {
        AudioClipPtr clip;
        float volume = 1;
        bool loop = false;
        bool playing = false;  // started and not ended (also while paused)
        bool paused = false;
        bool oneShot = false;
        double position = 0;
        bool Repeats() const { return loop && !oneShot; }
    };

    // Backend hooks, called after the device's own state has changed.
    virtual void OnStart(VoiceId, const Voice&) {}
    virtual void OnHalt(VoiceId) {}  // stopped, ended, destroyed or its clip changed
    virtual void OnPause(VoiceId, bool /*paused*/) {}
    virtual void OnVolume(VoiceId, float) {}
    virtual void OnUpdate() {}  // after every Update

    const std::unordered_map<VoiceId, Voice>& Voices() const { return voices_; }

private:
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    void Start(VoiceId id, Voice& v, bool oneShot);
    void Halt(VoiceId id, Voice& v);

    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
};

// The null device when headless, else the SDL_mixer device (which itself falls back to silence when no output
// opens).
std::unique_ptr<AudioDevice> CreateAudioDevice(bool headless);

}  // namespace engine
