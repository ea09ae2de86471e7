#pragma once
// The background music: one looping source (the child "BgMusicPlay") whose track changes on switchBgMusic.
//
// Tracks by index: 0 the lobby (taken to be playing when the object starts), 1 the match, 2 the match's last
// cars. The source's volume follows the stored music switch (AccountData::enableMusic): 1 when on, 0 when
// off, set before the music is first heard and again whenever the stored value changes (a profile load, the
// settings). Music switched off keeps running silently, so track switches go on and switching it on again
// lets the current track be heard.
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class AudioPlayManager : public engine::Component {
public:
    static constexpr const char* kSourceChild = "BgMusicPlay";

    std::vector<engine::AudioClipPtr> allAudioClipBg;
    int curAudioIndex = 0;

    static AudioPlayManager* GetAudioPlayManagerInstance() { return audioPlayManagerInstance.get(); }
    static engine::AudioSource* GetBgMusicAudio() { return bgAudioSurce.get(); }

    // Handler of switchBgMusic: plays the track at audioIndex from its start, unless it is the one playing
    // or not a track.
    void SwitchBgMusic(int audioIndex);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    static inline engine::Ref<engine::AudioSource> bgAudioSurce;
    static inline engine::Ref<AudioPlayManager> audioPlayManagerInstance;

    engine::AudioSource* OwnSource() const;
    void ApplyMusicSwitch(engine::AudioSource* source);
    std::optional<bool> appliedMusic_;
};
