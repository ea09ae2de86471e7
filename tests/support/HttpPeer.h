#pragma once
// A small HTTP server on the loopback interface for the updater's tests: serves files from memory,
// logs every request path, and misbehaves on demand for one path (wrong bytes, a body cut short,
// a body larger than announced limits, a stall, a trickle of a byte now and then, an endless drip
// just fast enough not to stall).
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class HttpPeer {
public:
    enum class Fault { None, WrongBytes, ShortBody, Stall, Trickle, Drip };

    HttpPeer() {
        // One request a connection, so stopping never waits for an idle keep-alive connection.
        server_.set_keep_alive_max_count(1);
        server_.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~HttpPeer() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        cv_.notify_all();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void Put(const std::string& path, const std::string& bytes) {
        std::lock_guard lock(mutex_);
        files_[path] = bytes;
    }
    void Remove(const std::string& path) {
        std::lock_guard lock(mutex_);
        files_.erase(path);
    }
    void SetFault(const std::string& path, Fault f) {
        std::lock_guard lock(mutex_);
        faultPath_ = path;
        fault_ = f;
    }
    void ClearFault() { SetFault("", Fault::None); }
    std::vector<std::string> log() const {
        std::lock_guard lock(mutex_);
        return log_;
    }
    void ClearLog() {
        std::lock_guard lock(mutex_);
        log_.clear();
    }

private:
    void Serve(const httplib::Request& req, httplib::Response& res) {
        std::string bytes;
        Fault fault;
        {
            std::lock_guard lock(mutex_);
            log_.push_back(req.path);
            auto it = files_.find(req.path);
            if (it == files_.end()) {
                res.status = 404;
                return;
            }
            bytes = it->second;
            fault = req.path == faultPath_ ? fault_ : Fault::None;
        }
        switch (fault) {
        case Fault::None: res.set_content(bytes, "application/octet-stream"); break;
        case Fault::WrongBytes:
            for (char& c : bytes) c = char(c ^ 0x5A);
            res.set_content(bytes + "!", "application/octet-stream");
            break;
        case Fault::ShortBody:
            // Announces the whole length, sends half and closes.
            res.set_content_provider(bytes.size(), "application/octet-stream",
                                     [bytes](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset > 0) return false;
                                         sink.write(bytes.data(), bytes.size() / 2);
                                         return false;
                                     });
            break;
        case Fault::Stall:
            // Sends a first byte, then nothing until the test ends (at most 20 s).
            res.set_content_provider(bytes.size(), "application/octet-stream",
                                     [this, bytes](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset == 0) {
                                             sink.write(bytes.data(), 1);
                                             return true;
                                         }
                                         std::unique_lock lock(mutex_);
                                         cv_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; });
                                         return false;
                                     });
            break;
        case Fault::Trickle:
        case Fault::Drip: {
            // A byte every 100 ms, or 64 bytes every 50 ms of an announced megabyte, until the test ends.
            std::size_t chunk = fault == Fault::Trickle ? 1 : 64;
            auto pause = std::chrono::milliseconds(fault == Fault::Trickle ? 100 : 50);
            res.set_content_provider(std::max<std::size_t>(bytes.size(), 1u << 20), "application/octet-stream",
                                     [this, chunk, pause](std::size_t, std::size_t, httplib::DataSink& sink) {
                                         std::string part(chunk, 'd');
                                         sink.write(part.data(), part.size());
                                         std::unique_lock lock(mutex_);
                                         return !cv_.wait_for(lock, pause, [this] { return released_; });
                                     });
            break;
        }
        }
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    bool released_ = false;
    std::map<std::string, std::string> files_;
    std::vector<std::string> log_;
    std::string faultPath_;
    Fault fault_ = Fault::None;
};
