/*
 * Answers clip requests from one map that holds failures as null entries beside the clips found.
 * Load fills it from disk and Add from code, while SetRoot and Clear empty it, so the next Load of
 * a path reads the disk again.
 */
#include "engine/audio/AudioClips.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

AudioClips::AudioClips() : root_(DefaultRoot()) {}
AudioClips::AudioClips(std::string root) : root_(std::move(root)) {}

std::string AudioClips::DefaultRoot() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // The fallback is a relative path, so it depends on the working directory.
    if (ec || exe.empty()) return "assets";
    return (exe.parent_path() / "assets").string();
}

void AudioClips::SetRoot(std::string root) {
    root_ = std::move(root);
    cache_.clear();
}

AudioClipPtr AudioClips::Load(const std::string& path) {
    auto it = cache_.find(path);
    if (it != cache_.end()) return it->second;
    std::string error = "empty path";
    AudioClipPtr clip;
    if (!path.empty()) clip = AudioClip::LoadWav(root_ + "/" + path + ".wav", path, &error);
    if (!clip) Log::Warn("audio: no clip \"", path, "\" under ", root_, " (", error, ")");
    cache_.emplace(path, clip);
    return clip;
}

// Assignment replaces an existing entry, so it also overrides a path remembered as missing.
void AudioClips::Add(const std::string& path, AudioClipPtr clip) { cache_[path] = std::move(clip); }

bool AudioClips::IsCached(const std::string& path) const {
    auto it = cache_.find(path);
    return it != cache_.end() && it->second;
}

void AudioClips::Clear() { cache_.clear(); }

}  // namespace engine
