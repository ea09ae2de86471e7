/*
 * Loads, holds and writes sound clips as interleaved 16-bit samples. LoadWav normally parses just
 * the header and remembers the file; the first call to pcm() then reads and converts the samples,
 * once even if several threads ask together. Clips built from memory hold their samples from the
 * start. Both WAV paths go through ReadHeader, which refuses the formats DecodeSamples cannot
 * convert, so the conversion itself has no error case.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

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
    // NaN must go first, since clamp lets it through and lround has no defined result for it.
    if (!(x == x)) return 0;  // NaN
    x = std::clamp(x, -1.0f, 1.0f);
    // The scale is symmetric: 1 gives 32767, -1 gives -32767 and 0.5 gives 16384.
    return int16_t(std::lround(x * 32767.0f));
}

std::shared_ptr<AudioClip> Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return nullptr;
}

}  // namespace

namespace {

// A file's format as its header says, and where its samples lie.
struct WavHeader {
    int format = 0, channels = 0, bits = 0;
    uint32_t frequency = 0;
    size_t dataOffset = 0, dataSize = 0;
    // Right only for a header ReadHeader accepted, where format 1 means 16 bits and format 3 means
    // 32.
    size_t SampleBytes() const { return format == 1 ? 2 : 4; }
    // Whole frames' worth of samples in the data chunk.
    size_t Count() const { return dataSize / SampleBytes() / size_t(channels) * size_t(channels); }
};

enum class HeaderRead { kOk, kFault, kNeedMore };

// Reads the header from the first bytes of a file of `total` bytes (all of it, or a prefix of at
// least 12 bytes). kNeedMore: a chunk the walk must read lies beyond the prefix.
HeaderRead ReadHeader(std::span<const uint8_t> bytes, size_t total, WavHeader& h, const char** why) {
    const uint8_t* b = bytes.data();
    const size_t have = bytes.size();
    auto fault = [&](const char* w) {
        *why = w;
        return HeaderRead::kFault;
    };
    // The length test comes first so that memcmp never reads beyond a short or empty buffer.
    if (have < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        return fault("not a RIFF/WAVE file");
    bool data = false;
    size_t pos = 12;
    while (pos + 8 <= total) {
        // The chunk lies within the file but past the bytes at hand. DecodeWav passes the whole
        // file, so there this cannot happen.
        if (pos + 8 > have) return HeaderRead::kNeedMore;
        const uint8_t* chunk = b + pos;
        const size_t size = Read32(chunk + 4);
        const size_t body = pos + 8;
        // Cannot wrap below zero, as the loop condition keeps body within total.
        const size_t avail = total - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > avail) return fault("bad fmt chunk");
            // The fields read below all lie in the first 40 bytes of the chunk, so a longer one
            // need not be wholly in the prefix.
            if (body + std::min<size_t>(size, 40) > have) return HeaderRead::kNeedMore;
            h.format = Read16(b + body);
            h.channels = Read16(b + body + 2);
            h.frequency = Read32(b + body + 4);
            h.bits = Read16(b + body + 14);
            if (h.format == 0xFFFE) {  // extensible: the real format is the first two bytes of the sub-format GUID
                if (size < 40) return fault("bad extensible fmt chunk");
                h.format = Read16(b + body + 24);
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            h.dataOffset = body;
            h.dataSize = std::min(size, avail);  // a truncated file keeps what it has
            data = true;
            // The walk ends at the data chunk, so a fmt chunk placed after it is not seen and the
            // file is refused with "no fmt chunk".
            break;
        }
        // A chunk that claims more than the file holds ends the walk, and the tests below report
        // what was not found.
        if (size > avail) break;
        // A chunk of 5 bytes whose body starts at 20 puts the next one at 26.
        pos = body + size + (size & 1);  // chunks are padded to even length
    }
    // Count divides by the channels, so zero must not get past here.
    if (h.channels == 0) return fault("no fmt chunk");
    if (!data) return fault("no data chunk");
    if (h.channels != 1 && h.channels != 2) return fault("only mono or stereo");
    if (h.frequency == 0 || h.frequency > 384000) return fault("bad sample rate");
    if (!(h.format == 1 && h.bits == 16) && !(h.format == 3 && h.bits == 32))
        return fault("only 16-bit PCM or 32-bit float samples");
    return HeaderRead::kOk;
}

// The samples of a data chunk (count of them, in the header's format) as 16-bit PCM.
std::vector<int16_t> DecodeSamples(const uint8_t* data, size_t count, const WavHeader& h) {
    std::vector<int16_t> pcm(count);
    if (h.format == 1) {
        for (size_t i = 0; i < count; ++i) pcm[i] = int16_t(Read16(data + 2 * i));
    } else {
        for (size_t i = 0; i < count; ++i) {
            // Built byte by byte and then copied, so neither the buffer's alignment nor the
            // machine's byte order matters.
            const uint32_t raw = Read32(data + 4 * i);
            float f;
            std::memcpy(&f, &raw, 4);
            pcm[i] = ToPcm(f);
        }
    }
    return pcm;
}

}  // namespace

// What a clip loaded from a file needs to fetch its samples later. Clips made from samples in
// memory have none.
struct AudioClip::Source {
    std::string file;
    WavHeader header;
};

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> pcm)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), frames_(pcm.size() / size_t(channels)),
      pcm_(std::move(pcm)) {
    // Set from the start, so pcm() does not go on to Decode, which needs a source.
    decoded_ = true;
}

AudioClip::AudioClip(std::string name, int channels, int frequency, size_t frames, std::unique_ptr<Source> source)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), frames_(frames), source_(std::move(source)) {}

AudioClip::~AudioClip() = default;

const std::vector<int16_t>& AudioClip::pcm() const {
    // The acquire pairs with the release at the end of Decode: a thread that sees true also sees
    // the filled samples and can skip call_once.
    if (!decoded_.load(std::memory_order_acquire)) std::call_once(decodeOnce_, [this] { Decode(); });
    return pcm_;
}

bool AudioClip::IsDecoded() const { return decoded_.load(std::memory_order_acquire); }

// Reads exactly the frames counted at load time. If the file has since gone or become shorter, the
// clip gets silence of the same length, so the sample count stays true to frames_, and the read is
// not tried again.
void AudioClip::Decode() const {
    const WavHeader& h = source_->header;
    const size_t count = frames_ * size_t(channels_);
    std::vector<uint8_t> bytes(count * h.SampleBytes());
    std::ifstream in(source_->file, std::ios::binary);
    if (in && in.seekg(std::streamoff(h.dataOffset)) &&
        in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) {
        pcm_ = DecodeSamples(bytes.data(), count, h);
    } else {
        Log::Warn("audio: cannot read the samples of \"", name_, "\" from ", source_->file, "; it plays silence");
        pcm_.assign(count, 0);
    }
    // Must stay after pcm_ is filled, as other threads read it without a lock once they see this
    // flag.
    decoded_.store(true, std::memory_order_release);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency, std::vector<int16_t> pcm) {
    if (channels != 1 && channels != 2) return nullptr;
    // Only whole frames are accepted: 5 samples in stereo are refused, while an empty list makes a
    // clip of no frames. The channel test above keeps the remainder from dividing by zero.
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
    // Tested before pcm(), so a request out of range does not load the samples.
    if (channel < 0 || channel >= channels_ || frame >= samples()) return 0;
    // Frame 3, channel 1 of a stereo clip is sample 7. Dividing by 32768 maps the lowest value,
    // -32768, to exactly -1.
    return float(pcm()[frame * size_t(channels_) + size_t(channel)]) / 32768.0f;
}

float AudioClip::Peak() const {
    int peak = 0;
    // Widened to int first, because the magnitude of -32768 does not fit 16 bits.
    for (int16_t s : pcm()) peak = std::max(peak, std::abs(int(s)));
    return float(peak) / 32768.0f;
}

std::shared_ptr<AudioClip> AudioClip::DecodeWav(std::span<const uint8_t> bytes, std::string name, std::string* error) {
    WavHeader h;
    const char* why = "";
    if (ReadHeader(bytes, bytes.size(), h, &why) != HeaderRead::kOk) return Fail(error, why);
    return Create(std::move(name), h.channels, int(h.frequency), DecodeSamples(bytes.data() + h.dataOffset, h.Count(), h));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& file, std::string name, std::string* error) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return Fail(error, "cannot open file");
    std::streamoff size = in.tellg();
    if (size < 0 || size > (std::streamoff(1) << 30)) return Fail(error, "cannot read file");  // not a regular file, or absurd
    // The header first: the samples wait until something plays or reads them.
    constexpr std::streamoff kPrefix = 4096;
    std::vector<uint8_t> bytes(static_cast<size_t>(std::min(size, kPrefix)));
    in.seekg(0);
    // An empty file skips the read and is refused by ReadHeader as not a RIFF/WAVE file.
    if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
        return Fail(error, "cannot read file");
    WavHeader h;
    const char* why = "";
    switch (ReadHeader(bytes, size_t(size), h, &why)) {
    case HeaderRead::kFault:
        return Fail(error, why);
    case HeaderRead::kNeedMore:  // a header longer than the prefix: read it all, as one read
        bytes.resize(static_cast<size_t>(size));
        in.seekg(0);
        if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return Fail(error, "cannot read file");
        return DecodeWav(bytes, std::move(name), error);
    case HeaderRead::kOk:
        break;
    }
    // Count has already dropped an incomplete last frame: 10 bytes of 16-bit stereo hold 5
    // samples, of which 4 count, giving 2 frames.
    const size_t frames = h.Count() / size_t(h.channels);
    auto source = std::make_unique<Source>(Source{file, h});
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), h.channels, int(h.frequency), frames, std::move(source)));
}

// Writes 16-bit PCM even for a clip that came from float samples, decoding it first if need be.
// For 100 stereo frames dataSize is 400 and the result is 444 bytes.
std::vector<uint8_t> AudioClip::EncodeWav() const {
    const std::vector<int16_t>& pcm = this->pcm();
    const uint32_t dataSize = uint32_t(pcm.size() * 2);
    std::vector<uint8_t> out(44 + size_t(dataSize));
    uint8_t* p = out.data();
    p = PutTag(p, "RIFF");
    // The RIFF size leaves out its own tag and size field, so it is 8 less than the whole: 44 - 8
    // = 36, plus the data.
    p = Put32(p, 36 + dataSize);
    p = PutTag(p, "WAVE");
    p = PutTag(p, "fmt ");
    p = Put32(p, 16);
    p = Put16(p, 1);
    p = Put16(p, uint16_t(channels_));
    p = Put32(p, uint32_t(frequency_));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    p = Put32(p, uint32_t(frequency_ * channels_ * 2));
    p = Put16(p, uint16_t(channels_ * 2));
    p = Put16(p, 16);
    p = PutTag(p, "data");
    p = Put32(p, dataSize);
    for (int16_t s : pcm) p = Put16(p, uint16_t(s));
    return out;
}

bool AudioClip::SaveWav(const std::string& file) const {
    const std::vector<uint8_t> bytes = EncodeWav();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // If the open failed, the write does nothing and the stream stays failed, so this answer
    // covers that case too.
    return bool(out);
}

}  // namespace engine
