// Fuzz target: the frame cutter and decoder. Any byte stream, cut at any point, gives the same
// messages as in one piece, keeps less than one largest frame pending, and never reads outside
// its buffer; every body it hands out fits the frame it came in.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/net/MessageFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::DecodedMessage;
    using engine::FrameCutter;
    std::vector<DecodedMessage> whole, split;
    FrameCutter a, b;
    a.Append(data, size, [&](DecodedMessage&& m) { whole.push_back(std::move(m)); });
    std::size_t cut = size * 7 / 13;  // a split inside the stream, wherever the frames fall
    b.Append(data, cut, [&](DecodedMessage&& m) { split.push_back(std::move(m)); });
    b.Append(data + cut, size - cut, [&](DecodedMessage&& m) { split.push_back(std::move(m)); });
    if (whole.size() != split.size() || a.pending() != b.pending()) std::abort();
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (whole[i].commandId != split[i].commandId || whole[i].body != split[i].body) std::abort();
        if (whole[i].body.size() > engine::MessageFrame::kMaxBody) std::abort();
        // What was decoded encodes again into a frame that decodes to the same message.
        if (!whole[i].malformed) {
            auto f = engine::MessageFrame::Encode(whole[i].commandId, whole[i].body);
            if (!f) std::abort();
            auto again = FrameCutter::Decode(f->data() + 2, f->size() - 2);
            if (again.body != whole[i].body || again.commandId != whole[i].commandId) std::abort();
        }
    }
    if (a.pending() > engine::MessageFrame::kLengthField + 0xFFFF) std::abort();
    return 0;
}
