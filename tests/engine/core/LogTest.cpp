// The log's level decides what is written; faults are counted whatever is written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"

using engine::Log;
using engine::LogLevel;

TEST(Log, WritesLinesAtOrAboveItsLevelAndCountsEveryFault) {
    // The process id keeps test processes running side by side from writing to the same file.
    std::string path = ::testing::TempDir() + "/log_level_" + std::to_string(::getpid()) + ".log";
    std::remove(path.c_str());
    EXPECT_EQ(Log::Level(), LogLevel::Warning);
    Log::SetFile(path);
    // Both counters may already be above zero, so the checks at the end compare differences.
    const int warnings = Log::WarningCount(), errors = Log::ErrorCount();
    for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        Log::SetLevel(level);
        Log::Debug("d ", int(level));
        Log::Info("i ", int(level));
        Log::Warn("w ", int(level));
        Log::Error("e ", int(level));
    }
    Log::SetLevel(LogLevel::Warning);
    Log::SetFile("");
    std::ifstream in(path);
    std::string text(std::istreambuf_iterator<char>(in), {});
    // The digit is the level in force: at 1 (Info) the debug line is dropped and the other three
    // are written.
    EXPECT_EQ(text,
              "[debug] d 0\n[info] i 0\n[warn] w 0\n[error] e 0\n"
              "[info] i 1\n[warn] w 1\n[error] e 1\n"
              "[warn] w 2\n[error] e 2\n"
              "[error] e 3\n");
    // One warning in each of four rounds: "w 3" is held back from the file at level Error but
    // still counted.
    EXPECT_EQ(Log::WarningCount(), warnings + 4);
    EXPECT_EQ(Log::ErrorCount(), errors + 4);
    std::remove(path.c_str());
}
