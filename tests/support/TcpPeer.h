/*
 * Runs a loopback server on its own thread, which polls the listener and, when echoing, the
 * accepted sockets too. The constructor opens the listener before starting the thread, so port()
 * is valid at once. Only the thread touches the connection list until the destructor has joined
 * it, so the list needs no lock; the stop flag and both counters are shared and therefore atomic.
 */
#pragma once
// A TCP peer on the loopback interface for the message client's tests: echoes what it reads, or
// accepts and never reads (a peer that stopped reading). One thread; stops by itself when the
// test ends.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

#include "support/LoopbackListener.h"

class TcpPeer {
public:
    explicit TcpPeer(bool echo = true) : echo_(echo) {
        listen_ = ListenOnLoopback(port_);
        thread_ = std::thread([this] { Run(); });
    }
    ~TcpPeer() {
        stop_ = true;
        thread_.join();
        for (int fd : conns_) ::close(fd);
        ::close(listen_);
    }
    int port() const { return port_; }
    int accepted() const { return accepted_.load(); }
    int closedByClient() const { return closed_.load(); }

    // A port on which nothing listens.
    static int FreePort() {
        // Port 0 lets the kernel pick a free port; closing the socket leaves that number without a
        // listener.
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
        ::close(s);
        return ntohs(a.sin_port);
    }

private:
    void Run() {
        std::vector<char> buf(65536);
        while (!stop_) {
            std::vector<pollfd> fds{{listen_, POLLIN, 0}};
            // Without echo the connections are not polled, so a client's close goes unnoticed and
            // closedByClient() stays 0.
            if (echo_)
                for (int fd : conns_) fds.push_back({fd, POLLIN, 0});
            // The 20 ms limit brings an idle loop back to check stop_.
            if (::poll(fds.data(), fds.size(), 20) <= 0) continue;
            if (fds[0].revents & POLLIN) {
                int c = ::accept(listen_, nullptr, nullptr);
                if (c >= 0) {
                    if (!echo_) {
                        int small = 4096;  // fills quickly once nobody reads
                        ::setsockopt(c, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
                    }
                    conns_.push_back(c);
                    ++accepted_;
                }
            }
            // Walks the polled snapshot, so erasing from conns_ is harmless here, and a socket
            // accepted in this pass waits for the next one.
            for (std::size_t i = 1; i < fds.size(); ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
                ssize_t n = ::read(fds[i].fd, buf.data(), buf.size());
                if (n <= 0) {
                    ++closed_;
                    ::close(fds[i].fd);
                    std::erase(conns_, fds[i].fd);
                    continue;
                }
                // A write may take only part: of 1000 bytes, 600 may go first, then 400 from
                // offset 600.
                for (ssize_t off = 0; off < n;) {
                    ssize_t w = ::write(fds[i].fd, buf.data() + off, std::size_t(n - off));
                    if (w <= 0) break;
                    off += w;
                }
            }
        }
    }

    bool echo_;
    int listen_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> accepted_{0};
    std::atomic<int> closed_{0};
    std::vector<int> conns_;
};
