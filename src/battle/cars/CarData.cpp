/*
 * Fills a car's record from the design tables and saved upgrades, then looks after its buffs and
 * its single waiting command. Both constructors start from the row of the player's chosen car: one
 * scales the stats by random percentages, the other keeps them whole. The first also advances the
 * index shared in GameData, so the order in which records are made decides which name each gets.
 */
#include "battle/cars/CarData.h"

#include <algorithm>

#include "data/profile/GameData.h"
#include "data/profile/GameData.h"
#include "data/profile/AccountData.h"
#include "data/profile/DataSaveKeyValues.h"
#include "data/profile/GameConst.h"
#include "data/profile/ProfilePrefs.h"
#include "data/tables/Table_AI_level.h"
#include "data/tables/Table_car.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

using K = DataSaveKeyValues;

// Still null when row 0 is missing too, so callers check the result.
const Table_car::Data* ChosenCarRow() {
    const auto* row = Table_car::data().Find(AccountData::playerCurCarIndex);
    return row ? row : Table_car::data().Find(0);
}

float SavedUpgrade(const std::string& key) {
    return engine::PlayerPrefs::GetFloat(key + std::to_string(AccountData::playerCurCarIndex), 0);
}

// Other skill types change nothing here; they are asked for through SkillBonus, as
// Enemy::GiveQuality does with type 6.
void AddSkillBonus(CarData& d, const Table_car::Data& row) {
    float t = CarSkillBonus(row, AccountData::curPlayerLevel);
    if (row.car_skill_up_type == 9) d.Impact += t;
    if (row.car_skill_up_type == 4) d.Resistance += t;
}

}  // namespace

int CarData::ChosenCarLevel() {
    int level = engine::PlayerPrefs::GetInt(K::skinCarLevel_index + std::to_string(AccountData::playerCurCarIndex), 1);
    return std::clamp(level, 1, 31);
}

float CarData::SkillBonus(int carIndex, int t) {
    const auto* row = Table_car::data().Find(carIndex);
    if (!row || row->car_skill_up_type != t) return 0;
    return CarSkillBonus(*row, AccountData::curPlayerLevel);
}

CarData::CarData() {
    commandStack.reserve(3);
    Quality = MinQuality = float(GameConst::car_initial_quality);
    level = ChosenCarLevel();
    const Table_AI_level::Data* ai = Table_AI_level::data().Find(level);
    float lo = ai ? ai->ratio_min : 20, hi = ai ? ai->ratio_max : 40;
    if (const auto* row = ChosenCarRow()) {
        // Three separate draws: a computer car can be fast and weak at once.
        float r1 = engine::Random::Range(lo, hi), r2 = engine::Random::Range(lo, hi), r3 = engine::Random::Range(lo, hi);
        // The ratio is a percentage of base plus upgrade: (100 + 20) with a draw of 30 gives 36.
        Speed = (row->car_speed_init + SavedUpgrade(K::skinCarSpeedUp)) * (r1 * 0.01f);
        Impact = (row->car_impact_init + SavedUpgrade(K::skinCarImpactUp)) * (r2 * 0.01f);
        Resistance = (row->car_resistance_init + SavedUpgrade(K::skinCarResistanceUp)) * (r3 * 0.01f);
        // Added after the scaling, so a computer car gets the skill bonus in full.
        AddSkillBonus(*this, *row);
    }
    auto* gd = GameData::Instance();
    // With 3 players and Index at 1 this record takes 2; after that Index stays put and further
    // records keep index 0.
    if (gd->Index + 1 < AccountData::curGamePlayerNums) index = ++gd->Index;
    if (index >= 0 && index < int(gd->SaveAllPlayerName.size())) Name = gd->SaveAllPlayerName[size_t(index)];
}

CarData::CarData(const engine::GameObject* obj) {
    commandStack.reserve(3);
    Quality = MinQuality = float(GameConst::car_initial_quality);
    Name = AccountData::nickName;
    // Name and quality are already set, so an object that fails this test still has them.
    if (!obj || obj->name() != AccountData::gamePlayerCarName + std::to_string(AccountData::playerCurCarIndex)) return;
    const auto* row = ChosenCarRow();
    if (!row) return;
    Speed = row->car_speed_init + SavedUpgrade(K::skinCarSpeedUp);
    Impact = row->car_impact_init + SavedUpgrade(K::skinCarImpactUp);
    Resistance = row->car_resistance_init + SavedUpgrade(K::skinCarResistanceUp);
    AddSkillBonus(*this, *row);
    // Comes after the skill bonus, which is therefore multiplied as well.
    if (GameData::Instance()->Stronger) {
        Speed *= GameConst::startStrong;
        Impact *= GameConst::startStrong;
        Resistance *= GameConst::startStrong;
        engine::Log::Debug("开局变强属性加成");
    }
}

namespace {
// Flight (from an edge) and the reaction to a ram come before an attack or a pick-up.
int Urgency(const std::shared_ptr<AI::CommandArgBD>& c) {
    if (!c) return 0;
    using T = AI::COMMANDTYPE;
    if (c->CommandType == T::FLEE || c->CommandType == T::BEATEN) return 2;
    // Skill commands and patrol rank 0, like a null command.
    return c->CommandType == T::ATTACK || c->CommandType == T::PICKUP ? 1 : 0;
}
}  // namespace

// Equal ranks let the newer one win: a new FLEE (2) replaces a waiting ATTACK (1), but a new
// ATTACK is dropped while BEATEN (2) waits.
void CarData::PushNewCommand(std::shared_ptr<AI::CommandArgBD> newCommand) {
    // The one slot keeps a waiting command that is more urgent than the new one.
    if (!commandStack.empty() && Urgency(commandStack.back()) > Urgency(newCommand)) return;
    commandStack.clear();
    commandStack.push_back(std::move(newCommand));
}

// Only hands the command over and empties the slot; carrying it out is left to the caller.
std::shared_ptr<AI::CommandArgBD> CarData::PopAndRunNextCommand() {
    if (commandStack.empty()) return nullptr;
    auto c = commandStack.back();
    commandStack.pop_back();
    return c;
}

// Multiplies the live value, so two buffs of one kind give 2.25 times.
void CarData::AddBuff(int buff) {
    if (buff == 0) Speed *= 1.5f;
    else if (buff == 1) Impact *= 1.5f;
    else if (buff == 2) Resistance *= 1.5f;
}

// Undoes one AddBuff of the same kind, up to rounding: 12 becomes 18, then 12 again. Calls must
// pair up, or the stat drifts.
void CarData::MissBuff(int buff) {
    if (buff == 0) Speed *= 0.6666667f;
    else if (buff == 1) Impact *= 0.6666667f;
    else if (buff == 2) Resistance *= 0.6666667f;
}
