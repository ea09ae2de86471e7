/*
 * Converts time stamps and dates, rounds floats, delays a call, chooses the canvas match value and
 * digests files. Three things last between calls: the OpenSSL functions loaded by the first
 * digest, the installed screen size source and the match value computed from it. Unusable input
 * gives a fixed answer, such as an empty string, nullopt, 0 or 500.
 */
#include "base/Utils.h"

#include <openssl/evp.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

namespace FrameWork {
namespace {

// One list serves twice, for the members of DigestApi and for binding them in Digest(), so a
// function added here reaches both.
#define ARENA_DIGEST_FUNCTIONS(X) X(EVP_DigestFinal_ex) X(EVP_DigestInit_ex) X(EVP_DigestUpdate) X(EVP_MD_CTX_free) X(EVP_MD_CTX_new) X(EVP_md5)

// OpenSSL's digests, loaded by the first file checked: a run that checks none never loads them.
struct DigestApi {
    ARENA_DIGEST_FUNCTIONS(ARENA_LIBRARY_FUNCTION)
    bool ok = false;
};

const DigestApi& Digest() {
    static const DigestApi api = [] {
        // Static as well, because the function pointers in api work only while the library stays
        // loaded. A failed load is kept too: ok stays false for the rest of the run.
        static engine::SharedLibrary lib("libcrypto.so.3");
        DigestApi api;
        bool ok = lib.Open();
        ARENA_DIGEST_FUNCTIONS(ARENA_LIBRARY_BIND)
        api.ok = ok;
        return api;
    }();
    return api;
}


std::function<void(int&, int&)>& ScreenSizeSource() {
    static std::function<void(int&, int&)> source;
    return source;
}

// Whole decimal number with an optional sign; nothing else.
bool ParseInt64(const std::string& s, long long& out) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i == s.size()) return false;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');  // at most 10 characters: no overflow
    }
    out = negative ? -v : v;
    return true;
}

std::string DigestFile(const std::string& file, long long* size) {
    if (size) *size = 0;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!f) {
        engine::Log::Warn("md5file: cannot open ", file, ": ", std::strerror(errno));
        return {};
    }
    // fopen can open a directory on Linux, so the type is checked on the open handle before
    // reading.
    struct stat st {};
    if (fstat(fileno(f.get()), &st) != 0 || !S_ISREG(st.st_mode)) {
        engine::Log::Warn("md5file: not a readable file: ", file);
        return {};
    }
    // Filled before the hashing, so size holds the file's length even if a later step fails and
    // the digest is empty.
    if (size) *size = st.st_size;
    const DigestApi& d = Digest();
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(d.ok ? d.EVP_MD_CTX_new() : nullptr, d.EVP_MD_CTX_free);
    if (!ctx || d.EVP_DigestInit_ex(ctx.get(), d.EVP_md5(), nullptr) != 1) {
        engine::Log::Warn("md5file: digest unavailable for ", file);
        return {};
    }
    unsigned char buf[64 * 1024];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) d.EVP_DigestUpdate(ctx.get(), buf, n);
    // fread returns 0 at the end and on an error alike; without this check, a half-read file would
    // yield a digest of its first part.
    if (std::ferror(f.get())) {
        engine::Log::Warn("md5file: cannot read ", file, ": ", std::strerror(errno));
        return {};
    }
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned len = 0;
    if (d.EVP_DigestFinal_ex(ctx.get(), md, &len) != 1) {
        engine::Log::Warn("md5file: digest failed for ", file);
        return {};
    }
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(len * 2);
    for (unsigned i = 0; i < len; ++i) {
        out += kHex[md[i] >> 4];
        out += kHex[md[i] & 15];
    }
    return out;
}

}  // namespace

int Utils::CalculateDaysDifference(const engine::DateTime& date1, const engine::DateTime& date2) {
    // Stepping date2 a day at a time until its year and day of the year match date1 is the same
    // as the difference of the two calendar dates, when that lies in 0..499.
    long long d = date1.DayNumber() - date2.DayNumber();
    return d >= 0 && d < 500 ? int(d) : 500;
}

std::optional<engine::DateTime> Utils::GetTime(const std::string& timeStamp) {
    // 1700000000123 becomes 1700000000, and the cut also keeps ParseInt64 within a length that
    // can't overflow.
    std::string digits = timeStamp.size() > 10 ? timeStamp.substr(0, 10) : timeStamp;
    long long seconds = 0;
    if (!ParseInt64(digits, seconds)) {
        engine::Log::Warn("GetTime: not a time stamp: \"", timeStamp, "\"");
        return std::nullopt;
    }
    return engine::DeviceClock::ToLocalDateTime(double(seconds));
}

long long Utils::ConvertDateTimep(const engine::DateTime& time) {
    return (long long)std::trunc(engine::DeviceClock::ToUnixSeconds(time));
}

long long Utils::GetTimeStamp(bool isSecend) {
    double seconds = engine::DeviceClock::NowUtcSeconds();
    double v = isSecend ? seconds : seconds * 1000.0;
    return (long long)std::nearbyint(v);  // the default rounding mode: halves to even
}

// Both parameters are taken by value, so the coroutine keeps its own copies through the wait;
// references could dangle by the time it resumes.
engine::Routine Utils::DelayToInvokeDo(std::function<void()> action, float delaySeconds) {
    co_await engine::WaitForSeconds(delaySeconds);
    if (action) action();
}

int Utils::RoundToInt(float f) {
    if (std::isnan(f)) return 0;
    double r = std::round(double(f));
    // double holds INT_MAX exactly, where float would round it up to 2147483648; converting an
    // out-of-range value to int is undefined.
    if (r >= double(INT_MAX)) return INT_MAX;
    if (r <= double(INT_MIN)) return INT_MIN;
    return int(r);
}

float Utils::GetMatchSceenAdjustor() {
    if (adjustor >= -0.5f) return adjustor;
    int width = 0, height = 0;
    if (ScreenSizeSource()) ScreenSizeSource()(width, height);
    if (width <= 0 || height <= 0) return 0.0f;  // no window yet: answer for portrait, decide later
    float ratio = float(width) / float(height);
    // At 1024x768 the ratio is 1.33, so adjustor becomes 1.33 and the next line gives 0. At 16:9
    // or wider it is still -1, the one value that line turns into 1.
    if (ratio < 1.7777778f) adjustor = 1.7777778f / ratio;
    adjustor = std::fabs(adjustor + 1.0f) < std::numeric_limits<float>::denorm_min() ? 1.0f : 0.0f;
    return adjustor;
}

void Utils::SetScreenSizeSource(std::function<void(int& width, int& height)> source) {
    ScreenSizeSource() = std::move(source);
}

std::string Utils::md5file(const std::string& file) { return DigestFile(file, nullptr); }

std::string Utils::md5file(const std::string& file, long long& size) { return DigestFile(file, &size); }

void Utils::GASendEvent(const std::string& eventStr) { engine::Log::Debug("========GASendEvent===========", eventStr); }

}  // namespace FrameWork
