/*
 * Fixes the byte layout of a message and checks how a stream of bytes is cut back into messages.
 * Small helpers build byte strings and frames, then feed them to a cutter, which hands each
 * finished message to a callback. Bytes of an unfinished frame stay in the cutter between calls,
 * so cases that must not affect each other use separate cutters.
 */
#include <gtest/gtest.h>

#include "engine/net/MessageFrame.h"

using namespace engine;

namespace {
std::vector<std::uint8_t> Bytes(std::initializer_list<int> v) {
    std::vector<std::uint8_t> out;
    for (int b : v) out.push_back(std::uint8_t(b));
    return out;
}
// Returns only the messages completed by this call; whatever is left over waits in the cutter for
// the next one.
std::vector<DecodedMessage> Feed(FrameCutter& cut, const std::vector<std::uint8_t>& bytes) {
    std::vector<DecodedMessage> out;
    cut.Append(bytes.data(), bytes.size(), [&](DecodedMessage&& m) { out.push_back(std::move(m)); });
    return out;
}
// Dereferences the result without a check, so the body must not exceed kMaxBody, beyond which
// Encode returns nothing.
std::vector<std::uint8_t> Frame(std::int16_t cmd, const std::string& body) { return *MessageFrame::Encode(cmd, body); }
std::vector<std::uint8_t> Cat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
}  // namespace

TEST(MessageFrame, ByteLayoutIsLittleEndianLengthCommandBodyLength) {
    // The leading length does not count its own two bytes: 2 for the command, 4 for the body
    // length and 3 for "abc" make 9.
    EXPECT_EQ(Frame(0x0102, "abc"), Bytes({0x09, 0x00, 0x02, 0x01, 0x03, 0x00, 0x00, 0x00, 'a', 'b', 'c'}));
    EXPECT_EQ(Frame(-2, ""), Bytes({0x06, 0x00, 0xFE, 0xFF, 0x00, 0x00, 0x00, 0x00}));
    // The largest body fills the 16-bit length exactly; one more byte is refused.
    auto max = Frame(7, std::string(MessageFrame::kMaxBody, 'z'));
    EXPECT_EQ(max[0], 0xFF);
    EXPECT_EQ(max[1], 0xFF);
    // With 6 bytes of command and body length inside the counted 65535, the largest body is 65529
    // bytes.
    EXPECT_EQ(max.size(), 2u + 0xFFFF);
    EXPECT_FALSE(MessageFrame::Encode(7, std::string(MessageFrame::kMaxBody + 1, 'z')));
}

TEST(MessageFrame, CutterQueuesWholeFramesAndKeepsPartialOnes) {
    FrameCutter cut;
    auto two = Cat(Frame(1, "a"), Frame(2, "bc"));
    auto got = Feed(cut, two);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].commandId, 1);
    EXPECT_EQ(got[1].body, "bc");
    EXPECT_EQ(cut.pending(), 0u);

    // A frame split over reads is queued when its last byte arrives; a length field alone (two
    // bytes) and three bytes of a longer frame wait.
    auto f = Frame(3, "hello");
    // The frame is 2 + 6 + 5 = 13 bytes long, so the splits fall after 2, 3 and 12 bytes.
    for (std::size_t split : {std::size_t(2), std::size_t(3), f.size() - 1}) {
        SCOPED_TRACE(split);
        FrameCutter c;
        EXPECT_TRUE(Feed(c, {f.begin(), f.begin() + std::ptrdiff_t(split)}).empty());
        EXPECT_EQ(c.pending(), split);
        auto rest = Feed(c, {f.begin() + std::ptrdiff_t(split), f.end()});
        ASSERT_EQ(rest.size(), 1u);
        EXPECT_EQ(rest[0].body, "hello");
    }
}

// A good frame follows each odd one, and its arrival shows that the cutter moves on by the outer
// length whatever the body length claims. A body length of -4 gives an empty body without the
// malformed mark, while a claim of 1000 bytes with one present is marked.
TEST(MessageFrame, OddFramesAreReportedAndTheStreamGoesOn) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> frame;
        std::int16_t command;
        bool malformed;
    } cases[] = {
        {"empty message", Bytes({0x00, 0x00}), 0, false},
        {"zero body length", Bytes({0x06, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00}), 5, false},
        {"negative body length", Bytes({0x09, 0x00, 0x05, 0x00, 0xFC, 0xFF, 0xFF, 0xFF, 'x', 'y', 'z'}), 5, false},
        {"body length past the frame", Bytes({0x07, 0x00, 0x05, 0x00, 0xE8, 0x03, 0x00, 0x00, 'x'}), 5, true},
        {"shorter than its header", Bytes({0x03, 0x00, 0x05, 0x00, 0x01}), 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameCutter cut;
        auto got = Feed(cut, Cat(c.frame, Frame(9, "next")));
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].commandId, c.command);
        EXPECT_TRUE(got[0].body.empty());
        EXPECT_EQ(got[0].malformed, c.malformed);
        EXPECT_EQ(got[1].commandId, 9);
        EXPECT_EQ(got[1].body, "next");
    }
}
