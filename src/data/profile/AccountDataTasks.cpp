// Daily task and achievement counters, and the two hints of the hall's bottom menu.
#include <algorithm>

#include "data/profile/AccountData.h"
#include "data/profile/DataSaveKeyValues.h"
#include "data/profile/ProfilePrefs.h"
#include "data/tables/Table_car.h"
#include "data/tables/Table_task.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;
using K = DataSaveKeyValues;

namespace {

// Pairs a static AccountData counter with the preference key it is saved under. A copy still
// points at the shared counter, so writing through field changes the account's value, while the
// preference changes only when the caller stores it.
struct Counter {
    int* field;
    const std::string& key;
};

// By kind: 0 matches, 1 wins, 2 kills, 3 obstacles, 4 ads, 5 new cars.
Counter DailyCounter(int id) {
    // The table is built on the first call and id indexes it unchecked, so callers test id against
    // kKinds first.
    static const Counter c[] = {{&AccountData::dailyGameCount, K::dailyGameCount},
                                {&AccountData::dailyChampionCount, K::dailyChampionCount},
                                {&AccountData::dailyKillCount, K::dailyKillCount},
                                {&AccountData::dailyObstacleCount, K::dailyObstacleCount},
                                {&AccountData::dailyWatchADCount, K::dailyWatchADCount},
                                {&AccountData::dailyUnlockCarCount, K::dailyUnlockCarCount}};
    return c[id];
}

// Same order of kinds as DailyCounter but separate fields and keys, so one kind's daily and
// achievement progress are counted independently.
Counter AchieveCounter(int id) {
    static const Counter c[] = {{&AccountData::dailyGameCount_achieve, K::dailyGameCount_achieve},
                                {&AccountData::dailyChampionCount_achieve, K::dailyChampionCount_achieve},
                                {&AccountData::dailyKillCount_achieve, K::dailyKillCount_achieve},
                                {&AccountData::dailyObstacleCount_achieve, K::dailyObstacleCount_achieve},
                                {&AccountData::dailyWatchADCount_achieve, K::dailyWatchADCount_achieve},
                                {&AccountData::dailyUnlockCarCount_achieve, K::dailyUnlockCarCount_achieve}};
    return c[id];
}

// Must match the length of both tables above: it is the bound that keeps ids of longer task tables
// from indexing past them.
constexpr int kKinds = 6;

// The stored stage of an achievement, kept on its row's stages.
int StoredStage(int id, const Table_achievement::Data& row) {
    // An empty row would give -1, and std::clamp needs ordered bounds, hence the 0. With three
    // targets a stored 7 becomes 2. For an empty row the result is still 0, which indexes nothing,
    // so callers rule that row out first.
    int last = std::max(int(row.ach_number.size()) - 1, 0);
    return std::clamp(profile::ReadInt(K::achieveIndexNum + std::to_string(id), 0), 0, last);
}

}  // namespace

// Adds one step, or with get fills the counter outright. The cap at task_number matters because
// GetCurTaskState tests for equality: with a target of 5, a sixth step leaves 5.
void AccountData::ChangeTask(int id, bool get) {
    const Table_task::Data* row = Table_task::data().Find(id);
    if (id < 0 || id >= Table_task::data().Count() || id >= kKinds || !row) return;
    Counter c = DailyCounter(id);
    *c.field = std::min(profile::SaturatingAdd(*c.field, 1), row->task_number);
    if (get) *c.field = row->task_number;
    PlayerPrefs::SetInt(c.key, *c.field);
}

int AccountData::GetTask(int id) { return id >= 0 && id < kKinds ? *DailyCounter(id).field : 0; }

void AccountData::ChangeAchieve(int id, bool get) {
    const Table_achievement::Data* row = Table_achievement::data().Find(id);
    if (id < 0 || id >= Table_achievement::data().Count() || id >= kKinds || !row || row->ach_number.empty()) return;
    const std::vector<int>& targets = row->ach_number;
    const int stages = int(targets.size());
    int stage = StoredStage(id, *row);
    Counter c = AchieveCounter(id);
    // With get set no step is counted.
    if (!get) *c.field = profile::SaturatingAdd(*c.field, 1);
    if (get && *c.field > targets[std::size_t(stage)]) {
        *c.field = 0;
        if (std::size_t(id) < allAchieveCurIndex.size()) {
            int& entry = allAchieveCurIndex[std::size_t(id)];
            entry = profile::SaturatingAdd(entry, 1);
            stage = std::min(entry, stages);
        }
    }
    // stage can equal the number of targets here, which has no target of its own, so it is
    // compared before it indexes. With a target of 10, a count of 11 is cut back to 10.
    if (stage < stages && *c.field > targets[std::size_t(stage)]) *c.field = targets[std::size_t(stage)];
    PlayerPrefs::SetInt(c.key, *c.field);
}

// Reads the preference, unlike GetTask, and uses the field as the default: a missing key yields
// the field, and a negative or mistyped value is replaced by it in the store.
int AccountData::GetAchieve(int id) {
    if (id < 0 || id >= kKinds) return 0;
    Counter c = AchieveCounter(id);
    return profile::ReadInt(c.key, *c.field, 0);
}

// True at the first task or achievement that has reached its target while its stored flag is still
// 0. Task rows beyond the six kinds count as 0 in GetTask, so they match only a target of 0.
bool AccountData::GetCurTaskState() {
    for (const auto& [j, row] : Table_task::data()) {
        if (GetTask(j) == row.task_number && profile::ReadInt(K::task_Index + std::to_string(j), 0) == 0) return true;
    }
    for (const auto& [i, row] : Table_achievement::data()) {
        if (row.ach_number.empty()) continue;
        int stage = StoredStage(i, row);
        if (GetAchieve(i) >= row.ach_number[std::size_t(stage)] &&
            profile::ReadInt(K::achieve_Index + std::to_string(i), 0) == 0)
            return true;
    }
    return false;
}

// True when some car below its maximum level has enough fragments for the next one. Levels start
// at 1 and index the cost list directly: with five entries lv is held to 1..5, and 5, one past the
// last index, is turned away by the lv <= last test.
bool AccountData::GetCurSkinState() {
    for (int id = 0; id < carNums; ++id) {
        const Table_car::Data* row = Table_car::data().Find(id);
        if (!row || row->car_lv_exp.empty()) continue;
        int last = int(row->car_lv_exp.size()) - 1;
        // A stored level indexes the fragment list: keep it on the list.
        int lv = std::clamp(profile::ReadInt(K::skinCarLevel_index + std::to_string(id), 1), 1, last + 1);
        int fragments = profile::ReadInt(K::skinCarExp_index + std::to_string(id), 0);
        if (lv < row->car_max_lv && lv <= last && fragments >= row->car_lv_exp[std::size_t(lv)]) return true;
    }
    return false;
}
