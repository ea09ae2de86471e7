#include "engine/device/Clock.h"

#include <chrono>
#include <ctime>

#include "engine/core/Time.h"

namespace engine {
namespace {
bool g_injected = false;
double g_anchorUtc = 0;
double g_anchorGame = 0;

LocalDateTime FromTm(const std::tm& t) {
    LocalDateTime d;
    d.year = t.tm_year + 1900;
    d.month = t.tm_mon + 1;
    d.day = t.tm_mday;
    d.hour = t.tm_hour;
    d.minute = t.tm_min;
    d.second = t.tm_sec;
    d.dayOfYear = t.tm_yday + 1;
    d.weekday = t.tm_wday;
    return d;
}
}  // namespace

double DeviceClock::NowUtcSeconds() {
    if (g_injected) return g_anchorUtc + (Time::unscaledTime() - g_anchorGame);
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

LocalDateTime DeviceClock::NowLocal() { return ToLocal(int64_t(NowUtcSeconds())); }

void DeviceClock::SetNowUtc(double unixSeconds) {
    g_injected = true;
    g_anchorUtc = unixSeconds;
    g_anchorGame = Time::unscaledTime();
}

void DeviceClock::StartAtLocal(int year, int month, int day, int hour, int minute, int second) {
    SetNowUtc(double(FromLocal(year, month, day, hour, minute, second)));
}

void DeviceClock::UseSystemClock() { g_injected = false; }
bool DeviceClock::Injected() { return g_injected; }

LocalDateTime DeviceClock::ToLocal(int64_t unixSeconds) {
    std::time_t t = std::time_t(unixSeconds);
    std::tm tm{};
    tzset();
    localtime_r(&t, &tm);
    return FromTm(tm);
}

LocalDateTime DeviceClock::ToUtc(int64_t unixSeconds) {
    std::time_t t = std::time_t(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return FromTm(tm);
}

int64_t DeviceClock::FromLocal(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;  // the offset in force at that local time
    tzset();
    return int64_t(mktime(&tm));
}

int64_t DeviceClock::FromUtc(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return int64_t(timegm(&tm));
}

int DeviceClock::UtcOffsetAt(int64_t unixSeconds) {
    std::time_t t = std::time_t(unixSeconds);
    std::tm tm{};
    tzset();
    localtime_r(&t, &tm);
    return int(tm.tm_gmtoff);
}

}  // namespace engine
