// The fixed tips and toasts of the lobby and the garage, reached as a player reaches them, read
// in the language the player chose, and the desktop ad screen and exit dialog in it too.
#include <set>

#include "LobbyPanelsFixture.h"
#include "support/CutTexts.h"
#include "engine/device/Clock.h"
#include "engine/render/FontTextMeasurer.h"
#include "engine/text/Utf8.h"
#include "base/DelegateMgr.h"
#include "engine/input/Input.h"
#include "garage/BoxChouJiangPanel.h"
#include "platform/ADSdkManager.h"

using engine::DeviceClock;

namespace {

struct Said {
    const char* zh;
    const char* en;
};

bool HasHan(const std::string& s) {
    for (char32_t c : engine::Utf8::Decode(s))
        if (c >= 0x4E00 && c <= 0x9FFF) return true;
    return false;
}

const std::string kTabs = "Dialog/TipDialogRoot/Menu/DownBtnParent/TabBar/";
const std::string kSlots = "HallCanvas/MainPanel/allBoxsParent/";
const std::string kTasks = "Dialog/DialogRoot/NormalUI/TaskPanelNew/BG/Viewport/";
const std::string kCar = "Dialog/DialogRoot/NormalUI/SkinPanel/";

class PlayerLanguage : public LobbyPanelsTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override { ASSERT_TRUE(engine::FontTextMeasurer::Install()); }  // texts measured as drawn
    ~PlayerLanguage() override { DeviceClock::UseSystemClock(); }
    int lang() const { return GetParam(); }
    std::string In(Said s) const { return lang() == 0 ? s.zh : s.en; }
    // What the player reads: the text shown, in their language (an English one carries no
    // Chinese character).
    void Reads(const std::string& shown, Said said, const std::string& where) {
        EXPECT_EQ(shown, In(said)) << where;
        if (lang() != 0) {
            EXPECT_FALSE(HasHan(shown)) << where << ": " << shown;
        }
    }
    // Every letter of a shown tip in its frame.
    static void Whole(engine::GameObject* tip, const std::string& where) {
        std::string cut;
        for (const auto& t : CutTexts(tip)) cut += "\n  " + t;
        EXPECT_TRUE(cut.empty()) << where << " cuts:" << cut;
    }
    void Toast(const std::string& path, Said said) {
        TapPath(path);
        Reads(LastToast(), said, path);
        engine::GameObject* layer = Find("Dialog/TipDialogRoot/TipsUI");
        Whole(layer->GetChild(layer->childCount() - 1), path);
    }
};

TEST_P(PlayerLanguage, EveryTipAndToastOfTheLobbyAndTheGarage) {
    DeviceClock::StartAtLocal(2026, 1, 5, 10, 5, 0);
    store->SetString("boxState", "1_2_0_3");
    store->SetInt("hallBoxType_1", 1);
    store->SetString("unLockBoxTime", "2026-1-5 10:0:0");
    store->SetFloat("currentTime", 200);  // the free gold is still counting
    store->SetString("LoginTime", "2026/1/5");
    store->SetInt("DailyGameCount", 1);  // today, task 0 is ready to claim
    store->SetInt("achieve_0", 1);         // achievement 0 is claimed for good
    store->SetInt("Car_2", 1);
    store->SetInt("skinCarExp_2", 15);
    store->SetInt("Gold", 999);
    store->SetInt("diamondNum", 199);
    EnterLobby(lang());

    // The hall.
    Toast(kSlots + "BoxBG_0/boxEmpty/clickTip", {"另一个宝箱正在解锁中,无法打开该宝箱", "Another box is unlocking, this box cannot be opened yet"});
    Toast(kSlots + "BoxBG_2", {"游戏前三名可获得宝箱", "The top three of the game can get the treasure chest"});
    Toast("HallCanvas/MainPanel/SideButtons/SkillCooling/clickTip", {"未到领取时间", "Get time non-arrival"});
    TapPath("HallCanvas/MainPanel/SideButtons/signinBtn");
    Toast("Dialog/DialogRoot/NormalUI/SingInPanel/Card/Day2", {"未到签到时间", "No sign in time"});
    TapPath("Dialog/DialogRoot/NormalUI/SingInPanel/Card/closeBtn");

    // The tasks: too early, and claimed (a task today, an achievement for good).
    TapPath(kTabs + "taskMenuBtn");
    Toast(kTasks + "TaskCard/taskContentGrid/task_2/receiveBtn", {"该任务未完成", "The task is not completed"});
    TapPath(kTasks + "TaskCard/taskContentGrid/task_1/receiveBtn");
    Toast(kTasks + "TaskCard/taskContentGrid/task_1/shadowObj", {"该任务已完成", "The task has been completed"});
    Toast(kTasks + "AchieveCard/achieveContentGrid/achieve_2/receiveBtn", {"该成就未完成", "The achievement was not completed"});
    Toast(kTasks + "AchieveCard/achieveContentGrid/achieve_1/shadowObj", {"该成就已完成", "This achievement has been completed"});

    // The car screen: an upgrade and two skins short of money (999 gold after the task's 1000
    // is 1999: short of car 2's 2000-gold skin), then an upgrade that goes through.
    TapPath(kTabs + "skinMenuBtn");
    TapPath("Dialog/DialogRoot/NormalUI/GaragePanelNew/Viewport/Content/CarItemParent_1/Car_2");
    AccountData::gold = 999;
    Toast(kCar + "UpLevelBtn", {"金币不足", "Insufficient gold coins"});
    for (int i = 0; i < 3; ++i) TapPath(kCar + "SkinRightBtn");
    TapPath(kCar + "UnlockMoneyShow/skinBuyBtn");
    Toast(kCar + "UnLockSkinTipKuang/yesBtn", {"钻石不足", "Diamond shortage"});
    for (int i = 0; i < 2; ++i) TapPath(kCar + "SkinLeftBtn");
    TapPath(kCar + "UnlockMoneyShow/skinBuyBtn");
    Toast(kCar + "UnLockSkinTipKuang/yesBtn", {"金币不足", "Insufficient gold coins"});
    AccountData::gold = 1000;
    Toast(kCar + "UpLevelBtn", {"升级成功", "Upgrade successful"});
    TapPath(kCar + "Header/SkinBackBtn");
    TapPath(kTabs + "hallMenuBtn");

    // The box draws' bubbles: the money each paid (this run's box pays diamonds, the first box
    // ever pays gold), and the fragments.
    const Said gold{"<color=\"#353535\">金币可用于</color><color=\"#FFCD36\">升级车辆</color>和<color=\"#FFCD36\">购买皮肤</color>.\n"
                    "金币可以从结算奖励和宝箱中获得.",
                    "<color=\"#353535\">Gold coins can be used to </color><color=\"#FFCD36\">upgrade vehicles</color> and "
                    "<color=\"#FFCD36\">purchase skin</color>.\nGold coins can be obtained from settlement rewards and treasure boxes."};
    const Said diamonds{"钻石可用于购买皮肤.\n钻石可以通过完成任务和宝箱中获得.",
                        "Diamonds can be used to buy skin. \nDiamonds can be obtained by completing tasks and treasure boxes."};
    std::set<std::string> paid;
    for (int draws = 0; draws < 2; ++draws) {
        if (draws == 1) engine::PlayerPrefs::SetInt("firstLogin", 0);
        AccountData::hallBoxState = "0_0_0_3";
        engine::PlayerPrefs::SetString("boxState", AccountData::hallBoxState);
        FrameWork::DelegateMgr::Instance()->updateHallBoxState.Invoke();
        TapPath(kSlots + "BoxBG_3/boxBtn");
        auto* draw = Panel("BoxChouJiang")->GetComponent<BoxChouJiangPanel>();
        ASSERT_TRUE(draw);
        Seconds(4);  // the money, then the fragments
        // A tap on a prize shows its bubble.
        auto bubble = [this, draw](size_t i) {
            Tap(draw->allShowIcons[i].get());
            Whole(draw->allTipKuang[i].get(), "bubble " + std::to_string(i));
            return TextOf(draw->allTipKuang[i]->FindChild("tipTxt"));
        };
        std::string sprite = draw->allShowIcons[0]->FindChild("Icon")->GetComponent<engine::Image>()->sprite;
        paid.insert(sprite);
        Reads(bubble(0), sprite == "UI/Icon/Coin" ? gold : diamonds, "money bubble of " + sprite);
        Reads(bubble(1),
              {"玩家可花费碎片对对应车辆进行升级,来提升车辆的属性;\n车辆碎片可通过开宝箱获得,也可以通过直接观看广告免费领取",
               "Spend fragments to upgrade the matching car and raise its attributes;\nCar fragments come from treasure boxes, or free "
               "for watching an ad"},
              "fragments bubble");
        Mgr().CloseUI("BoxChouJiang");
        Frames(1);
    }
    EXPECT_EQ(paid, (std::set<std::string>{"UI/Icon/Coin", "UI/Icon/Diamond"}));
}

TEST_P(PlayerLanguage, TheDesktopAdScreenSpeaksThePlayersLanguage) {
    DeviceClock::StartAtLocal(2026, 1, 5, 10, 5, 0);
    store->SetString("boxState", "2_0_0_0");
    store->SetString("unLockBoxTime", "2026-1-5 10:0:0");
    EnterLobby(lang());
    TapPath(kSlots + "BoxBG_0/boxEmpty/advertisementTip");
    Seconds(1.5);  // the box pops in, then the ad button
    TapPath("Dialog/DialogRoot/NormalUI/BoxTipPanel/NotCanGetBox/Card/main_03/AdvertiseBtn");
    Frames(2);
    ASSERT_TRUE(Find("HostAdOverlay")) << HostCalls("RewardAD.ShowAD");
    Reads(TextAt("HostAdOverlay/Title"), {"广告", "Advertisement"}, "title");
    Reads(TextAt("HostAdOverlay/Info"), {"看完广告即可获得奖励", "Watch to the end to get your reward"}, "line");
    Reads(TextAt("HostAdOverlay/Safe/Badge/Text"), {"广告", "AD"}, "badge");
    Reads(TextAt("HostAdOverlay/Countdown"), {"3 秒后获得奖励", "Reward in 3 s"}, "countdown");
    Whole(Find("HostAdOverlay"), "ad screen");
    Seconds(3.2);
    Reads(TextAt("HostAdOverlay/Countdown"), {"已获得奖励", "Reward earned"}, "countdown at the end");
}

// The back key in the hall asks; asking again while the question is open shows no second one.
TEST_P(PlayerLanguage, TheDesktopExitDialogSpeaksThePlayersLanguageAndOpensOnce) {
    EnterLobby(lang());
    engine::Input::InjectKeyPress("escape");
    Frames(2);
    ASSERT_TRUE(host->exitDialog()) << HostCalls("GameActivity.MiExit");
    Reads(TextAt("HostExitDialog/Card/Question"), {"确定要退出游戏吗？", "Quit the game?"}, "question");
    Reads(TextAt("HostExitDialog/Card/QuitBtn/Text"), {"退出", "Quit"}, "quit");
    Reads(TextAt("HostExitDialog/Card/CancelBtn/Text"), {"取消", "Cancel"}, "cancel");
    Whole(Find("HostExitDialog/Card"), "exit dialog");
    ADSdkManager::MiExit();
    Frames(2);
    int shown = 0;
    for (engine::GameObject* r : world.Roots()) shown += r->name() == "HostExitDialog";
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(HostCalls("GameActivity.MiExit"), 2);
    EXPECT_FALSE(world.quitRequested());
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, PlayerLanguage, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param == 0 ? "Chinese" : "English"; });

}  // namespace
