/*
 * Keeps the play state of voices in one map and reports changes to the backend through hooks.
 * Public calls look a voice up with Find; Play and PlayOneShot go through Start, and everything
 * that ends playback goes through Halt, so the state is reset in one place. Positions advance by
 * the time given to Update, not by what the backend has output.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioDevice::Voice* AudioDevice::Find(VoiceId voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

const AudioDevice::Voice* AudioDevice::Find(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

VoiceId AudioDevice::CreateVoice(AudioClipPtr clip) {
    VoiceId id;
    // After a wrap an id may still belong to a long-lived voice, so ids present in the map are
    // skipped as well.
    do id = next_++;
    while (id == 0 || voices_.count(id));  // 0 stays "no voice" after the counter wraps
    voices_[id].clip = std::move(clip);
    return id;
}

void AudioDevice::DestroyVoice(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    // Halt must precede the erase: the mixer backend looks up the voice of each channel it holds
    // with at(), which throws for a missing id.
    Halt(voice, *v);
    voices_.erase(voice);
}

bool AudioDevice::HasVoice(VoiceId voice) const { return Find(voice) != nullptr; }

void AudioDevice::SetClip(VoiceId voice, AudioClipPtr clip) {
    Voice* v = Find(voice);
    if (!v) return;
    Halt(voice, *v);
    v->clip = std::move(clip);
}

AudioClipPtr AudioDevice::Clip(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->clip : nullptr;
}

void AudioDevice::Start(VoiceId id, Voice& v, bool oneShot) {
    Halt(id, v);
    if (!v.clip) return;
    v.playing = true;
    v.oneShot = oneShot;
    OnStart(id, v);
}

void AudioDevice::Halt(VoiceId id, Voice& v) {
    // Read before the reset, so OnHalt runs just for a voice that had started; a paused one still
    // counts.
    const bool was = v.playing;
    v.playing = false;
    v.paused = false;
    v.oneShot = false;
    v.position = 0;
    if (was) OnHalt(id);
}

void AudioDevice::Play(VoiceId voice) {
    if (Voice* v = Find(voice)) Start(voice, *v, false);
}

void AudioDevice::PlayOneShot(VoiceId voice) {
    if (Voice* v = Find(voice)) Start(voice, *v, true);
}

void AudioDevice::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) Halt(voice, *v);
}

void AudioDevice::Pause(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v || !v->playing || v->paused) return;
    v->paused = true;
    OnPause(voice, true);
}

void AudioDevice::Resume(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v || !v->paused) return;
    v->paused = false;
    OnPause(voice, false);
}

void AudioDevice::SetVolume(VoiceId voice, float volume) {
    Voice* v = Find(voice);
    if (!v) return;
    // NaN is tested first because clamp would pass it through.
    v->volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    OnVolume(voice, v->volume);
}

float AudioDevice::Volume(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0.0f;
}

void AudioDevice::SetLoop(VoiceId voice, bool loop) {
    if (Voice* v = Find(voice)) v->loop = loop;
}

bool AudioDevice::Loop(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->loop;
}

bool AudioDevice::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->playing && !v->paused;
}

bool AudioDevice::IsPaused(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->paused;
}

double AudioDevice::Position(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->position : 0.0;
}

void AudioDevice::Update(double dt) {
    if (!(dt > 0)) dt = 0;  // also catches NaN
    for (auto& [id, v] : voices_) {
        if (!v.playing || v.paused) continue;
        // The clip cannot be null here: Start refuses a null clip and SetClip halts the voice
        // before swapping.
        const double length = v.clip->length();
        v.position += dt;
        if (v.position < length) continue;
        if (v.Repeats() && length > 0) {
            // The remainder copes with steps longer than the clip: with length 2, position 1.5 and
            // dt 5, 6.5 becomes 0.5. An empty clip ends even when looping, as it has no length to
            // divide by.
            v.position = std::fmod(v.position, length);
        } else {
            Halt(id, v);
        }
    }
    OnUpdate();
}

}  // namespace engine
