#pragma once
// Shared static helpers: time stamps and calendar days, a delayed call, rounding, the canvas
// match value, file digests and the analytics placeholder.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/device/Clock.h"

namespace FrameWork {

class Utils {
public:
    // Calendar days from date2 forward to date1: 0 on the same date whatever the times of day,
    // 1..499 when date1 is that many dates later, 500 when it is earlier or 500 or more later.
    // The fields are compared as they stand, with no zone conversion.
    static int CalculateDaysDifference(const engine::DateTime& date1, const engine::DateTime& date2);

    // Local date-time of a stamp of Unix seconds in decimal (a 13-digit millisecond stamp counts by
    // its first 10 digits). Uses the zone offset in force at that instant. None, with a log line,
    // when the text is not a number: the caller treats the stored value as unusable.
    static std::optional<engine::DateTime> GetTime(const std::string& timeStamp);

    // Unix seconds of a date-time (local values read in the process zone), truncated toward zero.
    static long long ConvertDateTimep(const engine::DateTime& time);

    // Now since 1970 in seconds (true) or milliseconds (false), rounded half to even.
    static long long GetTimeStamp(bool isSecend);

    // A routine that waits delaySeconds of game time, then calls action once. Start it with
    // StartCoroutine on the behaviour it belongs to.
    static engine::Routine DelayToInvokeDo(std::function<void()> action, float delaySeconds);

    // Nearest int, halves away from zero; out-of-range values saturate and NaN gives 0.
    static int RoundToInt(float f);

    // 1 (match the height) on screens at least as wide as 16:9, else 0; computed on the first call
    // from the screen size source and kept for the rest of the run.
    static float GetMatchSceenAdjustor();
    // Where the screen size in pixels comes from (the window, or a test).
    static void SetScreenSizeSource(std::function<void(int& width, int& height)> source);
    // Forgets the computed value (a test, or a new window).
    static void ResetMatchSceenAdjustor() { adjustor = -1; }

    // MD5 of a file's bytes as 32 lowercase hex digits. The file is opened read-only; when it
    // cannot be read the result is empty and a log line says why.
    static std::string md5file(const std::string& file);
    static std::string md5file(const std::string& file, long long& size);

    static void GASendEvent(const std::string& eventStr);

private:
    static inline float adjustor = -1;
};

}  // namespace FrameWork
