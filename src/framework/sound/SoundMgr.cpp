/*
 * Takes an effect name through clip, template and pooled object to a playing SoundPlay, which
 * later hands the object back to the pool by itself. Each early exit returns null without playing
 * anything, and of these only a missing template is logged, once per manager.
 */
#include "framework/sound/SoundMgr.h"

#include "data/profile/AccountData.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/flow/PoolMgr.h"
#include "framework/sound/SoundPlay.h"

SoundPlay* SoundMgr::PlaySoundEffect(const std::string& name) {
    if (!AccountData::enableSound) return nullptr;
    engine::AudioClipPtr clip = engine::Audio::LoadClip("Sound/" + name);
    if (!clip) return nullptr;

    // Looked up per request (one map lookup): templates belong to a world, and a kept pointer would outlive it.
    engine::Resources& res = engine::World::Current().resources();
    // Overwritten on each request that gets this far, so it returns to null when the current world
    // lacks the template.
    soundPrefab = res.HasTemplate(kSoundPrefabPath) ? res.LoadTemplate(kSoundPrefabPath) : nullptr;
    if (!soundPrefab) {
        if (!missingReported_) engine::Log::Warn("sound: no player template ", kSoundPrefabPath);
        missingReported_ = true;
        return nullptr;
    }

    auto* pool = FrameWork::PoolMgr::Instance();
    engine::GameObject* player = pool->GetGameObject(soundPrefab, engine::Vector3(0, 0, 0), nullptr);
    if (!player) return nullptr;
    auto* play = player->GetComponent<SoundPlay>();
    if (!play) {
        // Without SoundPlay nothing would bring this object back later.
        pool->ReuseGameObject(player);
        return nullptr;
    }
    play->PlayFx(clip, 1, false);
    return play;
}
