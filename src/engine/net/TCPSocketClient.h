#pragma once
// A TCP client for the message server, run by asio on one network thread of its own. It connects,
// reads the stream into frames (MessageFrame) and hands each message to onMessage on the network
// thread; sends are queued and written one at a time.
//
// Bounds: a send whose body is above the frame limit is refused and logged; the send queue holds
// at most maxSendQueue frames (more are refused and logged); a write that does not finish within
// writeTimeoutMs closes the connection (a peer that stopped reading); a connect that does not
// finish within connectTimeoutMs fails. A new ConnectServer closes the old connection first.
// A receiver that is full (onMessage returns false) pauses reading: the message is offered again
// shortly and the peer waits, so a flood is neither dropped nor logged message by message.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/net/MessageFrame.h"

namespace engine {

// Why a connection ended.
enum class DisType { Exception = 0, Disconnect = 1 };
const char* DisTypeName(DisType t);

struct TcpClientOptions {
    int connectTimeoutMs = 5000;
    int writeTimeoutMs = 5000;
    std::size_t maxSendQueue = 1024;
};

class TCPSocketClient {
public:
    static constexpr std::size_t MAX_READ = 8192;

    // Called on the network thread. onMessage takes the message (moving from it) and returns true,
    // or returns false, leaving it, when the receiver is full.
    std::function<bool(DecodedMessage&)> onMessage;
    std::function<void()> onConnected;
    std::function<void(DisType, const std::string&)> onDisconnected;

    explicit TCPSocketClient(TcpClientOptions options = {});
    ~TCPSocketClient();
    TCPSocketClient(const TCPSocketClient&) = delete;
    TCPSocketClient& operator=(const TCPSocketClient&) = delete;

    // Closes any earlier connection, resolves host (this blocks the caller) and starts connecting.
    // False, with a log line, when the host does not resolve.
    bool ConnectServer(const std::string& host, int port);
    // Whether a queued frame was written whole (true) or dropped (false: the connection closed,
    // failed or was replaced before it went out). Called once, on the network thread.
    using SendDone = std::function<void(bool written)>;
    // Frames the body and queues it. False, with a log line, when not connected, the body is too
    // large or the queue is full; true means queued, and done (when given) tells its end.
    bool Send(std::int16_t commandId, std::string_view body, SendDone done = {});
    void Close();
    bool connected() const { return connected_.load(); }
    // Frames queued or in flight (tests).
    std::size_t queued() const;

    struct Impl;

private:
    TcpClientOptions options_;
    std::unique_ptr<Impl> impl_;
    std::atomic<bool> connected_{false};
};

}  // namespace engine
