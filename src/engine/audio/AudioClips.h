#pragma once
// Clips by resource path ("Sound/click", "Music/lobby"), loaded once from <root>/<path>.wav and kept.
// The root defaults to the "assets" folder next to the running binary, where the build writes the generated
// sounds; SetRoot changes it at start-up.
// A path that does not load logs one warning the first time and answers null from then on without touching
// the disk again; callers then play nothing.
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClips {
public:
    AudioClips();
    explicit AudioClips(std::string root);

    void SetRoot(std::string root);  // forgets everything cached, found or missing
    const std::string& Root() const { return root_; }
    // "<folder of the running binary>/assets" (or "assets" when that folder cannot be found).
    static std::string DefaultRoot();

    AudioClipPtr Load(const std::string& path);
    // Makes `path` answer `clip` without a file (clips made in code).
    void Add(const std::string& path, AudioClipPtr clip);
    bool IsCached(const std::string& path) const;
    void Clear();

private:
    std::string root_;
    std::unordered_map<std::string, AudioClipPtr> cache_;  // null: known missing
};

}  // namespace engine
