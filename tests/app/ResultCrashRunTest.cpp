// The game binary killed with SIGKILL during the result screen and after collect: the next run
// shows the match paid exactly once, and a run after that changes nothing.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string Arena() { return std::string(ARENA_BINARY_DIR) + "/arena"; }

// Runs the game on a script, reads its trace and kills it with SIGKILL as soon as a line
// containing marker appears; true when it was killed so.
bool RunUntilAndKill(const std::string& dataDir, const std::string& script, const std::string& marker) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        std::string bin = Arena();
        execl("/usr/bin/env", "env", "-u", "LANGUAGE", "-u", "LC_ALL", "LANG=en_US.UTF-8", bin.c_str(), "--headless", "--trace",
              "--seed", "1", "--data-dir", dataDir.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    FILE* in = fdopen(fds[0], "r");
    char buf[4096];
    bool seen = false;
    while (!seen && std::fgets(buf, sizeof buf, in)) seen = std::string(buf).find(marker) != std::string::npos;
    if (seen) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    fclose(in);
    return seen && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

int RunToEnd(const std::string& dataDir, const std::string& script) {
    std::string cmd = "env -u LANGUAGE -u LC_ALL LANG=en_US.UTF-8 " + Arena() + " --headless --seed 1 --data-dir " + dataDir +
                      " --script " + script + " >/dev/null 2>&1";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

std::string Write(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
    return path;
}

}  // namespace

TEST(ResultCrashRun, AKillDuringTheResultScreenOrAfterCollectPaysTheMatchOnce) {
    const std::string toResult =
        "set pref myGuidenceIsPlay 1\nset pref firstLogin 1\nwait 8.3\nmatch Test_Alone\nwait 13\nexpect scene GameOverScene\n";
    struct Row {
        const char* when;
        std::string steps;
        const char* paid = "expect pref Gold 32\nexpect pref Rank 1\n";
    };
    const std::string watched =
        "wait 5.5\ntap Dialog/DialogRoot/NormalUI/EndPanel/tripleBtn\nexpect active HostAdOverlay\nwait 3.1\n"
        "tap HostAdOverlay/Safe/Close\n";
    const Row rows[] = {
        {"as the result screen opens", "set pref x 0\n"},
        {"while the level badge plays", "wait 1.5\n"},
        {"with the crowns credited", "wait 5\n"},
        {"between collect's gold and its rank", "wait 5.5\ntap Dialog/DialogRoot/NormalUI/EndPanel/restartBtn\nframes 2\n"},
        {"back in the hall after collect", "wait 5.5\ntap Dialog/DialogRoot/NormalUI/EndPanel/restartBtn\nwait 2\nexpect scene GameMain\n"},
        // Through the host's ad overlay: the watched ad is paid tripled.
        {"during the tripled payout's wait", watched + "frames 10\n", "expect pref Gold 96\nexpect pref Rank 3\n"},
    };
    for (const Row& r : rows) {
        // The next start: the lobby shows the one match paid once.
        const std::string check = "wait 8.3\nexpect scene GameMain\n" + std::string(r.paid) +
                                  "expect pref skinCarDwLevelExp_0 1\nexpect pref CurExp 1\nexpect pref gameTimes 1\n"
                                  "expect text HallCanvas/MainPanel/carDwParent/BgKuang/curCarDwExpTxt 1/15\n";
        SCOPED_TRACE(r.when);
        auto dir = std::filesystem::temp_directory_path() / ("arena-crash-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::string data = (dir / "data").string();
        // The trace line of the last step comes after every earlier frame was committed.
        std::string play = Write((dir / "play.txt").string(), toResult + r.steps + "wait 1000\n");
        ASSERT_TRUE(RunUntilAndKill(data, play, "step wait 1000"));
        std::string verify = Write((dir / "check.txt").string(), check);
        EXPECT_EQ(RunToEnd(data, verify), 0) << "first start after the kill";
        EXPECT_EQ(RunToEnd(data, verify), 0) << "a second start pays nothing more";
        std::filesystem::remove_all(dir);
    }
}
