#pragma once
// The device's clock: UTC and local time (the zone follows TZ). Injectable: tests and --clock
// set an instant from which it advances with game time.
#include <cstdint>

namespace engine {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int dayOfYear = 1;  // 1..366
    int weekday = 4;    // 0 Sunday
    bool operator==(const LocalDateTime&) const = default;
};

class DeviceClock {
public:
    // Unix seconds (UTC) with fraction.
    static double NowUtcSeconds();
    static LocalDateTime NowLocal();

    // The clock stands at this instant now and advances with game time (unscaled).
    static void SetNowUtc(double unixSeconds);
    // As SetNowUtc, from a local date-time.
    static void StartAtLocal(int year, int month, int day, int hour, int minute, int second);
    // Back to the system's clock.
    static void UseSystemClock();
    static bool Injected();

    static LocalDateTime ToLocal(int64_t unixSeconds);
    static LocalDateTime ToUtc(int64_t unixSeconds);
    // Local date-time to Unix seconds, with the zone offset in force at that local time.
    static int64_t FromLocal(int year, int month, int day, int hour, int minute, int second);
    static int64_t FromUtc(int year, int month, int day, int hour, int minute, int second);
    // Offset of local time from UTC in seconds at the instant.
    static int UtcOffsetAt(int64_t unixSeconds);
};

}  // namespace engine
