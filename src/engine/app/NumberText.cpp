/*
 * Turns text into range-checked numbers, writing the result only on success, so a caller's earlier
 * value survives a failed parse.
 */
#include "engine/app/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

bool ParseWhole(const std::string& text, long long lo, long long hi, long long& out) {
    if (text.empty()) return false;
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Overflow shows in ec and leftover text in end: "12junk" stops at the j.
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool ParseFinite(const std::string& text, double lo, double hi, double& out) {
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // "1e999" passes the character filter, but strtod makes it infinite.
    if (end != text.c_str() + text.size() || !std::isfinite(v) || !(v >= lo && v <= hi)) return false;
    out = v;
    return true;
}

std::string MaxSecondsText() { return std::to_string(static_cast<long long>(kMaxSeconds)); }

}  // namespace engine
