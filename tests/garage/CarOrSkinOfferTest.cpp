// The after-match offer of a car or a skin for one rewarded ad.
#include "data/profile/AccountData.h"
#include "garage/CarStore.h"
#include "garage/GarageFixture.h"
#include "garage/WatchADGetCarOrSkinPanel.h"

namespace {

class CarOrSkinOffer : public GarageTest {
protected:
    WatchADGetCarOrSkinPanel* Open() {
        Mgr().OpenUI("WatchADGetCarOrSkinPanel", false, false);
        Frames(1);
        engine::GameObject* g = Mgr().GetOpenUI("WatchADGetCarOrSkinPanel");
        return g ? g->GetComponent<WatchADGetCarOrSkinPanel>() : nullptr;
    }
    void Watch() {
        Seconds(2.5);  // the prize and the buttons pop in
        Tap(Find("Dialog/DialogRoot/NormalUI/WatchADGetCarOrSkinPanel/watchADBtn"));
        GrantAd([] { FrameWork::DelegateMgr::Instance()->hallPanelRewardADCallBackIs.Invoke(); });
        Frames(1);
    }
};

TEST_F(CarOrSkinOffer, NineteenInAHundredOfferACar) {
    auto* p = Open();
    ASSERT_TRUE(p);
    p->ShowCarOrSkin(19);
    EXPECT_TRUE(p->curSkinState.empty());
    EXPECT_GE(p->curGetCarID, 1);
    EXPECT_LE(p->curGetCarID, 8);
    p->ShowCarOrSkin(20);
    EXPECT_FALSE(p->curSkinState.empty());
    // Every car from 1 to 8 owned: the car draw offers a skin; car 0 and car 9 never come as cars.
    for (int c = 1; c <= 8; ++c) SetInt("Car_" + std::to_string(c), 1);
    for (int i = 0; i < 20; ++i) {
        p->ShowCarOrSkin(1);
        EXPECT_FALSE(p->curSkinState.empty());
    }
}

TEST_F(CarOrSkinOffer, WatchedCarIsGrantedNextFrameAndTabsComeBack) {
    AccountData::curPanelIndex = 2;
    for (int c = 1; c <= 7; ++c) SetInt("Car_" + std::to_string(c), 1);  // only car 8 is left
    auto* p = Open();
    ASSERT_TRUE(p);
    p->ShowCarOrSkin(1);  // a car draw
    EXPECT_FALSE(AccountData::menuIsCanClick);
    EXPECT_EQ(AccountData::curPanelIndex, -1);
    EXPECT_EQ(p->curGetCarID, 8);
    int units = 0;
    FrameWork::DelegateMgr::Instance()->unLockCar.Add([&] { ++units; });
    Watch();
    EXPECT_EQ(Int("Car_8"), 1);
    EXPECT_EQ(units, 1);
    EXPECT_EQ(AccountData::getNewCarListIndex, std::vector<int>{8});
    EXPECT_FALSE(Mgr().GetOpenUI("WatchADGetCarOrSkinPanel"));
    EXPECT_TRUE(AccountData::menuIsCanClick);
    EXPECT_EQ(AccountData::curPanelIndex, 2);
    EXPECT_EQ(Int("curCarID"), 0);  // the car won does not become the current car
}

TEST_F(CarOrSkinOffer, SkinPrizeKeepsSkinsBoughtMeanwhileAndDecliningGivesNothing) {
    for (int c = 1; c <= 8; ++c) SetInt("Car_" + std::to_string(c), 1);
    for (int c = 1; c < 10; ++c) CarStore::SetSkins(c, "11111");
    CarStore::SetSkins(0, "11101");  // car 0's skin 3 is the only prize, stored or not
    auto* p = Open();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->curGetCarID, 0);
    Tap(Find("Dialog/DialogRoot/NormalUI/WatchADGetCarOrSkinPanel/backBtn"));
    Frames(1);
    EXPECT_EQ(Str("Car_Skin_0"), "11101");

    CarStore::SetSkins(0, "10000");
    p = Open();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->curGetCarID, 0);
    int prize = p->curSkin;
    CarStore::SetSkins(0, prize == 1 ? "10100" : "11000");  // bought while the ad plays
    Watch();
    std::string skins = Str("Car_Skin_0");
    EXPECT_EQ(skins[size_t(prize)], '1');
    EXPECT_EQ(skins[size_t(prize == 1 ? 2 : 1)], '1');
}

TEST_F(CarOrSkinOffer, NothingLeftToWinClosesAtOnce) {
    for (int c = 1; c <= 9; ++c) SetInt("Car_" + std::to_string(c), 1);
    for (int c = 0; c < 10; ++c) CarStore::SetSkins(c, "11111");
    AccountData::curPanelIndex = 1;
    Open();
    EXPECT_FALSE(Mgr().GetOpenUI("WatchADGetCarOrSkinPanel"));
    EXPECT_EQ(AccountData::curPanelIndex, 1);
    EXPECT_TRUE(AccountData::menuIsCanClick);
}

}  // namespace
