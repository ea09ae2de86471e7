// The profile load: fills the persisted fields from the preference store, in a fixed order, and
// restarts the daily counters on the first load of a new local day.
#include <algorithm>

#include "data/profile/GameData.h"
#include "data/profile/GameData.h"
#include "data/profile/AccountData.h"
#include "data/profile/DataSaveKeyValues.h"
#include "data/profile/ProfilePrefs.h"
#include "data/profile/ProfileTime.h"
#include "data/tables/ArenaCatalogue.h"
#include "data/tables/Table_task.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {
bool SystemIsChinese() {
    auto l = engine::Application::systemLanguage();
    return l == engine::SystemLanguage::ChineseSimplified || l == engine::SystemLanguage::ChineseTraditional ||
           l == engine::SystemLanguage::Chinese;
}
}  // namespace

using engine::DeviceClock;
using engine::PlayerPrefs;
using K = DataSaveKeyValues;

namespace {

// Upper bound for the counters that have no limit of their own.
constexpr int kIntMax = INT_MAX;

// "d_d_d_d", one state 0..3 per hall slot.
bool ValidBoxState(const std::string& s) {
    // Four digits and three separators make seven characters, so an empty, shorter or longer text
    // is refused before its characters are looked at.
    if (s.size() != 7) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Even positions must hold a state and odd ones the separator: "1_0_3_2" passes, while
        // "1_0_4_2" fails at position 4.
        if (i % 2 == 1 ? s[i] != '_' : (s[i] < '0' || s[i] > '3')) return false;
    }
    return true;
}

// Claimed sign-in days "1|2|3": each a day 1..7; empty when none.
bool ValidSigninData(const std::string& s) {
    // Has to be accepted here, because the loop below would take an empty text as one empty part
    // and refuse it.
    if (s.empty()) return true;
    std::size_t pos = 0;
    while (true) {
        std::size_t end = s.find('|', pos);
        std::string part = s.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        // A part is exactly one digit, so "10" fails on its size, and "1||3" and "1|" fail on
        // their empty part.
        if (part.size() != 1 || part[0] < '1' || part[0] > '7') return false;
        if (end == std::string::npos) return true;
        pos = end + 1;
    }
}

// The prop kinds list must hold kinds 0..6 only; anything else would index past the props.
void CheckUnlockKillIndex() {
    // The default has to match the one in GetUnlockKillIndex. With no key stored, both sides then
    // come to "2" and nothing is reported or written.
    std::string stored = profile::ReadText(K::unlockKillIndex, "2");
    std::vector<int> kept = AccountData::GetUnlockKillIndex();
    std::string clean;
    for (int k : kept) {
        if (!clean.empty()) clean += '_';
        clean += std::to_string(k);
    }
    // Compares the stored text with what survives parsing. "2_9" keeps only kind 2, so "2" is
    // written back, and the next load finds both equal.
    if (clean != stored) {
        profile::ReportRepair(K::unlockKillIndex, "\"" + clean + "\"");
        PlayerPrefs::SetString(K::unlockKillIndex, clean);
    }
}

}  // namespace

// Either loads the daily counters or restarts them. On the same day it only reads. On a new day it
// clears the fields and the stored values together, so that a later load on that day does not
// bring yesterday's counts back.
void AccountData::ApplyDailyReset(bool sameDay) {
    struct Daily {
        int* field;
        const std::string& key;
        int hi;
    };
    // Both branches below run over this table, so a counter added here is loaded and restarted
    // without further code. The pointers refer to this object's own fields.
    const Daily daily[] = {
        {&dailyChampionCount, K::dailyChampionCount, kIntMax}, {&dailyGameCount, K::dailyGameCount, kIntMax},
        {&dailyKillCount, K::dailyKillCount, kIntMax},         {&dailyObstacleCount, K::dailyObstacleCount, kIntMax},
        {&dailyUnlockCarCount, K::dailyUnlockCarCount, kIntMax}, {&dailyWatchADCount, K::dailyWatchADCount, kIntMax},
        {&taskBoxIsGet, K::taskBoxIsGet, 1},                   {&addGoldTimes, K::addGoldTimes, kIntMax},
        {&addDialmondTimes, K::addDialmondTimes, kIntMax},     {&watchADGetCarDebrisTimes, K::watchADGetCarDebrisTimes, kIntMax},
    };
    if (sameDay) {
        for (const Daily& d : daily) *d.field = profile::ReadInt(d.key, 0, 0, d.hi);
        return;
    }
    engine::Log::Info("profile: a new day, daily counters restart");
    for (const Daily& d : daily) {
        *d.field = 0;
        PlayerPrefs::SetInt(d.key, 0);
    }
    // No field mirrors this count: UpdateTaskOverNumber reads it from the store each time, so
    // clearing the store is enough.
    PlayerPrefs::SetInt(K::taskOverNumber, 0);
    todayEarnStarCnt = 0;
    // The stored value must go to zero too, because GetAccountData reads todayEarnStarCnt back
    // from the store after this call.
    PlayerPrefs::SetInt("todayEarnStarCnt", 0);
    // Each task row has its own key, ending in its position from 0 to Count() - 1.
    for (int task = 0; task < Table_task::data().Count(); ++task) PlayerPrefs::SetInt(K::task_Index + std::to_string(task), 0);
}

// Fills the fields in an order that matters: limits come before the values they bound, the daily
// reset before the stars of the day are read, and the stored login days before a new day is added
// to them.
void AccountData::GetAccountData() {
    const int maxCar = carNums - 1;
    // The field's present value, brought into range, is the default, so a car set before the load
    // stays chosen when nothing is stored.
    playerCurCarIndex = profile::ReadInt(K::curCarID, std::clamp(playerCurCarIndex, 0, maxCar), 0, maxCar);
    curCarMaterialIndex =
        profile::ReadInt(K::curCarSkinID, std::clamp(curCarMaterialIndex, 0, carNums * 5 - 1), 0, carNums * 5 - 1);
    // Skins are numbered five to a car. An index of 0 counts as no choice and becomes the current
    // car's first skin: car 3 gives 15, and car 0 stays at 0.
    if (curCarMaterialIndex == 0) curCarMaterialIndex = playerCurCarIndex * 5;
    playerLastCarIndex = playerCurCarIndex;
    PlayerPrefs::SetInt(K::carState + "0", 1);  // car 0 is always owned

    // 0 selects the Chinese texts and 1 the English ones, as GetCurrentMapName does. The system
    // language decides only while no choice is stored.
    language = profile::ReadInt(K::language, SystemIsChinese() ? 0 : 1, 0, 1);

    gold = profile::ReadInt(K::goldNum, 0, 0);
    diamondNum = profile::ReadInt(K::diamondNum, 0, 0);
    nickName = profile::ReadText(K::nickName, "player", ValidNickName);
    rank = profile::ReadInt("Rank", 0, 0);
    speedLevel = profile::ReadInt(K::speedLevel, 0, 0);
    impactLevel = profile::ReadInt(K::impactLevel, 0, 0);
    resistanceLevel = profile::ReadInt(K::resistanceLevel, 0, 0);
    level = profile::ReadInt(K::level, 1, 1, GetMaxLevel());
    lastLevel = profile::ReadInt(K::lastLevel, 1, 1, GetMaxLevel());
    failCount = profile::ReadInt(K::failCount, 0, 0);
    curExp = profile::ReadFloat(K::curExp, 0, 0, 3.0e38f);
    // Must be set before the map index is read, since it gives that index its upper limit.
    mapNums = ArenaCatalogue::Get().EntryCount();
    curMapIndex = profile::ReadInt(K::curMapIndex, 0, 0, mapNums - 1);
    engine::Log::Debug("获取地图索引：", curMapIndex);
    lastMapIndex = curMapIndex;

    // The day test still records today for the task rows; the reset follows our own date, so a
    // test made elsewhere (a task row open across midnight) cannot use up the change of day.
    // A day rolls only on a date later than the latest one seen: a clock set back changes nothing.
    bool sameLoginDay = GetLoginTime();
    engine::LocalDateTime now = DeviceClock::NowLocal();
    std::string lastReset = profile::ReadText(dailyResetDateKey, "");
    // Without a reset date of our own, the login test decides. Once a date is stored, only that
    // date counts, whatever GetLoginTime has already recorded.
    bool newDay = lastReset.empty() ? !sameLoginDay : profile::IsLaterDate(now, lastReset);
    ApplyDailyReset(!newDay);
    // Also written on an unchanged day when no date was stored yet, so the next load has one to
    // compare with.
    if (newDay || lastReset.empty()) PlayerPrefs::SetString(dailyResetDateKey, profile::DateText(now));

    dailyChampionCount_achieve = profile::ReadInt(K::dailyChampionCount_achieve, 0, 0);
    dailyGameCount_achieve = profile::ReadInt(K::dailyGameCount_achieve, 0, 0);
    dailyKillCount_achieve = profile::ReadInt(K::dailyKillCount_achieve, 0, 0);
    dailyObstacleCount_achieve = profile::ReadInt(K::dailyObstacleCount_achieve, 0, 0);
    dailyUnlockCarCount_achieve = profile::ReadInt(K::dailyUnlockCarCount_achieve, 0, 0);
    dailyWatchADCount_achieve = profile::ReadInt(K::dailyWatchADCount_achieve, 0, 0);

    const auto& achievements = Table_achievement::data();
    // Sized here because the loop further down writes by position and does not grow the list.
    allAchieveCurIndex.assign(std::size_t(achievements.Count()), 0);

    chestKeyNum = profile::ReadInt("chestKeyNum", 0, 0);
    enableVibration = profile::ReadFlag(K::enableVibration, true);
    enableSound = profile::ReadFlag(K::enableSound, true);
    enableMusic = profile::ReadFlag(K::enableMusic, true);
    hasRemovedAds = profile::ReadFlag("hasRemovedAds", false);
    loginDays = profile::ReadInt(K::loginDays, 0, 0);

    prevLoginTimeStr = profile::ReadText("prevLoginTime_str", "");
    // Needs loginDays already loaded, as it adds to that field and saves the sum. It gets the text
    // read above, before today's text replaces it.
    TryAddLoginDay(prevLoginTimeStr, now);
    auto prevLogin = profile::ParsePrevLoginText(prevLoginTimeStr);
    // An unreadable text is replaced as well; otherwise TryAddLoginDay would count a new day on
    // every load.
    if (!prevLogin || now.DayNumber() >= prevLogin->DayNumber())  // never back to an earlier date
        PlayerPrefs::SetString("prevLoginTime_str", profile::PrevLoginText(now));

    hasClickedEndless = profile::ReadFlag("hasClickedEndless", false);
    GameData::Instance()->b = profile::ReadInt(K::getFreeAwardNum, std::max(GameData::Instance()->b, 0), 0);

    // The list is filled by row position while the stored key carries the achievement's id, so ids
    // may have gaps without leaving holes in the list.
    int row = 0;
    for (const auto& [id, data] : achievements) {
        // The last valid step of this achievement. An empty ach_number would give -1, which is
        // raised to 0 to keep the range valid.
        int last = std::max(int(data.ach_number.size()) - 1, 0);
        allAchieveCurIndex[std::size_t(row++)] = profile::ReadInt(K::achieveIndexNum + std::to_string(id), 0, 0, last);
    }

    hallBoxState = profile::ReadText(K::boxState, ValidBoxState(hallBoxState) ? hallBoxState : "0_0_0_0", ValidBoxState);

    upLevelState = profile::ReadInt(K::upLevelState, 0, 0, 1);
    // UpdateOpenBoxNums stops counting at 10, so a valid stored value is never higher.
    openBoxNums = profile::ReadInt(K::openBoxNums, 0, 0, 10);
    gameTimes = profile::ReadInt(K::gameTimes, 0, 0);
    watchRewardADTimes = profile::ReadInt(K::watchRewardADTimes, 0, 0);
    firstOpenBox = profile::ReadInt(K::firstOpenBox, 0, 0, 1);

    // Adding 0 leaves a loaded amount as it is but sends it to the menu text and saves it.
    // ChangeGold also clears boxGetGoldNum.
    ChangeDiamond(0);
    ChangeGold(0);

    lastLoginTime = profile::ReadText("lastLoginTime", "");
    starCnt = profile::ReadInt("starCnt", 0, 0);
    todayEarnStarCnt = profile::ReadInt("todayEarnStarCnt", 0, 0);
    // Comes after both lastLoginTime and todayEarnStarCnt are read: it compares the first with
    // today and may set the second to 0, which a later read would overwrite.
    RefreshEarnStarInfo();

    // Values other parts parse or index with: checked here so a damaged one is mended once.
    CheckUnlockKillIndex();
    profile::ReadText(K::singinData, "", ValidSigninData);
    for (int day = 1; day <= 7; ++day) profile::ReadFlag(std::to_string(day), false);
}
