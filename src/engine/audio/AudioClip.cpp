#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

uint16_t Read16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t Read32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
// Writers into a buffer sized up front (growing it byte by byte trips a false overflow warning in g++ 12).
uint8_t* Put16(uint8_t* p, uint16_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); return p + 2; }
uint8_t* Put32(uint8_t* p, uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i)); return p + 4; }
uint8_t* PutTag(uint8_t* p, const char* tag) { std::memcpy(p, tag, 4); return p + 4; }

int16_t ToPcm(float x) {
    if (!(x == x)) return 0;  // NaN
    x = std::clamp(x, -1.0f, 1.0f);
    return int16_t(std::lround(x * 32767.0f));
}

std::shared_ptr<AudioClip> Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return nullptr;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> pcm)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), pcm_(std::move(pcm)) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency, std::vector<int16_t> pcm) {
    if (channels != 1 && channels != 2) return nullptr;
    if (frequency <= 0 || pcm.size() % size_t(channels) != 0) return nullptr;
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, frequency, std::move(pcm)));
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, int channels, int frequency,
                                                std::span<const float> samples) {
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), ToPcm);
    return Create(std::move(name), channels, frequency, std::move(pcm));
}

float AudioClip::Sample(size_t frame, int channel) const {
    if (channel < 0 || channel >= channels_ || frame >= samples()) return 0;
    return float(pcm_[frame * size_t(channels_) + size_t(channel)]) / 32768.0f;
}

float AudioClip::Peak() const {
    int peak = 0;
    for (int16_t s : pcm_) peak = std::max(peak, std::abs(int(s)));
    return float(peak) / 32768.0f;
}

std::shared_ptr<AudioClip> AudioClip::DecodeWav(std::span<const uint8_t> bytes, std::string name, std::string* error) {
    const uint8_t* b = bytes.data();
    const size_t n = bytes.size();
    if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF/WAVE file");
    int format = 0, channels = 0, bits = 0;
    uint32_t frequency = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    while (pos + 8 <= n) {
        const uint8_t* chunk = b + pos;
        const size_t size = Read32(chunk + 4);
        const size_t body = pos + 8;
        const size_t avail = n - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > avail) return Fail(error, "bad fmt chunk");
            format = Read16(b + body);
            channels = Read16(b + body + 2);
            frequency = Read32(b + body + 4);
            bits = Read16(b + body + 14);
            if (format == 0xFFFE) {  // extensible: the real format is the first two bytes of the sub-format GUID
                if (size < 40) return Fail(error, "bad extensible fmt chunk");
                format = Read16(b + body + 24);
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = b + body;
            dataSize = std::min(size, avail);  // a truncated file keeps what it has
            break;
        }
        if (size > avail) break;
        pos = body + size + (size & 1);  // chunks are padded to even length
    }
    if (channels == 0) return Fail(error, "no fmt chunk");
    if (!data) return Fail(error, "no data chunk");
    if (channels != 1 && channels != 2) return Fail(error, "only mono or stereo");
    if (frequency == 0 || frequency > 384000) return Fail(error, "bad sample rate");
    std::vector<int16_t> pcm;
    if (format == 1 && bits == 16) {
        const size_t count = dataSize / 2 / size_t(channels) * size_t(channels);
        pcm.resize(count);
        for (size_t i = 0; i < count; ++i) pcm[i] = int16_t(Read16(data + 2 * i));
    } else if (format == 3 && bits == 32) {
        const size_t count = dataSize / 4 / size_t(channels) * size_t(channels);
        pcm.resize(count);
        for (size_t i = 0; i < count; ++i) {
            const uint32_t raw = Read32(data + 4 * i);
            float f;
            std::memcpy(&f, &raw, 4);
            pcm[i] = ToPcm(f);
        }
    } else {
        return Fail(error, "only 16-bit PCM or 32-bit float samples");
    }
    return Create(std::move(name), channels, int(frequency), std::move(pcm));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& file, std::string name, std::string* error) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return Fail(error, "cannot open file");
    // One read of the whole file: a character at a time was most of a scene's loading.
    std::streamoff size = in.tellg();
    if (size < 0 || size > (std::streamoff(1) << 30)) return Fail(error, "cannot read file");  // not a regular file, or absurd
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return Fail(error, "cannot read file");
    return DecodeWav(bytes, std::move(name), error);
}

std::vector<uint8_t> AudioClip::EncodeWav() const {
    const uint32_t dataSize = uint32_t(pcm_.size() * 2);
    std::vector<uint8_t> out(44 + size_t(dataSize));
    uint8_t* p = out.data();
    p = PutTag(p, "RIFF");
    p = Put32(p, 36 + dataSize);
    p = PutTag(p, "WAVE");
    p = PutTag(p, "fmt ");
    p = Put32(p, 16);
    p = Put16(p, 1);
    p = Put16(p, uint16_t(channels_));
    p = Put32(p, uint32_t(frequency_));
    p = Put32(p, uint32_t(frequency_ * channels_ * 2));
    p = Put16(p, uint16_t(channels_ * 2));
    p = Put16(p, 16);
    p = PutTag(p, "data");
    p = Put32(p, dataSize);
    for (int16_t s : pcm_) p = Put16(p, uint16_t(s));
    return out;
}

bool AudioClip::SaveWav(const std::string& file) const {
    const std::vector<uint8_t> bytes = EncodeWav();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

}  // namespace engine
