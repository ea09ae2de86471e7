#pragma once
// The device's wall clock and calendar. Game code reads "now" only from here, so that a run can
// start at a chosen local time (--clock) and tests can pin the instant.
//
// Local conversions use the process time zone (TZ), with the offset in force at the instant
// converted, daylight-saving time included.
#include <cstdint>
#include <string>

namespace engine {

// A calendar date and time of day, either in local time or in UTC. Arithmetic on it (AddDays)
// is on the calendar fields alone and never converts between zones.
struct DateTime {
    int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    bool utc = false;

    int DayOfYear() const;  // 1..366
    DateTime AddDays(long long days) const;
    // Days since 1970-01-01 of the calendar date (time of day ignored); negative before.
    long long DayNumber() const;
    // "2026-03-29 02:30:00" (milliseconds only when not zero), for logs and test messages.
    std::string ToString() const;
    bool operator==(const DateTime&) const = default;

    static DateTime FromDayNumber(long long days, int hour, int minute, int second, int millisecond, bool utc);
};

// The profile's name for a local calendar time.
using LocalDateTime = DateTime;

class DeviceClock {
public:
    // Unix seconds, with fraction.
    static double NowUtcSeconds();
    static DateTime Now();     // local
    static DateTime UtcNow();

    // Pins the clock at one instant (Unix seconds); it does not advance.
    static void SetNow(double unixSeconds);
    // The clock reads Time::unscaledTime() + offset seconds, so it advances with the game.
    static void SetOffsetFromGame(double offsetSeconds);
    // Local time y-m-d h:mi:s (process zone) at the current Time::unscaledTime(), advancing from
    // there with the game. False (and nothing changes) when the fields are not a valid time.
    static bool StartAtLocal(int year, int month, int day, int hour, int minute, int second);
    // Parses "YYYY-MM-DD HH:MM:SS" and starts there; false when it does not parse or is not valid.
    static bool StartAtLocal(const std::string& text);
    // Back to the system clock.
    static void UseSystemClock();

    // The clock stands at this instant now and advances with game time.
    static void SetNowUtc(double unixSeconds) { SetOffsetFromGame(unixSeconds - GameSeconds()); }
    static bool Injected() { return mode_ != Mode::System; }
    static LocalDateTime NowLocal();

    // Conversions between Unix seconds and calendar times.
    static DateTime ToLocalDateTime(double unixSeconds);
    static DateTime ToUtcDateTime(double unixSeconds);
    static LocalDateTime ToLocal(int64_t unixSeconds);
    static LocalDateTime ToUtc(int64_t unixSeconds);
    // Local date-time to Unix seconds, with the zone offset in force at that local time.
    static int64_t FromLocal(int year, int month, int day, int hour, int minute, int second);
    static int64_t FromUtc(int year, int month, int day, int hour, int minute, int second);
    // Offset of local time from UTC in seconds at the instant.
    static int UtcOffsetAt(int64_t unixSeconds);
    // A local (or zone-less) value is read in the process zone; a UTC value as UTC. For a local
    // time that does not exist or exists twice at a clock change, the zone library's choice.
    static double ToUnixSeconds(const DateTime& t);
    // True when the fields name a real calendar date (years 1 to 9999, what the profile can store) and
    // time of day.
    static bool IsValid(const DateTime& t);

private:
    static double GameSeconds();
    enum class Mode { System, Fixed, FromGame };
    static inline Mode mode_ = Mode::System;
    static inline double value_ = 0;  // the pinned instant, or the offset from game time
};

}  // namespace engine
