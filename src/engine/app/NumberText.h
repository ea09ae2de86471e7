#pragma once
// Numbers read from the command line and from scenario lines: whole counts and finite times, each in
// a range, the whole text and nothing else ("1e30", "0.5", "inf" or "12junk" are no frame count).
#include <string>

namespace engine {

// The longest run or wait a command line or scenario can ask for, in seconds (about 116 days), and in
// frames (about 190 days at 60 frames a second).
inline constexpr double kMaxSeconds = 1e7;
inline constexpr long long kMaxFrames = 1000000000;

// Optional '-', then decimal digits only; within [lo, hi].
bool ParseWhole(const std::string& text, long long lo, long long hi, long long& out);
// A finite decimal number (strtod's forms without hex, inf or nan) within [lo, hi].
bool ParseFinite(const std::string& text, double lo, double hi, double& out);
// Seconds from 0 to kMaxSeconds.
inline bool ParseSeconds(const std::string& text, double& out) { return ParseFinite(text, 0, kMaxSeconds, out); }
std::string MaxSecondsText();

}  // namespace engine
