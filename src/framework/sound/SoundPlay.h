#pragma once
// The pooled one-shot player: plays one effect, then goes back to the pool by itself.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class SoundPlay : public engine::Component {
public:
    engine::Ref<engine::AudioSource> mAudioPlayer;
    bool haveFinish = false;

    void Awake() override;
    void PlayFx(const engine::AudioClipPtr& clip, float volume, bool loop);
    void Stop();
    void OnFxPlayFinish();
    bool WantsFrameCalls() const override { return false; }
};
