/*
 * Converts dates and times to the texts kept in the profile and back, and reads the device clock
 * as whole seconds. Every parser splits the text into numbers first and then checks them against
 * the calendar, returning an empty optional if either step fails. The date-only parser is stricter
 * than the others, as it also demands the exact form DateText writes.
 */
#include "data/profile/ProfileTime.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "data/profile/ProfilePrefs.h"
#include "base/Utils.h"

using engine::DeviceClock;
using engine::LocalDateTime;

namespace profile {
namespace {

// 2024 and 2000 are leap years, 1900 is not.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month is checked before it indexes kDays, so the order of the two steps matters.
bool ValidFields(int y, int mo, int d, int h, int mi, int s) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1) return false;
    int dim = kDays[mo - 1] + (mo == 2 && IsLeap(y) ? 1 : 0);
    return d <= dim && h >= 0 && h <= 23 && mi >= 0 && mi <= 59 && s >= 0 && s <= 59;
}

// Splits text at each separator in order; every part must be a plain decimal number.
bool SplitNumbers(const std::string& text, const std::string& seps, std::vector<int>& out) {
    out.clear();
    std::size_t pos = 0;
    // Runs once more than there are separators: "-- ::" has five and yields six numbers. The last
    // part extends to the end of the text, so surplus characters land in it and fail the digit
    // test.
    for (std::size_t k = 0; k <= seps.size(); ++k) {
        std::size_t end = k < seps.size() ? text.find(seps[k], pos) : text.size();
        if (end == std::string::npos) return false;
        std::string part = text.substr(pos, end - pos);
        // Five digits at most, so the value always fits an int; signs and blanks are refused.
        if (part.empty() || part.size() > 5 || part.find_first_not_of("0123456789") != std::string::npos) return false;
        int v = 0;
        if (!ParseInt(part, v)) return false;
        out.push_back(v);
        pos = end + 1;
    }
    return true;
}

std::optional<LocalDateTime> Parse(const std::string& text, const std::string& seps) {
    std::vector<int> n;
    // The split must succeed first, as only then does n hold the six entries read here.
    if (!SplitNumbers(text, seps, n) || !ValidFields(n[0], n[1], n[2], n[3], n[4], n[5])) return std::nullopt;
    LocalDateTime t;
    t.year = n[0];
    t.month = n[1];
    t.day = n[2];
    t.hour = n[3];
    t.minute = n[4];
    t.second = n[5];
    return t;
}

}  // namespace

std::string DateText(const LocalDateTime& t) {
    return std::to_string(t.year) + "/" + std::to_string(t.month) + "/" + std::to_string(t.day);
}

std::optional<LocalDateTime> ParseDateText(const std::string& text) {
    std::vector<int> n;
    if (!SplitNumbers(text, "//", n) || !ValidFields(n[0], n[1], n[2], 0, 0, 0)) return std::nullopt;
    LocalDateTime t;
    t.year = n[0];
    t.month = n[1];
    t.day = n[2];
    // Writing the date again exposes padding: "2024/03/05" comes back as "2024/3/5" and is
    // refused.
    if (DateText(t) != text) return std::nullopt;  // leading zeros: not a text of ours
    return t;
}

// An unreadable seen date counts as earlier, so the answer is true; the same day gives false.
bool IsLaterDate(const LocalDateTime& today, const std::string& seenDateText) {
    auto seen = ParseDateText(seenDateText);
    return !seen || today.DayNumber() > seen->DayNumber();
}

std::string BoxTimeText(const LocalDateTime& t) {
    return std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day) + " " +
           std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" + std::to_string(t.second);
}

std::optional<LocalDateTime> ParseBoxTimeText(const std::string& text) { return Parse(text, "-- ::"); }

// Pads each field, unlike BoxTimeText, yet both forms go through the same parser, which accepts
// either.
std::string PrevLoginText(const LocalDateTime& t) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

std::optional<LocalDateTime> ParsePrevLoginText(const std::string& text) { return Parse(text, "-- ::"); }

// Rounds to the nearest second where the next function drops the fraction: 100.6 gives 101 here
// and 100 there.
int64_t NowUnixRounded() { return int64_t(std::nearbyint(DeviceClock::NowUtcSeconds())); }
int64_t NowUnixTruncated() { return int64_t(std::trunc(DeviceClock::NowUtcSeconds())); }

int DaysDifference(const LocalDateTime& later, const LocalDateTime& earlier) {
    return FrameWork::Utils::CalculateDaysDifference(later, earlier);
}

}  // namespace profile
