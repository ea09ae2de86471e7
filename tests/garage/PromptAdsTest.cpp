// The open-now prompt against the desktop host's real rewarded ad: the box is used up only when
// the ad is watched to its end; refused, failed or killed in the middle, it stays in its slot.
#include <unistd.h>

#include <filesystem>

#include "data/profile/DataSaveKeyValues.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostAdOverlay.h"
#include "engine/host/JavaHost.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "framework/panels/DialogFixture.h"
#include "base/Loom.h"
#include "garage/GarageContent.h"
#include "garage/KillAfterReport.h"
#include "platform/ADCallManager.h"
#include "framework/panels/NoADSTipsView.h"
#include "platform/AdServices.h"

namespace {

using engine::DesktopHost;
using K = DataSaveKeyValues;

// Joins the prompt, the ad services and a real DesktopHost in one world. A test picks how the host
// treats ads, opens the prompt and presses its ad button, then checks the stored slots and whether
// the draw opened.
class PromptAds : public DialogTest {
protected:
    PromptAds() : DialogTest(false) {
        auto h = std::make_unique<DesktopHost>();
        // JavaHost takes ownership two lines down, so the plain pointer is kept first. It is good
        // until the destructor clears the current host.
        host = h.get();
        engine::JavaHost::SetCurrent(std::move(h));
        // Answers from the host are handed over only in the Input phase of a frame. A test must
        // therefore run frames after closing the ad before it looks at the result.
        world.AddSystem(engine::FramePhase::Input, [] { engine::JavaHost::DeliverAnswers(); });
        RegisterGarageContent(world);
        dialog = FrameWork::BuildDialogHierarchy();
        Loom::Initialize();
        AdServices::Create();
        NoADSTipsView::BuildPersistent();
        Frames(1);
    }
    ~PromptAds() override { engine::JavaHost::SetCurrent(nullptr); }

    // Puts a counting box (2) in the slot at index 1 of 3_2_1_0. The string is written to the
    // store and to AccountData alike, so the two agree before the prompt opens. The tap on the ad
    // button comes last, so the ad is already requested on return.
    void OpenSlotPrompt() {
        engine::PlayerPrefs::SetString(K::boxState, "3_2_1_0");
        AccountData::hallBoxState = "3_2_1_0";
        engine::PlayerPrefs::SetInt(K::firstLogin, 1);
        AccountData::curOpenBoxType = 1;
        AccountData::curGetBoxPos = 1;
        AccountData::boxOpenPos = 0;
        AccountData::boxCurrentState = BoxCurrentState::NotCanGetBox;
        AccountData::curPlayAD_ID = ADCallManager::GetAdIDManager(ADPosType::AD_HallPanel_OpenBox, PlatformType::None);
        Mgr().OpenUI("BoxTipPanel", false, false);
        Seconds(1.2);
        Tap(Find("Dialog/DialogRoot/NormalUI/BoxTipPanel/NotCanGetBox/Card/main_03/AdvertiseBtn"));
    }
    void CloseOverlay() {
        // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
        ASSERT_NE(host->overlay(), nullptr);
        host->overlay()->gameObject()->FindChild("Safe/Close")->GetComponent<engine::Button>()->Press();
    }
    // Reads the store, not AccountData, so the tests see what a later run would find.
    std::string Slots() { return engine::PlayerPrefs::GetString(K::boxState, ""); }
    bool DrawOpen() { return Mgr().GetOpenUI("BoxChouJiang") != nullptr; }

    DesktopHost* host = nullptr;
};

// The slot is emptied once, whether it still counts when the reward arrives or its time ran out
// while the ad played (then it shows ready and must not be collected for a second draw).
TEST_F(PromptAds, WatchedToTheEndUsesTheBoxAndOpensItsDraw) {
    for (bool readyMeanwhile : {false, true}) {
        SCOPED_TRACE(readyMeanwhile);
        host->SetAdsMode(DesktopHost::AdsMode::Grant);
        OpenSlotPrompt();
        ASSERT_NE(host->overlay(), nullptr);
        // The ad has started but the box is still there: asking for an ad must not use it up.
        EXPECT_EQ(Slots(), "3_2_1_0");
        if (readyMeanwhile) {  // as the slot's own countdown end stores it
            AccountData::hallBoxState = "3_3_1_0";
            engine::PlayerPrefs::SetString(K::boxState, "3_3_1_0");
        }
        // The full rewarded time has to pass before the overlay is closed, or the close would not
        // count as watched to the end.
        Seconds(engine::HostAdOverlay::kRewardedSeconds);
        CloseOverlay();
        Frames(2);
        // Both passes end alike: index 1 goes from 2, or from 3 when it became ready meanwhile, to
        // 0, and the other slots keep their values.
        EXPECT_EQ(Slots(), "3_0_1_0");
        EXPECT_TRUE(DrawOpen());
        EXPECT_FALSE(Mgr().GetOpenUI("BoxTipPanel"));
        Mgr().CloseUI("BoxChouJiang");
        Frames(2);
    }
}

TEST_F(PromptAds, RefusedOrFailedKeepsTheBox) {
    for (auto mode : {DesktopHost::AdsMode::Refuse, DesktopHost::AdsMode::Fail}) {
        SCOPED_TRACE(int(mode));
        host->SetAdsMode(mode);
        OpenSlotPrompt();
        // Refuse puts up an overlay that has to be closed; Fail needs no closing and its answer
        // comes with the frames below.
        if (mode == DesktopHost::AdsMode::Refuse) CloseOverlay();
        Frames(3);
        EXPECT_EQ(Slots(), "3_2_1_0");
        EXPECT_FALSE(DrawOpen());
        Mgr().CloseUI("BoxTipPanel");
        Frames(1);
    }
}

// The game is killed while the ad plays: the next run finds the box where it was.
TEST(PromptAdsKill, KilledDuringTheAdKeepsTheBox) {
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's store.
    auto dir = std::filesystem::temp_directory_path() / ("arena-prompt-kill-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string path = (dir / "prefs.db").string();
    {
        // The seeding store lives only in this block, so it is gone before the fork and the child
        // opens one of its own.
        auto seed = engine::PreferenceStore::OpenFile(path);
        seed->SetString(K::boxState, "3_2_1_0");
        seed->SetInt(K::firstLogin, 1);
    }
    int reported = KillAfterReport([&](const std::function<void(char)>& report) {
        // The game is built inside the child process. Deriving from the fixture reaches its
        // protected world, and the empty TestBody is there because GoogleTest leaves it pure
        // virtual.
        struct Child : PromptAds {
            void TestBody() override {}
            engine::World& W() { return world; }
        } run;
        auto store = engine::PreferenceStore::OpenFile(path);
        engine::PlayerPrefs::SetStore(store.get());
        // Changes are committed at the end of each frame. Had the box been used up when the ad
        // began, that would be on disk before the kill, which gives the final check its meaning.
        run.W().AddSystem(engine::FramePhase::EndOfFrame, [&store] {
            if (store->Dirty()) store->Commit();
        });
        // Loaded after the store is set, so the account data comes from the seeded file.
        AccountData::GetAccountData();
        AccountData::curOpenBoxType = 1;
        AccountData::boxOpenPos = 0;
        UIMgr::Instance()->OpenUI("BoxTipPanel", false, false);
        for (int i = 0; i < 80; ++i) run.W().Frame(1.0f / 60);
        engine::GameObject* ad = engine::GameObject::Find("Dialog/DialogRoot/NormalUI/BoxTipPanel/NotCanGetBox/Card/main_03/AdvertiseBtn");
        // Leaving without a report makes KillAfterReport return -1, which fails the check on the
        // byte. _exit also skips the cleanup handlers inherited from the test process.
        if (!ad) _exit(3);
        ad->GetComponent<engine::Button>()->Press();
        for (int i = 0; i < 30; ++i) run.W().Frame(1.0f / 60);  // the ad is playing
        report(static_cast<DesktopHost&>(engine::JavaHost::Current()).overlay() ? 1 : 0);
        // Keeps the game running until SIGKILL arrives; returning would let the child end in an
        // orderly way.
        for (;;) run.W().Frame(1.0f / 60);
    });
    EXPECT_EQ(reported, 1) << "the ad was not on screen";
    auto store = engine::PreferenceStore::OpenFile(path);
    EXPECT_EQ(store->GetString(K::boxState), "3_2_1_0");
    // No draw may have paid out either, so the gold is still at its default.
    EXPECT_EQ(store->GetInt("Gold"), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
