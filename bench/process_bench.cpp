// The game's own process, as a player starts it: build/arena run headless through a whole
// autopilot match on each map (start-up included, stopped one second after the match's end), the
// hall and the result screen headless, the start to the first frame (headless, and written as
// PNG offscreen), and resident memory over chained matches rendered offscreen.
//
// Each iteration runs this build's binary and, when ARENA_REFERENCE names another build of the
// game (for example main's build/arena), that binary on the same workload right after it, so the
// two are measured under the same machine load. Counters: x_real_time (simulated over wall
// time), ms, peak_mib; the ref_ forms for the reference, and vs_ref (this build's speed over the
// reference's). For a whole match, same_lines tells whether both binaries played the same match
// lines from the same seed.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string SubjectBinary() { return std::string(ARENA_BINARY_DIR) + "/arena"; }
std::string ReferenceBinary() {
    const char* r = std::getenv("ARENA_REFERENCE");
    return r && *r ? std::string(r) : std::string();
}

fs::path Scratch(const std::string& name) {
    fs::path p = fs::temp_directory_path() / ("arena-process-bench-" + std::to_string(::getpid())) / name;
    fs::create_directories(p.parent_path());
    return p;
}

struct RunResult {
    double wallSeconds = 0;
    double peakMiB = 0;
    int exitCode = -1;
    std::vector<std::string> matchLines;  // "t=... match ..." lines of --trace
    double matchEnd = -1;                 // game time of the "match end" line
};

// Runs binary with args, stdout into a file (read back for the trace), stderr discarded.
RunResult Run(const std::string& binary, std::vector<std::string> args) {
    fs::path out = Scratch("stdout.txt");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    args.insert(args.begin(), binary);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The same environment for both binaries: English texts, no display (offscreen through Mesa).
    std::vector<std::string> env = {"LANG=en_US.UTF-8", "HOME=" + Scratch("home").string()};
    if (const char* p = std::getenv("PATH")) env.push_back(std::string("PATH=") + p);
    if (const char* g = std::getenv("GALLIUM_DRIVER")) env.push_back(std::string("GALLIUM_DRIVER=") + g);
    if (const char* l = std::getenv("LP_NUM_THREADS")) env.push_back(std::string("LP_NUM_THREADS=") + l);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    RunResult r;
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, binary.c_str(), &fa, nullptr, argv.data(), envp.data()) != 0) {
        posix_spawn_file_actions_destroy(&fa);
        return r;
    }
    int status = 0;
    struct rusage ru {};
    wait4(pid, &status, 0, &ru);
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    posix_spawn_file_actions_destroy(&fa);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.peakMiB = double(ru.ru_maxrss) / 1024.0;
    std::ifstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string t, kind, what;
        words >> t >> kind >> what;
        if (t.rfind("t=", 0) != 0 || kind != "match") continue;
        r.matchLines.push_back(line);
        if (what == "end") r.matchEnd = std::atof(t.c_str() + 2);
    }
    return r;
}

std::string WriteScript(const std::string& name, const std::string& text) {
    fs::path p = Scratch(name);
    std::ofstream(p) << text;
    return p.string();
}

std::string FreshDataDir(const std::string& name) {
    fs::path d = Scratch(name);
    fs::remove_all(d);
    return d.string();
}

// A returning player's preferences: the loading screen opens the hall.
const char* kReturningPlayer =
    "set pref myGuidenceIsPlay 1\nset pref firstLogin 1\nset pref nickName \"Me\"\nset pref curMapIndex 1\n";

bool HaveReference(benchmark::State& state) { return !ReferenceBinary().empty() && state.thread_index() == 0; }

void Report(benchmark::State& state, double sim, double wall, double refWall, double peak, double refPeak) {
    double n = double(state.iterations());
    state.counters["x_real_time"] = sim / wall;
    state.counters["ms"] = 1000 * wall / n;
    if (peak > 0) state.counters["peak_mib"] = peak / n;
    if (refWall > 0) {
        state.counters["ref_x_real_time"] = sim / refWall;
        state.counters["ref_ms"] = 1000 * refWall / n;
        state.counters["vs_ref"] = refWall / wall;
        if (refPeak > 0) state.counters["ref_peak_mib"] = refPeak / n;
    }
}

// Runs the subject (and the reference, when ref) once per iteration and reports the sums.
template <class RunFn>
void TimeEach(benchmark::State& state, RunFn run, bool ref, double simPerIteration) {
    double wall = 0, refWall = 0, peak = 0, refPeak = 0;
    for (auto _ : state) {
        RunResult a = run(SubjectBinary());
        wall += a.wallSeconds;
        peak += a.peakMiB;
        if (ref) {
            RunResult b = run(ReferenceBinary());
            refWall += b.wallSeconds;
            refPeak += b.peakMiB;
        }
    }
    Report(state, simPerIteration * double(state.iterations()), wall, refWall, peak, refPeak);
}

// ---- a whole match headless, from process start to one second after the match's end

void HeadlessWholeMatch(benchmark::State& state) {
    int map = int(state.range(0));
    std::string script = WriteScript("match.txt", "wait 9\nmatch " + std::to_string(map) + "\nautopilot on\n");
    auto args = [&](const std::string& seconds, const std::string& dir) {
        return std::vector<std::string>{"--headless", "--trace", "--seed", "7", "--data-dir", dir, "--script", script,
                                        "--seconds", seconds};
    };
    // The match's length for this seed, from a first run.
    RunResult probe = Run(SubjectBinary(), args("120", FreshDataDir("probe")));
    if (probe.matchEnd < 0) {
        state.SkipWithError("the match did not end within 120 s");
        return;
    }
    double seconds = probe.matchEnd + 1.0;
    std::string secondsText = std::to_string(seconds);
    bool ref = HaveReference(state);
    double wall = 0, refWall = 0, peak = 0, refPeak = 0;
    bool same = true, ok = true;
    for (auto _ : state) {
        RunResult a = Run(SubjectBinary(), args(secondsText, FreshDataDir("a")));
        wall += a.wallSeconds;
        peak += a.peakMiB;
        ok = ok && a.exitCode == 0 && a.matchEnd >= 0;
        if (ref) {
            RunResult b = Run(ReferenceBinary(), args(secondsText, FreshDataDir("b")));
            refWall += b.wallSeconds;
            refPeak += b.peakMiB;
            same = same && a.matchLines == b.matchLines;
        }
    }
    Report(state, seconds * double(state.iterations()), wall, refWall, peak, refPeak);
    state.counters["sim_s"] = seconds;
    state.counters["ended"] = ok;
    if (ref) state.counters["same_lines"] = same;
}
BENCHMARK(HeadlessWholeMatch)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true)->UseRealTime();

// ---- a screen headless: the difference between a short and a long stay on it, so start-up and
// the way there cancel out (five minutes apart, so that a screen at thousands of times real time
// still stays longer than the noise of starting a process)

struct ScreenStay {
    std::string script;
    double shortSeconds, longSeconds;
};

void HeadlessScreen(benchmark::State& state, const ScreenStay& s) {
    std::string script = WriteScript("screen.txt", s.script);
    auto run = [&](const std::string& binary, double seconds) {
        return Run(binary, {"--headless", "--seed", "7", "--data-dir", FreshDataDir("screen"), "--script", script,
                            "--seconds", std::to_string(seconds)});
    };
    bool ref = HaveReference(state);
    double wall = 0, refWall = 0;
    for (auto _ : state) {
        wall += run(SubjectBinary(), s.longSeconds).wallSeconds - run(SubjectBinary(), s.shortSeconds).wallSeconds;
        if (ref)
            refWall += run(ReferenceBinary(), s.longSeconds).wallSeconds - run(ReferenceBinary(), s.shortSeconds).wallSeconds;
    }
    Report(state, (s.longSeconds - s.shortSeconds) * double(state.iterations()), wall, refWall, 0, 0);
}

void HeadlessHall(benchmark::State& state) {
    // The loading screen's 8 s, then the hall.
    HeadlessScreen(state, {std::string(kReturningPlayer) + "wait 9\nexpect scene GameMain\n", 10, 310});
}
BENCHMARK(HeadlessHall)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime();

void HeadlessResultScreen(benchmark::State& state) {
    // A match alone on the one-ring arena ends at once; its result screen stays open.
    HeadlessScreen(state, {std::string(kReturningPlayer) + "wait 8.3\nmatch Test_Alone\nwait 11\nexpect scene GameOverScene\n",
                           21, 321});
}
BENCHMARK(HeadlessResultScreen)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true)->UseRealTime();

// ---- start-up: process start to its first frame

void StartToFirstFrame(benchmark::State& state, bool png) {
    auto run = [&](const std::string& binary) {
        std::vector<std::string> a = {"--headless", "--frames", "1", "--data-dir", FreshDataDir("start")};
        if (png) {
            a.push_back("--screenshot");
            a.push_back(Scratch("first.png").string());
        }
        return Run(binary, a);
    };
    bool ref = HaveReference(state);
    TimeEach(state, run, ref, 0);
    state.counters.erase("x_real_time");
    state.counters.erase("ref_x_real_time");
}
void HeadlessStart(benchmark::State& state) { StartToFirstFrame(state, false); }
void StartToFirstPng(benchmark::State& state) { StartToFirstFrame(state, true); }
BENCHMARK(HeadlessStart)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime();
BENCHMARK(StartToFirstPng)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime();

// ---- memory: chained matches rendered offscreen (a screenshot at the end asks for the pixels)

void RenderedChainedMatches(benchmark::State& state) {
    int matches = int(state.range(0));
    // Each match played for 20 s, on the three maps in turn.
    std::string text = "wait 9\nautopilot on\n";
    for (int i = 0; i < matches; ++i) text += "match " + std::to_string(1 + i % 3) + "\nwait 20\n";
    std::string script = WriteScript("chain.txt", text);
    auto run = [&](const std::string& binary) {
        return Run(binary, {"--headless", "--seed", "7", "--data-dir", FreshDataDir("chain"), "--script", script,
                            "--screenshot", Scratch("chain.png").string()});
    };
    // A reference that queues frames without bound grows by hundreds of MiB a match: it runs the
    // short chains only.
    bool ref = HaveReference(state) && matches <= 5;
    TimeEach(state, run, ref, 9 + 20.0 * matches);
}
// Flat memory: the peak of 20 chained matches is that of one.
BENCHMARK(RenderedChainedMatches)->Arg(1)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
