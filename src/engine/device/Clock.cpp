/*
 * Supplies the current time from one of three sources and converts between Unix seconds and
 * calendar fields. Now, UtcNow and NowLocal all read NowUtcSeconds, which chooses by mode_ and
 * reads value_ as a pinned instant or as an offset from game time; the setters therefore change
 * both together. Conversions to calendar fields first pass through Split, which limits the range
 * and rounds to milliseconds. UTC dates are then worked out here by day arithmetic, while local
 * ones rely on the C library's zone rules.
 */
#include "engine/device/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Proleptic Gregorian calendar, days relative to 1970-01-01.
long long DaysFromCivil(long long y, int m, int d) {
    // Years are counted from March, which puts the leap day at the end; January and February
    // belong to the year before.
    y -= m <= 2;
    // Division rounds toward zero, so negative years are shifted first to get the floor.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years, or 146097 days, and 719468 moves day 0 to 1970-01-01. That date gives
    // era 4, yoe 369, doy 306 and doe 135080, and 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, with the same eras and March-based years. Day 0 gives doe 135080,
// yoe 369, doy 306 and mp 10, which is 1970-01-01.
void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // Takes out the leap days passed so far in the era, so that dividing by 365 gives the year.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yoe + era * 400 + (m <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, since it indexes the table.
int DaysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// The instants the calendar covers: 0001-01-01 00:00:00 to 9999-12-31 23:59:59 UTC.
constexpr double kFirstSecond = -62135596800.0;
constexpr double kLastSecond = 253402300799.0;

// Splits Unix seconds into whole seconds (toward minus infinity) and milliseconds; an instant outside
// the calendar's years (or not a number) is held at its nearest end.
void Split(double unixSeconds, long long& whole, int& ms) {
    // The negated test also catches NaN, for which every comparison is false; NaN becomes 0, the
    // epoch.
    if (!(unixSeconds >= kFirstSecond)) unixSeconds = std::isnan(unixSeconds) ? 0 : kFirstSecond;
    if (unixSeconds > kLastSecond) unixSeconds = kLastSecond;
    // Rounding comes before the split so that a carry reaches the seconds: 1.9996 becomes 2000 ms,
    // which is 2 s and 0 ms, never 1000 ms.
    long long totalMs = std::llround(unixSeconds * 1000.0);
    whole = totalMs / 1000;
    long long rest = totalMs % 1000;
    // The remainder of a negative time is negative. For -0.25 s, rest is -250, which becomes 750
    // ms in second -1.
    if (rest < 0) { rest += 1000; --whole; }
    ms = int(rest);
}

DateTime FromTm(const std::tm& tm, int ms, bool utc) {
    DateTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    // A tm may hold 60 for a leap second, which IsValid would reject.
    t.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;
    t.millisecond = ms;
    t.utc = utc;
    return t;
}

double SystemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

long long DateTime::DayNumber() const { return DaysFromCivil(year, month, day); }

int DateTime::DayOfYear() const { return int(DayNumber() - DaysFromCivil(year, 1, 1)) + 1; }

// Going through the day number carries over months and years: 2024-01-31 plus 1 is 2024-02-01. The
// time of day and the utc flag stay as they are.
DateTime DateTime::AddDays(long long days) const {
    return FromDayNumber(DayNumber() + days, hour, minute, second, millisecond, utc);
}

DateTime DateTime::FromDayNumber(long long days, int hour, int minute, int second, int millisecond, bool utc) {
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    t.millisecond = millisecond;
    t.utc = utc;
    return t;
}

std::string DateTime::ToString() const {
    // StartAtLocal also prints rejected fields through here; snprintf cuts text that is too long
    // for the buffer.
    char buf[64];
    if (millisecond)
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d%s", year, month, day, hour, minute, second,
                      millisecond, utc ? "Z" : "");
    else
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d%s", year, month, day, hour, minute, second,
                      utc ? "Z" : "");
    return buf;
}

double DeviceClock::NowUtcSeconds() {
    switch (mode_) {
        case Mode::Fixed: return value_;
        case Mode::FromGame: return Time::unscaledTime() + value_;
        case Mode::System: break;
    }
    return SystemNow();
}

DateTime DeviceClock::Now() { return ToLocalDateTime(NowUtcSeconds()); }
DateTime DeviceClock::UtcNow() { return ToUtcDateTime(NowUtcSeconds()); }

void DeviceClock::SetNow(double unixSeconds) {
    mode_ = Mode::Fixed;
    value_ = unixSeconds;
}

void DeviceClock::SetOffsetFromGame(double offsetSeconds) {
    mode_ = Mode::FromGame;
    value_ = offsetSeconds;
}

bool DeviceClock::StartAtLocal(int year, int month, int day, int hour, int minute, int second) {
    DateTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    // Checked before any state changes, so a refused time leaves the clock as it was.
    if (!IsValid(t)) {
        Log::Warn("clock: not a valid local time ", t.ToString());
        return false;
    }
    // With game time at 12 and a target instant of 1000 the offset is 988, so at game time 15 the
    // clock reads 1003.
    SetOffsetFromGame(ToUnixSeconds(t) - Time::unscaledTime());
    return true;
}

bool DeviceClock::StartAtLocal(const std::string& text) {
    // Six numbers of at most five digits between the separators of "YYYY-MM-DD HH:MM:SS".
    static const char seps[] = "-- ::";
    int n[6] = {};
    size_t pos = 0;
    bool ok = true;
    for (int k = 0; k < 6 && ok; ++k) {
        // The last field has no separator and runs to the end of the text, so anything trailing
        // must pass the digit test too.
        size_t end = k < 5 ? text.find(seps[k], pos) : text.size();
        // A field needs one to five characters, with no non-digit before end; npos, the largest
        // value, passes when only digits remain. This keeps stoi from throwing. Zero padding is
        // not required.
        ok = end != std::string::npos && end > pos && end - pos <= 5 &&
             text.find_first_not_of("0123456789", pos) >= end;
        if (ok) n[k] = std::stoi(text.substr(pos, end - pos));
        pos = end + 1;
    }
    if (!ok) {
        Log::Warn("clock: expected \"YYYY-MM-DD HH:MM:SS\", got \"", text, "\"");
        return false;
    }
    return StartAtLocal(n[0], n[1], n[2], n[3], n[4], n[5]);
}

void DeviceClock::UseSystemClock() {
    mode_ = Mode::System;
    value_ = 0;
}

DateTime DeviceClock::ToLocalDateTime(double unixSeconds) {
    long long whole;
    int ms;
    Split(unixSeconds, whole, ms);
    std::time_t tt = std::time_t(whole);
    std::tm tm{};
    // If the zone library cannot convert the instant, the result is in UTC and its utc flag says
    // so.
    if (!localtime_r(&tt, &tm)) return ToUtcDateTime(unixSeconds);
    return FromTm(tm, ms, false);
}

DateTime DeviceClock::ToUtcDateTime(double unixSeconds) {
    long long whole;
    int ms;
    Split(unixSeconds, whole, ms);
    long long days = whole / 86400;
    long long secs = whole % 86400;
    // Moves a negative remainder into the previous day: -1 s becomes day -1 with 86399 s, or
    // 1969-12-31 23:59:59.
    if (secs < 0) { secs += 86400; --days; }
    return DateTime::FromDayNumber(days, int(secs / 3600), int(secs / 60 % 60), int(secs % 60), ms, true);
}

double DeviceClock::ToUnixSeconds(const DateTime& t) {
    double fraction = t.millisecond / 1000.0;
    // In 64 bits: any int fields fit (a year of INT_MIN is about -6.8e16 seconds).
    long long asUtc = t.DayNumber() * 86400 + (long long)t.hour * 3600 + (long long)t.minute * 60 + t.second;
    if (t.utc) return double(asUtc) + fraction;
    if (t.year < 1 || t.year > 9999) {
        // Beyond the zone library's reach: the offset at the nearest instant it knows.
        long long at = std::clamp(asUtc, (long long)kFirstSecond, (long long)kLastSecond);
        // Local time is UTC plus the offset, so the offset is taken away to get back to UTC.
        return double(asUtc - UtcOffsetAt(at)) + fraction;
    }
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    tm.tm_isdst = -1;  // let the zone rules decide whether summer time applies at that moment
    return double(std::mktime(&tm)) + fraction;
}

bool DeviceClock::IsValid(const DateTime& t) {
    // The month is tested before DaysInMonth uses it as an index; the order of these conditions
    // matters.
    return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 &&
           t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 59 &&
           t.millisecond >= 0 && t.millisecond <= 999;
}

double DeviceClock::GameSeconds() { return Time::unscaledTime(); }

// Floor, because a plain cast would round times before 1970 up: -0.5 belongs to second -1, not 0.
LocalDateTime DeviceClock::NowLocal() { return ToLocal(int64_t(std::floor(NowUtcSeconds()))); }

LocalDateTime DeviceClock::ToLocal(int64_t unixSeconds) { return ToLocalDateTime(double(unixSeconds)); }

LocalDateTime DeviceClock::ToUtc(int64_t unixSeconds) { return ToUtcDateTime(double(unixSeconds)); }

int64_t DeviceClock::FromLocal(int year, int month, int day, int hour, int minute, int second) {
    DateTime t;
    t.year = year, t.month = month, t.day = day, t.hour = hour, t.minute = minute, t.second = second;
    // The utc flag is left false, so the fields are read in the process zone.
    return int64_t(ToUnixSeconds(t));
}

int64_t DeviceClock::FromUtc(int year, int month, int day, int hour, int minute, int second) {
    DateTime t;
    t.year = year, t.month = month, t.day = day, t.hour = hour, t.minute = minute, t.second = second;
    // Without the flag ToUnixSeconds would apply the local zone offset.
    t.utc = true;
    return int64_t(ToUnixSeconds(t));
}

int DeviceClock::UtcOffsetAt(int64_t unixSeconds) {
    std::time_t t = std::time_t(unixSeconds);
    std::tm tm{};
    // localtime_r, unlike localtime, need not read the TZ setting itself, so it is loaded first.
    tzset();
    localtime_r(&t, &tm);
    return int(tm.tm_gmtoff);
}

}  // namespace engine
