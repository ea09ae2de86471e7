#pragma once
// Per-world audio: one device and one clip cache for each World, made at first use and gone with the world.
//
// The device is the null one while the process is headless (the default, so tests never open a sound card);
// the app calls SetHeadless(false) at start-up when it plays with sound. The choice applies to devices made
// afterwards. The first request also adds a world system that advances the device once per frame, at the
// start of the frame, by the real (unscaled) frame time, so voices started in a frame begin at 0.
#include <memory>
#include <string>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

class World;

class Audio {
public:
    static void SetHeadless(bool headless);
    static bool Headless();

    // Where every world's clips load from; changing it forgets what the live worlds have cached.
    // Defaults to AudioClips::DefaultRoot() (the assets folder next to the binary).
    static void SetClipRoot(std::string root);
    static std::string ClipRoot();

    // The world's device and clips (the current world's when none is given).
    static AudioDevice& Device(World& world);
    static AudioDevice& Device();
    static AudioClips& Clips(World& world);
    static AudioClips& Clips();
    // A clip by resource path ("Sound/click") from the current world's cache; null when it does not load.
    static AudioClipPtr LoadClip(const std::string& path);

    // For sources, which must not keep a device alive nor use one that went with its world.
    static std::weak_ptr<AudioDevice> DeviceHandle(World& world);
    static bool HasDevice(const World& world);
};

}  // namespace engine
