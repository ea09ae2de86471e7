/*
 * Plays one clip on the object's audio source, then returns the object to the pool, either by a
 * timed call after the clip's length or through Stop. A looping play sets no timer and lasts until
 * it is stopped.
 */
#include "framework/sound/SoundPlay.h"

#include "framework/flow/PoolMgr.h"

namespace {
const std::string kFinish = "OnFxPlayFinish";
}

void SoundPlay::Awake() {
    mAudioPlayer = GetComponent<engine::AudioSource>();
    BindMethod(kFinish, [this] { OnFxPlayFinish(); });
}

void SoundPlay::PlayFx(const engine::AudioClipPtr& clip, float volume, bool loop) {
    if (!clip) {
        FrameWork::PoolMgr::Instance()->ReuseGameObject(gameObject());
        return;
    }
    // A finish still pending from an effect that was stopped early must not cut this one short.
    CancelInvoke(kFinish);
    haveFinish = false;
    if (engine::AudioSource* source = mAudioPlayer.get()) {
        source->SetVolume(volume);
        source->SetLoop(loop);
        source->PlayOneShot(clip);
    }
    if (!loop) Invoke(kFinish, float(clip->length()));
}

void SoundPlay::OnFxPlayFinish() {
    // Stopping an effect that has already finished must not hand the same object to the pool
    // twice.
    if (haveFinish) return;
    // After an early Stop the timer is still pending.
    CancelInvoke(kFinish);
    if (engine::AudioSource* source = mAudioPlayer.get()) source->Stop();
    FrameWork::PoolMgr::Instance()->ReuseGameObject(gameObject());
    haveFinish = true;
}

void SoundPlay::Stop() {
    if (engine::AudioSource* source = mAudioPlayer.get()) source->Stop();
    OnFxPlayFinish();
}
