#pragma once
// Audio through SDL2_mixer on the default output device.
// When no device opens (no sound card, no server) it logs one line per process and then behaves exactly as
// the null device: voice state still advances with Update, nothing is heard. SDL_mixer's channels belong to
// the whole process, so only one such device plays at a time; another made while it lives stays silent.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerAudioDevice final : public AudioDevice {
public:
    SdlMixerAudioDevice();
    ~SdlMixerAudioDevice() override;

    bool IsAudible() const override { return open_; }
    const char* BackendName() const override { return "sdl_mixer"; }

protected:
    void OnStart(VoiceId id, const Voice& v) override;
    void OnHalt(VoiceId id) override;
    void OnPause(VoiceId id, bool paused) override;
    void OnVolume(VoiceId id, float volume) override;
    void OnUpdate() override;

private:
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    int FreeChannel();
    void StartChannel(int channel, Mix_Chunk* chunk, const Voice& v);

    struct CachedChunk {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };

    bool owner_ = false;     // this device holds the process's mixer
    bool sdlAudio_ = false;  // the SDL audio subsystem was started by us
    bool open_ = false;
    std::vector<VoiceId> channelOwner_;  // mixer channel -> voice using it (0 = free)
    std::unordered_map<VoiceId, int> channelOf_;
    std::unordered_map<const AudioClip*, CachedChunk> chunks_;
};

}  // namespace engine
