/*
 * Puts a check between the stored preferences and the code that uses them. Each typed reader
 * follows the same path: a missing key gives the default and leaves the store alone, a usable
 * value is returned, and anything else is reported, overwritten with the default and answered with
 * it. The parsers and saturating additions below keep no state and serve the same callers.
 */
#include "data/profile/ProfilePrefs.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;
using engine::PrefType;

namespace profile {
namespace {

const char* TypeName(PrefType t) {
    switch (t) {
        case PrefType::Int: return "int";
        case PrefType::Float: return "float";
        case PrefType::String: return "text";
        default: return "nothing";
    }
}

}  // namespace

// Call this before overwriting the key, since the type and text it logs are read from the store.
void ReportRepair(const std::string& key, const std::string& replacement) {
    auto& store = PlayerPrefs::Store();
    if (store.TypeOf(key) == PrefType::None && store.Undecodable(key)) {
        engine::Log::Warn("profile: \"", key, "\" held a stored value that does not decode, using ", replacement);
        return;
    }
    // A damaged value may be huge or hold control characters: the line shows its start, printable.
    std::string shown = store.ValueText(key);
    // Taken before the cut so the log can give the full length: a 200-byte value shows its first
    // 80 bytes and "(200 bytes)".
    size_t size = shown.size();
    if (size > 80) shown.resize(80);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    if (size > 80) shown += "... (" + std::to_string(size) + " bytes)";
    engine::Log::Warn("profile: \"", key, "\" held ", TypeName(store.TypeOf(key)), " \"", shown, "\", using ", replacement);
}

// The default is not tested against lo and hi, so pass one inside the range; otherwise the
// repaired value is rejected again at the next read.
int ReadInt(const std::string& key, int defaultValue, int lo, int hi) {
    auto& store = PlayerPrefs::Store();
    PrefType t = store.TypeOf(key);
    if (t == PrefType::None && !store.Undecodable(key)) return defaultValue;
    if (t == PrefType::Int) {
        int v = store.GetInt(key, defaultValue);
        if (v >= lo && v <= hi) return v;
    }
    ReportRepair(key, std::to_string(defaultValue));
    PlayerPrefs::SetInt(key, defaultValue);
    return defaultValue;
}

bool ReadFlag(const std::string& key, bool defaultValue) { return ReadInt(key, defaultValue ? 1 : 0, 0, 1) != 0; }

float ReadFloat(const std::string& key, float defaultValue, float lo, float hi) {
    auto& store = PlayerPrefs::Store();
    PrefType t = store.TypeOf(key);
    if (t == PrefType::None && !store.Undecodable(key)) return defaultValue;
    if (t == PrefType::Float) {
        float v = store.GetFloat(key, defaultValue);
        // The finite test matters when a bound is itself infinite, as an infinity would then pass
        // the comparisons.
        if (std::isfinite(v) && v >= lo && v <= hi) return v;
    }
    ReportRepair(key, std::to_string(defaultValue));
    PlayerPrefs::SetFloat(key, defaultValue);
    return defaultValue;
}

std::string ReadText(const std::string& key, const std::string& defaultValue,
                     const std::function<bool(const std::string&)>& valid) {
    auto& store = PlayerPrefs::Store();
    PrefType t = store.TypeOf(key);
    if (t == PrefType::None && !store.Undecodable(key)) return defaultValue;
    if (t == PrefType::String) {
        std::string v = store.GetString(key, defaultValue);
        // Without a validator any stored text is accepted, including an empty one.
        if (!valid || valid(v)) return v;
    }
    ReportRepair(key, "\"" + defaultValue + "\"");
    PlayerPrefs::SetString(key, defaultValue);
    return defaultValue;
}

int SaturatingAdd(int a, int b) {
    int r;
    // A sum can overflow only when both operands have the same sign, so the sign of b tells which
    // end was passed: the maximum plus 1 stays at the maximum.
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return r;
}

int64_t SaturatingAdd64(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return r;
}

// Leaves out untouched on failure. The digits are checked by hand because strtoll would skip
// leading blanks and stop quietly at trailing text.
bool ParseInt64(const std::string& text, int64_t& out) {
    if (text.empty()) return false;
    std::size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size()) return false;
    for (std::size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return false;
    // strtoll sets errno on overflow but does not clear it on success, so an older ERANGE would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno == ERANGE || end != text.c_str() + text.size()) return false;
    out = int64_t(v);
    return true;
}

// Parses wide first and then narrows: 3000000000 is a valid 64-bit number but is refused here.
bool ParseInt(const std::string& text, int& out) {
    int64_t v = 0;
    if (!ParseInt64(text, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = int(v);
    return true;
}

}  // namespace profile
