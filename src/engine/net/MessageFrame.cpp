/*
 * Packs a command id and a body into one length-prefixed block of bytes, and cuts such blocks back
 * out of a stream whose reads may end anywhere. Append collects bytes in the cutter's buffer,
 * passes each frame it cuts to Decode and hands the result to the sink. Integers are built byte by
 * byte, so the host's byte order plays no part.
 */
#include "engine/net/MessageFrame.h"

#include <cstring>

namespace engine {

namespace {
std::uint16_t ReadU16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t ReadU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v & 0xFF));
    out.push_back(std::uint8_t(v >> 8));
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t((v >> (8 * i)) & 0xFF));
}
}  // namespace

std::optional<std::vector<std::uint8_t>> MessageFrame::Encode(std::int16_t commandId, std::string_view body) {
    if (body.size() > kMaxBody) return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(kLengthField + kHeader + body.size());
    // A 3-byte body gives the length 9 and then the 6-byte header, 11 bytes in all. The kMaxBody
    // check above keeps this sum within 16 bits.
    PutU16(out, std::uint16_t(kHeader + body.size()));
    PutU16(out, std::uint16_t(commandId));
    PutU32(out, std::uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

DecodedMessage FrameCutter::Decode(const std::uint8_t* data, std::size_t n) {
    DecodedMessage m;
    if (n == 0) return m;  // an empty message: command 0, no body
    if (n < MessageFrame::kHeader) {
        m.malformed = true;
        m.error = "frame of " + std::to_string(n) + " bytes is shorter than its header";
        if (n >= 2) m.commandId = std::int16_t(ReadU16(data));
        return m;
    }
    m.commandId = std::int16_t(ReadU16(data));
    std::int32_t length = std::int32_t(ReadU32(data + 2));
    if (length <= 0) return m;  // no body
    // n is at least kHeader here, so the subtraction cannot wrap. A frame of 10 bytes has room for
    // a body of 4; a stated 5 is refused.
    if (std::size_t(length) > n - MessageFrame::kHeader) {
        m.malformed = true;
        m.error = "body length " + std::to_string(length) + " is larger than the frame (" +
                  std::to_string(n - MessageFrame::kHeader) + " bytes)";
        return m;
    }
    m.body.assign(reinterpret_cast<const char*>(data + MessageFrame::kHeader), std::size_t(length));
    return m;
}

void FrameCutter::Append(const std::uint8_t* data, std::size_t n, const Sink& sink) {
    if (n) buffer_.insert(buffer_.end(), data, data + n);
    std::size_t pos = 0;
    while (buffer_.size() - pos > MessageFrame::kLengthField) {
        std::size_t len = ReadU16(buffer_.data() + pos);
        if (buffer_.size() - pos - MessageFrame::kLengthField < len) break;
        sink(Decode(buffer_.data() + pos + MessageFrame::kLengthField, len));
        pos += MessageFrame::kLengthField + len;
    }
    // One erase after the loop, so the remainder moves to the front once per call, not once per
    // frame.
    buffer_.erase(buffer_.begin(), buffer_.begin() + std::ptrdiff_t(pos));
}

}  // namespace engine
