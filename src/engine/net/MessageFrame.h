#pragma once
// The message server's frame, all integers little-endian:
//   u16 length (bytes after this field: 6 + body length) | i16 command id | i32 body length | body
// FrameCutter turns a byte stream into frames; an incomplete frame waits for more bytes. A frame
// whose inner fields do not fit its length is reported and skipped: the stream goes on with the
// next frame.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct MessageFrame {
    static constexpr std::size_t kLengthField = 2;
    static constexpr std::size_t kHeader = 6;  // command id and body length
    static constexpr std::size_t kMaxBody = 0xFFFF - kHeader;  // 65529

    // The whole frame, or none when the body is larger than kMaxBody.
    static std::optional<std::vector<std::uint8_t>> Encode(std::int16_t commandId, std::string_view body);
};

struct DecodedMessage {
    std::int16_t commandId = 0;
    std::string body;        // empty when there is none
    bool malformed = false;  // the inner fields did not fit: the body was dropped
    std::string error;
};

class FrameCutter {
public:
    using Sink = std::function<void(DecodedMessage&&)>;
    // Appends bytes and hands every complete frame to sink, in order. The kept remainder is
    // always shorter than one largest frame.
    void Append(const std::uint8_t* data, std::size_t n, const Sink& sink);
    std::size_t pending() const { return buffer_.size(); }
    void Clear() { buffer_.clear(); }

    // One message from the bytes after the length field.
    static DecodedMessage Decode(const std::uint8_t* data, std::size_t n);

private:
    std::vector<std::uint8_t> buffer_;
};

}  // namespace engine
