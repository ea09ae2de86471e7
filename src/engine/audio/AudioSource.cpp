/*
 * Drives one main voice and a list of one-shot voices on the device of its object's world. The
 * source keeps its own clip, volume, loop and mute settings and passes them on when Bind creates
 * the main voice, so they can be set before any voice exists. The device is held weakly and
 * fetched through Dev; without it, setters just store their value and queries answer with
 * defaults. Disabling stops all sound but keeps the main voice, and destruction gives the voices
 * back.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

AudioSource::~AudioSource() { ReleaseVoices(); }

AudioDevice* AudioSource::Dev() const {
    auto d = device_.lock();
    return d.get();  // the world's state keeps it; a source never outlives that call
}

bool AudioSource::Bind() {
    if (voice_ && Dev()) return true;
    if (!gameObject()) return false;
    device_ = Audio::DeviceHandle(gameObject()->world());
    AudioDevice* d = Dev();
    if (!d) return false;
    voice_ = d->CreateVoice(clip_);
    // A new voice starts at volume 1 without looping, so settings made earlier are applied now.
    d->SetVolume(voice_, Gain());
    d->SetLoop(voice_, loop_);
    return true;
}

// Mute changes the gain sent to the device and leaves volume_ alone, so unmuting restores it. The
// product may exceed 1, as with volume 0.5 and scale 3; the device then clamps 1.5 to 1.
float AudioSource::Gain(float scale) const { return mute_ ? 0.0f : volume_ * scale; }

void AudioSource::SetClip(AudioClipPtr clip) {
    clip_ = std::move(clip);
    if (AudioDevice* d = Dev()) d->SetClip(voice_, clip_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (AudioDevice* d = Dev()) {
        d->SetVolume(voice_, Gain());
        for (auto& s : oneShots_) d->SetVolume(s.voice, Gain(s.scale));
    }
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (AudioDevice* d = Dev()) d->SetLoop(voice_, loop_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    // Setting the same volume again sends the new gain to the main voice and the one-shots.
    SetVolume(volume_);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warn("audio: cannot play the disabled source on ", DebugName());
        return;
    }
    if (Bind()) Dev()->Play(voice_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warn("audio: cannot play the disabled source on ", DebugName());
        return;
    }
    if (!Bind()) return;
    AudioDevice* d = Dev();
    PruneOneShots();
    // There is no upper limit, so a scale above 1 can make up for a low source volume.
    float scale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
    VoiceId v = d->CreateVoice(clip);
    // Set before the start, because the mixer backend reads the voice's volume when it starts the
    // channel.
    d->SetVolume(v, Gain(scale));
    d->PlayOneShot(v);
    oneShots_.push_back({v, scale});
}

void AudioSource::Stop() {
    AudioDevice* d = Dev();
    if (!d) return;
    d->Stop(voice_);
    // One-shot voices are destroyed since nothing will start them again; the main voice stays for
    // the next Play.
    for (auto& s : oneShots_) d->DestroyVoice(s.voice);
    oneShots_.clear();
}

void AudioSource::Pause() {
    AudioDevice* d = Dev();
    if (!d) return;
    d->Pause(voice_);
    for (auto& s : oneShots_) d->Pause(s.voice);
}

void AudioSource::UnPause() {
    AudioDevice* d = Dev();
    if (!d) return;
    d->Resume(voice_);
    for (auto& s : oneShots_) d->Resume(s.voice);
}

bool AudioSource::isPlaying() const {
    AudioDevice* d = Dev();
    if (!d) return false;
    if (d->IsPlaying(voice_)) return true;
    for (auto& s : oneShots_)
        if (d->IsPlaying(s.voice)) return true;
    return false;
}

float AudioSource::time() const {
    AudioDevice* d = Dev();
    return d ? float(d->Position(voice_)) : 0.0f;
}

// Ended one-shots keep their voice until the next one-shot, so a source never holds more than it overlaps.
void AudioSource::PruneOneShots() {
    AudioDevice* d = Dev();
    if (!d) return;
    std::erase_if(oneShots_, [d](const OneShot& s) {
        // A paused voice answers false to IsPlaying, so without the second test a paused one-shot
        // would be destroyed and could not resume.
        if (d->IsPlaying(s.voice) || d->IsPaused(s.voice)) return false;
        d->DestroyVoice(s.voice);
        return true;
    });
}

// Runs from both OnDestroy and the destructor; the reset handle makes a second call harmless.
void AudioSource::ReleaseVoices() {
    if (AudioDevice* d = Dev()) {
        d->DestroyVoice(voice_);
        for (auto& s : oneShots_) d->DestroyVoice(s.voice);
    }
    oneShots_.clear();
    voice_ = 0;
    device_.reset();
}

void AudioSource::Awake() { Bind(); }

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { ReleaseVoices(); }

std::string AudioSource::Describe() const {
    std::ostringstream s;
    s << "clip=" << (clip_ ? clip_->name() : "-") << " volume=" << volume_ << (loop_ ? " loop" : "")
      << (mute_ ? " mute" : "") << (isPlaying() ? " playing" : "");
    return s.str();
}

}  // namespace engine
