// Values a run is given on its command line or in a scenario: what is refused, and that a run which
// could not do what it was asked (or could not save) does not pass.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/app/InterfaceCommands.h"
#include "engine/app/ScenarioRunner.h"
#include "engine/device/Clock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

// Parses options directly, without starting the game. A refused row must leave no parsed options
// and an error that begins with the expected words; 4294967295 is the largest seed taken and
// 4294967296 the first one refused.
TEST(RunOptions, ValuesThatDoNotFitAreRefusedByTheOptionsName) {
    struct Case {
        // The trace message reads args[0] and args[1], so a row needs at least two entries.
        std::vector<std::string> args;
        const char* error;  // "" when accepted
    } cases[] = {
        {{"--frames", "1e30"}, "--frames takes a whole number"},
        {{"--frames", "0.5"}, "--frames takes a whole number"},
        {{"--frames", "-1"}, "--frames takes a whole number"},
        {{"--frames", "99999999999999999999"}, "--frames takes a whole number"},
        {{"--frames", "600"}, ""},
        {{"--seconds", "1e400"}, "--seconds takes a number of seconds"},
        {{"--seconds", "inf"}, "--seconds takes a number of seconds"},
        {{"--seconds", "nan"}, "--seconds takes a number of seconds"},
        {{"--seconds", "-2"}, "--seconds takes a number of seconds"},
        {{"--seconds", "12.5"}, ""},
        {{"--seed", "1.5"}, "--seed takes a whole number"},
        {{"--seed", "4294967296"}, "--seed takes a whole number"},
        {{"--seed", "4294967295"}, ""},
        {{"--window", "100x100junk"}, "--window takes WxH"},
        {{"--window", "100x"}, "--window takes WxH"},
        {{"--window", "+100x100"}, "--window takes WxH"},
        {{"--window", "750X1334"}, ""},
        {{"--clock", ""}, "--clock takes a non-empty value"},
        {{"--font", ""}, "--font takes a non-empty value"},
        {{"--screenshot", ""}, "--screenshot takes a non-empty value"},
        {{"--data-dir", ""}, "--data-dir takes a non-empty value"},
        {{"--script", ""}, "--script takes a non-empty value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::string error;
        auto o = AppOptions::Parse(c.args, error);
        EXPECT_EQ(o.has_value(), std::string(c.error).empty());
        // rfind with position 0 matches only at the start, which makes this a prefix test. An
        // accepted row expects "", which is a prefix of whatever error holds, so for those rows
        // only the check above decides.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

// The years 1 and 9999 are the accepted ends. Year 0, year 10000, an impossible day such as
// February 30, missing seconds and trailing characters must all be refused.
TEST(RunOptions, ClockStartsOnlyInTheYearsTheProfileCanStore) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"0001-01-01 00:00:00", true},        {"9999-12-31 23:59:59", true},       {"2026-06-02 10:00:00", true},
        {"0000-01-01 00:00:00", false},       {"10000-01-01 00:00:00", false},     {"2147483647-05-16 00:00:00", false},
        {"-2147483648-01-01 00:00:00", false}, {"2026-02-30 10:00:00", false},     {"2026-06-02 10:00", false},
        {"2026-06-02 10:00:00x", false},       {"99999999999-01-01 00:00:00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DeviceClock::StartAtLocal(c.text), c.ok);
        // An accepted start has to read back as the same text, which also shows that year 1 keeps
        // its four digits as "0001". After a refusal the clock's reading is not checked.
        if (c.ok) {
            EXPECT_EQ(DeviceClock::Now().ToString(), c.text);
        }
    }
    // Conversions of fields no calendar date has stay defined.
    DateTime far;
    far.year = INT_MIN;
    // About -2147483648 years of 31556952 seconds each is near -6.8e16, so the bound of -6e16
    // proves that the year was neither wrapped nor cut to the calendar's range.
    EXPECT_LT(DeviceClock::ToUnixSeconds(far), -6e16);
    // In this direction the result is held at the last year that can be stored.
    EXPECT_EQ(DeviceClock::ToLocalDateTime(1e300).year, 9999);
    // The clock is state shared by the whole process, so it is put back before another test reads
    // it.
    DeviceClock::UseSystemClock();
}

// Scenario lines whose values do not fit are refused with the line, before anything runs.
class ScenarioValues : public WorldTest {
protected:
    std::unique_ptr<PreferenceStore> store = PreferenceStore::Memory();
    // PlayerPrefs is handed a plain pointer while the fixture keeps ownership. The destructor body
    // runs before the members are destroyed, so PlayerPrefs is detached before the store goes
    // away.
    ScenarioValues() { PlayerPrefs::SetStore(store.get()); }
    ~ScenarioValues() override { PlayerPrefs::SetStore(nullptr); }
};

// Feeds one line at a time to a runner of its own and reads what it prints. The accepted rows come
// last, so the values checked after the loop are the ones they wrote.
TEST_F(ScenarioValues, OutOfRangeValuesFailTheLine) {
    struct Case {
        const char* line;
        const char* report;  // "" when it runs
    } cases[] = {
        {"wait 1e999", "wait takes seconds from 0 to"},
        {"wait inf", "wait takes seconds from 0 to"},
        {"wait -1", "wait takes seconds from 0 to"},
        {"frames 0.5", "frames takes a whole count"},
        {"frames 99999999999", "frames takes a whole count"},
        {"drag Somewhere 10 inf 0.5", "drag takes PATH DX DY SECONDS"},
        {"drag Somewhere 10 10 1e999", "drag takes PATH DX DY SECONDS"},
        {"set pref Gold 9999999999", "9999999999 does not fit an int"},
        {"set pref Gold -2147483649", "-2147483649 does not fit an int"},
        {"set pref x 1e50", "1e50 does not fit a float"},
        {"screenshot \"\"", "screenshot takes a file"},
        {"set pref Gold 2147483647", ""},
        {"set pref x 0.25", ""},
        {"set pref name \"1e50\"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh runner per row keeps one row's failure out of the next row's failed(). The
        // preference store is shared by the rows on purpose.
        ScenarioRunner runner;
        AddInterfaceCommands(runner, world, nullptr);
        runner.LoadText(c.line);
        // The report goes to standard output, so the capture has to begin before the line runs;
        // GetCapturedStdout ends it again.
        testing::internal::CaptureStdout();
        runner.BeforeFrame();
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(runner.failed(), *c.report != '\0');
        // For an accepted row the report is "", which find locates in any output, so failed()
        // alone decides there.
        EXPECT_NE(out.find(c.report), std::string::npos) << out;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 2147483647);
    // 0.25 has an exact binary form, so comparing floats for equality is sound here.
    EXPECT_EQ(PlayerPrefs::GetFloat("x"), 0.25f);
    // The quotes make the value text: unquoted, 1e50 was refused above as too large for a float.
    EXPECT_EQ(PlayerPrefs::GetString("name"), "1e50");
}

// Returns an empty folder that the caller removes. The process id keeps tests running at the same
// time apart, and clearing first drops what an earlier process with the same id left behind.
std::string Scratch(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("arena-limits-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Runs the game headless; returns the exit code and fills out with stdout and stderr.
int RunGame(const std::string& args, std::string& out) {
    // The language variables are fixed so that the machine's settings do not choose the game's
    // language. The shell splits args, which is why a value with a space, such as a clock start,
    // carries its own quotes.
    std::string cmd = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 " + std::string(ARENA_BINARY_DIR) +
                      "/arena --headless --seed 1 " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    // -1 matches none of the exit codes the tests expect, so a game that could not be started
    // fails them. Output is appended to out, so a caller that reuses the string must clear it
    // first.
    if (!p) return -1;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    return WEXITSTATUS(pclose(p));
}

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The two exit codes differ in meaning: 2 is for options refused at the start, 1 for a run that
// began but could not finish, load or write what it was asked.
TEST(RunResults, RunsThatCouldNotDoWhatTheyWereAskedFail) {
    std::string d = Scratch("fail");
    // The temporary stream is closed at the end of the statement, so the script is complete on
    // disk before the game reads it.
    std::ofstream(d + "/unwritable.txt") << "wait 0.1\nscreenshot " << d << "/no/such/folder/x.png\n";
    // The two-second wait outlasts both limits used below, so the expectation after it is never
    // reached.
    std::ofstream(d + "/long.txt") << "wait 2\nexpect scene Loading\n";
    std::filesystem::create_directories(d + "/a-directory");
    struct Case {
        std::string args;
        int exit;
        std::string report;
    } cases[] = {
        {"--script " + d + "/unwritable.txt", 1, "cannot write " + d + "/no/such/folder/x.png"},
        {"--frames 30 --script " + d + "/long.txt", 1,
         "--frames ended the run before the scenario finished, at line \"wait 2\""},
        {"--seconds 1 --script " + d + "/long.txt", 1, "--seconds ended the run before the scenario finished"},
        {"--script " + d + "/a-directory", 1, "it is a directory"},
        {"--clock \"10000-01-01 00:00:00\" --frames 1", 2, "--clock takes"},
        {"--frames 1e30", 2, "--frames takes a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string out;
        EXPECT_EQ(RunGame("--data-dir " + d + "/data " + c.args, out), c.exit);
        EXPECT_NE(out.find(c.report), std::string::npos) << out;
    }
    std::filesystem::remove_all(d);
}

TEST(RunResults, ChangesThatCannotBeSavedAreNamedAndTheRunFails) {
    std::string d = Scratch("unsaved");
    std::string out;
    // This run creates the preferences file whose bytes and keys are compared at the end, so
    // nothing after it makes sense if it fails.
    ASSERT_EQ(RunGame("--frames 2 --data-dir " + d, out), 0) << out;
    std::string file = d + "/prefs.db";
    std::ifstream in(file, std::ios::binary);
    const std::string original((std::istreambuf_iterator<char>(in)), {});
    in.close();
    std::filesystem::create_directory(file + "-shm");  // the file can be read but never written

    std::ofstream(d + "/s.txt") << "set pref marker 5\nexpect pref marker 5\n";
    out.clear();
    // Exit code 1 is also what a failed scenario step gives, so the checks on the output below are
    // needed to tell the cause.
    EXPECT_EQ(RunGame("--frames 2 --data-dir " + d + " --script " + d + "/s.txt", out), 1);
    EXPECT_EQ(Count(out, "cannot be written"), 1) << out;
    // The line names every change left unsaved (the login times too, when a second ticked between runs).
    size_t at = out.find("prefs: could not save ");
    // Must stop the test here, because substr throws when it is given npos as its start.
    ASSERT_NE(at, std::string::npos) << out;
    std::string line = out.substr(at, out.find('\n', at) - at);
    EXPECT_NE(line.find(" of this run: "), std::string::npos) << line;
    EXPECT_NE(line.find("marker"), std::string::npos) << line;
    // The obstacle has to go before the store is opened again below.
    std::filesystem::remove(file + "-shm");
    std::ifstream again(file, std::ios::binary);
    // Compared inside EXPECT_TRUE so that a mismatch does not print the binary contents.
    EXPECT_TRUE(std::string((std::istreambuf_iterator<char>(again)), {}) == original);
    EXPECT_TRUE(engine::PreferenceStore::OpenFile(file)->HasKey("LoginTime"));
    std::filesystem::remove_all(d);
}

// A plain file stands where the folder should be, so nothing can be created beneath it. The run
// still has to succeed, with the problem told once and not at error level.
TEST(RunResults, AnUnusableDataDirectoryIsPlayedOnMemoryWithOneLine) {
    std::string d = Scratch("datadir");
    std::ofstream(d + "/file") << "not a folder";
    std::string out;
    EXPECT_EQ(RunGame("--frames 2 --data-dir " + d + "/file", out), 0) << out;
    EXPECT_EQ(Count(out, "cannot use the data directory " + d + "/file"), 1) << out;
    EXPECT_EQ(Count(out, "[error]"), 0) << out;
    std::filesystem::remove_all(d);
}

}  // namespace
