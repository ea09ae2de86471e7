/*
 * Runs HTTP downloads side by side on one shared libcurl multi handle. Get checks the address,
 * opens the target file if one is asked for, sets up a curl handle and lists the request as live.
 * PollAll then moves the live transfers forward, their bytes arrive through Impl::Write, and
 * Finish ends a request, whatever the cause. The multi handle and the live list are shared without
 * a lock, so requests must be made, polled and destroyed on one thread.
 */
#include "engine/net/WebRequest.h"

// Calls go through a table bound when the first download starts (no type-checking macros).
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"
#include "engine/text/AsciiText.h"

namespace engine {

namespace {

// Expanded twice, for the members of CurlApi and for binding them in Curl(), so a curl function
// must be named here before it can be called through the table.
#define ARENA_CURL_FUNCTIONS(X) X(curl_easy_cleanup) X(curl_easy_getinfo) X(curl_easy_init) X(curl_easy_setopt) X(curl_easy_strerror) X(curl_free) X(curl_global_init) X(curl_multi_add_handle) X(curl_multi_cleanup) X(curl_multi_info_read) X(curl_multi_init) X(curl_multi_perform) X(curl_multi_remove_handle) X(curl_url) X(curl_url_cleanup) X(curl_url_get) X(curl_url_set)

// libcurl, loaded by the first download: a run that downloads nothing never loads it.
struct CurlApi {
    ARENA_CURL_FUNCTIONS(ARENA_LIBRARY_FUNCTION)
    bool ok = false;
};

const CurlApi& Curl() {
    static const CurlApi api = [] {
        // Static, so the library object outlives the lambda that fills the table.
        static SharedLibrary lib("libcurl.so.4");
        CurlApi api;
        bool ok = lib.Open();
        ARENA_CURL_FUNCTIONS(ARENA_LIBRARY_BIND)
        api.ok = ok;
        return api;
    }();
    return api;
}

struct Multi {
    CURLM* multi = nullptr;
    // Not owned. Finish takes a request off the list, and the destructor calls Finish, so no entry
    // outlives its request.
    std::vector<WebRequest*> live;
    Multi() {
        if (!Curl().ok) return;  // every download then fails to start
        Curl().curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = Curl().curl_multi_init();
    }
    ~Multi() {
        if (multi) Curl().curl_multi_cleanup(multi);
    }
    static Multi& Get() {
        // The constructor calls Curl() first, so the function table is destroyed after this object
        // and the destructor can still call through it.
        static Multi m;
        return m;
    }
};

bool IsLoopbackHost(const std::string& name) {
    std::string host = AsciiLower(name);
    if (host == "localhost" || host == "[::1]" || host == "::1") return true;
    // Dotted IPv4 with a first octet of 127.
    int parts = 0;
    std::size_t start = 0;
    std::string first;
    while (start <= host.size()) {
        std::size_t dot = host.find('.', start);
        std::string p = host.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (p.empty() || p.size() > 3 || !std::all_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            std::stoi(p) > 255)
            return false;
        if (parts == 0) first = p;
        ++parts;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts == 4 && std::stoi(first) == 127;
}

}  // namespace

struct WebRequest::Impl {
    static std::size_t Write(char* data, std::size_t size, std::size_t n, void* user) {
        auto* r = static_cast<WebRequest*>(user);
        std::size_t len = size * n;
        // Checked before anything is stored, so a chunk that crosses the limit is dropped whole:
        // with maxBytes 1000 and 900 received, a chunk of 200 ends the transfer and received_
        // stays 900.
        if (r->received_ + len > r->options_.maxBytes) {
            r->error_ = "body larger than " + std::to_string(r->options_.maxBytes) + " bytes";
            return 0;  // curl ends the transfer with a write error
        }
        r->received_ += len;
        r->lastByte_ = std::chrono::steady_clock::now();
        if (r->fd_ >= 0) {
            const char* p = data;
            std::size_t left = len;
            // write may take fewer bytes than asked, so the rest is offered again.
            while (left > 0) {
                ssize_t w = ::write(r->fd_, p, left);
                if (w < 0) {
                    if (errno == EINTR) continue;
                    r->error_ = std::string("write: ") + std::strerror(errno);
                    return 0;
                }
                p += w;
                left -= std::size_t(w);
            }
        } else {
            r->body_.append(data, len);
        }
        return len;
    }
};

bool WebRequest::IsAllowedUrl(const std::string& url, std::string& why) {
    if (!Curl().ok) {
        why = "the download library cannot be loaded";
        return false;
    }
    CURLU* u = Curl().curl_url();
    if (!u) {
        why = "out of memory";
        return false;
    }
    bool ok = false;
    // No flag lets curl guess a scheme, so an address without one fails here.
    if (Curl().curl_url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        why = "malformed address: " + url;
    } else {
        char* scheme = nullptr;
        char* host = nullptr;
        Curl().curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
        Curl().curl_url_get(u, CURLUPART_HOST, &host, 0);
        std::string s = scheme ? scheme : "";
        std::string h = host ? host : "";
        if (s == "https") ok = !h.empty();
        else if (s == "http") ok = IsLoopbackHost(h);
        if (!ok) why = "refused address (https only; plain http only to loopback): " + url;
        // curl allocated both strings; s and h hold copies, and curl_free accepts null.
        Curl().curl_free(scheme);
        Curl().curl_free(host);
    }
    Curl().curl_url_cleanup(u);
    return ok;
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, const WebRequestOptions& options) {
    std::shared_ptr<WebRequest> r(new WebRequest());
    r->url_ = url;
    r->options_ = options;
    // All clocks start before the connection does, so connecting counts towards the stall,
    // deadline and rate limits.
    r->lastByte_ = r->started_ = r->windowStart_ = std::chrono::steady_clock::now();
    std::string why;
    // A failure to start still returns a request, already done and carrying its error. This check
    // comes before the file is touched, so a refused address leaves an earlier file in place.
    if (!IsAllowedUrl(url, why)) {
        r->Finish(why);
        return r;
    }
    // The earlier file must go first because O_EXCL fails on an existing name. Its contents are
    // lost even when the download then fails.
    if (!options.toFile.empty()) {
        ::unlink(options.toFile.c_str());
        r->fd_ = ::open(options.toFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (r->fd_ < 0) {
            r->Finish(options.toFile + ": " + std::strerror(errno));
            return r;
        }
    }
    Multi& m = Multi::Get();
    CURL* e = Curl().curl_easy_init();
    // easy_ is not set yet, so Finish would not free the handle; it does close and remove the
    // file.
    if (!e || !m.multi) {
        if (e) Curl().curl_easy_cleanup(e);
        r->Finish("could not start the download");
        return r;
    }
    r->easy_ = e;
    Curl().curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    Curl().curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect target would not have passed IsAllowedUrl. With following off, a 302 ends as the
    // error "HTTP status 302".
    Curl().curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    Curl().curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    Curl().curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    Curl().curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    Curl().curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    // Stops a transfer whose announced length is too large; Write enforces the limit on the bytes
    // that really arrive.
    Curl().curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options.maxBytes));
    Curl().curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::Write);
    Curl().curl_easy_setopt(e, CURLOPT_WRITEDATA, r.get());
    // Lets PollAll get from a finished curl handle back to its request.
    Curl().curl_easy_setopt(e, CURLOPT_PRIVATE, r.get());
    Curl().curl_multi_add_handle(m.multi, e);
    m.live.push_back(r.get());
    // Starts the transfer now instead of at the first isDone; the request may already be done when
    // Get returns.
    PollAll();
    return r;
}

WebRequest::~WebRequest() {
    // Dropping the last reference mid-transfer cancels it, so curl is not left with a pointer to a
    // dead request.
    if (!done_) Finish("aborted");
}

void WebRequest::Abort() {
    if (!done_) Finish("aborted");
}

void WebRequest::Finish(const std::string& error) {
    if (done_) return;
    done_ = true;
    // An error set by Write is more exact than curl's general write error, so it is kept.
    if (error_.empty()) error_ = error;
    if (easy_) {
        CURL* e = static_cast<CURL*>(easy_);
        // The status must be read before cleanup frees the handle, and the handle must leave the
        // multi handle before it is freed.
        Curl().curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status_);
        Multi& m = Multi::Get();
        Curl().curl_multi_remove_handle(m.multi, e);
        Curl().curl_easy_cleanup(e);
        easy_ = nullptr;
        m.live.erase(std::remove(m.live.begin(), m.live.end(), this), m.live.end());
    }
    if (error_.empty() && (status_ < 200 || status_ > 299)) error_ = "HTTP status " + std::to_string(status_);
    if (fd_ >= 0) {
        // Synced before closing, so a failed sync still turns the result into an error and the
        // file is removed. A 404 page written to the file is removed the same way.
        if (error_.empty() && ::fsync(fd_) != 0) error_ = std::string("fsync: ") + std::strerror(errno);
        ::close(fd_);
        fd_ = -1;
        if (!error_.empty()) ::unlink(options_.toFile.c_str());
    }
    if (!error_.empty()) body_.clear();
}

float WebRequest::progress() const {
    if (done_) return 1.0f;
    if (expected_ <= 0) return 0.0f;
    return float(std::min(1.0, double(received_) / expected_));
}

bool WebRequest::isDone() {
    if (!done_) PollAll();
    return done_;
}

int WebRequest::running() { return int(Multi::Get().live.size()); }

void WebRequest::PollAll() {
    Multi& m = Multi::Get();
    if (!m.multi || m.live.empty()) return;
    int still = 0;
    Curl().curl_multi_perform(m.multi, &still);
    int queued = 0;
    while (CURLMsg* msg = Curl().curl_multi_info_read(m.multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        WebRequest* r = nullptr;
        Curl().curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&r));
        if (!r) continue;
        // Copied out first, because msg is no longer valid once Finish removes the handle.
        CURLcode code = msg->data.result;
        r->Finish(code == CURLE_OK ? std::string() : std::string(Curl().curl_easy_strerror(code)));
    }
    auto now = std::chrono::steady_clock::now();
    auto ms = [&](std::chrono::steady_clock::time_point since) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(now - since).count();
    };
    // Finish erases from live, which would break the loop over it, so the requests to end are
    // gathered first.
    std::vector<std::pair<WebRequest*, std::string>> ended;
    for (WebRequest* r : m.live) {
        curl_off_t len = -1;
        // Asked again on each poll until the server's length is known; without one, expected_
        // stays -1 and progress stays 0 until the end.
        if (r->expected_ <= 0 && Curl().curl_easy_getinfo(static_cast<CURL*>(r->easy_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &len) == CURLE_OK &&
            len > 0)
            r->expected_ = double(len);
        const WebRequestOptions& o = r->options_;
        if (ms(r->lastByte_) > o.stallTimeoutMs) {
            ended.emplace_back(r, "stalled: no data for " + std::to_string(o.stallTimeoutMs) + " ms");
        } else if (o.deadlineMs > 0 && ms(r->started_) > o.deadlineMs) {
            ended.emplace_back(r, "not done within " + std::to_string(o.deadlineMs) + " ms");
        } else if (o.minBytesPerSecond > 0 && o.rateWindowMs > 0 && ms(r->windowStart_) >= o.rateWindowMs) {
            auto span = std::uint64_t(ms(r->windowStart_));
            // Both sides are scaled by 1000 to avoid a division. At a minimum of 1000 bytes a
            // second over 10000 ms, 9999 bytes give 9999000 < 10000000 and end the request; 10000
            // bytes pass. The real span is used, as polls may come late.
            if ((r->received_ - r->windowBytes_) * 1000 < o.minBytesPerSecond * span) {
                ended.emplace_back(r, "too slow: " + std::to_string(r->received_ - r->windowBytes_) + " bytes in " + std::to_string(span) +
                                          " ms, under " + std::to_string(o.minBytesPerSecond) + " bytes a second");
            } else {
                // Each window counts only its own bytes, so a fast start cannot make up for a
                // later crawl.
                r->windowStart_ = now;
                r->windowBytes_ = r->received_;
            }
        }
    }
    for (auto& [r, why] : ended) {
        Log::Warn("download ended: ", why, ": ", r->url_);
        r->Finish(why);
    }
}

}  // namespace engine
