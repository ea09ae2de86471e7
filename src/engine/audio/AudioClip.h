#pragma once
// A decoded sound: interleaved 16-bit PCM, mono or stereo, immutable once made.
// Clips are shared (std::shared_ptr<const AudioClip>): a voice keeps its clip alive while it holds it.
// A clip loaded from a file knows its format and length from the file's header; its samples are read
// and decoded the first time anything asks for them (only output and analysis do), the same samples
// an eager decode gives.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kDefaultFrequency = 44100;
    ~AudioClip();

    // `pcm` is interleaved (L R L R ... for stereo). Nothing when channels is not 1 or 2, the frequency is not
    // positive or the data does not hold whole frames.
    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency, std::vector<int16_t> pcm);
    // Float samples in -1..1 (clamped), stored as 16-bit.
    static std::shared_ptr<AudioClip> FromFloat(std::string name, int channels, int frequency,
                                                std::span<const float> samples);

    // RIFF/WAVE: PCM 16-bit or IEEE float 32-bit, mono or stereo. Nothing on any fault; `error` says why.
    static std::shared_ptr<AudioClip> DecodeWav(std::span<const uint8_t> bytes, std::string name,
                                                std::string* error = nullptr);
    // Reads the header now and the samples at first use. Should the file no longer read then, the
    // clip keeps its length and sounds as silence (with a warning).
    static std::shared_ptr<AudioClip> LoadWav(const std::string& file, std::string name,
                                              std::string* error = nullptr);
    // 16-bit PCM RIFF/WAVE.
    std::vector<uint8_t> EncodeWav() const;
    bool SaveWav(const std::string& file) const;

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Frames (samples per channel).
    size_t samples() const { return frames_; }
    // Seconds.
    double length() const { return double(samples()) / double(frequency_); }

    // One sample as -1..1; 0 outside the clip.
    float Sample(size_t frame, int channel = 0) const;
    // Largest absolute sample over all channels, 0..1.
    float Peak() const;
    const std::vector<int16_t>& pcm() const;
    // Whether the samples are in memory (false for a loaded clip nothing has asked for yet).
    bool IsDecoded() const;

    struct Source;  // where a loaded clip's samples still lie

private:
    AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> pcm);
    AudioClip(std::string name, int channels, int frequency, size_t frames, std::unique_ptr<Source> source);
    void Decode() const;

    std::string name_;
    int channels_;
    int frequency_;
    size_t frames_;
    std::unique_ptr<Source> source_;  // null for a clip made from samples
    mutable std::once_flag decodeOnce_;
    mutable std::atomic<bool> decoded_{false};
    mutable std::vector<int16_t> pcm_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
