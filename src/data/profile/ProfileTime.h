#pragma once
// The text forms of dates and times the profile stores, and the clock readings it needs.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/device/Clock.h"

namespace profile {

// "2024/3/7": local date, no leading zeros (the day-test and sign-in dates).
std::string DateText(const engine::LocalDateTime& t);
// The date of a text exactly as DateText writes it; none for any other text.
std::optional<engine::LocalDateTime> ParseDateText(const std::string& text);
// Whether a day rolls: today's local date is later than the stored date text, the latest date the
// profile has seen (true when the text is empty or unreadable). A clock set back rolls nothing until it
// passes that date again.
bool IsLaterDate(const engine::LocalDateTime& today, const std::string& seenDateText);
// "2024-3-7 9:5:30": local date and 24-hour time, no leading zeros (the box countdown's start).
std::string BoxTimeText(const engine::LocalDateTime& t);
std::optional<engine::LocalDateTime> ParseBoxTimeText(const std::string& text);
// "2024-03-07 09:05:30": the previous-login text, this platform's default date-time form.
std::string PrevLoginText(const engine::LocalDateTime& t);
std::optional<engine::LocalDateTime> ParsePrevLoginText(const std::string& text);

// Now in whole Unix seconds: rounded, halves to even (offer end times) or truncated (last login).
int64_t NowUnixRounded();
int64_t NowUnixTruncated();

// Calendar days from `earlier` forward to `later` by their local dates: 0..499, or 500 when later
// lies on an earlier date (the clock went back) or 500 or more days on.
int DaysDifference(const engine::LocalDateTime& later, const engine::LocalDateTime& earlier);

}  // namespace profile
