#include "framework/sound/AudioPlayManager.h"

#include "data/profile/AccountData.h"
#include "engine/core/GameObject.h"
#include "base/DelegateMgr.h"

engine::AudioSource* AudioPlayManager::OwnSource() const {
    engine::GameObject* child = gameObject()->FindChild(kSourceChild);
    return child ? child->GetComponent<engine::AudioSource>() : nullptr;
}

void AudioPlayManager::ApplyMusicSwitch(engine::AudioSource* source) {
    appliedMusic_ = AccountData::enableMusic;
    if (source) source->SetVolume(*appliedMusic_ ? 1.0f : 0.0f);
}

// The child's source may start playing as soon as it is enabled, before Start: it must not be heard at a
// volume the player switched off.
void AudioPlayManager::Awake() { ApplyMusicSwitch(OwnSource()); }

void AudioPlayManager::Start() {
    audioPlayManagerInstance = this;
    if (!bgAudioSurce) bgAudioSurce = OwnSource();
    ApplyMusicSwitch(GetBgMusicAudio());
    // Added at each start and never removed: the music object starts once and lasts the whole run.
    FrameWork::DelegateMgr::Instance()->switchBgMusic.Add(this, &AudioPlayManager::SwitchBgMusic);
}

void AudioPlayManager::LateUpdate() {
    if (appliedMusic_ != AccountData::enableMusic) ApplyMusicSwitch(GetBgMusicAudio());
}

void AudioPlayManager::SwitchBgMusic(int audioIndex) {
    if (audioIndex < 0 || audioIndex >= int(allAudioClipBg.size()) || audioIndex == curAudioIndex) return;
    curAudioIndex = audioIndex;
    engine::AudioSource* source = GetBgMusicAudio();
    if (!source) return;
    source->SetClip(allAudioClipBg[size_t(audioIndex)]);
    source->Play();
}
