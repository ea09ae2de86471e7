// The match display as the player sees it: the start, the ring timer, the ranking rows, the kill
// feed and the players-left count.
#include "battle/MatchFixture.h"
#include "battle/hud/BattlePanel.h"
#include "battle/hud/GameSceneTimerAnim.h"
#include "battle/hud/SupprotView.h"
#include "engine/physics/Rigidbody.h"
#include <cmath>
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/DelegateMgr.h"
#include "framework/DevMode.h"
#include "engine/input/Input.h"

using engine::GameObject;

class BattlePanelTest : public MatchTest {
protected:
    BattlePanel* Panel() const { return engine::World::Current().FindObjectOfType<BattlePanel>(); }
    std::string TextAt(const std::string& path) const {
        GameObject* g = Find(path);
        auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    bool Shown(const std::string& path) const {
        GameObject* g = Find(path);
        return g && g->activeInHierarchy();
    }
    void StillAll() {
        for (auto& e : GameData::Instance()->saveAllEnemy)
            if (e) HoldStill(e->name());
    }
    static void Rank() { FrameWork::DelegateMgr::Instance()->updateRank.Invoke(); }
};

TEST_F(BattlePanelTest, GoAnimationStartsPlayAndShowsTheRanking) {
    Start(OneRingArena(2, 30));
    const std::string tip = "Dialog/DialogRoot/NormalUI/BattlePanel/gameTip";
    for (int i = 0; i < 300 && !Shown(tip); ++i) Frames(1);
    ASSERT_TRUE(Shown(tip)) << "the start animation follows the camera's fly-in";
    EXPECT_EQ(TextAt(tip + "/gameTipTxt"), "GO!!!");
    EXPECT_FALSE(GameData::Instance()->IsStart);
    Seconds(1.5);
    EXPECT_FALSE(GameData::Instance()->IsStart) << "held until the animation ends";
    EXPECT_FALSE(Shown("Dialog/DialogRoot/NormalUI/BattlePanel/PaiMing"));
    Seconds(0.3);
    EXPECT_TRUE(GameData::Instance()->IsStart);
    EXPECT_FALSE(Shown(tip));
    EXPECT_TRUE(Shown("Dialog/DialogRoot/NormalUI/BattlePanel/PaiMing"));
    EXPECT_TRUE(Shown("Dialog/DialogRoot/NormalUI/BattlePanel/TimerBlock"));
}

TEST_F(BattlePanelTest, TimerTurnsRedAtSixAndHidesAtZero) {
    Start(OneRingArena(2, 30));
    Play();
    auto* p = Panel();
    auto* gd = GameData::Instance();
    auto* txt = p->timeTxt.get();
    gd->RetainTime = 6.1f;
    p->UpdateTime();
    EXPECT_EQ(txt->text(), "6");
    EXPECT_FALSE(p->timeTxtAnim.IsPlaying());
    gd->RetainTime = 6.0f;
    p->UpdateTime();
    EXPECT_TRUE(p->timeTxtAnim.IsPlaying()) << "the pulse";
    EXPECT_TRUE(p->tweenerClock.IsPlaying()) << "the clock shake";
    gd->RetainTime = 30;  // held there while the colour turns
    for (int i = 0; i < 70; ++i) {
        Frames(1);
        gd->RetainTime = 5;
    }
    EXPECT_GT(txt->color.r, 0.9f);
    EXPECT_LT(txt->color.b, 0.3f) << "red";
    gd->RetainTime = 12;
    p->UpdateTime();
    EXPECT_FALSE(p->timeTxtAnim.IsPlaying());
    EXPECT_FALSE(txt->color.r > 0.9f && txt->color.b < 0.3f) << "white-blue again above 6 s";
    gd->RetainTime = -3;
    p->UpdateTime();
    EXPECT_FALSE(Shown("Dialog/DialogRoot/NormalUI/BattlePanel/TimerBlock"));
    EXPECT_EQ(txt->text(), "0");
    EXPECT_EQ(gd->RetainTime, 0);
}

TEST_F(BattlePanelTest, TenCarsRankByQualityWithMedalsAndThePlayersOwnRow) {
    Start(OneRingArena(10, 30));
    Play();
    StillAll();
    const std::string rows = "Dialog/DialogRoot/NormalUI/BattlePanel/PaiMing/";
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(Find(rows + "player_" + std::to_string(i))) << i;
    auto* gd = GameData::Instance();
    // The player fourth: its own row shows place 4 under the top three.
    for (auto& c : gd->CarList) c->data->Quality = c->data->index == 0 ? 150 : 100;
    Car("Enemy1")->data->Quality = 400;
    Car("Enemy2")->data->Quality = 300;
    Car("Enemy3")->data->Quality = 200;
    Rank();
    int visible = 0;
    for (int i = 0; i < 10; ++i) visible += Shown(rows + "player_" + std::to_string(i));
    EXPECT_EQ(visible, 3);
    EXPECT_TRUE(Shown(rows + "player_1"));
    EXPECT_FALSE(Shown(rows + "player_0"));
    EXPECT_TRUE(Shown("Dialog/DialogRoot/NormalUI/BattlePanel/playerInfo"));
    EXPECT_EQ(TextAt("Dialog/DialogRoot/NormalUI/BattlePanel/playerInfo/paimingTxt"), "4");
    EXPECT_EQ(TextAt("Dialog/DialogRoot/NormalUI/BattlePanel/playerInfo/qualityTxt"), "150");
    // A computer second: the second medal and the number 2.
    EXPECT_EQ(Find(rows + "player_2")->GetSiblingIndex(), 1);
    EXPECT_TRUE(Shown(rows + "player_2/place"));
    EXPECT_EQ(Find(rows + "player_2/place")->GetComponent<engine::Image>()->sprite, "UI/Circle/#C0C7D1");
    EXPECT_EQ(TextAt(rows + "player_2/paimingTxt"), "2");
    EXPECT_TRUE(Shown(rows + "player_2/paimingTxt"));
    EXPECT_FALSE(Shown(rows + "player_1/paimingTxt")) << "the first place shows its medal alone";
    // The player second: the number 2 and no medal.
    PlayerCar()->data->Quality = 350;
    Rank();
    EXPECT_EQ(Find(rows + "player_0")->GetSiblingIndex(), 1);
    EXPECT_FALSE(Shown(rows + "player_0/place"));
    EXPECT_EQ(TextAt(rows + "player_0/paimingTxt"), "2");
    EXPECT_FALSE(Shown("Dialog/DialogRoot/NormalUI/BattlePanel/playerInfo"));
    // Equal qualities keep the list's order.
    for (auto& c : gd->CarList) c->data->Quality = 100;
    Rank();
    EXPECT_EQ(Find(rows + "player_" + std::to_string(gd->CarList[0]->data->index))->GetSiblingIndex(), 0);
    EXPECT_EQ(Find(rows + "player_" + std::to_string(gd->CarList[1]->data->index))->GetSiblingIndex(), 1);
    // No cars at all: nothing breaks.
    auto keep = gd->CarList;
    gd->CarList.clear();
    Rank();
    gd->CarList = keep;
}

TEST_F(BattlePanelTest, KnockOutRemovesTheRowAndTheOthersCloseUp) {
    Start(OneRingArena(4, 30));
    Play();
    StillAll();
    const std::string rows = "Dialog/DialogRoot/NormalUI/BattlePanel/PaiMing/";
    Car("Enemy1")->data->Quality = 300;
    Car("Enemy2")->data->Quality = 200;
    Car("Enemy3")->data->Quality = 150;
    Rank();
    ASSERT_EQ(Find(rows + "player_2")->GetSiblingIndex(), 1);
    EXPECT_EQ(TextAt("Dialog/DialogRoot/NormalUI/BattlePanel/PlayerNum/playerNumTxt"), "4/4");
    Car("Enemy2")->transform()->SetPosition({0, 0, 60});  // over the water
    Seconds(2);
    ASSERT_FALSE(Car("Enemy2"));
    EXPECT_FALSE(Shown(rows + "player_2"));
    EXPECT_EQ(Find(rows + "player_3")->GetSiblingIndex(), 1);
    EXPECT_EQ(TextAt(rows + "player_3/paimingTxt"), "2");
    EXPECT_EQ(TextAt("Dialog/DialogRoot/NormalUI/BattlePanel/PlayerNum/playerNumTxt"), "3/4");
}

TEST_F(BattlePanelTest, KillFeedLinesWithTheirColoursStackTwoLineHeightsApart) {
    Start(OneRingArena(3, 30));
    Play();
    StillAll();
    Actor* me = PlayerCar();
    Actor* e1 = Car("Enemy1");
    Actor* e2 = Car("Enemy2");
    AccountData::language = 1;
    e1->data->Name = "Ann";
    e2->data->Name = "Bob";
    EXPECT_EQ(BattlePanel::KillLine(nullptr, e1, "kills"), "<color=\"#FFF962\">Ann</color><color=\"#FFFFFF\"> committed suicide</color>");
    EXPECT_EQ(BattlePanel::KillLine(me, e1, "Kills"), "<color=\"#FF6262\">player</color><color=\"#FFFFFF\"> Kills </color><color=\"#FFF962\">Ann</color>");
    EXPECT_EQ(BattlePanel::KillLine(e2, e1, "Kills"), "Bob Kills Ann");
    AccountData::language = 0;
    EXPECT_EQ(BattlePanel::KillLine(e2, e1, "击杀"), "Bob击杀Ann");
    auto* panel = Panel();
    panel->ShowKillInfo(me, e1);
    Seconds(0.5);
    panel->ShowKillInfo(e2, e1);
    ASSERT_EQ(panel->killInfoList.size(), 2u);
    auto y = [](const engine::Ref<engine::Text>& t) { return static_cast<engine::RectTransform*>(t->transform())->anchoredPosition().y; };
    EXPECT_FLOAT_EQ(y(panel->killInfoList[0]) - y(panel->killInfoList[1]), 2 * 34);
    Seconds(10);
    EXPECT_TRUE(panel->killInfoList.empty()) << "each line leaves after its 10 s";
}

TEST_F(BattlePanelTest, HeldPropIconShowsOnceAndItsHintUntilTheFirstUse) {
    Start(OneRingArena(2, 30));
    Play();
    auto* hub = FrameWork::DelegateMgr::Instance();
    const std::string buff = "Dialog/DialogRoot/NormalUI/BattlePanel/killShowBuffPar";
    hub->showBuffIcon.Invoke(2, nullptr);
    EXPECT_TRUE(Shown(buff));
    EXPECT_EQ(Find(buff + "/killShowBuff")->GetComponent<engine::Image>()->sprite, "UI/Icon/DaoDan");
    EXPECT_TRUE(Shown("Dialog/DialogRoot/NormalUI/BattlePanel/killTip"));
    hub->showBuffIcon.Invoke(4, nullptr);
    EXPECT_EQ(Find(buff + "/killShowBuff")->GetComponent<engine::Image>()->sprite, "UI/Icon/DaoDan") << "a second pick-up changes nothing";
    hub->hideKillIcon.Invoke();
    EXPECT_FALSE(Shown(buff));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("KillTip", 0), 1);
    hub->showBuffIcon.Invoke(4, nullptr);
    EXPECT_FALSE(Shown("Dialog/DialogRoot/NormalUI/BattlePanel/killTip")) << "no hint after the first use";
}

TEST(GameSceneTimerAnimTest, CountdownPictureByTimeLeft) {
    struct Case {
        float t;
        int index;
    } cases[] = {{5.9f, 0}, {5.0f, 0}, {1.5f, 4}, {0.5f, -1}, {6.0f, -1}, {-2, -1}};
    for (auto& c : cases) EXPECT_EQ(GameSceneTimerAnim::IndexFor(c.t), c.index) << c.t;
}

TEST_F(BattlePanelTest, ArrowsPointToCarsOffScreenAndNameTagsFollowCarsOnIt) {
    Start(OneRingArena(3, 30));
    Play();
    StillAll();
    Actor* seen = Car("Enemy1");
    Actor* away = Car("Enemy2");
    seen->transform()->SetPosition(PlayerCar()->transform()->position() + engine::Vector3(2, 0, 2));
    away->transform()->SetPosition(PlayerCar()->transform()->position() + engine::Vector3(25, 0, 0));
    Frames(2);
    auto* sv = seen->GetComponent<SupprotView>();
    auto* av = away->GetComponent<SupprotView>();
    EXPECT_TRUE(sv->carName->activeSelf());
    EXPECT_FALSE(sv->arrow->activeSelf());
    EXPECT_FALSE(av->carName->activeSelf());
    ASSERT_TRUE(av->arrow->activeSelf()) << "off to the right: an arrow on the edge";
    auto* rt = static_cast<engine::RectTransform*>(av->arrow->transform());
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, std::fabs(av->leftTopX));
    EXPECT_NEAR(rt->localEulerAngles().z, 270, 30) << "turned to point right";
    EXPECT_FALSE(PlayerCar()->GetComponent<SupprotView>()->arrow) << "none for the player's own car";
    // Far beyond the arena's bounds: no arrow.
    away->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    away->transform()->SetPosition({0, 0, AccountData::yPosDownZ - 20});
    Frames(2);
    EXPECT_FALSE(av->arrow->activeSelf());
}

TEST_F(BattlePanelTest, TimerAndQualityKeysActOnlyInDeveloperMode) {
    Start(OneRingArena(2, 30));
    Play();
    auto* gd = GameData::Instance();
    FrameWork::DevMode::SetForTests(false);
    gd->RetainTime = 30;
    engine::Input::InjectKeyPress("t");
    engine::Input::InjectKeyPress("e");
    Frames(2);
    EXPECT_GT(gd->RetainTime, 29);
    EXPECT_EQ(PlayerCar()->data->Quality, 100);
    FrameWork::DevMode::SetForTests(true);
    gd->RetainTime = 12;
    engine::Input::InjectKeyPress("t");
    Frames(1);
    EXPECT_LT(gd->RetainTime, -2.9f) << "12 - 15, clamped by the next refresh";
    Seconds(0.2);
    EXPECT_EQ(gd->RetainTime, 0);
    engine::Input::InjectKeyPress("e");
    Frames(2);
    EXPECT_EQ(PlayerCar()->data->Quality, 200);
    FrameWork::DevMode::SetForTests(std::nullopt);
}
