// Cost of a full profile load from a populated file store.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "data/profile/AccountData.h"
#include "data/profile/DataSaveKeyValues.h"
#include "engine/core/Log.h"
#include "engine/device/Clock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

using K = DataSaveKeyValues;

// Owns a fresh temporary directory for one benchmark run. If mkdtemp fails, path stays empty and
// the destructor finds nothing to delete.
struct BenchDir {
    std::filesystem::path path;
    BenchDir() {
        // mkdtemp replaces the six X characters in place, so the template has to be a writable
        // string, and path is taken from it only after the call succeeds.
        std::string t = (std::filesystem::temp_directory_path() / "arena-profile-bench-XXXXXX").string();
        if (mkdtemp(t.data())) path = t;
    }
    ~BenchDir() {
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the process.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// A player some weeks in: every profile key, all ten cars touched, sign-in and boxes under way.
void Populate(engine::PreferenceStore& s) {
    s.SetInt(K::curCarID, 3);
    s.SetInt(K::curCarSkinID, 17);
    s.SetInt(K::language, 1);
    s.SetInt(K::goldNum, 123456);
    s.SetInt(K::diamondNum, 789);
    s.SetString(K::nickName, "Player One");
    s.SetInt("Rank", 4321);
    s.SetInt(K::level, 14);
    s.SetInt(K::lastLevel, 9);
    s.SetFloat(K::curExp, 37.5f);
    s.SetInt(K::curMapIndex, 2);
    for (const std::string* k : {&K::dailyGameCount, &K::dailyChampionCount, &K::dailyKillCount, &K::dailyObstacleCount,
                                 &K::dailyWatchADCount, &K::addGoldTimes, &K::addDialmondTimes})
        s.SetInt(*k, 1);
    for (const std::string* k : {&K::dailyGameCount_achieve, &K::dailyChampionCount_achieve, &K::dailyKillCount_achieve,
                                 &K::dailyObstacleCount_achieve, &K::dailyWatchADCount_achieve})
        s.SetInt(*k, 25);
    // Indexed keys are the base name followed by the number, so this loop writes suffixes 0 to 5.
    for (int i = 0; i < 6; ++i) s.SetInt(K::achieveIndexNum + std::to_string(i), 1);
    for (int i = 0; i < 5; ++i) s.SetInt(K::task_Index + std::to_string(i), 1);
    for (int car = 0; car < 10; ++car) {
        std::string c = std::to_string(car);
        s.SetInt(K::carState + c, 1);
        s.SetString(K::car_Index_SkinState + c, "11000");
        s.SetInt(K::skinCarLevel_index + c, 4);
        s.SetInt(K::skinCarExp_index + c, 12);
        s.SetInt(K::skinCarDwLevel_index + c, 6);
        s.SetInt(K::skinCarDwLevelExp_index + c, 20);
        s.SetFloat(K::skinCarSpeedUp + c, 0.5f);
        s.SetFloat(K::skinCarImpactUp + c, 0.3f);
        s.SetFloat(K::skinCarResistanceUp + c, 0.2f);
    }
    // Icons 0 to 11 get 1 and 12 to 30 get an explicit 0, so all 31 keys exist in the store.
    for (int i = 0; i < 31; ++i) s.SetInt(K::unLockIcon + std::to_string(i), i < 12 ? 1 : 0);
    // The bare numbers 1 to 4 are the complete key names here, the same numbers that singinData
    // lists below.
    for (int d = 1; d <= 4; ++d) s.SetInt(std::to_string(d), 1);
    s.SetString(K::singinData, "1|2|3|4");
    s.SetString(K::boxState, "1_2_0_3");
    s.SetString(K::unlockKillIndex, "2_0_4");
    s.SetInt(K::gameTimes, 230);
    s.SetInt(K::openBoxNums, 4);
    s.SetInt(K::firstOpenBox, 1);
    s.SetInt("starCnt", 210);
    s.SetInt("todayEarnStarCnt", 3);
    s.SetInt(K::loginDays, 21);
    // Commits during setup, so these writes are not left for the first timed Commit.
    s.Commit();
}

// Keeps log output out of the timings. The destructor switches logging on whatever its state was
// before, so nested use would re-enable it early.
struct Quiet {
    Quiet() { engine::Log::SetEnabled(false); }
    ~Quiet() { engine::Log::SetEnabled(true); }
};

// The load as the lobby runs it on an open store, with the end-of-frame commit of what it wrote.
void BM_ProfileLoadOpenStore(benchmark::State& state) {
    // Locals are destroyed in reverse order: the store goes first, then its directory, and logging
    // returns last.
    Quiet quiet;
    BenchDir dir;
    auto store = engine::PreferenceStore::OpenFile((dir.path / "prefs.db").string());
    // SkipWithError marks the run as failed but does not return; the setup below still runs, and
    // the timed loop then makes no iterations.
    if (store->Path().empty()) state.SkipWithError("no file store");
    Populate(*store);
    // PlayerPrefs gets a raw pointer while the unique owner stays here, hence the reset to nullptr
    // before the store is destroyed.
    engine::PlayerPrefs::SetStore(store.get());
    engine::DeviceClock::StartAtLocal(2024, 5, 1, 12, 0, 0);
    for (auto _ : state) {
        AccountData::GetAccountData();
        store->Commit();
    }
    engine::PlayerPrefs::SetStore(nullptr);
}
BENCHMARK(BM_ProfileLoadOpenStore)->Unit(benchmark::kMicrosecond);

// A start of the game: open the populated file, load the profile, commit.
void BM_ProfileLoadColdStart(benchmark::State& state) {
    Quiet quiet;
    BenchDir dir;
    std::string path = (dir.path / "prefs.db").string();
    {
        // The inner block destroys this store before the timed loop opens the same path again.
        auto store = engine::PreferenceStore::OpenFile(path);
        Populate(*store);
    }
    engine::DeviceClock::StartAtLocal(2024, 5, 1, 12, 0, 0);
    for (auto _ : state) {
        auto store = engine::PreferenceStore::OpenFile(path);
        engine::PlayerPrefs::SetStore(store.get());
        // Runs before the load so that static account state from the previous iteration does not
        // carry over, as it would not in a new process.
        AccountData::RestoreInitialState();
        AccountData::GetAccountData();
        store->Commit();
        // Detaches the store before it is destroyed at the end of the iteration; that destruction
        // is part of the measured time.
        engine::PlayerPrefs::SetStore(nullptr);
    }
}
BENCHMARK(BM_ProfileLoadColdStart)->Unit(benchmark::kMicrosecond);

}  // namespace

