/*
 * Covers how the program's options are read from the command line and from the "# args:" first
 * line of a scenario script. ParseWithScript combines the two, with the command line winning, and
 * ScriptArgs does the word splitting. A failed parse returns an empty optional and puts the reason
 * in the error string. The scripts are real files in the temporary folder, since the parser opens
 * them by path.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/host/DesktopHost.h"

using engine::AppOptions;
using engine::DesktopHost;

TEST(AppOptions, AdsModeTakesGrantRefuseOrFailAndDefaultsToGrant) {
    std::string error;
    auto none = AppOptions::Parse({}, error);
    ASSERT_TRUE(none);
    EXPECT_EQ(DesktopHost::ParseAdsMode(none->ads), DesktopHost::AdsMode::Grant);
    struct Case {
        const char* value;
        // Empty means that the value must be refused.
        std::optional<DesktopHost::AdsMode> mode;
    } cases[] = {{"grant", DesktopHost::AdsMode::Grant}, {"refuse", DesktopHost::AdsMode::Refuse},
                 {"fail", DesktopHost::AdsMode::Fail},   {"Grant", std::nullopt},
                 {"", std::nullopt},                     {"yes", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        error.clear();
        auto o = AppOptions::Parse({"--ads", c.value}, error);
        // Parsing has to succeed exactly when a mode is expected. Matching is by exact spelling,
        // so "Grant" is refused.
        EXPECT_EQ(bool(o), bool(c.mode));
        if (o) EXPECT_EQ(DesktopHost::ParseAdsMode(o->ads), c.mode);
        else EXPECT_EQ(error, "--ads takes grant, refuse or fail");
    }
    EXPECT_FALSE(AppOptions::Parse({"--ads"}, error));
    // A missing value gets its own message, distinct from that of a wrong value.
    EXPECT_EQ(error, "--ads needs a value");
}

namespace {
// A scenario file in the test's temporary folder, one per test process.
std::string ScenarioFile(const std::string& name, const std::string& text) {
    std::string path = ::testing::TempDir() + "/" + name + "_" + std::to_string(::getpid()) + ".txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned. Opening truncates, so a repeated name replaces the earlier file.
    std::ofstream(path) << text;
    return path;
}
}  // namespace

TEST(AppOptions, ScriptArgsLineAddsOptionsThatTheCommandLineOverrides) {
    // --ads and --window appear both here and on the command line with different values; --dev,
    // --font and --log appear only here. The checks below can therefore tell an override from an
    // addition.
    std::string path = ScenarioFile("args", "# args: --dev --ads refuse --window 400x700 --font '/tmp/a b.ttf' --log info\nwait 1\n");
    std::string error;
    auto o = AppOptions::ParseWithScript({"--headless", "--script", path, "--ads", "fail", "--window", "320x480"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->dev);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->ads, "fail");
    EXPECT_EQ(o->windowWidth, 320);
    // The single quotes are removed and the space inside them is kept, so the path remains one
    // word.
    EXPECT_EQ(o->font, "/tmp/a b.ttf");
    EXPECT_EQ(o->logLevel, engine::LogLevel::Info);
    EXPECT_EQ(o->script, path);

    // Only the first line counts; a file without one, or one that cannot be read, adds nothing.
    for (const char* text : {"wait 1\n# args: --dev\n", "", "#args: --dev\n"}) {
        SCOPED_TRACE(text);
        // The three texts put the line second, leave the file empty, and omit the space after the
        // hash. None of them may switch dev on.
        std::string plain = ScenarioFile("plain", text);
        auto p = AppOptions::ParseWithScript({"--script", plain}, error);
        ASSERT_TRUE(p) << error;
        EXPECT_FALSE(p->dev);
    }
    // An unreadable script is not a parse error; its path is still kept in the options.
    auto missing = AppOptions::ParseWithScript({"--script", path + ".missing"}, error);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->script, path + ".missing");
    std::remove(path.c_str());
}

TEST(AppOptions, BadScriptArgsAreRefusedNamingTheFile) {
    struct Case {
        const char* line;
        const char* error;
    } cases[] = {
        {"# args: --ads maybe", "--ads takes grant, refuse or fail"},
        {"# args: --log loud", "--log takes error, warn, info or debug"},
        {"# args: --speed 2", "unknown option --speed"},
        {"# args: --font \"no end", "a quote is left open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string path = ScenarioFile("bad", std::string(c.line) + "\n");
        std::string error;
        EXPECT_FALSE(AppOptions::ParseWithScript({"--script", path}, error));
        // The message is the usual one with the file and the line's name in front, so a mistake in
        // a script is not taken for one on the command line.
        EXPECT_EQ(error, path + ", \"# args:\" line: " + c.error);
        std::remove(path.c_str());
    }
}

TEST(AppOptions, ScriptArgsSplitAsAShellDoes) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"# args:", {}},
        {"# args:   --dev\t--seed  7 ", {"--dev", "--seed", "7"}},
        {"# args: --font '/a b/c.ttf'", {"--font", "/a b/c.ttf"}},
        {"# args: --clock \"2026-06-02 10:00:00\"", {"--clock", "2026-06-02 10:00:00"}},
        {"# args: --font a\\ b \"x\\\"y\" ''", {"--font", "a b", "x\"y", ""}},
        {"# args: --dev\r", {"--dev"}},
    };
    // A line with no words after the prefix still succeeds. Tabs and runs of spaces separate
    // words, a backslash keeps the next space or quote, empty quotes still make a word, and a
    // trailing carriage return is dropped.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> words;
        std::string error;
        EXPECT_TRUE(AppOptions::ScriptArgs(c.line, words, error)) << error;
        EXPECT_EQ(words, c.words);
    }
}

TEST(AppOptions, LogLevelDefaultsToWarn) {
    std::string error;
    EXPECT_EQ(AppOptions::Parse({}, error)->logLevel, engine::LogLevel::Warning);
    struct Case {
        const char* name;
        engine::LogLevel level;
    } cases[] = {{"error", engine::LogLevel::Error},
                 {"warn", engine::LogLevel::Warning},
                 {"info", engine::LogLevel::Info},
                 {"debug", engine::LogLevel::Debug}};
    for (const Case& c : cases) {
        auto o = AppOptions::Parse({"--log", c.name}, error);
        ASSERT_TRUE(o) << c.name;
        EXPECT_EQ(o->logLevel, c.level) << c.name;
    }
    // The option takes "warn" only, although the level itself is called Warning.
    EXPECT_FALSE(AppOptions::Parse({"--log", "warning"}, error));
    EXPECT_EQ(error, "--log takes error, warn, info or debug");
}
