#pragma once
// Runs of the real game binary on one data folder, each with its own local clock and scenario:
// progress that must survive a restart is checked by the next run's `expect pref`.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../engine/prefs/TempDir.h"

class LobbyRuns : public ::testing::Test {
protected:
    // One run from the local time `clock`: `before` runs at start-up (stored values the lobby
    // then loads), the loading screen takes the returning player into the hall, then `script`.
    bool Run(const std::string& clock, const std::string& before, const std::string& script, const std::string& options = "") {
        ++runs_;
        std::string file = dir_ / ("run" + std::to_string(runs_) + ".txt");
        std::string log = dir_ / ("run" + std::to_string(runs_) + ".log");
        std::ofstream(file) << kReturning << before << "\n" << kIntoHall << script << "\n";
        std::string cmd = "cd " + (dir_ / "") + " && env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 TZ=UTC " +
                          std::string(ARENA_BINARY_DIR) + "/arena --headless --seed 1 --data-dir data --clock \"" + clock + "\" " +
                          options + " --script " + file + " > " + log + " 2>&1";
        int rc = std::system(cmd.c_str());
        if (rc != 0) {
            std::ifstream in(log);
            std::string line, tail[40];
            int n = 0;
            while (std::getline(in, line))
                if (line.rfind("[info]", 0) != 0) tail[n++ % 40] = line;
            std::ostringstream out;
            for (int i = std::max(0, n - 40); i < n; ++i) out << tail[i % 40] << "\n";
            ADD_FAILURE() << "run " << runs_ << " at " << clock << " failed:\n" << out.str();
        }
        return rc == 0;
    }
    std::string Dir() const { return (dir_ / ""); }

    static constexpr const char* kReturning = "set pref myGuidenceIsPlay 1\nset pref firstLogin 1\n";
    static constexpr const char* kIntoHall = "wait 8.4\nexpect scene GameMain\n";
    prefs_test::TempDir dir_;
    int runs_ = 0;
};
