#pragma once
// HTTP(S) downloads on one libcurl multi handle, advanced without blocking whenever a request is
// asked whether it is done, so the frame loop polls them and frames never wait on the network.
//
//   auto www = WebRequest::Get(url, {.maxBytes = 1 << 20});
//   WaitUntil arrived([r = www.get()] { return r->isDone(); });
//   co_await arrived;
//   if (!www->error().empty()) ... else use(www->text());
//
// Only https (with the peer's certificate and host name checked) is allowed, and plain http only
// to a loopback address. Redirects are not followed. A request ends as a failure when it cannot
// connect within the connect timeout, when no byte arrives for the stall timeout, when fewer bytes
// than the minimum rate arrive over a rate window (a server that drips a byte now and then), when
// it is not done by its deadline, when the body grows past maxBytes, or when the server answers
// with a status other than 2xx.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct WebRequestOptions {
    long connectTimeoutMs = 10000;
    long stallTimeoutMs = 15000;
    std::uint64_t maxBytes = 64ull << 20;
    std::uint64_t minBytesPerSecond = 0;  // averaged over each rateWindowMs; 0: no minimum
    long rateWindowMs = 10000;
    long deadlineMs = 0;  // for the whole request; 0: none
    // When set, the body goes to this file (created new, never through a link) instead of memory;
    // it is synced before the request reports done. On failure the file is removed.
    std::string toFile;
};

class WebRequest {
public:
    static std::shared_ptr<WebRequest> Get(const std::string& url, const WebRequestOptions& options = {});

    // Advances every running request by what has arrived; never waits.
    static void PollAll();
    // Running requests (tests).
    static int running();

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool isDone();               // polls first
    const std::string& error() const { return error_; }  // empty on success
    const std::string& text() const { return body_; }    // the body when kept in memory
    std::uint64_t bytes() const { return received_; }
    long status() const { return status_; }
    // 0..1 by the announced length; 0 while unknown, 1 when done.
    float progress() const;
    const std::string& url() const { return url_; }
    // Stops the request; it reads as done with the error "aborted".
    void Abort();

    // Whether a url may be fetched: https anywhere, http only on loopback. why says why not.
    static bool IsAllowedUrl(const std::string& url, std::string& why);

    struct Impl;

private:
    WebRequest() = default;
    friend struct Impl;
    void Finish(const std::string& error);

    std::string url_;
    WebRequestOptions options_;
    std::string body_;
    std::string error_;
    std::uint64_t received_ = 0;
    double expected_ = -1;
    long status_ = 0;
    bool done_ = false;
    void* easy_ = nullptr;
    int fd_ = -1;
    std::chrono::steady_clock::time_point lastByte_;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point windowStart_;
    std::uint64_t windowBytes_ = 0;
    bool connected_ = false;
};

}  // namespace engine
