/*
 * Runs one TCP connection at a time on a network thread of its own, sending length-framed messages
 * and handing received ones to the owner's callbacks. Public calls may come from other threads and
 * post their work to the io_context; atomics carry the connected flag and the count of queued
 * frames back. Bytes read go through the frame cutter into held, then to onMessage, and the next
 * read starts only when held is empty. Frames to send wait in sendQueue and go out one by one.
 */
#include "engine/net/TCPSocketClient.h"

#include <asio.hpp>
#include <deque>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

using asio::ip::tcp;

const char* DisTypeName(DisType t) { return t == DisType::Exception ? "Exception" : "Disconnect"; }

namespace {

// How long a full receiver is left before the held message is offered again.
constexpr auto kFullReceiverRetry = std::chrono::milliseconds(5);

struct Outgoing {
    std::vector<std::uint8_t> bytes;
    TCPSocketClient::SendDone done;
};

// One connection's state; touched only on the network thread.
struct Connection : std::enable_shared_from_this<Connection> {
    Connection(asio::io_context& io, TCPSocketClient* owner, std::atomic<bool>* connected, std::atomic<std::size_t>* queued,
               const TcpClientOptions& options)
        : socket(io), connectTimer(io), writeTimer(io), holdTimer(io), owner(owner), connected(connected), queued(queued),
          options(options) {}

    tcp::socket socket;
    asio::steady_timer connectTimer;
    asio::steady_timer writeTimer;
    asio::steady_timer holdTimer;
    TCPSocketClient* owner;
    std::atomic<bool>* connected;
    std::atomic<std::size_t>* queued;
    TcpClientOptions options;
    std::array<std::uint8_t, TCPSocketClient::MAX_READ> byteBuffer{};
    FrameCutter memStream;
    std::deque<DecodedMessage> held;  // cut from the stream, not yet taken by the receiver
    // While writing is true the front frame belongs to the running async_write, which points into
    // its bytes, so it must stay there until the write handler pops it. Adding or erasing at the
    // back of a deque does not move it.
    std::deque<Outgoing> sendQueue;
    bool writing = false;
    bool closed = false;

    // The timer and the connect race, and whichever comes first decides. A timeout goes through
    // Fail, which closes the socket; the connect handler then still runs, finds closed set and
    // returns. self in each handler keeps the Connection alive until it has run.
    void Start(const tcp::endpoint& endpoint) {
        auto self = shared_from_this();
        connectTimer.expires_after(std::chrono::milliseconds(options.connectTimeoutMs));
        connectTimer.async_wait([self](const asio::error_code& ec) {
            if (!ec && !self->connected->load() && !self->closed) self->Fail(DisType::Exception, "connect timed out");
        });
        socket.async_connect(endpoint, [self](const asio::error_code& ec) {
            if (self->closed) return;
            self->connectTimer.cancel();
            if (ec) {
                self->Fail(DisType::Exception, "connect failed: " + ec.message());
                return;
            }
            asio::error_code opt;
            self->socket.set_option(tcp::no_delay(true), opt);
            // Set before WriteNext, which sends nothing while this is false. onConnected runs
            // before the first Read, so it comes ahead of any onMessage.
            self->connected->store(true);
            if (self->owner->onConnected) self->owner->onConnected();
            self->Read();
            self->WriteNext();
        });
    }

    void Read() {
        auto self = shared_from_this();
        socket.async_read_some(asio::buffer(byteBuffer), [self](const asio::error_code& ec, std::size_t n) {
            if (self->closed) return;
            if (ec == asio::error::eof || (!ec && n == 0)) {
                self->Fail(DisType::Disconnect, "bytesRead < 1");
                return;
            }
            if (ec) {
                self->Fail(DisType::Exception, ec.message());
                return;
            }
            try {
                self->memStream.Append(self->byteBuffer.data(), n, [&](DecodedMessage&& m) {
                    if (m.malformed) Log::Error("[Network] Decode error:\n", m.error);
                    self->held.push_back(std::move(m));
                });
            } catch (const std::exception& e) {
                self->Fail(DisType::Exception, e.what());
                return;
            }
            self->Deliver();
        });
    }

    // Hands the held messages over; while the receiver is full nothing more is read, so the peer
    // waits (the kernel's buffers fill) instead of the messages being dropped.
    void Deliver() {
        try {
            while (!held.empty()) {
                // false means the receiver is full: the message stays at the front and is offered
                // again after 5 ms, so none is lost or overtaken. With no onMessage set, messages
                // are just dropped.
                if (owner->onMessage && !owner->onMessage(held.front())) {
                    holdTimer.expires_after(kFullReceiverRetry);
                    holdTimer.async_wait([self = shared_from_this()](const asio::error_code& ec) {
                        if (!ec && !self->closed) self->Deliver();
                    });
                    return;
                }
                held.pop_front();
            }
        } catch (const std::exception& e) {
            Fail(DisType::Exception, e.what());
            return;
        }
        Read();
    }

    // Takes back the place that Send counted in queued, so a frame given to a Connection has to
    // pass here once, written or not.
    void Finish(Outgoing& o, bool written) {
        queued->fetch_sub(1);
        if (o.done) o.done(written);
    }

    void Enqueue(Outgoing frame) {
        if (closed) {
            Finish(frame, false);
            return;
        }
        sendQueue.push_back(std::move(frame));
        WriteNext();
    }

    void WriteNext() {
        // One async_write at a time: a second one started before the first ended could mix the
        // bytes of two frames. The write handler calls this again, so the queue drains by itself.
        if (writing || closed || sendQueue.empty() || !connected->load()) return;
        writing = true;
        auto self = shared_from_this();
        writeTimer.expires_after(std::chrono::milliseconds(options.writeTimeoutMs));
        writeTimer.async_wait([self](const asio::error_code& ec) {
            if (!ec && self->writing && !self->closed) {
                Log::Error("OnWrite--->>>write did not finish in ", self->options.writeTimeoutMs, " ms; closing");
                self->Fail(DisType::Exception, "write timed out");
            }
        });
        asio::async_write(socket, asio::buffer(sendQueue.front().bytes), [self](const asio::error_code& ec, std::size_t) {
            self->writing = false;
            self->writeTimer.cancel();
            // The frame in flight is reported here even after a close: it may have gone out whole.
            Outgoing sent = std::move(self->sendQueue.front());
            self->sendQueue.pop_front();
            self->Finish(sent, !ec);
            if (self->closed) return;
            if (ec) {
                Log::Error("OnWrite--->>>", ec.message());
                self->Fail(DisType::Exception, ec.message());
                return;
            }
            self->WriteNext();
        });
    }

    // Closes without reporting a disconnect (Close, or a newer connection).
    void Shut() {
        if (closed) return;
        closed = true;
        connected->store(false);
        asio::error_code ec;
        connectTimer.cancel();
        writeTimer.cancel();
        holdTimer.cancel();
        socket.shutdown(tcp::socket::shutdown_both, ec);
        socket.close(ec);
        held.clear();
        // Every frame not yet in flight is dropped, and told so.
        auto first = sendQueue.begin() + (writing ? 1 : 0);
        for (auto it = first; it != sendQueue.end(); ++it) Finish(*it, false);
        sendQueue.erase(first, sendQueue.end());
    }

    // Reports a connection's end at most once: closed stops a second call, and also one that
    // follows a Shut from Close. Shut comes first, so dropped frames get their done callbacks
    // before onDisconnected runs.
    void Fail(DisType type, const std::string& message) {
        if (closed) return;
        Shut();
        Log::Error("Connection was closed by the server:>", message, " Distype:>", DisTypeName(type));
        if (owner->onDisconnected) owner->onDisconnected(type, message);
    }
};

}  // namespace

struct TCPSocketClient::Impl {
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    std::thread thread;
    std::shared_ptr<Connection> current;  // network thread only
    std::atomic<std::size_t> queued{0};
    std::mutex connectMutex;
};

TCPSocketClient::TCPSocketClient(TcpClientOptions options) : options_(options), impl_(std::make_unique<Impl>()) {
    impl_->thread = std::thread([impl = impl_.get()] {
        try {
            impl->io.run();
        } catch (const std::exception& e) {
            Log::Error("network thread: ", e.what());
        }
    });
}

TCPSocketClient::~TCPSocketClient() {
    // Shutting the connection ends its pending operations, so the thread runs out of work.
    Close();
    impl_->work.reset();
    // The destructor must not run inside a callback, because those run on this thread and it
    // cannot join itself.
    if (impl_->thread.joinable()) impl_->thread.join();
}

// true means only that an attempt was queued; its outcome comes later through onConnected or
// onDisconnected. The name lookup blocks the caller. Close runs before the port check, so a
// refused call also ends the connection there was.
bool TCPSocketClient::ConnectServer(const std::string& host, int port) {
    std::lock_guard lock(impl_->connectMutex);
    Close();
    if (port <= 0 || port > 65535) {
        Log::Error("invalid port ", port);
        return false;
    }
    tcp::resolver resolver(impl_->io);
    asio::error_code ec;
    auto results = resolver.resolve(host, std::to_string(port), ec);
    if (ec) {
        Log::Error(ec.message());
        return false;
    }
    if (results.empty()) {
        Log::Error("host invalid");
        return false;
    }
    tcp::endpoint endpoint = results.begin()->endpoint();
    auto conn = std::make_shared<Connection>(impl_->io, this, &connected_, &impl_->queued, options_);
    asio::post(impl_->io, [impl = impl_.get(), conn, endpoint] {
        // The old connection shares the connected flag with the new one, so it has to be shut
        // before Start, or its Shut could clear the flag the new one has set.
        if (impl->current) impl->current->Shut();
        impl->current = conn;
        asio::error_code open;
        conn->socket.open(endpoint.protocol(), open);
        if (open) {
            conn->Fail(DisType::Exception, open.message());
            return;
        }
        conn->Start(endpoint);
    });
    return true;
}

// On false, done is not called. On true it is called later on the network thread; true passed to
// it means the bytes went to the system's socket, not that the peer has read them.
bool TCPSocketClient::Send(std::int16_t commandId, std::string_view body, SendDone done) {
    auto frame = MessageFrame::Encode(commandId, body);
    if (!frame) {
        Log::Error("message ", commandId, " refused: body of ", body.size(), " bytes is above the frame limit of ",
                   MessageFrame::kMaxBody);
        return false;
    }
    if (!connected_.load()) {
        Log::Error("client.connected----->>false");
        return false;
    }
    // fetch_add returns the count before it, so with a limit of 2 the third frame gets 2, is
    // refused and is counted back. Adding first keeps two senders from both taking the last place.
    if (impl_->queued.fetch_add(1) >= options_.maxSendQueue) {
        impl_->queued.fetch_sub(1);
        Log::Error("message ", commandId, " refused: the send queue is full (", options_.maxSendQueue, " frames)");
        return false;
    }
    asio::post(impl_->io, [impl = impl_.get(), f = Outgoing{std::move(*frame), std::move(done)}]() mutable {
        if (impl->current) {
            impl->current->Enqueue(std::move(f));
        } else {
            impl->queued.fetch_sub(1);
            if (f.done) f.done(false);
        }
    });
    return true;
}

// Returns at once: the connected flag falls here, while the shutdown itself waits its turn on the
// network thread, so callbacks can still come after the return.
void TCPSocketClient::Close() {
    connected_.store(false);
    asio::post(impl_->io, [impl = impl_.get()] {
        if (impl->current) {
            impl->current->Shut();
            impl->current.reset();
        }
    });
}

std::size_t TCPSocketClient::queued() const { return impl_->queued.load(); }

}  // namespace engine
