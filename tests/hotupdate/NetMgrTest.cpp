/*
 * Runs the message client against real loopback sockets. Messages go out through the client, a
 * peer echoes, floods or ignores them, and what comes back waits in the static mReceiveMsg until a
 * world frame hands it to the receiver, which fills the two globals below. Nothing is delivered
 * without a frame, so tests wait with RunUntil, which keeps frames running. Counters set from
 * socket callbacks are atomics because the client has a thread of its own. Options and limits are
 * static too, so the fixture sets them before creating the instance and restores them afterwards.
 */
#include <chrono>
#include <thread>

#include "engine/net/TCPSocketClient.h"
#include "hotupdate/NetMgr.h"
#include "support/FullBacklog.h"
#include "support/TcpFloodPeer.h"
#include "support/TcpPeer.h"
#include "support/WorldFixture.h"
#include "test_messages.pb.h"

using FrameWork::NetMgr;

namespace {

// Id and body in delivery order. Read without a lock, because delivery happens on the thread that
// runs the frames; the first test checks this through gDrainedOn.
std::vector<std::pair<int, std::string>> gReceived;
std::vector<std::thread::id> gDrainedOn;

class MessageClient : public WorldTest {
protected:
    MessageClient() {
        gReceived.clear();
        gDrainedOn.clear();
        NetMgr::receiver = [](int id, const std::string& body) {
            gReceived.emplace_back(id, body);
            gDrainedOn.push_back(std::this_thread::get_id());
        };
        // A 1000 ms connect timeout, a 300 ms write deadline and room for 64 frames, small enough
        // for the timeout and full-queue tests to end soon. Must be set before Instance() makes
        // the client.
        NetMgr::clientOptions = {1000, 300, 64};
        {
            // The queue outlives the instance, so messages an earlier test left undrained would
            // otherwise reach this test's receiver.
            std::lock_guard lock(NetMgr::m_lockObject);
            NetMgr::mReceiveMsg.clear();
        }
        net = NetMgr::Instance();
    }
    ~MessageClient() override {
        // The receiver is cleared only after the frame that ends the client, so it stays in place
        // as long as messages can still be drained.
        NetMgr::ReleaseInstance();
        Frames(1);  // the client and its thread end with the object
        NetMgr::receiver = nullptr;
        NetMgr::clientOptions = {};
        // Lowered by the flooding test; restoring it here works even when a failed ASSERT leaves
        // that test early.
        NetMgr::kMaxQueued = 4096;
    }
    // Checks pred before the clock, so a condition that already holds succeeds without running a
    // frame. Otherwise it runs one frame and sleeps 1 ms between checks, and gives false once
    // wallSeconds of real time have passed.
    template <class P>
    bool RunUntil(P pred, double wallSeconds = 5.0) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool Connected() { return RunUntil([&] { return net->socket->connected(); }); }

    // Not owned; stale after ReleaseInstance(), so it has to be fetched again then.
    NetMgr* net = nullptr;
};

}  // namespace

TEST_F(MessageClient, AThousandMessagesRoundTripInOrderToTheMainThreadDrain) {
    TcpPeer echo;
    net->ConnectServer("127.0.0.1", echo.port());
    ASSERT_TRUE(Connected());
    std::thread::id mainThread = std::this_thread::get_id();
    int sent = 0;
    // The send queue holds 64 frames here; keep sending as it drains.
    ASSERT_TRUE(RunUntil([&] {
        // Each pass continues from sent, which counts accepted messages only, so a refusal leaves
        // no gap in seq. Stopping at 60 queued stays below the limit of 64. Ids cycle through 100
        // to 106: message 9 gets 100 + 9 % 7 = 102.
        while (sent < 1000) {
            arena::test::Chat chat;
            chat.set_seq(sent);
            chat.set_text("message " + std::to_string(sent));
            if (net->socket->queued() >= 60 || !net->SendMessage(std::int16_t(100 + sent % 7), chat)) break;
            ++sent;
        }
        return gReceived.size() >= 1000;
    }));
    // The wait also ends with more than 1000, so the exact count catches duplicates drained by
    // then.
    ASSERT_EQ(gReceived.size(), 1000u);
    for (int i = 0; i < 1000; ++i) {
        arena::test::Chat chat;
        ASSERT_TRUE(chat.ParseFromString(gReceived[std::size_t(i)].second)) << i;
        EXPECT_EQ(chat.seq(), i);
        EXPECT_EQ(chat.text(), "message " + std::to_string(i));
        EXPECT_EQ(gReceived[std::size_t(i)].first, 100 + i % 7);
    }
    for (auto id : gDrainedOn) ASSERT_EQ(id, mainThread);
}

TEST_F(MessageClient, BodiesAboveTheFrameLimitAreRefusedOnSend) {
    TcpPeer echo;
    net->ConnectServer("127.0.0.1", echo.port());
    ASSERT_TRUE(Connected());
    arena::test::Chat big;
    big.set_text(std::string(70000, 'b'));
    int errors = engine::Log::ErrorCount();
    EXPECT_FALSE(net->SendMessage(1, big));
    EXPECT_GT(engine::Log::ErrorCount(), errors);
    // The largest body that fits goes through whole.
    EXPECT_TRUE(net->socket->Send(2, std::string(engine::MessageFrame::kMaxBody, 'm')));
    ASSERT_TRUE(RunUntil([] { return !gReceived.empty(); }));
    EXPECT_EQ(gReceived[0].first, 2);
    EXPECT_EQ(gReceived[0].second.size(), engine::MessageFrame::kMaxBody);
}

TEST_F(MessageClient, RefusedPortIsLoggedAndSendingThenRefused) {
    std::atomic<int> disconnects{0};
    std::atomic<int> kind{-1};
    net->socket->onDisconnected = [&](engine::DisType t, const std::string&) {
        // Stored before the count rises, so a wait that sees disconnects above 0 also finds the
        // reason.
        kind = int(t);
        ++disconnects;
    };
    int errors = engine::Log::ErrorCount();
    net->ConnectServer("127.0.0.1", TcpPeer::FreePort());
    ASSERT_TRUE(RunUntil([&] { return disconnects.load() > 0; }));
    EXPECT_EQ(kind.load(), int(engine::DisType::Exception));
    EXPECT_FALSE(net->socket->connected());
    arena::test::Chat chat;
    EXPECT_FALSE(net->SendMessage(1, chat));  // "client.connected----->>false"
    // Demands at least two new lines: the failed connect and the refused send must both be logged.
    EXPECT_GT(engine::Log::ErrorCount(), errors + 1);
}

TEST_F(MessageClient, PeerThatStopsReadingIsClosedAfterTheWriteDeadline) {
    TcpPeer silent(false);
    std::atomic<int> disconnects{0};
    net->socket->onDisconnected = [&](engine::DisType, const std::string&) { ++disconnects; };
    net->ConnectServer("127.0.0.1", silent.port());
    ASSERT_TRUE(Connected());
    std::string body(engine::MessageFrame::kMaxBody, 's');
    int refused = 0;
    // Kernel buffers fill, the write in flight stalls, the queue fills and refuses, and the
    // deadline closes the connection.
    ASSERT_TRUE(RunUntil([&] {
        // The connected() check is there so that refusals are counted for a full queue, not for a
        // connection already closed.
        for (int i = 0; i < 8 && net->socket->connected(); ++i) refused += !net->socket->Send(3, body);
        return disconnects.load() > 0;
    }));
    EXPECT_GT(refused, 0);
    EXPECT_FALSE(net->socket->connected());
    EXPECT_EQ(net->socket->queued(), 0u);
}

TEST_F(MessageClient, ANewConnectionClosesTheOldOneFirst) {
    TcpPeer first, second;
    net->ConnectServer("127.0.0.1", first.port());
    ASSERT_TRUE(Connected());
    net->ConnectServer("127.0.0.1", second.port());
    // connected() alone could still be answering for the first connection, so the second peer must
    // have accepted as well.
    ASSERT_TRUE(RunUntil([&] { return second.accepted() == 1 && net->socket->connected(); }));
    ASSERT_TRUE(RunUntil([&] { return first.closedByClient() == 1; }));
    arena::test::Chat chat;
    chat.set_seq(42);
    ASSERT_TRUE(net->SendMessage(5, chat));
    ASSERT_TRUE(RunUntil([] { return !gReceived.empty(); }));
    EXPECT_EQ(gReceived[0].first, 5);
}

TEST_F(MessageClient, UnknownHostLeavesNoConnection) {
    int errors = engine::Log::ErrorCount();
    net->ConnectServer("no-such-host.invalid", 80);
    // Checked without waiting: the failed lookup has to be logged before ConnectServer returns.
    // The .invalid domain is reserved and never resolves.
    EXPECT_GT(engine::Log::ErrorCount(), errors);
    EXPECT_FALSE(net->socket->connected());
}

TEST_F(MessageClient, ConnectThatNeverCompletesTimesOut) {
    // The connection is neither accepted nor refused, so only the client's own timeout can end the
    // attempt.
    FullBacklog hang;
    std::atomic<int> disconnects{0};
    net->socket->onDisconnected = [&](engine::DisType, const std::string&) { ++disconnects; };
    net->ConnectServer("127.0.0.1", hang.port());
    ASSERT_TRUE(RunUntil([&] { return disconnects.load() > 0; }, 4.0));  // 1 s connect timeout here
    EXPECT_FALSE(net->socket->connected());
}

// A peer sending empty frames as fast as it can while the game drains nothing: the queue fills, the
// client stops reading and the peer waits; no message is lost and none makes a log line.
TEST_F(MessageClient, AFloodingPeerIsHeldBackWhileTheQueueIsFull) {
    NetMgr::kMaxQueued = 64;
    TcpFloodPeer flood(true);
    net->ConnectServer("127.0.0.1", flood.port());
    ASSERT_TRUE(Connected());
    int errors = engine::Log::ErrorCount(), warnings = engine::Log::WarningCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // no frame runs: nothing is drained
    {
        std::lock_guard lock(NetMgr::m_lockObject);
        // Must be exactly the limit: fewer would mean reading stopped early, more that the limit
        // was overrun.
        EXPECT_EQ(NetMgr::mReceiveMsg.size(), 64u);
    }
    // The kernel's buffers fill and the peer stalls.
    bool stalled = false;
    // Stalled means no frame written for a whole 100 ms; 50 tries allow about 5 s for the buffers
    // to fill.
    for (int i = 0; i < 50 && !stalled; ++i) {
        std::int64_t before = flood.framesWritten();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        stalled = flood.framesWritten() == before;
    }
    EXPECT_TRUE(stalled);
    ASSERT_TRUE(RunUntil([] { return gReceived.size() >= 5000; }, 20.0));
    // Ids count up from 0, so a lost, repeated or reordered frame shows as a mismatch. 5000 fits
    // in 16 bits, so the cast changes nothing.
    for (std::size_t i = 0; i < 5000; ++i) ASSERT_EQ(gReceived[i].first, std::int16_t(i)) << "message " << i;
    EXPECT_EQ(engine::Log::ErrorCount(), errors);
    EXPECT_EQ(engine::Log::WarningCount(), warnings);
}

// Frames still queued when a new connection replaces the old one are dropped, and told so: every
// frame reported written reached the first server whole, and every other one was reported dropped.
TEST_F(MessageClient, FramesDroppedByANewConnectionAreReportedNotSent) {
    NetMgr::clientOptions = {1000, 2000, 256};  // room for more than the kernel's buffers take
    // The fixture's client was created with the old options; it needs a frame to end before a new
    // one takes these.
    NetMgr::ReleaseInstance();
    Frames(1);
    net = NetMgr::Instance();
    TcpFloodPeer first(false), second(false);
    first.SetReading(false);  // the client's writes stall, so frames wait in its queue
    net->ConnectServer("127.0.0.1", first.port());
    ASSERT_TRUE(Connected());
    const std::string body(engine::MessageFrame::kMaxBody, 'd');
    const std::int64_t frameSize = std::int64_t(body.size()) + 8;
    std::atomic<int> written{0}, dropped{0};
    int accepted = 0;
    // 200 frames fit the queue of 256 even if none leaves, so all must be accepted. Each callback
    // then adds to written or dropped, and the wait below needs the two to add up to accepted.
    for (int i = 0; i < 200; ++i)
        accepted += net->socket->Send(9, body, [&](bool whole) { ++(whole ? written : dropped); });
    ASSERT_EQ(accepted, 200);
    net->ConnectServer("127.0.0.1", second.port());
    ASSERT_TRUE(RunUntil([&] { return written + dropped == accepted; }));
    EXPECT_GT(dropped.load(), 0);
    EXPECT_EQ(net->socket->queued(), 0u);
    first.SetReading(true);
    ASSERT_TRUE(RunUntil([&] {
        bool ended = false;
        first.received(&ended);
        return ended;
    }));
    ASSERT_EQ(first.received().size(), 1u);
    // Integer division ignores a frame cut off midway: three and a half frames received give 3,
    // and the half one must have been reported dropped.
    EXPECT_EQ(first.received()[0] / frameSize, written.load());
    // The new connection sends, and is told so.
    ASSERT_TRUE(Connected());
    std::atomic<int> told{0};
    // 0 means no answer yet, so a dropped frame reports -1 and ends the wait instead of running
    // into its time limit.
    ASSERT_TRUE(net->socket->Send(9, "x", [&](bool whole) { told = whole ? 1 : -1; }));
    ASSERT_TRUE(RunUntil([&] { return told != 0; }));
    EXPECT_EQ(told.load(), 1);
}
