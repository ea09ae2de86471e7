/*
 * Rolls the contents of one box and writes each reward to the profile as it is rolled, recording
 * the same values in the Result. Open settles which box it is, then calls the Give functions in a
 * fixed order: money, car or skin, first fragments, second fragments. The order matters because
 * the fragment draws look at car ownership, which a car won moments earlier has already changed.
 */
#include "garage/BoxDraw.h"

#include <algorithm>
#include <vector>

#include "data/profile/AccountData.h"
#include "data/profile/DataSaveKeyValues.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "base/DelegateMgr.h"
#include "garage/CarStore.h"

using engine::PlayerPrefs;
using K = DataSaveKeyValues;

namespace {

constexpr int kLastCar = 9;  // comes only from the day-7 box

// Returns a uniformly chosen element, or null for an empty list. The pointer refers into the list,
// so the list must be a named variable that outlives it.
template <class T>
const T* Pick(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    return &list[size_t(engine::Random::Range(0, int(list.size())))];
}

void GiveMoney(BoxDraw::Result& r, bool gold) {
    // The day-7 box has kind -1 and borrows the multiplier of kind 0.
    int m = AccountData::GetBoxMoneyMutiply(std::max(r.boxType, 0));
    int tier = AccountData::FromLevelGetDuanWeiLevel();
    r.money = true;
    r.gold = gold;
    if (gold) {
        int x = BoxDraw::Between(250, 350), y = BoxDraw::Between(180, 220);
        // With x = 300, y = 200, tier 2 and multiplier 1 this pays 300 + 400 = 700; at tier 0 just
        // x is left.
        r.moneyAmount = r.firstBox ? 1000 : x + y * tier * m;
        AccountData::ChangeGold(r.moneyAmount);
    } else {
        int x = BoxDraw::Between(20, 50), y = BoxDraw::Between(5, 20);
        r.moneyAmount = x + y * tier * m;
        AccountData::ChangeDiamond(r.moneyAmount);
    }
}

// Wins a car not yet stored as owned. The random choice is made first and may then be replaced by
// the fixed car. With no candidate left it returns early, and the prize stays None.
void GiveCar(BoxDraw::Result& r, bool day7) {
    std::vector<int> candidates;
    for (int i = 1; i < AccountData::carNums; ++i)
        if (!CarStore::StoredOwned(i) && (i != kLastCar || day7)) candidates.push_back(i);
    const int* chosen = Pick(candidates);
    if (!chosen) {
        engine::Log::Debug("宝箱：没有可获得的车辆");
        return;
    }
    int car = *chosen;
    // The first box always brings car 1 and the day-7 box the last car, while they are still to win.
    auto unowned = [&](int c) { return std::find(candidates.begin(), candidates.end(), c) != candidates.end(); };
    if (r.firstBox && unowned(1)) car = 1;
    else if (day7 && unowned(kLastCar)) car = kLastCar;
    r.prize = BoxDraw::Prize::Car;
    r.prizeCar = car;
    auto& list = AccountData::getNewCarListIndex;
    if (std::find(list.begin(), list.end(), car) == list.end()) list.push_back(car);
    AccountData::getNewCarIs = true;
    // Ownership is stored before unLockCar is raised, so its listeners already find the car owned.
    CarStore::SetOwned(car);
    engine::Log::Debug("获取车辆：BoxCar_", car);
    AccountData::UpdateOpenBoxNums(true);
    auto* hub = FrameWork::DelegateMgr::Instance();
    hub->unLockCar.Invoke();
}

void GiveSkin(BoxDraw::Result& r) {
    // Car 0's skins count only when car 0 is stored as owned.
    const auto candidates = CarStore::SkinsToWin(false);
    const CarStore::SkinSlot* p = Pick(candidates);
    if (!p) {
        engine::Log::Debug("宝箱：没有可获得的皮肤");
        return;
    }
    std::string skins = CarStore::Skins(p->car);
    // One character per skin, '1' meaning owned: winning skin 2 turns "1000" into "1010".
    skins[size_t(p->skin)] = '1';
    CarStore::SetSkins(p->car, skins);
    r.prize = BoxDraw::Prize::Skin;
    r.prizeCar = p->car;
    r.prizeSkin = p->skin;
}

int FragmentAmount(int car) {
    int level = CarStore::Level(car);
    // At level 3 with d = 12 and e = 4 the amount is 12 + 3 * 4 = 24.
    int d = BoxDraw::Between(5, 20), e = BoxDraw::Between(1, 10);
    return d + level * e;
}

void GiveFirstFragments(BoxDraw::Result& r) {
    std::vector<int> candidates;
    for (int c = 0; c < AccountData::carNums; ++c)
        if (CarStore::Owned(c)) candidates.push_back(c);
    int car = *Pick(candidates);  // car 0 is always there
    if (r.firstBox) car = 1;
    int amount = FragmentAmount(car);
    if (r.firstBox) amount = 15;
    r.debrisCar1 = car;
    r.debrisAmount1 = amount;
    CarStore::AddFragments(car, amount);
}

void GiveSecondFragments(BoxDraw::Result& r) {
    std::vector<int> candidates;
    for (int c = 0; c < AccountData::carNums; ++c)
        if (c != r.debrisCar1 && CarStore::StoredOwned(c)) candidates.push_back(c);
    // If no other car is stored as owned, debrisCar2 keeps -1 and HasSecond() reports false.
    const int* chosen = Pick(candidates);
    if (!chosen) return;
    r.debrisCar2 = *chosen;
    r.debrisAmount2 = FragmentAmount(*chosen);
    CarStore::AddFragments(*chosen, r.debrisAmount2);
}

}  // namespace

// Range excludes its upper bound for ints, hence the + 1.
int BoxDraw::Between(int lo, int hi) { return engine::Random::Range(lo, hi + 1); }

BoxDraw::Result BoxDraw::Open() {
    Result r;
    // Read before it is set, so a later box no longer counts as the first.
    r.firstBox = PlayerPrefs::GetInt(K::firstLogin, 0) == 0;
    PlayerPrefs::SetInt(K::firstLogin, 1);
    r.winPercent1 = float(Between(1, 1000)) / 1000.0f;
    // A match-end box overrides the kind left in the profile; the enum is one higher than the
    // kind, so value 1 opens kind 0.
    if (AccountData::otherBoxGet != OtherBoxGet::None) AccountData::curOpenBoxType = int(AccountData::otherBoxGet) - 1;
    r.boxType = AccountData::curOpenBoxType;
    AccountData::getNewCarIs = false;
    AccountData::UpdateOpenBoxNums(false);  // this box counts toward the car guarantee
    AccountData::CurLevel();                 // the tier below follows the stored player level

    bool day7 = r.boxType < 0;
    if (r.firstBox || day7) {
        bool gold = r.firstBox || Between(1, 100) <= 50;
        GiveMoney(r, gold);
        GiveCar(r, day7 && !r.firstBox);
        r.winPercent1 = -1;
        GiveFirstFragments(r);
        return r;
    }
    int t = r.boxType;
    // The roll runs from 0.001 to 1.0, so a chance of 0.25 passes for 250 of 1000 values.
    GiveMoney(r, float(Between(1, 1000)) / 1000.0f <= AccountData::GetBoxOpenPercent_Gold(t));
    bool pass = float(Between(1, 1000)) / 1000.0f <= AccountData::GetBoxOpenPercent_Car(t);
    // The guarantee can turn a failed roll into a pass, and the test below then makes the prize a
    // car instead of a skin.
    if (!pass) pass = AccountData::CanGetNewCarIs();
    if (pass) {
        if (Between(1, 100) > 50 || AccountData::CanGetNewCarIs()) GiveCar(r, false);
        else GiveSkin(r);
    }
    GiveFirstFragments(r);
    engine::Log::Debug("百分之五十碎片的概率：", r.winPercent1);
    // Exactly 0.5 fails, so 501 to 1000 pass, which is half of the rolls.
    if (r.winPercent1 > 0.5f) {
        engine::Log::Debug("奖励百分之五十的碎片");
        GiveSecondFragments(r);
    }
    return r;
}
