/*
 * Keeps one audio state per world, found through a process-wide list of weak entries and made on
 * first request. The frame system added to the world holds the strong reference, so the state
 * lives as long as that system does. The headless flag is read when a device is made, while a new
 * clip root is also handed to the states already alive.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Owned by the world's frame system, so it ends with the world's systems; the registry only watches it.
struct WorldAudio {
    explicit WorldAudio(const World* w, std::string root) : world(w), clips(std::move(root)) {}
    ~WorldAudio();
    const World* world;
    std::shared_ptr<AudioDevice> device;
    AudioClips clips;
};

struct Settings {
    bool headless = true;
    bool rootSet = false;
    std::string root;
    // A world's address may come back for a later world: entries leave when their state dies.
    std::vector<std::pair<const World*, std::weak_ptr<WorldAudio>>> worlds;
};

Settings& S() {
    static Settings s;
    return s;
}

WorldAudio::~WorldAudio() {
    auto& w = S().worlds;
    // Both tests are needed: this state's own weak entry has expired by now, but a live entry for
    // a later world at the same address must stay.
    std::erase_if(w, [this](const auto& e) { return e.first == world && e.second.expired(); });
}

std::shared_ptr<WorldAudio> Find(const World& world) {
    for (auto& [w, state] : S().worlds)
        if (w == &world)
            if (auto live = state.lock()) return live;
    return nullptr;
}

WorldAudio& StateOf(World& world) {
    if (auto found = Find(world)) return *found;
    auto state = std::make_shared<WorldAudio>(&world, Audio::ClipRoot());
    S().worlds.emplace_back(&world, state);
    // The captured pointer is what keeps the state alive after this returns. The device may still
    // be null, as asking for clips creates a state without one.
    world.AddSystem(FramePhase::Input, [state] {
        if (state->device) state->device->Update(Time::unscaledDeltaTime());
    });
    return *state;
}

}  // namespace

void Audio::SetHeadless(bool headless) { S().headless = headless; }
bool Audio::Headless() { return S().headless; }

void Audio::SetClipRoot(std::string root) {
    S().root = std::move(root);
    S().rootSet = true;
    for (auto& [w, state] : S().worlds)
        if (auto s = state.lock()) s->clips.SetRoot(S().root);
}

std::string Audio::ClipRoot() { return S().rootSet ? S().root : AudioClips::DefaultRoot(); }

AudioDevice& Audio::Device(World& world) {
    WorldAudio& s = StateOf(world);
    if (!s.device) s.device = CreateAudioDevice(S().headless);
    return *s.device;
}

AudioDevice& Audio::Device() { return Device(World::Current()); }
AudioClips& Audio::Clips(World& world) { return StateOf(world).clips; }
AudioClips& Audio::Clips() { return Clips(World::Current()); }
AudioClipPtr Audio::LoadClip(const std::string& path) { return Clips().Load(path); }

std::weak_ptr<AudioDevice> Audio::DeviceHandle(World& world) {
    // Makes the device first, so the handle does not start out empty.
    Device(world);
    return StateOf(world).device;
}

bool Audio::HasDevice(const World& world) {
    auto s = Find(world);
    return s && s->device;
}

}  // namespace engine
