// The log file stays bounded however much is logged: it rolls over to one older file, and a single
// huge line keeps only its start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"

using engine::Log;

namespace {

std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace

TEST(LogFile, StaysWithinItsBoundAndKeepsTheNewestLines) {
    auto dir = std::filesystem::temp_directory_path() / ("arena-log-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "arena.log").string();
    const long bound = 2048;
    {
        std::ofstream old(path);
        old << std::string(5000, 'o') << "\n";  // a file left too big by an earlier run
    }
    bool was = Log::Enabled();
    engine::LogLevel level = Log::Level();
    Log::SetEnabled(true);
    Log::SetLevel(engine::LogLevel::Info);
    Log::SetFile(path, bound);
    EXPECT_LE(long(std::filesystem::file_size(path)), bound) << "an oversized file rolls over when opened";
    for (int i = 0; i < 300; ++i) Log::Info("line ", i, " of the flood");
    Log::Info(std::string(100000, 'h'));
    Log::Info("the last line");
    Log::SetFile("");
    Log::SetEnabled(was);
    Log::SetLevel(level);

    const std::string now = Read(path), older = Read(path + ".1");
    const long line = 16384 + 64;  // the longest line the file takes
    EXPECT_LE(long(now.size()), bound + line);
    EXPECT_LE(long(older.size()), bound + line);
    EXPECT_NE(now.find("the last line"), std::string::npos);
    EXPECT_NE((older + now).find("... (100000 bytes)"), std::string::npos);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 2);
    std::filesystem::remove_all(dir);
}
