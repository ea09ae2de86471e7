#pragma once
// Small text helpers for names, paths and list lines (ASCII only; UTF-8 passes through unchanged).
#include <algorithm>
#include <string>
#include <string_view>

namespace engine {

inline std::string AsciiLower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return s;
}

// s without surrounding spaces, tabs, carriage returns and line feeds.
inline std::string_view TrimSpace(std::string_view s) {
    const char* ws = " \t\r\n\v\f";
    std::size_t a = s.find_first_not_of(ws);
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(ws) - a + 1);
}

// The part after the last "/" (all of it when there is none).
inline std::string LastPathSegment(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace engine
