/*
 * Registers the builders of two sound templates: a sound object with a silent source, and the
 * background music with its tracks and looping source.
 */
#include "framework/sound/SoundContent.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/flow/MainLoop.h"
#include "framework/sound/AudioPlayManager.h"
#include "framework/sound/SoundMgr.h"
#include "framework/sound/SoundPlay.h"

using engine::AudioSource;
using engine::GameObject;

namespace {

void BuildSoundPrefab(GameObject& root) {
    auto* source = root.AddComponent<AudioSource>();
    source->playOnAwake = false;
    root.AddComponent<SoundPlay>();
}

void BuildBgMusic(GameObject& root) {
    auto* manager = root.AddComponent<AudioPlayManager>();
    auto& clips = engine::Audio::Clips(root.world());
    // The order is the track index that SwitchBgMusic takes.
    for (const char* track : {"Music/lobby", "Music/match", "Music/final"})
        manager->allAudioClipBg.push_back(clips.Load(track));
    root.AddComponent<FrameWork::KeepAcrossScenes>();

    // AudioPlayManager finds its source by this child name; under another name it would have none
    // to control.
    auto* play = GameObject::Create(AudioPlayManager::kSourceChild, &root);
    auto* source = play->AddComponent<AudioSource>();
    // Must agree with the manager's initial curAudioIndex of 0, because SwitchBgMusic ignores a
    // request for the index it holds as current.
    source->SetClip(manager->allAudioClipBg[0]);
    source->SetLoop(true);
    source->playOnAwake = true;
}

}  // namespace

void RegisterSoundContent(engine::World& world) {
    auto& res = world.resources();
    res.RegisterTemplate(SoundMgr::kSoundPrefabPath, BuildSoundPrefab);
    res.RegisterTemplate(kBgMusicPath, BuildBgMusic);
}
