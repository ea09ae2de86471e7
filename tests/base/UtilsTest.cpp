/*
 * Checks the date, rounding, screen, digest, geometry and delay helpers against worked values. The
 * clock tests set a zone first, then pin the device clock or build a stamp from a UTC time, and
 * compare what is read back as local time. Zone, device clock, screen source and warning count are
 * process-wide, so tests restore the first three and compare the last by difference. The remaining
 * tests mostly walk tables of inputs and results, or step game time.
 */
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

#include "engine/device/Clock.h"
#include "base/Tools.h"
#include "framework/effects/UiUtil.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "base/Utils.h"
#include "support/WorldFixture.h"

using namespace engine;
using FrameWork::Utils;

namespace {

// Zone rules written out, so the tests need no zone database on the machine.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
// In these POSIX rules the offset counts westward, so CET-1 is UTC+1 and EST5 is UTC-5. M3.2.0 is
// the second Sunday of March and M3.5.0 the last one; the change is at 02:00 unless a time such as
// /3 follows.
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";

// The last field tells the two helpers apart: false marks local time, true marks UTC.
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return DateTime{y, mo, d, h, mi, s, ms, false};
}
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return DateTime{y, mo, d, h, mi, s, ms, true};
}
// The stamp text the profile stores for a UTC instant.
std::string StampOf(const DateTime& utc) { return std::to_string(Utils::ConvertDateTimep(utc)); }

// Runs in a chosen zone with the device clock pinned; puts both back afterwards.
class ClockTest : public WorldTest {
protected:
    // The value is copied because a later setenv may invalidate the pointer from getenv. The flag
    // keeps an unset TZ distinct from one set to empty text, so the destructor can restore either.
    ClockTest() {
        const char* tz = std::getenv("TZ");
        if (tz) savedTz_ = tz;
        hadTz_ = tz != nullptr;
    }
    ~ClockTest() override {
        if (hadTz_) setenv("TZ", savedTz_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
        DeviceClock::UseSystemClock();
    }
    static void Zone(const char* tz) {
        setenv("TZ", tz, 1);
        // Makes the C library take up the new TZ value for the local time conversions that follow.
        tzset();
    }
    // Takes a UTC time, so the pinned instant does not depend on the zone in force.
    static void NowIs(const DateTime& utc) { DeviceClock::SetNow(DeviceClock::ToUnixSeconds(utc)); }
    // What the profile's star-day rule computes: now against the stored last-login stamp.
    static int DaysSinceStamp(const std::string& stamp) {
        // The stamp becomes a local date in the zone set at this moment, so Zone must be called
        // before this helper.
        auto stored = Utils::GetTime(stamp);
        EXPECT_TRUE(stored.has_value());
        return Utils::CalculateDaysDifference(DeviceClock::Now(), *stored);
    }

private:
    std::string savedTz_;
    bool hadTz_ = false;
};

}  // namespace

TEST(UtilsDays, CountsCalendarDatesForwardOnly) {
    struct Case { DateTime date1, date2; int days; const char* what; };
    // The first date is the current one, the second the earlier one. Only dates count, not elapsed
    // hours: two minutes across midnight make 1, and 499 dates later is 499 although just 498 days
    // and 16 hours have passed. An earlier first date gives 500.
    const Case cases[] = {
        {Local(2026, 3, 7, 0, 1), Local(2026, 3, 6, 23, 59), 1, "one minute after midnight"},
        {Local(2026, 3, 6, 23, 59), Local(2026, 3, 7, 0, 1), 500, "clock went back"},
        {Local(2026, 3, 6, 0, 0), Local(2026, 3, 6, 23, 59), 0, "same date, earlier time"},
        {Local(2027, 1, 1, 0, 0), Local(2026, 12, 31, 23, 0), 1, "new year"},
        {Local(2024, 3, 1, 12), Local(2024, 2, 28, 12), 2, "across 29 February"},
        {Local(2025, 3, 1, 12), Local(2025, 2, 28, 12), 1, "no 29 February"},
        {Local(2026, 1, 1).AddDays(499), Local(2026, 1, 1, 8), 499, "499 dates later"},
        {Local(2026, 1, 1).AddDays(500), Local(2026, 1, 1, 8), 500, "500 dates later"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utils::CalculateDaysDifference(c.date1, c.date2), c.days);
    }
}

TEST_F(ClockTest, StampsUseTheOffsetAtTheirOwnInstantAcrossSummerTime) {
    Zone(kBerlin);  // summer time starts 2026-03-29 at 02:00 local (01:00 UTC)
    // Half past midnight UTC is still at +1 and reads 01:30; an hour later the offset is +2 and it
    // reads 03:30. No instant reads 02:30 that day.
    EXPECT_EQ(*Utils::GetTime(StampOf(Utc(2026, 3, 29, 0, 30))), Local(2026, 3, 29, 1, 30));
    EXPECT_EQ(*Utils::GetTime(StampOf(Utc(2026, 3, 29, 1, 30))), Local(2026, 3, 29, 3, 30));
    // With the offset of 1970 (+1) this would still read as the 29th.
    EXPECT_EQ(*Utils::GetTime(StampOf(Utc(2026, 3, 29, 22, 30))), Local(2026, 3, 30, 0, 30));
    // Local times on both sides of the gap are one second apart.
    EXPECT_EQ(Utils::ConvertDateTimep(Local(2026, 3, 29, 3, 0, 0)) - Utils::ConvertDateTimep(Local(2026, 3, 29, 1, 59, 59)), 1);
    // The last second before the change, the change itself and a summer noon must each survive the
    // trip to local time and back.
    for (auto utc : {Utc(2026, 3, 29, 0, 59, 59), Utc(2026, 3, 29, 1, 0, 0), Utc(2026, 7, 1, 12)}) {
        auto stamp = StampOf(utc);
        EXPECT_EQ(std::to_string(Utils::ConvertDateTimep(*Utils::GetTime(stamp))), stamp) << utc.ToString();
    }
}

TEST_F(ClockTest, NewDayFollowsTheLocalDateAcrossSummerTimeChanges) {
    Zone(kBerlin);
    NowIs(Utc(2026, 3, 30, 6, 0));  // 08:00 local, summer time
    // Local midnight is 22:00 UTC on the 29th at +2, so the two stamps here fall on either side of
    // it.
    EXPECT_EQ(DaysSinceStamp(StampOf(Utc(2026, 3, 29, 22, 30))), 0);  // 00:30 local the same day
    EXPECT_EQ(DaysSinceStamp(StampOf(Utc(2026, 3, 29, 21, 59))), 1);  // 23:59 local the day before
    // Autumn: 02:30 local happens twice on 2026-10-25; both are that date.
    NowIs(Utc(2026, 10, 25, 10, 0));
    // 00:30 UTC is at +2 and 01:30 UTC at +1, so two stamps an hour apart read as the same local
    // time.
    EXPECT_EQ(*Utils::GetTime(StampOf(Utc(2026, 10, 25, 0, 30))), Local(2026, 10, 25, 2, 30));
    EXPECT_EQ(*Utils::GetTime(StampOf(Utc(2026, 10, 25, 1, 30))), Local(2026, 10, 25, 2, 30));
    EXPECT_EQ(DaysSinceStamp(StampOf(Utc(2026, 10, 25, 0, 30))), 0);
    EXPECT_EQ(DaysSinceStamp(StampOf(Utc(2026, 10, 24, 21, 59))), 1);
}

TEST_F(ClockTest, AChangeOfZoneRereadsStoredStampsInTheNewZone) {
    Zone(kBerlin);
    std::string stored = StampOf(Utc(2026, 3, 29, 0, 0));  // written at 01:00 on the 29th in Berlin
    EXPECT_EQ(Utils::GetTime(stored)->day, 29);
    Zone(kNewYork);  // summer time there since 2026-03-08
    // Midnight UTC less four hours of summer offset is 20:00 on the previous date.
    EXPECT_EQ(*Utils::GetTime(stored), Local(2026, 3, 28, 20, 0));
    NowIs(Utc(2026, 3, 29, 0, 30));  // 20:30 in New York: same local date as the stored instant
    EXPECT_EQ(DaysSinceStamp(stored), 0);
    NowIs(Utc(2026, 3, 29, 5, 0));  // 01:00 on the 29th in New York
    EXPECT_EQ(DaysSinceStamp(stored), 1);
    // New York's own change: 02:00 EST becomes 03:00 EDT on 2026-03-08.
    EXPECT_EQ(*Utils::GetTime(StampOf(Utc(2026, 3, 8, 6, 59))), Local(2026, 3, 8, 1, 59));
    // One minute after 06:59 UTC the offset goes from -5 to -4, so the local clock goes from 01:59
    // to 03:00.
    EXPECT_EQ(*Utils::GetTime(StampOf(Utc(2026, 3, 8, 7, 0))), Local(2026, 3, 8, 3, 0));
}

TEST_F(ClockTest, StampTextForms) {
    Zone(kNewYork);
    EXPECT_EQ(*Utils::GetTime("1774747800123"), *Utils::GetTime("1774747800"));  // milliseconds
    // Zero is a valid stamp, not a missing one: 1970 began at 19:00 the evening before in New
    // York.
    EXPECT_EQ(*Utils::GetTime("0"), Local(1969, 12, 31, 19));
    for (const char* bad : {"", "abc", "17747x7800", "-", "1.5"}) {
        // The count runs on across tests, so only its growth is compared: one warning for each
        // refused text.
        int warnings = Log::WarningCount();
        EXPECT_FALSE(Utils::GetTime(bad).has_value()) << bad;
        EXPECT_EQ(Log::WarningCount(), warnings + 1) << bad;
    }
}

TEST_F(ClockTest, ConvertTruncatesToTheWholeSecond) {
    Zone(kBerlin);
    // Half a second, and even 999 ms, is cut off, not rounded up to 10.
    EXPECT_EQ(Utils::ConvertDateTimep(Utc(2026, 1, 1, 0, 0, 9, 500)), Utils::ConvertDateTimep(Utc(2026, 1, 1, 0, 0, 9)));
    EXPECT_EQ(Utils::ConvertDateTimep(Local(2026, 1, 15, 12, 0, 9, 999)), Utils::ConvertDateTimep(Local(2026, 1, 15, 12, 0, 9)));
    EXPECT_EQ(Utils::ConvertDateTimep(Utc(1970, 1, 1, 0, 0, 10)), 10);
    EXPECT_EQ(Utils::ConvertDateTimep(Local(1970, 1, 1, 1, 0, 10)), 10);  // Berlin was at +1
}

TEST_F(ClockTest, CurrentStampRoundsHalvesToEven) {
    struct Case { double now; bool seconds; long long stamp; };
    // Halves go to the even neighbour: 10.5 gives 10 but 11.5 gives 12. In milliseconds 10.5 is
    // exactly 10500. The fractions .5 and .25 are exact in binary, so the halves are true ties.
    const Case cases[] = {
        {10.5, true, 10}, {11.5, true, 12}, {11.4, true, 11}, {10.5, false, 10500},
        {1774747800.25, true, 1774747800}, {1774747800.25, false, 1774747800250},
    };
    for (const Case& c : cases) {
        DeviceClock::SetNow(c.now);
        EXPECT_EQ(Utils::GetTimeStamp(c.seconds), c.stamp) << c.now << (c.seconds ? " s" : " ms");
    }
}

TEST_F(ClockTest, StartAtLocalAdvancesWithTheGame) {
    Zone(kBerlin);
    // Ten seconds before the change. Of the 20 s played, ten reach 02:00, which is shown as 03:00,
    // and ten more give 03:00:10.
    ASSERT_TRUE(DeviceClock::StartAtLocal("2026-03-29 01:59:50"));
    EXPECT_EQ(DeviceClock::Now(), Local(2026, 3, 29, 1, 59, 50));
    Seconds(20);
    EXPECT_EQ(DeviceClock::Now(), Local(2026, 3, 29, 3, 0, 10));  // the skipped hour is skipped
    EXPECT_EQ(DeviceClock::UtcNow(), Utc(2026, 3, 29, 1, 0, 10));
    // An impossible date, a missing time, an hour past 23 and plain words are all refused.
    for (const char* bad : {"2026-02-30 10:00:00", "2026-03-29", "2026-03-29 25:00:00", "yesterday"})
        EXPECT_FALSE(DeviceClock::StartAtLocal(bad)) << bad;
    EXPECT_EQ(DeviceClock::UtcNow(), Utc(2026, 3, 29, 1, 0, 10));  // a refused start changes nothing
}

TEST(UtilsRound, HalvesAwayFromZeroAndSaturates) {
    struct Case { float in; int out; };
    // Converting NaN or a float beyond the range of int is undefined in C++, so the last rows pin
    // the chosen results: the nearest limit, or 0 for NaN.
    const Case cases[] = {{2.5f, 3}, {-2.5f, -3}, {1.49f, 1}, {-0.4f, 0}, {1e20f, INT_MAX}, {-1e20f, INT_MIN},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) EXPECT_EQ(Utils::RoundToInt(c.in), c.out) << c.in;
}

TEST(UtilsScreen, MatchValueIsComputedOnceFromTheFirstScreen) {
    int w = 1080, h = 1920;
    // The lambda holds w and h by reference, so the swap below changes what the source reports.
    Utils::SetScreenSizeSource([&](int& width, int& height) { width = w; height = h; });
    // Drops a value that an earlier caller may have left computed.
    Utils::ResetMatchSceenAdjustor();
    EXPECT_EQ(Utils::GetMatchSceenAdjustor(), 0.0f);  // portrait: match the width
    std::swap(w, h);
    EXPECT_EQ(Utils::GetMatchSceenAdjustor(), 0.0f);  // the screen turned: value kept
    Utils::ResetMatchSceenAdjustor();
    EXPECT_EQ(Utils::GetMatchSceenAdjustor(), 1.0f);  // exactly 16:9 landscape: match the height
    // The source refers to locals of this test, so it must be gone before they are.
    Utils::SetScreenSizeSource(nullptr);
    Utils::ResetMatchSceenAdjustor();
}

TEST(UtilsDigest, Md5OfFileBytesOrEmptyWhenUnreadable) {
    // The process id keeps test processes that run at the same time out of each other's files.
    std::string dir = ::testing::TempDir() + "/md5_" + std::to_string(getpid());
    ASSERT_EQ(std::system(("mkdir -p " + dir).c_str()), 0);
    std::string abc = dir + "/md5_abc.bin", empty = dir + "/md5_empty.bin";
    { std::ofstream(abc, std::ios::binary) << "abc"; }
    { std::ofstream(empty, std::ios::binary); }
    std::remove((dir + "/md5_missing.bin").c_str());
    // Starts at a value no file can have, so the 3 below must have been written by the call.
    long long size = -1;
    EXPECT_EQ(Utils::md5file(abc, size), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(size, 3);
    EXPECT_EQ(Utils::md5file(empty), "d41d8cd98f00b204e9800998ecf8427e");
    // Read-only files are fine: the digest never asks for write access.
    ASSERT_EQ(std::system(("chmod 0444 " + abc).c_str()), 0);
    EXPECT_EQ(Utils::md5file(abc), "900150983cd24fb0d6963f7d28e17f72");
    // A missing file and a directory fail alike: empty text, one warning, and the size set to 0
    // instead of keeping the earlier 3.
    for (const std::string& bad : {dir + "/md5_missing.bin", dir}) {
        int warnings = Log::WarningCount();
        EXPECT_EQ(Utils::md5file(bad, size), "") << bad;
        EXPECT_EQ(size, 0);
        EXPECT_EQ(Log::WarningCount(), warnings + 1) << bad;
    }
    std::remove(abc.c_str());
    std::remove(empty.c_str());
    // Comes last, since a directory can be removed only once it is empty.
    std::remove(dir.c_str());
}

TEST(UtilsGeometry, HeadingsAndCurves) {
    auto* tools = FrameWork::Tools::Instance();
    struct Case { Vector3 d; float deg; };
    // Headings start at +z and grow towards +x, in the range from 0 up to 360: (-1, 0, 1) is 315,
    // not -45. A zero direction gives 0.
    const Case cases[] = {{{-1, 0, 0}, 270}, {{0, 0, -1}, 180}, {{1, 0, 0}, 90}, {{0, 0, 1}, 0}, {{0, 0, 0}, 0}, {{-1, 0, 1}, 315}};
    // Away from the origin, so a heading taken from the target alone, without subtracting the
    // start, would fail.
    Vector3 from(5, 1, -2);
    for (const Case& c : cases)
        EXPECT_NEAR(tools->GetActorAngle(from, Vector3(from.x + c.d.x, from.y + c.d.y, from.z + c.d.z)), c.deg, 1e-3f)
            << c.d.x << "," << c.d.y << "," << c.d.z;
    // The offset is (0, 1, 1), which lies 45 degrees off +z in space although its flat heading is
    // 0.
    EXPECT_NEAR(tools->GetActorAngle(Vector3(0, 0, 1), Vector3(0, 1, 2)), 45, 1e-3f);  // height counts
    // With one argument height does not count: (0, 1, 9) is about 6.3 degrees off +z in space, yet
    // 0 is expected.
    EXPECT_NEAR(tools->GetActorAngle(Vector3(0, 1, 9)), 0, 1e-3f);
    EXPECT_NEAR(tools->GetActorAngle(Vector3(-1, 0, 0)), 270, 1e-3f);

    Vector2 p0(0, 0), p1(4, 8), p2(8, 0), p3(12, 4);
    using FrameWork::UiUtil;
    auto eq = [](Vector2 a, Vector2 b) { return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f; };
    EXPECT_TRUE(eq(UiUtil::QuadraticBezierCurve(p0, p1, p2, 0), p0));
    EXPECT_TRUE(eq(UiUtil::QuadraticBezierCurve(p0, p1, p2, 1), p2));
    // At one half the weights are 1/4, 1/2, 1/4: x is 2 + 2 and y is 4 + 0.
    EXPECT_TRUE(eq(UiUtil::QuadraticBezierCurve(p0, p1, p2, 0.5f), Vector2(4, 4)));
    EXPECT_TRUE(eq(UiUtil::CubicBezierCurve(p0, p1, p2, p3, 0), p0));
    EXPECT_TRUE(eq(UiUtil::CubicBezierCurve(p0, p1, p2, p3, 1), p3));
    // At one half the weights are 1/8, 3/8, 3/8, 1/8: x is (12 + 24 + 12) / 8 and y is (24 + 4) /
    // 8.
    EXPECT_TRUE(eq(UiUtil::CubicBezierCurve(p0, p1, p2, p3, 0.5f), Vector2(6, 3.5f)));
}

using DelayedCall = WorldTest;

TEST_F(DelayedCall, RunsOnceAfterItsGameTime) {
    auto* owner = GameObject::Create("EndPanel")->AddComponent<Component>();
    int calls = 0;
    owner->StartCoroutine(Utils::DelayToInvokeDo([&] { ++calls; }, 0.5f));
    // Stops short of the 0.5 s delay; the next step reaches 0.55 s, and the last second shows that
    // the call does not repeat.
    Seconds(0.45);
    EXPECT_EQ(calls, 0);
    Seconds(0.1);
    EXPECT_EQ(calls, 1);
    Seconds(1);
    EXPECT_EQ(calls, 1);
}

TEST(UiUtilTest, AnimLengthByClipNameOrZero) {
    // This test has no fixture, so it makes its own world before creating objects.
    engine::World world;
    auto* g = engine::GameObject::Create("Panel");
    // Zero also stands for an unknown name and a null object, so a caller cannot tell these cases
    // apart by the result.
    EXPECT_EQ(FrameWork::UiUtil::GetAnimLength(g, "Open"), 0.0f);  // no animator
    auto* anim = g->AddComponent<engine::Animator>();
    engine::AnimationClip open;
    open.SetLength(0.2f);
    anim->AddState("Open", open);
    EXPECT_FLOAT_EQ(FrameWork::UiUtil::GetAnimLength(g, "Open"), 0.2f);
    EXPECT_EQ(FrameWork::UiUtil::GetAnimLength(g, "Close"), 0.0f);
    EXPECT_EQ(FrameWork::UiUtil::GetAnimLength(nullptr, "Open"), 0.0f);
}
