#pragma once
// The audio templates: the pooled one-shot player and the background music object.
namespace engine { class World; }

// "Prefabs/Effect/SoundPrefab": an AudioSource (not playing by itself) and a SoundPlay.
// "Prefabs/Audio/BgMusic": an AudioPlayManager with the three tracks (Music/lobby, Music/match, Music/final)
//   and the child "BgMusicPlay", whose looping source starts the lobby track when enabled; the object keeps
//   itself across scene changes, so place it once (the "Login" scene's music controller).
inline constexpr const char* kBgMusicPath = "Prefabs/Audio/BgMusic";

void RegisterSoundContent(engine::World& world);
