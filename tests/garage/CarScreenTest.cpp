// The garage grid and the car screen from stated stores: upgrades, refusals, skins, the
// fragments offer, tapped as a player would.
#include <functional>

#include "data/profile/AccountData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "garage/CarStore.h"
#include "garage/GaragePanelNew.h"
#include "garage/GarageFixture.h"
#include "garage/SkinPanel.h"

namespace {

using K = DataSaveKeyValues;
// Both paths end in a slash so that a child's path can be appended directly; Grid::G strips it to
// find the panel itself.
const std::string kCar = "Dialog/DialogRoot/NormalUI/SkinPanel/";
const std::string kGrid = "Dialog/DialogRoot/NormalUI/GaragePanelNew/";

// Builds the stat line the screen is expected to show: the current value in white, then the gain
// of the next level in yellow.
std::string Stat(const std::string& now, const std::string& gain) {
    return "<color=\"#FFFFFF\">" + now + "</color><color=\"#FBDF2C\"> +" + gain + "</color>";
}

// Tests set up a stored state with Give, open the screen with OpenCar, tap by path, then read
// texts and visibility back through T and Shown. State given after opening would not be what the
// screen was built from.
class CarScreen : public GarageTest {
protected:
    // The screen learns which car to show from curLookupCarName, so the name has to be set before
    // OpenUI.
    void OpenCar(int car) {
        AccountData::curLookupCarName = "Car_" + std::to_string(car);
        Mgr().OpenUI("SkinPanel", false, true);
        Frames(2);
    }
    // Searches by path and not through the open panels, so it also reaches the screen after it was
    // closed. The path must exist, since the result is used unchecked.
    SkinPanel* Panel() { return Find("Dialog/DialogRoot/NormalUI/SkinPanel")->GetComponent<SkinPanel>(); }
    // A missing text is recorded as a failure with its path, and the empty string lets the test
    // run on instead of crashing.
    std::string T(const std::string& rel) {
        auto* t = TextAt(kCar + rel);
        EXPECT_TRUE(t) << rel;
        return t ? t->text() : "";
    }
    // False for a missing object as well as a hidden one, so a mistyped path would pass an
    // EXPECT_FALSE.
    bool Shown(const std::string& rel) {
        auto* g = Find(kCar + rel);
        return g && g->activeInHierarchy();
    }
    // The text of the newest toast.
    std::string LastToast() {
        // New toasts are read from the end of the layer's children. With no layer or no toast the
        // result is empty, which matches no expected message.
        engine::GameObject* layer = Find("Dialog/TipDialogRoot/TipsUI");
        if (!layer || layer->childCount() == 0) return "";
        auto* t = layer->GetChild(layer->childCount() - 1)->FindChild("Text");
        return t ? t->GetComponent<engine::Text>()->text() : "";
    }
    // Sets absolute amounts and adds nothing to what was there. The car's values go to the store,
    // while gold is set in AccountData.
    void Give(int car, int level, int fragments, int gold) {
        SetInt("Car_" + std::to_string(car), 1);
        SetInt("skinCarLevel_" + std::to_string(car), level);
        SetInt("skinCarExp_" + std::to_string(car), fragments);
        AccountData::gold = gold;
    }
};

// Level 1 to 2 costs 15 fragments and 1000 gold, exactly what is given, so both end at 0. This
// pins the boundary where having just enough is accepted.
TEST_F(CarScreen, UpgradeTakesGoldAndFragmentsAndShowsNewStats) {
    Give(2, 1, 15, 1000);
    OpenCar(2);
    EXPECT_EQ(T("UpSpeedBG/InfoTxt"), Stat("200", "5"));
    Tap(Find(kCar + "UpLevelBtn"));
    EXPECT_EQ(AccountData::gold, 0);
    EXPECT_EQ(Int("skinCarLevel_2"), 2);
    EXPECT_EQ(Int("skinCarExp_2"), 0);
    // The stored speed-up is a fraction of the base: 200 * (1 + 0.025) = 205, the value the speed
    // line shows below.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("skinCarSpeedUp_2"), 0.025f);
    EXPECT_EQ(T("CarLevelParent/CarLevelTxt"), "Lv 2");
    EXPECT_EQ(T("UpSpeedBG/InfoTxt"), Stat("205", "5"));
    EXPECT_EQ(T("UpImpactBG/InfoTxt"), Stat("110", "10"));
    EXPECT_EQ(T("UpResistanceBG/InfoTxt"), Stat("160", "10"));
    EXPECT_EQ(T("SkillBG/InfoTxt"), Stat("1", "1"));
    EXPECT_EQ(T("SkillUpTipKuang/skillUpTipInfoTxt"), "距离技能升级还差1个等级");
    // The bar now counts towards the next upgrade, which needs 20 fragments instead of 15.
    EXPECT_EQ(T("CarLevelParent/levelBG/CarDebrisNumTxt"), "0/20");
    EXPECT_EQ(LastToast(), "升级成功");
    // Reopened, the screen reads the same from the store.
    Mgr().CloseUI("SkinPanel");
    OpenCar(2);
    EXPECT_EQ(T("UpSpeedBG/InfoTxt"), Stat("205", "5"));
}

TEST_F(CarScreen, RefusalsChangeNothing) {
    struct Case {
        int fragments, gold;
        bool offer;
        const char* toast;
    };
    // One fragment short opens the ad offer, and one gold short gives the "not enough gold" toast.
    // With both short the gold refusal comes first, so no offer is shown for an upgrade the player
    // could not pay for anyway.
    for (const Case& c : {Case{14, 1000, true, ""}, Case{15, 999, false, "金币不足"}, Case{0, 0, false, "金币不足"}}) {
        SCOPED_TRACE(std::to_string(c.fragments) + " fragments, " + std::to_string(c.gold) + " gold");
        Give(2, 1, c.fragments, c.gold);
        OpenCar(2);
        Tap(Find(kCar + "UpLevelBtn"));
        EXPECT_EQ(Int("skinCarLevel_2"), 1);
        EXPECT_EQ(Int("skinCarExp_2"), c.fragments);
        EXPECT_EQ(AccountData::gold, c.gold);
        EXPECT_EQ(Shown("AdvertiseTipKuang"), c.offer);
        if (c.offer) {
            EXPECT_EQ(T("AdvertiseTipKuang/Card/TipTxt_1"), "还差1碎片升级");
            EXPECT_EQ(lastAdId, "");  // nothing asked for yet
        } else {
            EXPECT_EQ(LastToast(), c.toast);
        }
        // The offer is hidden by hand so that the next case does not start with it already
        // showing.
        Find(kCar + "AdvertiseTipKuang")->SetActive(false);
        Mgr().CloseUI("SkinPanel");
        Frames(1);
    }
}

// At level 10 the bar's fill stops at 1.0 although the text reads 120/100. Tapping the bar still
// opens the offer, but without the line saying how many fragments are missing, as there is no next
// level.
TEST_F(CarScreen, TopLevelHidesUpgradeAndTheBarStillOpensTheOffer) {
    Give(3, 10, 120, 100000);
    OpenCar(3);
    EXPECT_FALSE(Shown("UpLevelBtn"));
    EXPECT_FLOAT_EQ(Find(kCar + "CarLevelParent/levelBG/levelFillAmount")->GetComponent<engine::Image>()->fillAmount(), 1.0f);
    EXPECT_EQ(T("CarLevelParent/levelBG/CarDebrisNumTxt"), "120/100");
    EXPECT_EQ(T("SkillUpTipKuang/skillUpTipInfoTxt"), "技能无法升级");
    Tap(Find(kCar + "CarLevelParent/levelBG"));
    EXPECT_TRUE(Shown("AdvertiseTipKuang"));
    EXPECT_FALSE(Shown("AdvertiseTipKuang/Card/TipTxt_1"));
}

TEST_F(CarScreen, FragmentsOfferPaysThreeTimesADay) {
    Give(1, 1, 0, 0);
    OpenCar(1);
    auto* hub = FrameWork::DelegateMgr::Instance();
    // Rounds 0 to 2 each pay 25 fragments and show 3, 2 and 1 claims left. Round 3 shows 0 and
    // must be refused with a toast.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Tap(Find(kCar + "CarLevelParent/levelBG"));
        ASSERT_TRUE(Shown("AdvertiseTipKuang"));
        EXPECT_EQ(T("AdvertiseTipKuang/Card/GetTimesTipTxt"), "今日剩余领取次数：" + std::to_string(3 - std::min(round, 3)));
        int asked = adRequests;
        Tap(Find(kCar + "AdvertiseTipKuang/Card/AdvertiseBtn"));
        if (round == 3) {
            // At the limit no ad may be requested, or the player would watch one for nothing.
            EXPECT_EQ(adRequests, asked);
            EXPECT_EQ(LastToast(), "今日领取次数已达上限");
            break;
        }
        EXPECT_EQ(adRequests, asked + 1);
        // The reward arrives through this panel's own delegate, and the frame after it lets the
        // grant take effect before the store is read.
        GrantAd([hub] { hub->getCarIconsSkinPanelEndAD.Invoke(); });
        Frames(1);
        EXPECT_EQ(Int("skinCarExp_1"), 25 * (round + 1));
        EXPECT_EQ(Int(K::watchADGetCarDebrisTimes), round + 1);
        EXPECT_FALSE(Shown("AdvertiseTipKuang"));
    }
    // Three grants of 25 make 75, shown against the 15 that level 1 needs; fragments beyond the
    // need are kept.
    EXPECT_EQ(T("CarLevelParent/levelBG/CarDebrisNumTxt"), "75/15");
}

TEST_F(CarScreen, SkinsAreBoughtWithDiamondsOrGoldAndRefusedWhenShort) {
    Give(2, 1, 0, 2000);
    // One diamond short of the price of 200, so the refusal is tested right at its edge.
    AccountData::diamondNum = 199;
    OpenCar(2);
    for (int i = 0; i < 3; ++i) Tap(Find(kCar + "SkinRightBtn"));
    EXPECT_EQ(Panel()->materialIndex, 3);
    EXPECT_TRUE(Shown("UnlockMoneyShow"));
    EXPECT_EQ(T("UnlockMoneyShow/skinBuyBtn/moneyNumTxt"), "200");
    Tap(Find(kCar + "UnlockMoneyShow/skinBuyBtn"));
    EXPECT_EQ(T("UnLockSkinTipKuang/TipText"), "是否花200钻石解锁");
    Tap(Find(kCar + "UnLockSkinTipKuang/yesBtn"));
    EXPECT_EQ(AccountData::diamondNum, 199);
    // The default covers a car whose skins were not stored yet; a refused purchase must leave it
    // with skin 0 alone.
    EXPECT_EQ(Str("Car_Skin_2", "10000"), "10000");
    EXPECT_EQ(LastToast(), "钻石不足");

    AccountData::diamondNum = 200;
    Tap(Find(kCar + "UnlockMoneyShow/skinBuyBtn"));
    Tap(Find(kCar + "UnLockSkinTipKuang/yesBtn"));
    EXPECT_EQ(AccountData::diamondNum, 0);
    // Each character is one skin, counted from 0, so buying page 3 turns the fourth character to
    // 1. Page 1 later gives "11010" and keeps this one.
    EXPECT_EQ(Str("Car_Skin_2"), "10010");
    EXPECT_FALSE(Shown("UnlockMoneyShow"));

    // Page 1 costs 2000 gold.
    for (int i = 0; i < 2; ++i) Tap(Find(kCar + "SkinLeftBtn"));
    Tap(Find(kCar + "UnlockMoneyShow/skinBuyBtn"));
    Tap(Find(kCar + "UnLockSkinTipKuang/yesBtn"));
    EXPECT_EQ(AccountData::gold, 0);
    EXPECT_EQ(Str("Car_Skin_2"), "11010");
}

// A buy prompt belongs to the page it was opened on: turning the page or the fragments ad's
// refresh closes it, so it never asks a price the skin shown does not have.
TEST_F(CarScreen, TheSkinBuyPromptClosesWhenThePageOrTheScreenChanges) {
    auto* hub = FrameWork::DelegateMgr::Instance();
    // Each entry pairs a label for the failure trace with an action that must close an open
    // prompt.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"three pages on", [this] { for (int i = 0; i < 3; ++i) Tap(Find(kCar + "SkinRightBtn")); }},
        {"the fragments ad's refresh", [hub] { hub->updateSkinPanel.Invoke(); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // The car has to be owned, because a locked car shows no buy button. Having no money does
        // not matter, since the prompt is opened but not confirmed.
        Give(0, 1, 0, 0);
        OpenCar(0);
        Tap(Find(kCar + "SkinRightBtn"));
        Tap(Find(kCar + "UnlockMoneyShow/skinBuyBtn"));
        ASSERT_TRUE(Shown("UnLockSkinTipKuang"));
        EXPECT_EQ(T("UnLockSkinTipKuang/TipText"), "是否花1000金币解锁");
        change();
        Frames(1);
        EXPECT_FALSE(Shown("UnLockSkinTipKuang"));
        Tap(Find(kCar + "UnlockMoneyShow/skinBuyBtn"));
        // The reopened prompt must quote the page now shown. Three taps from page 1 lead to page
        // 4, which costs 200 diamonds; the refresh does not lead there, so the price stays at 1000
        // gold.
        EXPECT_EQ(T("UnLockSkinTipKuang/TipText"),
                  Panel()->materialIndex == 4 ? "是否花200钻石解锁" : "是否花1000金币解锁");
        Mgr().CloseUI("SkinPanel");
        Frames(1);
        // The panel outlives its closing and keeps its page when the same car is opened again, so
        // without this reset the second case would start from page 4.
        Panel()->materialIndex = 0;
    }
}

TEST_F(CarScreen, UsingASkinSavesCarAndSkinAndTheHallModelChanges) {
    Give(2, 1, 0, 0);
    // Skin 3 is already owned, so its page offers the use button and not a purchase.
    CarStore::SetSkins(2, "10010");
    std::string hallModel;
    FrameWork::DelegateMgr::Instance()->updateHallCarMode.Add([&](const std::string& name, bool) { hallModel = name; });
    OpenCar(2);
    for (int i = 0; i < 3; ++i) Tap(Find(kCar + "SkinRightBtn"));
    ASSERT_TRUE(Find(kCar + "UseBtn")->GetComponent<engine::Button>()->IsInteractable());
    Tap(Find(kCar + "UseBtn"));
    EXPECT_EQ(Int(K::curCarID), 2);
    // Car and skin are folded into one id, five skins to a car: 2 * 5 + 3 = 13.
    EXPECT_EQ(Int(K::curCarSkinID), 13);
    EXPECT_EQ(hallModel, "Car_2");
    EXPECT_FALSE(Mgr().GetOpenUI("SkinPanel"));
    // Back on the same page, it reads as in use.
    OpenCar(2);
    EXPECT_EQ(Panel()->materialIndex, 3);
    EXPECT_EQ(T("UseBtn/tipUse/tipUseTxt"), "已使用");
    EXPECT_FALSE(Find(kCar + "UseBtn")->GetComponent<engine::Button>()->IsInteractable());
    // Another car starts at page 0.
    Mgr().CloseUI("SkinPanel");
    OpenCar(0);
    EXPECT_EQ(Panel()->materialIndex, 0);
}

TEST_F(CarScreen, LockedCarShowsHowItIsWon) {
    // Car 9 comes from the day-seven sign-in and the other locked cars from boxes, so one of each
    // checks both hints.
    for (int car : {5, 9}) {
        OpenCar(car);
        EXPECT_TRUE(Shown("SkinPanel_LockIcon"));
        EXPECT_FALSE(Shown("UseBtn"));
        EXPECT_FALSE(Shown("UpLevelBtn"));
        EXPECT_FALSE(Shown("UnlockMoneyShow"));
        EXPECT_EQ(T("GetCarTip/Text"), car == 9 ? "第7天签到获取" : "宝箱抽奖解锁");
        // A locked car shows its base value without a gain, as it cannot be upgraded.
        EXPECT_EQ(T("UpSpeedBG/InfoTxt"), "<color=\"#FFFFFF\">200</color>");
        Mgr().CloseUI("SkinPanel");
        Frames(1);
    }
}

TEST_F(CarScreen, WalkthroughCarOverrideEndsWithTheScreen) {
    AccountData::ChangeCurPlayerCarID(3);
    // Leaves the index in use different from the car chosen above. Closing the screen must bring
    // it back to 3.
    AccountData::playerCurCarIndex = 0;  // as the walkthrough's button leaves it
    OpenCar(1);
    Mgr().CloseUI("SkinPanel");
    EXPECT_EQ(AccountData::playerCurCarIndex, 3);
}

TEST_F(CarScreen, PreviewTurnsWhileShownAndComesBackOnHiding) {
    EnterLobby();
    AccountData::curLookupCarName = "Car_2";
    // Opened directly and not through OpenCar, whose two frames would already have turned the
    // model before its starting rotation is taken.
    Mgr().OpenUI("SkinPanel", false, true);
    engine::GameObject* model = Panel()->skinCarModel.get();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->name(), "Car_2");
    EXPECT_EQ(model->layer(), 9);  // seen by the model camera only
    engine::Quaternion start = model->transform()->localRotation();
    Seconds(0.5);
    EXPECT_GT(engine::Quaternion::Angle(start, model->transform()->localRotation()), 40.0f);
    Mgr().CloseUI("SkinPanel");
    // The model outlives the closing and has its rotation put back, so the next opening starts
    // from the same pose.
    EXPECT_LT(engine::Quaternion::Angle(start, model->transform()->localRotation()), 0.01f);
}

class Grid : public CarScreen {
protected:
    GaragePanelNew* G() { return Find(kGrid.substr(0, kGrid.size() - 1))->GetComponent<GaragePanelNew>(); }
    // A lower separator has a smaller y, which is why the expected drops are subtracted.
    float LineY() { return RT(G()->lineBg.get())->anchoredPosition().y; }
};

TEST_F(Grid, SeparatorFollowsTheOwnedRows) {
    Mgr().OpenUI("GaragePanelNew", false, false);
    Frames(1);
    EXPECT_EQ(Int("Car_0"), 1);  // car 0 is written as owned
    float initial = LineY();
    struct Case {
        int owned;
        float drop;
    };
    // Owned cars stand three to a row, and each row after the first moves the line down by 380: 4
    // cars fill 2 rows for 380, 7 fill 3 for 760, and 10 fill 4 for 1140. The cases must rise,
    // because cars are added and not taken away between them.
    for (Case c : {Case{1, 0}, Case{2, 0}, Case{3, 0}, Case{4, 380}, Case{6, 380}, Case{7, 760}, Case{9, 760}, Case{10, 1140}}) {
        SCOPED_TRACE(c.owned);
        for (int i = 1; i < c.owned; ++i) SetInt("Car_" + std::to_string(i), 1);
        // Stands for a car being won; the open grid lays itself out again on this signal.
        FrameWork::DelegateMgr::Instance()->unLockCar.Invoke();
        EXPECT_FLOAT_EQ(LineY(), initial - c.drop);
        // The second group hangs 72 below the line and has to move along with it, or the two
        // groups would overlap.
        EXPECT_FLOAT_EQ(RT(G()->carItemParent_2.get())->anchoredPosition().y, LineY() - 72);
        EXPECT_EQ(G()->carItemParent_1->childCount(), c.owned);
    }
    // Owned cars stand in car order.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(G()->carItemParent_1->GetChild(i)->name(), "Car_" + std::to_string(i));
}

TEST_F(Grid, TopLevelCellIsFullButNeverReady) {
    Give(4, 10, 120, 100000);
    // The contrast to car 4: at level 2, 20 fragments are just enough and the gold suffices, so
    // this cell must glow while the full top-level cell must not.
    Give(3, 2, 20, 100000);
    Mgr().OpenUI("GaragePanelNew", false, false);
    Frames(1);
    engine::GameObject* cell = G()->carBtns[4]->gameObject();
    EXPECT_EQ(cell->FindChild("grid/levelTxt")->GetComponent<engine::Text>()->text(), "Lv 10");
    EXPECT_EQ(cell->FindChild("expBgKuang/expTxt")->GetComponent<engine::Text>()->text(), "120/100");
    EXPECT_FLOAT_EQ(cell->FindChild("expBgKuang/exp")->GetComponent<engine::Image>()->fillAmount(), 1.0f);
    EXPECT_FALSE(G()->IsGlowing("Car_4"));
    EXPECT_FALSE(cell->FindChild("LightBg")->activeSelf());
    EXPECT_TRUE(G()->IsGlowing("Car_3"));
}

TEST_F(Grid, NewCarMarkShowsOnceAndUpgradesRebuildTheHiddenGrid) {
    // Just enough fragments for one upgrade. Afterwards none are left, so the cell has to lose its
    // glow.
    Give(3, 2, 20, 1500);
    AccountData::getNewCarListIndex = {3};
    Mgr().OpenUI("GaragePanelNew", false, false);
    Frames(1);
    EXPECT_TRUE(G()->carBtns[3]->gameObject()->FindChild("newCarTip")->activeSelf());
    EXPECT_TRUE(G()->IsGlowing("Car_3"));
    Tap(G()->carBtns[3]->gameObject());  // no hall listening: the car screen opens itself
    ASSERT_TRUE(Mgr().GetOpenUI("SkinPanel"));
    // Hides the grid while the car screen stays open, so the upgrade below happens with the grid
    // out of sight.
    Mgr().CloseUI("GaragePanelNew");
    ASSERT_TRUE(Find(kCar + "UpLevelBtn")) << Find("Dialog/DialogRoot/NormalUI/SkinPanel")->activeInHierarchy() << " " << AccountData::curLookupCarName;
    Tap(Find(kCar + "UpLevelBtn"));
    EXPECT_EQ(Int("skinCarLevel_3"), 3);
    EXPECT_FALSE(G()->IsGlowing("Car_3"));  // rebuilt while hidden
    Tap(Find(kCar + "Header/SkinBackBtn"));  // back to the grid
    ASSERT_TRUE(Mgr().GetOpenUI("GaragePanelNew"));
    // The mark was shown on the first opening, so coming back to the grid must not show it again.
    EXPECT_FALSE(G()->carBtns[3]->gameObject()->FindChild("newCarTip")->activeSelf());
    EXPECT_EQ(G()->carBtns[3]->gameObject()->FindChild("grid/levelTxt")->GetComponent<engine::Text>()->text(), "Lv 3");
}

}  // namespace
