/*
 * Works out a match's crowns and gold, credits them to the stored levels, and keeps a one-line
 * record that lets a broken-off payment be finished. Begin writes the record, SetStage and Triple
 * rewrite it as the payment moves on, and End deletes it. SettleUnfinished reads what is left and
 * pays only the steps its stage shows as still due. There is one key, so SettleUnfinished has to
 * run before the next Begin overwrites it.
 */
#include "battle/result/EndPanelPayout.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "data/profile/AccountData.h"
#include "data/profile/DataSaveKeyValues.h"
#include "data/profile/ProfilePrefs.h"
#include "data/tables/Table_level.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {

constexpr int kTop = 31;

// Levels outside 1 to 31 use the nearest row, and a missing row counts as 0; the fill computed in
// DivisionOf checks for that 0 before dividing.
int ExpOfRow(int level) {
    const Table_level::Data* row = Table_level::data().Find(std::clamp(level, 1, kTop));
    return row ? row->exp : 0;
}

std::string DivisionLevelKey(int car) { return DataSaveKeyValues::skinCarDwLevel_index + std::to_string(car); }
std::string DivisionCrownsKey(int car) { return DataSaveKeyValues::skinCarDwLevelExp_index + std::to_string(car); }

}  // namespace

int EndPanelPayout::Crowns(int playerNum, int place) {
    // With 8 cars, first place gives 8 crowns and last place 1. The sum is done in long long
    // because the int subtraction could overflow.
    return int(std::clamp<long long>(static_cast<long long>(playerNum) - place + 1, INT_MIN, INT_MAX));
}

int EndPanelPayout::Gold(int kills, int crowns) {
    // Wide enough for any two ints: a damaged match state must not overflow; clamped to the int range.
    __int128 g = (__int128(kills) * 10 + 10) * (__int128(kills) + crowns) / 4 + 30;
    return int(std::clamp<__int128>(g, INT_MIN, INT_MAX));
}

std::string EndPanelPayout::PlaceText(int place, int language) {
    if (language == 0) return "第" + std::to_string(place) + "名";
    const char* suffix = place == 1 ? "st" : place == 2 ? "nd" : place == 3 ? "rd" : "th";
    return "Ranked " + std::to_string(place) + suffix;
}

int EndPanelPayout::NeedAbove(int level) { return ExpOfRow(level >= kTop ? kTop : level + 1); }

// Expects the match's crowns to be in curExp already, as SettleUnfinished does before calling it.
// If the next level needs 20 and curExp is 26, the level goes up, 6 is kept and stored, and the
// bar runs to 1 and then to 6 over the following need.
EndPanelPayout::LevelStep EndPanelPayout::CreditPlayerLevel() {
    LevelStep s;
    int level = AccountData::CurLevel();
    if (level + 1 > kTop) return s;  // top level: the crowns stay in memory only
    s.touched = true;
    float need = float(ExpOfRow(level + 1));
    if (AccountData::curExp >= need) {
        s.leveledUp = true;
        s.fillBefore = 1;
        AccountData::LevelUp();
        engine::Log::Debug("升级");
        // need was read before LevelUp, so this takes off the price of the level just reached, not
        // that of the one after it.
        AccountData::curExp -= need;
        int now = AccountData::CurLevel();
        s.fillAfter = now + 1 > kTop ? 1.0f : AccountData::curExp / float(ExpOfRow(now + 1));
    } else {
        s.fillAfter = need > 0 ? AccountData::curExp / need : 1.0f;
        s.fillBefore = s.fillAfter;
    }
    PlayerPrefs::SetFloat(DataSaveKeyValues::curExp, AccountData::curExp);
    return s;
}

int EndPanelPayout::StoredDivisionLevel(int car) { return profile::ReadInt(DivisionLevelKey(car), 1, 1, kTop); }
int EndPanelPayout::StoredDivisionCrowns(int car) { return profile::ReadInt(DivisionCrownsKey(car), 0, 0); }

EndPanelPayout::DivisionStep EndPanelPayout::DivisionOf(int level, int crowns) {
    DivisionStep d;
    d.level = std::clamp(level, 1, kTop);
    d.crowns = crowns;
    d.atTop = d.level >= kTop;
    d.need = NeedAbove(d.level);
    // 15 crowns of 20 fill 0.75. What is kept after a step up can exceed the next need, hence the
    // cap at 1; the need check also avoids dividing by 0.
    d.fill = d.atTop || d.need <= 0 ? 1.0f : std::min(1.0f, float(crowns) / float(d.need));
    return d;
}

// With 18 crowns stored, 8 gained and 20 needed, the division goes up and 6 are kept. At the top
// division crowns are still added to the stored count, which stops at the int limit instead of
// wrapping.
EndPanelPayout::DivisionStep EndPanelPayout::CreditCarDivision(int crowns) {
    int car = AccountData::playerCurCarIndex;
    int level = StoredDivisionLevel(car);
    int have = profile::SaturatingAdd(StoredDivisionCrowns(car), crowns);
    bool up = false;
    if (level < kTop) {
        int need = NeedAbove(level);
        if (have >= need) {
            have -= need;
            ++level;
            up = true;
        }
    }
    PlayerPrefs::SetInt(DivisionLevelKey(car), level);
    PlayerPrefs::SetInt(DivisionCrownsKey(car), have);
    DivisionStep d = DivisionOf(level, have);
    d.leveledUp = up;
    return d;
}

namespace {
// The field order must match what Read expects: 140 gold and 8 crowns at the start of a payment
// are stored as "140_8_0_1".
void Store(const EndPanelPayout::Record& r) {
    PlayerPrefs::SetString(EndPanelPayout::kRecordKey, std::to_string(r.gold) + "_" + std::to_string(r.crowns) + "_" +
                                                           std::to_string(r.stage) + "_" + std::to_string(r.times));
}
}  // namespace

void EndPanelPayout::Begin(int gold, int crowns) { Store({gold, crowns, 0, 1}); }

// Reads the record back first, so a times of 3 set by Triple survives a stage change. Without a
// record, as after End, nothing is written.
void EndPanelPayout::SetStage(int stage) {
    Record r;
    if (!Read(r)) return;
    r.stage = stage;
    Store(r);
}

void EndPanelPayout::Triple() {
    Record r;
    if (!Read(r)) return;
    r.times = 3;
    Store(r);
}

int EndPanelPayout::Tripled(int v) { return int(std::clamp<long long>(3LL * v, INT_MIN, INT_MAX)); }

void EndPanelPayout::End() { PlayerPrefs::DeleteKey(kRecordKey); }

// Splits the text at "_" and fills out only when the record is accepted; a caller's Record is left
// as it was on false.
bool EndPanelPayout::Read(Record& out) {
    if (!PlayerPrefs::HasKey(kRecordKey)) return false;
    std::string text = PlayerPrefs::GetString(kRecordKey, "");
    std::vector<int> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find('_', start);
        int v = 0;
        if (!profile::ParseInt(text.substr(start, end == std::string::npos ? std::string::npos : end - start), v)) break;
        parts.push_back(v);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // A record of three parts was written before the tripled payout was kept: paid once.
    if (parts.size() == 3) parts.push_back(1);
    if (parts.size() != 4 || parts[2] < 0 || parts[2] > 2 || parts[1] < 0 || (parts[3] != 1 && parts[3] != 3)) {
        engine::Log::Warn("endPanelPayout: unreadable record \"", text, "\", dropped");
        // Deletes the rejected record, so it isn't read and reported again at the next call.
        End();
        return false;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

// Stage 0 still owes the levels, gold and "Rank"; stage 1 gold and "Rank"; stage 2 only "Rank". A
// record "140_8_1_3" therefore pays 420 gold and 24 "Rank" and leaves the levels alone.
bool EndPanelPayout::SettleUnfinished() {
    Record r;
    if (!Read(r)) return false;
    engine::Log::Info("endPanelPayout: finishing the payment of the last match (gold ", r.gold, ", crowns ", r.crowns,
                      ", stage ", r.stage, ", times ", r.times, ")");
    if (r.stage < 1) {
        AccountData::curExp += float(r.crowns);
        CreditPlayerLevel();
        CreditCarDivision(r.crowns);
    }
    // The crowns credited to the levels are never tripled; gold and "Rank" are.
    auto pay = [&](int v) { return r.times == 3 ? Tripled(v) : v; };
    if (r.stage < 2) AccountData::ChangeGold(pay(r.gold));
    // Has no stage check because no stage marks "Rank" as paid: as long as the record exists, it
    // is still due.
    AccountData::ChangeRank(pay(r.crowns));
    End();
    return true;
}
