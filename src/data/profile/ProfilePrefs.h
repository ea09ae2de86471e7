#pragma once
// Checked reads of the profile's preferences. A stored value of the wrong type, out of its range or
// not parsable is logged once, replaced by the reader's default and written back, so a damaged
// store heals at the first read instead of failing on every use. A row the store could not decode at
// all counts as such a value.
#include <climits>
#include <cstdint>
#include <functional>
#include <string>

namespace profile {

int ReadInt(const std::string& key, int defaultValue, int lo = INT_MIN, int hi = INT_MAX);
// A flag stored as 1 or 0.
bool ReadFlag(const std::string& key, bool defaultValue);
// Finite and within [lo, hi].
float ReadFloat(const std::string& key, float defaultValue, float lo, float hi);
// valid (when given) decides whether a stored text is usable.
std::string ReadText(const std::string& key, const std::string& defaultValue,
                     const std::function<bool(const std::string&)>& valid = {});

// Logs that key held an unusable value (described from the store) and what replaces it.
void ReportRepair(const std::string& key, const std::string& replacement);

// Additions that stop at the ends of the int range instead of wrapping.
int SaturatingAdd(int a, int b);
int64_t SaturatingAdd64(int64_t a, int64_t b);

// Whole decimal integers with an optional sign, nothing else (no blanks, no trailing text).
bool ParseInt(const std::string& text, int& out);
bool ParseInt64(const std::string& text, int64_t& out);

}  // namespace profile
