#pragma once
// Sound effects by name: "Sound/<name>" played once on a pooled player while the player's sound is on.
#include <string>

#include "engine/core/Resources.h"
#include "base/Singleton.h"

class SoundPlay;

class SoundMgr : public FrameWork::Singleton<SoundMgr> {
public:
    static constexpr const char* kSoundPrefabPath = "Prefabs/Effect/SoundPrefab";

    SoundMgr() = default;

    // The player that plays it, or null (sound off, no such clip, no player template). Callers may ignore it.
    SoundPlay* PlaySoundEffect(const std::string& name);

    // The one-shot player template of the current world; null when none is registered.
    const engine::Template* soundPrefab = nullptr;

private:
    bool missingReported_ = false;
};
