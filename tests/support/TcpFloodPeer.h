#pragma once
// A hostile message server on the loopback interface: with flood set it writes empty frames (8
// bytes each, the command id counting up from 0) as fast as the client takes them; it reads what
// the client sends, unless told to stop reading (the client's writes stall once the kernel's
// buffers are full, a few MB), and counts the bytes per connection. One thread; stops when the test ends.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "support/LoopbackListener.h"

class TcpFloodPeer {
public:
    explicit TcpFloodPeer(bool flood) : flood_(flood) {
        listen_ = ListenOnLoopback(port_);
        thread_ = std::thread([this] { Run(); });
    }
    ~TcpFloodPeer() {
        stop_ = true;
        thread_.join();
        for (auto& c : conns_) if (c.fd >= 0) ::close(c.fd);
        ::close(listen_);
    }
    int port() const { return port_; }
    void SetReading(bool on) { reading_ = on; }
    std::int64_t framesWritten() const { return written_.load(); }
    // Bytes read on each connection so far, in the order they were accepted; ended tells whether
    // the client has closed it.
    std::vector<std::int64_t> received(bool* allEnded = nullptr) const {
        std::lock_guard lock(mutex_);
        std::vector<std::int64_t> out;
        bool ended = true;
        for (auto& c : conns_) out.push_back(c.bytes), ended = ended && c.fd < 0;
        if (allEnded) *allEnded = ended;
        return out;
    }

private:
    struct Conn {
        int fd = -1;
        std::int64_t bytes = 0;
        std::vector<std::uint8_t> out;  // the rest of a frame not yet written
    };

    void Run() {
        std::vector<char> buf(65536);
        std::uint16_t seq = 0;
        while (!stop_) {
            std::vector<pollfd> fds{{listen_, POLLIN, 0}};
            std::vector<std::size_t> which;
            {
                std::lock_guard lock(mutex_);
                for (std::size_t i = 0; i < conns_.size(); ++i)
                    if (conns_[i].fd >= 0) {
                        fds.push_back({conns_[i].fd, short((reading_ ? POLLIN : 0) | (flood_ ? POLLOUT : 0)), 0});
                        which.push_back(i);
                    }
            }
            if (::poll(fds.data(), fds.size(), 20) <= 0) continue;
            std::lock_guard lock(mutex_);
            if (fds[0].revents & POLLIN) {
                int c = ::accept(listen_, nullptr, nullptr);
                if (c >= 0) {
                    ::fcntl(c, F_SETFL, ::fcntl(c, F_GETFL) | O_NONBLOCK);
                    conns_.push_back(Conn{c, 0, {}});
                }
            }
            for (std::size_t k = 1; k < fds.size(); ++k) {
                Conn& c = conns_[which[k - 1]];
                if (fds[k].revents & (POLLIN | POLLHUP | POLLERR)) {
                    ssize_t n = ::read(c.fd, buf.data(), buf.size());
                    if (n > 0) c.bytes += n;
                    else if (n == 0 || errno != EAGAIN) {
                        ::close(c.fd);
                        c.fd = -1;
                        continue;
                    }
                }
                if (!(fds[k].revents & POLLOUT)) continue;
                while (true) {
                    // 512 frames a write: length 6, command id, body length 0.
                    for (int f = 0; f < 512 && c.out.size() < 4096; ++f, ++seq, ++written_)
                        c.out.insert(c.out.end(), {6, 0, std::uint8_t(seq & 0xFF), std::uint8_t(seq >> 8), 0, 0, 0, 0});
                    ssize_t w = ::write(c.fd, c.out.data(), c.out.size());
                    if (w <= 0) break;
                    c.out.erase(c.out.begin(), c.out.begin() + w);
                }
            }
        }
    }

    bool flood_;
    int listen_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> reading_{true};
    std::atomic<std::int64_t> written_{0};
    mutable std::mutex mutex_;
    std::vector<Conn> conns_;
};
