#include "engine/audio/SdlMixerAudioDevice.h"

#include <SDL_mixer.h>
#include <dlfcn.h>

#include <atomic>
#include <cmath>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/SdlLibrary.h"

namespace engine {
namespace {

#define ARENA_MIXER_FUNCTIONS(X) X(Mix_AllocateChannels) X(Mix_CloseAudio) X(Mix_FreeChunk) X(Mix_HaltChannel) X(Mix_LoadWAV_RW) X(Mix_OpenAudio) X(Mix_Pause) X(Mix_PlayChannel) X(Mix_Playing) X(Mix_Resume) X(Mix_Volume)

// SDL_mixer and its decoders, loaded by the first sound device: a run without sound never loads them.
struct MixerApi {
    ARENA_MIXER_FUNCTIONS(ARENA_LIBRARY_FUNCTION)
    bool ok = false;
};

const MixerApi& Mixer() {
    static const MixerApi api = [] {
        static SharedLibrary lib("libSDL2_mixer-2.0.so.0");
        MixerApi api;
        bool ok = lib.Open();
        ARENA_MIXER_FUNCTIONS(ARENA_LIBRARY_BIND)
        api.ok = ok;
        return api;
    }();
    return api;
}

constexpr int kInitialChannels = 16;
std::atomic<bool> g_reportedFailure{false};
std::atomic<bool> g_mixerTaken{false};  // the mixer's channels are process-wide: one device may own them

void ReportFailure(const char* what) {
    if (!g_reportedFailure.exchange(true)) Log::Warn("audio: ", what, " (", Sdl().SDL_GetError(), "); playing silently");
}

int MixerVolume(float volume) { return int(std::lround(volume * MIX_MAX_VOLUME)); }

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA's library prints its own lines to stderr when it finds no sound card; SDL reports the same
// failure to us, and that one line is enough. SDL loads the library itself, so it is reached by name.
void QuietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!lib) return;
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"))) set(IgnoreAlsaMessage);
}

}  // namespace

SdlMixerAudioDevice::SdlMixerAudioDevice() {
    if (g_mixerTaken.exchange(true)) {
        Log::Warn("audio: another device already owns the mixer; this one plays silently");
        return;
    }
    owner_ = true;
    if (!Mixer().ok || !Sdl().ok) {
        if (!g_reportedFailure.exchange(true)) Log::Warn("audio: cannot load the mixer library; playing silently");
        return;
    }
    QuietAlsa();
    if (Sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ReportFailure("cannot start SDL audio");
        return;
    }
    sdlAudio_ = true;
    if (Mixer().Mix_OpenAudio(AudioClip::kDefaultFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        ReportFailure("cannot open the audio device");
        Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudio_ = false;
        return;
    }
    open_ = true;
    channelOwner_.assign(size_t(Mixer().Mix_AllocateChannels(kInitialChannels)), 0);
}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
    if (open_) {
        Mixer().Mix_HaltChannel(-1);  // no chunk may be freed while a channel still reads it
        for (auto& [key, cached] : chunks_) Mixer().Mix_FreeChunk(cached.chunk);
        Mixer().Mix_CloseAudio();
    }
    if (sdlAudio_) Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (owner_) g_mixerTaken = false;
}

Mix_Chunk* SdlMixerAudioDevice::ChunkFor(const AudioClipPtr& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) {
        if (it->second.clip.lock() == clip) return it->second.chunk;
        // A dead clip whose address was reused: its chunk belongs to nobody now.
        Mixer().Mix_FreeChunk(it->second.chunk);
        chunks_.erase(it);
    }
    // Going through WAV bytes lets the mixer convert rate and channel layout to the device's format.
    const std::vector<uint8_t> wav = clip->EncodeWav();
    Mix_Chunk* chunk = Mixer().Mix_LoadWAV_RW(Sdl().SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
    if (!chunk) {
        Log::Warn("audio: cannot convert clip ", clip->name(), " (", Sdl().SDL_GetError(), ")");
        return nullptr;
    }
    chunks_[clip.get()] = {clip, chunk};
    return chunk;
}

int SdlMixerAudioDevice::FreeChannel() {
    for (size_t i = 0; i < channelOwner_.size(); ++i)
        if (channelOwner_[i] == 0) return int(i);
    const int more = Mixer().Mix_AllocateChannels(int(channelOwner_.size() * 2));
    const int first = int(channelOwner_.size());
    channelOwner_.resize(size_t(more), 0);
    return first < more ? first : -1;
}

void SdlMixerAudioDevice::StartChannel(int channel, Mix_Chunk* chunk, const Voice& v) {
    Mixer().Mix_Volume(channel, MixerVolume(v.volume));
    Mixer().Mix_PlayChannel(channel, chunk, v.Repeats() ? -1 : 0);
}

void SdlMixerAudioDevice::OnStart(VoiceId id, const Voice& v) {
    if (!open_) return;
    Mix_Chunk* chunk = ChunkFor(v.clip);
    if (!chunk) return;
    const int channel = FreeChannel();
    if (channel < 0) return;
    channelOwner_[size_t(channel)] = id;
    channelOf_[id] = channel;
    StartChannel(channel, chunk, v);
}

void SdlMixerAudioDevice::OnHalt(VoiceId id) {
    auto it = channelOf_.find(id);
    if (it == channelOf_.end()) return;
    Mixer().Mix_HaltChannel(it->second);
    channelOwner_[size_t(it->second)] = 0;
    channelOf_.erase(it);
}

void SdlMixerAudioDevice::OnPause(VoiceId id, bool paused) {
    auto it = channelOf_.find(id);
    if (it == channelOf_.end()) return;
    if (paused) Mixer().Mix_Pause(it->second); else Mixer().Mix_Resume(it->second);
}

void SdlMixerAudioDevice::OnVolume(VoiceId id, float volume) {
    auto it = channelOf_.find(id);
    if (it != channelOf_.end()) Mixer().Mix_Volume(it->second, MixerVolume(volume));
}

void SdlMixerAudioDevice::OnUpdate() {
    if (!open_) return;
    // A voice whose loop flag was set after it started would otherwise fall silent at the mixer's end of the clip.
    for (auto& [id, channel] : channelOf_) {
        const Voice& v = Voices().at(id);
        if (v.Repeats() && !Mixer().Mix_Playing(channel))
            if (Mix_Chunk* chunk = ChunkFor(v.clip)) StartChannel(channel, chunk, v);
    }
    // Chunks of clips nobody holds any more.
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (it->second.clip.expired()) {
            Mixer().Mix_FreeChunk(it->second.chunk);
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

std::unique_ptr<AudioDevice> CreateAudioDevice(bool headless) {
    if (headless) return std::make_unique<NullAudioDevice>();
    return std::make_unique<SdlMixerAudioDevice>();
}

}  // namespace engine
