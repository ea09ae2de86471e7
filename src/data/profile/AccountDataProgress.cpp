// Currencies, rank, stars, player level and division, car choice, unlock lists, maps, match set-up.
#include <algorithm>
#include <iterator>

#include "data/profile/GameData.h"
#include "data/profile/GameData.h"
#include "data/profile/AccountData.h"
#include "data/profile/DataSaveKeyValues.h"
#include "data/profile/GameConst.h"
#include "data/profile/ProfilePrefs.h"
#include "data/tables/ArenaCatalogue.h"
#include "data/tables/Table_AI_level.h"
#include "data/tables/Table_level.h"
#include "data/tables/Table_refit_upgrade.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "base/DelegateMgr.h"

using engine::PlayerPrefs;
using K = DataSaveKeyValues;

namespace {

// Ints joined by "_"; parts that are not numbers or not accepted are skipped.
template <class Accept>
std::vector<int> ParseList(const std::string& text, Accept accept) {
    std::vector<int> out;
    std::size_t pos = 0;
    // The test includes the end of the text, so "2_" yields "2" and then an empty part. That last
    // step moves pos past the end and stops the loop; an empty text takes one step in the same
    // way.
    while (pos <= text.size()) {
        std::size_t end = text.find('_', pos);
        if (end == std::string::npos) end = text.size();
        int v = 0;
        // accept is asked only once the part has parsed, so it never judges a leftover 0.
        if (profile::ParseInt(text.substr(pos, end - pos), v) && accept(v)) out.push_back(v);
        pos = end + 1;
    }
    return out;
}

// Writes the form ParseList reads: {2, 5} becomes "2_5", and an empty list an empty text.
std::string JoinList(const std::vector<int>& list) {
    std::string s;
    for (int v : list) {
        if (!s.empty()) s += '_';
        s += std::to_string(v);
    }
    return s;
}

// Kinds are numbered from 0 in this order, so the missile is 2, the default used below.
constexpr int kPropKinds = 7;  // shield, mine, missile, dash, ice bomb, oil drum, smoke

}  // namespace

// Adds or, with a negative diff, spends. The sum saturates instead of overflowing and stops at
// zero: spending 50 out of 30 leaves 0. The menu is told the new total before it is saved.
void AccountData::ChangeGold(int diff) {
    gold = std::max(profile::SaturatingAdd(gold, diff), 0);
    boxGetGoldNum = 0;
    auto* hub = FrameWork::DelegateMgr::Instance();
    hub->updateMenuGoldNumTxt.Invoke(gold);
    engine::Log::Debug("金币数量  ", gold);
    PlayerPrefs::SetInt(K::goldNum, gold);
}

void AccountData::ChangeDiamond(int diff) {
    diamondNum = std::max(profile::SaturatingAdd(diamondNum, diff), 0);
    auto* hub = FrameWork::DelegateMgr::Instance();
    hub->updateMenuDiamondNumTxt.Invoke(diamondNum);
    PlayerPrefs::SetInt(K::diamondNum, diamondNum);
}

// Reads the store on each call instead of keeping a copy, and drops kinds outside 0..6. The result
// is never empty, which GetKillIndex relies on.
std::vector<int> AccountData::GetUnlockKillIndex() {
    std::string text = profile::ReadText(K::unlockKillIndex, "2");
    std::vector<int> list = ParseList(text, [](int k) { return k >= 0 && k < kPropKinds; });
    if (list.empty()) list = {2};  // nothing usable left: the missile every player starts with
    return list;
}

// Adding a kind already held changes nothing in the list, but the text is still written, now
// without any parts the read skipped.
void AccountData::SaveUnlockKillIndex(int killIndex) {
    std::vector<int> list = GetUnlockKillIndex();
    if (std::find(list.begin(), list.end(), killIndex) == list.end()) list.push_back(killIndex);
    PlayerPrefs::SetString(K::unlockKillIndex, JoinList(list));
}

// Refreshes the field from the store, so a level changed only in memory is lost here. LevelUp and
// ResetSegment both save at once for this to hold.
int AccountData::CurLevel() {
    level = profile::ReadInt(K::level, 1, 1, GetMaxLevel());
    return level;
}

void AccountData::ChangeRank(int diff) {
    rank = std::max(profile::SaturatingAdd(rank, diff), 0);
    PlayerPrefs::SetInt("Rank", rank);
}

void AccountData::ChangeStarCnt(int value) {
    starCnt = std::max(profile::SaturatingAdd(starCnt, value), 0);
    PlayerPrefs::SetInt("starCnt", starCnt);
    // Listeners receive the requested change, not the new total, even when the floor at zero cut
    // it. starCnt is already updated and saved by then.
    OnChangeStarEvent.Invoke(value);
    todayEarnStarCnt = profile::SaturatingAdd(todayEarnStarCnt, 1);
    PlayerPrefs::SetInt("todayEarnStarCnt", todayEarnStarCnt);
}

// The argument is a signal, not a count: zero or less clears the run of failures, and anything
// above adds one. With failCount at 2, passing 5 gives 3.
void AccountData::SetFailCount(int i) {
    failCount = i <= 0 ? 0 : profile::SaturatingAdd(failCount, 1);
    PlayerPrefs::SetInt(K::failCount, failCount);
}

// Raises the level by one up to the maximum. The field changes first, because the icon listeners
// and the map unlock below work from the new level; at the maximum those steps still run.
void AccountData::LevelUp() {
    level = std::min(profile::SaturatingAdd(level, 1), GetMaxLevel());
    PlayerPrefs::SetInt(K::level, level);
    upLevelState = 1;
    auto* hub = FrameWork::DelegateMgr::Instance();
    hub->updatePlayerDwIcon.Invoke();
    SaveUnLockMapState_UnLockDwPanel(level);
    PlayerPrefs::SetInt(K::upLevelState, upLevelState);
}

// Bands of five levels: 5 gives 1, 6 gives 2, and everything from 31 up gives 7.
int AccountData::FromLevelGetDuanWeiLevel() {
    if (level <= 5) return 1;
    if (level <= 10) return 2;
    if (level <= 15) return 3;
    if (level <= 20) return 4;
    if (level <= 25) return 5;
    if (level <= 30) return 6;
    return 7;
}

// 0 asks for the player's own level. Rows are matched by their level column, not by the table key.
std::string AccountData::LoadPlayerDuanWeiImg(int levelT) {
    int wanted = levelT == 0 ? level : levelT;
    for (const auto& [key, row] : Table_level::data())
        if (row.level == wanted) return "DuanWei/" + row.level_icon;
    return "";  // callers load a sprite only for a path
}

std::vector<int> AccountData::FromLevelGetDwAndXinXinNum() { return {FromLevelGetDuanWeiLevel(), level % 6}; }

// Only the level goes back to 1; rank, stars and lastLevel stay as they are.
void AccountData::ResetSegment() {
    level = 1;
    PlayerPrefs::SetInt(K::level, level);
}

void AccountData::ChangeCurPlayerCarID(int curCarId) {
    playerCurCarIndex = curCarId;
    PlayerPrefs::SetInt(K::curCarID, curCarId);
}

// changeValue is the skin's place within the car, so car 3 with skin 2 gives 17. Call it after
// ChangeCurPlayerCarID, which leaves the skin index on the previous car.
int AccountData::ChangeCurCarMaterialIndex(int changeValue) {
    curCarMaterialIndex = changeValue + playerCurCarIndex * 5;
    PlayerPrefs::SetInt(K::curCarSkinID, curCarMaterialIndex);
    return curCarMaterialIndex;
}

int AccountData::GetKillIndex() {
    std::vector<int> list = GetUnlockKillIndex();
    return list[std::size_t(engine::Random::Range(0, int(list.size())))];
}

// Every arena is open from the start.
std::vector<int> AccountData::GetUnlockMapIndex() {
    // Built from the catalogue and not from the stored unlock list: three arenas give 1, 2, 3.
    std::vector<int> all;
    for (int m = 1; m <= ArenaCatalogue::Get().ArenaCount(); ++m) all.push_back(m);
    return all;
}

// The separate flag is written only for an index missing from the open list, while the joined list
// is saved in either case.
void AccountData::SaveUnlockMapIndex(int mapIndex) {
    std::vector<int> list = GetUnlockMapIndex();
    if (std::find(list.begin(), list.end(), mapIndex) == list.end()) {
        list.push_back(mapIndex);
        PlayerPrefs::SetInt(K::map + std::to_string(mapIndex), 1);
    }
    PlayerPrefs::SetString(K::unlockMapIndex, JoinList(list));
}

void AccountData::SaveUnLockMapState_UnLockDwPanel(int curLevel) {
    const Table_level::Data* row = Table_level::data().Find(curLevel);
    // Only levels whose reward type is 1 go further; a level without a row is left out as well.
    if (!row || row->reward_type != 1) return;
    // The ladder's flag of the level being claimed (the family is indexed by level - 1).
    PlayerPrefs::SetInt(K::unLockIcon + std::to_string(curLevel - 1), 1);
    // While this flag is up, no further map is opened, though the ladder flag above is still set
    // for each level.
    if (unLockNewMap) return;
    std::vector<int> open = GetUnlockMapIndex();
    for (int m = 1; m < mapNums; ++m) {  // the arenas; 0 is the random choice, never unlocked
        if (std::find(open.begin(), open.end(), m) != open.end()) continue;
        SaveUnlockMapIndex(m);
        unLockNewMap = true;
        // Moves the stored step from 0 to 1 only, so a player already at 1, 2 or 3 is not sent
        // back.
        if (profile::ReadInt(K::mapYinDao, 0, 0, 3) == 0) PlayerPrefs::SetInt(K::mapYinDao, 1);
        return;
    }
}

std::string AccountData::GetCurrentMapName(int index) {
    const auto& names = language != 0 ? GameConst::allMapNames_EN : GameConst::allMapNames;
    // An index outside the chosen list shows entry 0, so each list needs at least one name.
    if (index < 0 || index >= int(names.size())) index = 0;
    return names[std::size_t(index)];
}

int AccountData::FromLevelGetPlayerNums() {
    // Counted once and then kept: later changes to PosList are not seen until curGamePlayerNums is
    // 0 again. An empty list leaves it at 0, so the next call counts afresh.
    if (curGamePlayerNums == 0) curGamePlayerNums = int(GameData::Instance()->PosList.size());
    return curGamePlayerNums;
}

void AccountData::SettingAI_CarAttributeValue(int curCarLevel) {
    const auto& table = Table_AI_level::data();
    // Levels come from a stored car level: keep them on the table's rows.
    int key = std::clamp(curCarLevel, 1, table.Count());
    // The result goes into a shared value, so the latest call decides it for everyone who reads
    // it.
    GameConst::AttackPercent = table[key].impact_chance;
}

// Takes no payment. SpeedCost follows speedLevel, so the price has to be read before this call;
// afterwards it is that of the next step.
void AccountData::UpSpeed() {
    speedLevel = profile::SaturatingAdd(speedLevel, 1);
    PlayerPrefs::SetInt(K::speedLevel, speedLevel);
}

void AccountData::UpImpact() {
    impactLevel = profile::SaturatingAdd(impactLevel, 1);
    PlayerPrefs::SetInt(K::impactLevel, impactLevel);
}

void AccountData::UpResistance() {
    resistanceLevel = profile::SaturatingAdd(resistanceLevel, 1);
    PlayerPrefs::SetInt(K::resistanceLevel, resistanceLevel);
}

// Finds the price in the row for the current level. 0 is also the answer when no row matches.
int AccountData::SpeedCost() {
    for (const auto& [key, row] : Table_refit_upgrade::data())
        if (row.car_speed_level == speedLevel) return row.speed_cost;
    return 0;
}

int AccountData::ImpactCost() {
    for (const auto& [key, row] : Table_refit_upgrade::data())
        if (row.car_impact_level == impactLevel) return row.speed_cost;
    return 0;
}

int AccountData::ResistanceCost() {
    for (const auto& [key, row] : Table_refit_upgrade::data())
        if (row.car_resistance_level == resistanceLevel) return row.speed_cost;
    return 0;
}

// Fields and stored values are cleared together, or the next load would bring the old levels back.
// No currency is returned here.
void AccountData::ResetAttribute() {
    speedLevel = impactLevel = resistanceLevel = 0;
    PlayerPrefs::SetInt(K::speedLevel, 0);
    PlayerPrefs::SetInt(K::impactLevel, 0);
    PlayerPrefs::SetInt(K::resistanceLevel, 0);
}

int AccountData::GetExpandMuliple(const std::string& floatString) {
    std::size_t dot = floatString.find('.');
    if (dot == std::string::npos) return 1;
    std::size_t next = floatString.find('.', dot + 1);
    // Takes the digits up to a second dot if there is one: "1.25.3" gives "25".
    std::string part = floatString.substr(dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1);
    int v = 0;
    // A fraction of zeros only, as in "1.0", counts as none and falls through to 1.
    if (profile::ParseInt(part, v) && v > 0) return 10 * int(part.size());
    return 1;
}
