/*
 * Reads and writes a car's progress in PlayerPrefs, under keys made of a prefix and the car
 * number, and joins it with the car, name and level tables. The level, fragment, division and gain
 * getters go through ClampedInt or FiniteFloat, so a call that looks like a plain read may also
 * write. The class keeps no state: the store is asked again on each call, and the upper bound of a
 * level comes from the car's table row through MaxLevel.
 */
#include "garage/CarStore.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

#include "data/profile/AccountData.h"
#include "data/profile/DataSaveKeyValues.h"
#include "data/tables/Table_carname_text.h"
#include "data/tables/Table_level.h"
#include "data/profile/ProfilePrefs.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;
using K = DataSaveKeyValues;

namespace {

std::string Key(const std::string& prefix, int car) { return prefix + std::to_string(car); }

// The stored int clamped to [lo, hi]; an out-of-range value is written back clamped.
int ClampedInt(const std::string& key, int def, int lo, int hi) {
    // The callers' defaults lie inside their ranges, so a key not stored yet is read without a
    // warning or a write. A level stored as 14 for a car whose top is 10 comes back as 10 and is
    // stored as 10.
    int v = PlayerPrefs::GetInt(key, def);
    int c = std::clamp(v, lo, hi);
    if (c != v) {
        engine::Log::Warn("garage: ", key, " held ", v, ", kept as ", c);
        PlayerPrefs::SetInt(key, c);
    }
    return c;
}

float FiniteFloat(const std::string& key) {
    float v = PlayerPrefs::GetFloat(key, 0);
    // NaN, infinity and magnitudes of a million or more fail this test; a NaN let through would
    // spread into each stat computed from it.
    if (std::isfinite(v) && std::fabs(v) < 1e6f) return v;
    engine::Log::Warn("garage: ", key, " held an unusable gain, kept as 0");
    PlayerPrefs::SetFloat(key, 0);
    return 0;
}

}  // namespace

const Table_car::Data* CarStore::Row(int car) { return Table_car::data().Find(car); }

int CarStore::MaxLevel(int car) {
    const auto* row = Row(car);
    if (!row) return 10;
    // The level tables index steps by level; a row with short lists tops out where they end.
    int top = std::min<int>({row->car_max_lv, int(row->car_lv_exp.size()), int(row->car_lv_money_number.size())});
    // A row with an empty list would give 0; lifting it to 1 keeps the bounds 1..top in order,
    // which std::clamp requires. With car_max_lv 10 and only 8 fragment entries the top is 8.
    return std::max(1, top);
}

bool CarStore::StoredOwned(int car) { return PlayerPrefs::GetInt(Key(K::carState, car), 0) != 0; }
void CarStore::SetOwned(int car) { PlayerPrefs::SetInt(Key(K::carState, car), 1); }

int CarStore::Level(int car) { return ClampedInt(Key(K::skinCarLevel_index, car), 1, 1, MaxLevel(car)); }
void CarStore::SetLevel(int car, int level) { PlayerPrefs::SetInt(Key(K::skinCarLevel_index, car), std::clamp(level, 1, MaxLevel(car))); }
int CarStore::Fragments(int car) { return ClampedInt(Key(K::skinCarExp_index, car), 0, 0, INT_MAX); }
void CarStore::SetFragments(int car, int fragments) { PlayerPrefs::SetInt(Key(K::skinCarExp_index, car), std::max(0, fragments)); }
// The sum starts from the mended count, and a negative result is stored as 0: 3 held and -5 added
// leaves 0.
void CarStore::AddFragments(int car, int amount) { SetFragments(car, profile::SaturatingAdd(Fragments(car), amount)); }
int CarStore::Division(int car) { return ClampedInt(Key(K::skinCarDwLevel_index, car), 1, 1, 31); }
int CarStore::DivisionCrowns(int car) { return ClampedInt(Key(K::skinCarDwLevelExp_index, car), 0, 0, INT_MAX); }

float CarStore::SpeedUp(int car) { return FiniteFloat(Key(K::skinCarSpeedUp, car)); }
float CarStore::ImpactUp(int car) { return FiniteFloat(Key(K::skinCarImpactUp, car)); }
float CarStore::ResistanceUp(int car) { return FiniteFloat(Key(K::skinCarResistanceUp, car)); }

void CarStore::SetGains(int car, float speed, float impact, float resistance) {
    PlayerPrefs::SetFloat(Key(K::skinCarSpeedUp, car), speed);
    PlayerPrefs::SetFloat(Key(K::skinCarImpactUp, car), impact);
    PlayerPrefs::SetFloat(Key(K::skinCarResistanceUp, car), resistance);
}

std::string CarStore::NormalSkins(const std::string& stored) {
    std::string out(kSkins, '0');
    // Starts from five zeros and copies only the positions both strings have: "1x" gives "11000",
    // "1010011" gives "10100".
    for (int i = 0; i < kSkins && i < int(stored.size()); ++i) out[size_t(i)] = stored[size_t(i)] == '0' ? '0' : '1';
    return out;
}

std::string CarStore::Skins(int car) {
    std::string key = Key(K::car_Index_SkinState, car);
    // A car with nothing stored owns skin 0. The default is already in its proper form, so reading
    // it writes nothing.
    std::string stored = PlayerPrefs::GetString(key, "10000");
    std::string normal = NormalSkins(stored);
    if (normal != stored) {
        engine::Log::Warn("garage: ", key, " held \"", stored, "\", kept as ", normal);
        PlayerPrefs::SetString(key, normal);
    }
    return normal;
}

void CarStore::SetSkins(int car, const std::string& skins) { PlayerPrefs::SetString(Key(K::car_Index_SkinState, car), NormalSkins(skins)); }

bool CarStore::SkinOwned(const std::string& skins, int skin) {
    return skin >= 0 && skin < int(skins.size()) && skins[size_t(skin)] != '0';
}

int CarStore::StepIndex(int car, int level) {
    int top = MaxLevel(car);
    // The result is at most top - 1, so it fits step lists of top entries. With top 10, level 8
    // gives 8, level 9 gives 9, level 10 gives 9 again, and -1 gives 0.
    return level < top ? std::max(level, 0) : top - 1;
}

bool CarStore::ParseCarName(const std::string& name, int& car) {
    auto pos = name.find('_');
    // The first underscore counts. Without one, car keeps the value the caller gave it.
    if (pos == std::string::npos) return false;
    return profile::ParseInt(name.substr(pos + 1), car);
}

std::string CarStore::DisplayName(int car) {
    std::string name;
    if (!Table_carname_text::TryGetText(std::to_string(car), AccountData::language, name))
        if (const auto* row = Row(car)) name = row->car_name;
    return name;
}

std::string CarStore::DivisionName(int level) {
    const auto* row = Table_level::data().Find(level);
    if (!row) return "";
    if (AccountData::language == 0) return row->level_name;
    // The tiers' words are interface texts level_03 (black iron) to level_09 (king).
    static const char* tiers[] = {"black iron", "bronze", "silver", "gold", "diamond", "legend", "king"};
    std::string icon = row->level_icon;
    // The lambda takes unsigned char because tolower is undefined for negative char values.
    std::transform(icon.begin(), icon.end(), icon.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::string word;
    // Tier t uses text t + 3: "gold" is t = 3 and reads level_06. An icon that matches no tier
    // leaves word empty, and the design name is returned instead.
    for (int t = 0; t < 7; ++t)
        if (icon == tiers[t]) word = AccountData::FromLanguageSettingTxt("level_0" + std::to_string(t + 3));
    if (word.empty()) return row->level_name;
    // The step's number is the design name's last digit; the top step has none.
    const std::string& name = row->level_name;
    // The cast keeps isdigit defined for the bytes of a name that is not plain ASCII.
    if (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) word += std::string(" ") + name.back();
    return word;
}

std::vector<CarStore::SkinSlot> CarStore::SkinsToWin(bool carZeroAlways) {
    std::vector<SkinSlot> out;
    for (int c = 0; c < AccountData::carNums; ++c) {
        if (!(carZeroAlways ? Owned(c) : StoredOwned(c))) continue;
        std::string skins = Skins(c);
        // A car with its five skins owned adds nothing, so an empty result means the cars counted
        // here have nothing left to win.
        for (int k = 0; k < kSkins; ++k)
            if (!SkinOwned(skins, k)) out.push_back({c, k});
    }
    return out;
}
