// The match display as the player sees it: the start, the ring timer, the ranking rows, the kill
// feed and the players-left count.
#include "battle/arena/DeadArea.h"
#include "battle/cars/SupprotView.h"
#include "battle/hud/BattlePanel.h"
#include "battle/hud/GameSceneTimerAnim.h"
#include "battle/MatchFixture.h"
#include "engine/physics/Rigidbody.h"
#include <cmath>
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "base/DelegateMgr.h"
#include "framework/dev/DevMode.h"
#include "framework/panels/UIMgr.h"

using engine::GameObject;

// Plays matches on small one-ring arenas and checks what the panel shows after each change. A test
// starts a match, brings it into play and, where driving would disturb it, holds the computer
// cars. It then writes qualities, times or positions straight into the game's data and fires the
// matching event, calls the panel or lets frames pass before reading the result. Objects are found
// by their path in the scene, so the path strings here have to follow the panel's hierarchy. The
// countdown picture's test calls a static function and needs no match.
class BattlePanelTest : public MatchTest {
protected:
    BattlePanel* Panel() const { return engine::World::Current().FindObjectOfType<BattlePanel>(); }
    std::string TextAt(const std::string& path) const {
        GameObject* g = Find(path);
        auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
        // The marker tells a missing object or text component apart from a text that is there but
        // empty.
        return t ? t->text() : "<none>";
    }
    bool Shown(const std::string& path) const {
        GameObject* g = Find(path);
        // A missing object counts as not shown, so a test may also ask about a row that could be
        // gone.
        return g && g->activeInHierarchy();
    }
    void StillAll() {
        // The list is filled by the match, so this has to come after Start. Empty entries are
        // skipped.
        for (auto& e : GameData::Instance()->saveAllEnemy)
            if (e) HoldStill(e->name());
    }
    // Tests write qualities directly, so they call this before reading the rows.
    static void Rank() { FrameWork::DelegateMgr::Instance()->updateRank.Invoke(); }
};

TEST_F(BattlePanelTest, GoAnimationStartsPlayAndShowsTheRanking) {
    Start(OneRingArena(2, 30));
    const std::string tip = "Dialog/DialogRoot/NormalUI/BattlePanel/gameTip";
    for (int i = 0; i < 300 && !Shown(tip); ++i) Frames(1);
    ASSERT_TRUE(Shown(tip)) << "the start animation follows the camera's fly-in";
    EXPECT_EQ(TextAt(tip + "/gameTipTxt"), "GO!!!");
    EXPECT_FALSE(GameData::Instance()->IsStart);
    // The two waits bracket the end of the animation: play is still held 1.5 s after the tip
    // appears and has begun by 1.8 s.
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
    // The text drops the fraction, so 6.1 already reads 6 while the alarm is still off. The
    // alarm's limit is 6.0 itself, included. UpdateTime is called directly so that no frame's
    // countdown blurs the two values.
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
        // Written back after each frame, so the countdown stays near 5, inside the red range, for
        // the rest of the 70 frames, a little over a second.
        gd->RetainTime = 5;
    }
    EXPECT_GT(txt->color.r, 0.9f);
    EXPECT_LT(txt->color.b, 0.3f) << "red";
    // Going back above the limit must stop the pulse and restore the colour within this one call,
    // with no frame in between.
    gd->RetainTime = 12;
    p->UpdateTime();
    EXPECT_FALSE(p->timeTxtAnim.IsPlaying());
    EXPECT_FALSE(txt->color.r > 0.9f && txt->color.b < 0.3f) << "white-blue again above 6 s";
    gd->RetainTime = -3;
    // A negative time is corrected in the game data too, not just in the text: -3 is written back
    // as 0.
    p->UpdateTime();
    EXPECT_FALSE(Shown("Dialog/DialogRoot/NormalUI/BattlePanel/TimerBlock"));
    EXPECT_EQ(txt->text(), "0");
    EXPECT_EQ(gd->RetainTime, 0);
}

TEST_F(BattlePanelTest, TenCarsRankByQualityWithMedalsAndThePlayersOwnRow) {
    Start(OneRingArena(10, 30));
    Play();
    StillAll();
    // Rows are named after the car's index, while the place is the sibling index counted from 0:
    // player_2 at sibling index 1 is Enemy2 in second place.
    const std::string rows = "Dialog/DialogRoot/NormalUI/BattlePanel/PaiMing/";
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(Find(rows + "player_" + std::to_string(i))) << i;
    auto* gd = GameData::Instance();
    // The player fourth: its own row shows place 4 under the top three.
    for (auto& c : gd->CarList) c->data->Quality = c->data->index == 0 ? 150 : 100;
    // With 400, 300 and 200 above the player's 150 and the remaining cars at 100, the player is
    // exactly fourth, the first place outside the three visible rows.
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
    // 350 lies between 400 and 300, so the player's row moves into the visible three and the
    // separate row below has to go.
    EXPECT_EQ(Find(rows + "player_0")->GetSiblingIndex(), 1);
    EXPECT_FALSE(Shown(rows + "player_0/place"));
    EXPECT_EQ(TextAt(rows + "player_0/paimingTxt"), "2");
    EXPECT_FALSE(Shown("Dialog/DialogRoot/NormalUI/BattlePanel/playerInfo"));
    // Equal qualities keep the list's order.
    for (auto& c : gd->CarList) c->data->Quality = 100;
    Rank();
    // The row name is built from the entry's own index, because a position in the list need not
    // equal the car's index.
    EXPECT_EQ(Find(rows + "player_" + std::to_string(gd->CarList[0]->data->index))->GetSiblingIndex(), 0);
    EXPECT_EQ(Find(rows + "player_" + std::to_string(gd->CarList[1]->data->index))->GetSiblingIndex(), 1);
    // No cars at all: nothing breaks.
    auto keep = gd->CarList;
    // The list is emptied only for this one ranking and then restored from the copy, so that the
    // match ends with its cars.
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
    // Time enough for the car to fall and be taken out of the match.
    Seconds(2);
    ASSERT_FALSE(Car("Enemy2"));
    EXPECT_FALSE(Shown(rows + "player_2"));
    // Enemy3 moves up from sibling index 2 to 1, so its number has to be rewritten as well.
    EXPECT_EQ(Find(rows + "player_3")->GetSiblingIndex(), 1);
    EXPECT_EQ(TextAt(rows + "player_3/paimingTxt"), "2");
    // The left number counts the cars still in; the right one keeps the number that started.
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
    // A null killer selects the suicide wording, and the verb passed in does not appear.
    EXPECT_EQ(BattlePanel::KillLine(nullptr, e1, "kills"), "<color=\"#FFF962\">Ann</color><color=\"#FFFFFF\"> committed suicide</color>");
    EXPECT_EQ(BattlePanel::KillLine(me, e1, "Kills"), "<color=\"#FF6262\">player</color><color=\"#FFFFFF\"> Kills </color><color=\"#FFF962\">Ann</color>");
    // Between two computer cars the line has no colour tags. English puts blanks around the verb;
    // the Chinese line below has none.
    EXPECT_EQ(BattlePanel::KillLine(e2, e1, "Kills"), "Bob Kills Ann");
    AccountData::language = 0;
    EXPECT_EQ(BattlePanel::KillLine(e2, e1, "击杀"), "Bob击杀Ann");
    auto* panel = Panel();
    panel->ShowKillInfo(me, e1);
    Seconds(0.5);
    panel->ShowKillInfo(e2, e1);
    ASSERT_EQ(panel->killInfoList.size(), 2u);
    auto y = [](const engine::Ref<engine::Text>& t) { return static_cast<engine::RectTransform*>(t->transform())->anchoredPosition().y; };
    // The older line stands higher: two line heights of 34 make the distance 68.
    EXPECT_FLOAT_EQ(y(panel->killInfoList[0]) - y(panel->killInfoList[1]), 2 * 34);
    // Counted from the second line, which is the younger by half a second, so both have had their
    // full time.
    Seconds(10);
    EXPECT_TRUE(panel->killInfoList.empty()) << "each line leaves after its 10 s";
}

TEST_F(BattlePanelTest, HeldPropIconShowsOnceAndItsHintUntilTheFirstUse) {
    Start(OneRingArena(2, 30));
    Play();
    auto* hub = FrameWork::DelegateMgr::Instance();
    const std::string buff = "Dialog/DialogRoot/NormalUI/BattlePanel/killShowBuffPar";
    // The first icon is the one that must survive: the second call passes a different prop number,
    // so a replaced picture would show as a different sprite.
    hub->showBuffIcon.Invoke(2, nullptr);
    EXPECT_TRUE(Shown(buff));
    EXPECT_EQ(Find(buff + "/killShowBuff")->GetComponent<engine::Image>()->sprite, "UI/Icon/DaoDan");
    EXPECT_TRUE(Shown("Dialog/DialogRoot/NormalUI/BattlePanel/killTip"));
    hub->showBuffIcon.Invoke(4, nullptr);
    EXPECT_EQ(Find(buff + "/killShowBuff")->GetComponent<engine::Image>()->sprite, "UI/Icon/DaoDan") << "a second pick-up changes nothing";
    // Using the prop hides the icon and stores KillTip as 1. The hint seen above relies on that
    // value not being set yet, and the last check on its being set now.
    hub->hideKillIcon.Invoke();
    EXPECT_FALSE(Shown(buff));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("KillTip", 0), 1);
    hub->showBuffIcon.Invoke(4, nullptr);
    EXPECT_FALSE(Shown("Dialog/DialogRoot/NormalUI/BattlePanel/killTip")) << "no hint after the first use";
}

// The pictures follow 5 minus the whole seconds left: 5.9 gives 5 - 5 = 0 and 1.5 gives 5 - 1 = 4.
// The values 0.5, 6.0 and -2 have no picture and give -1.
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
    // Two units to the side and ahead keep this car in view, while 25 to the right puts the other
    // one outside it, so one match covers both the tag and the arrow.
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
    // The arrow is held at the layer's edge, whose distance from the middle is the size of
    // leftTopX whatever its sign.
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, std::fabs(av->leftTopX));
    EXPECT_NEAR(rt->localEulerAngles().z, 270, 30) << "turned to point right";
    EXPECT_FALSE(PlayerCar()->GetComponent<SupprotView>()->arrow) << "none for the player's own car";
    // Far beyond the arena's bounds: no arrow (the overlay alone: the match would take the car out).
    engine::GameObject::Find("DeadArea")->GetComponent<DeadArea>()->wallReach = 0;
    // Kinematic, so that gravity and collisions leave the car where the next line puts it.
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
    // Two frames take about 0.03 s off the 30, so anything above 29 means the key did nothing.
    EXPECT_GT(gd->RetainTime, 29);
    EXPECT_EQ(PlayerCar()->data->Quality, 100);
    FrameWork::DevMode::SetForTests(true);
    gd->RetainTime = 12;
    engine::Input::InjectKeyPress("t");
    // One frame only: the negative time has to be read before the panel's next refresh sets it to
    // 0, which the 0.2 s below allow for.
    Frames(1);
    EXPECT_LT(gd->RetainTime, -2.9f) << "12 - 15, clamped by the next refresh";
    Seconds(0.2);
    EXPECT_EQ(gd->RetainTime, 0);
    engine::Input::InjectKeyPress("e");
    Frames(2);
    EXPECT_EQ(PlayerCar()->data->Quality, 200);
    // Removes the forced setting, so later tests do not inherit developer mode.
    FrameWork::DevMode::SetForTests(std::nullopt);
}

TEST_F(BattlePanelTest, StartMarkerBobsOverThePlayerAsPlayBeginsThenGoes) {
    Start(OneRingArena(2, 30));
    const std::string icon = "Dialog/DialogRoot/NormalUI/BattlePanel/CarTipView/carTipPar/carTipIcon";
    bool early = false;
    for (int i = 0; i < 300 && !GameData::Instance()->IsStart; ++i) {
        // Looked at before each frame, so one early appearance anywhere in the wait is remembered
        // even if the icon hides again.
        early = early || Shown(icon);
        Frames(1);
    }
    ASSERT_TRUE(GameData::Instance()->IsStart);
    EXPECT_FALSE(early) << "not before the start animation ends";
    ASSERT_TRUE(Shown(icon));
    StillAll();
    auto* par = static_cast<engine::RectTransform*>(Find("Dialog/DialogRoot/NormalUI/BattlePanel/CarTipView/carTipPar")->transform());
    // The marker's position is relative to this parent, so the car has to be projected into the
    // same layer before the two can be compared.
    auto* view = static_cast<engine::RectTransform*>(par->parent());
    auto overCar = [&] {
        engine::Vector2 car;
        ASSERT_TRUE(SupprotView::ToLayerPoint(view, PlayerCar()->transform()->position(), car));
        EXPECT_NEAR(par->anchoredPosition().x, car.x, 1);
        EXPECT_GT(par->anchoredPosition().y, car.y + 150) << "above the name tag and stars";
    };
    overCar();
    PlayerCar()->transform()->SetPosition(PlayerCar()->transform()->position() + engine::Vector3(4, 0, 0));
    // The marker must follow the moved car within a single frame.
    Frames(1);
    overCar();
    // Both start outside the expected range of -68 to -48, so the readings are bound to replace
    // them.
    float lo = 0, hi = -1000;
    for (int i = 0; i < 190; ++i) {  // 3.17 s
        float y = Find(icon)->transform()->localPosition().y;
        lo = std::min(lo, y);
        hi = std::max(hi, y);
        Frames(1);
    }
    EXPECT_NEAR(lo, -68, 1.5f);
    EXPECT_NEAR(hi, -48, 0.01f);
    EXPECT_TRUE(Shown(icon));
    // About 3.6 s in all since the marker was first checked, past the end of its bobs. The icon
    // must be back at its upper position, -48, ready for another run.
    Seconds(0.4);
    EXPECT_FALSE(Shown(icon)) << "gone after its ten bobs";
    EXPECT_NEAR(Find(icon)->transform()->localPosition().y, -48, 0.01f);
    // Shown again for the next match: the kept bob plays once more.
    auto* ui = UIMgr::Instance();
    ui->CloseUI("BattlePanel");
    Frames(1);
    ui->OpenUI("BattlePanel", false, false);
    Frames(1);
    EXPECT_FALSE(Shown(icon));
    // The reopened panel keeps the marker hidden until the start animation has run. The event
    // starts that animation, and 1.8 s covers its length.
    FrameWork::DelegateMgr::Instance()->rEADY_Go_Anim.Invoke();
    Seconds(1.8);
    ASSERT_TRUE(Shown(icon));
    Seconds(0.2);
    // A reading below -50 shows that the icon has left its resting height of -48 and is moving
    // again.
    EXPECT_LT(Find(icon)->transform()->localPosition().y, -50) << "bobbing";
}

TEST_F(BattlePanelTest, StrengthenedStartSlidesTheBonusBarsInAndOutWithTheCarsValues) {
    // Preferences and the strengthened flag are set before Start so that the car and the bars take
    // them up. Speed is 10 + 0.5, impact 1 + 0.2 and stability 1 + 0.4 before the factor of 1.5.
    engine::PlayerPrefs::SetFloat("skinCarSpeedUp_0", 0.5f);
    engine::PlayerPrefs::SetFloat("skinCarImpactUp_0", 0.2f);
    engine::PlayerPrefs::SetFloat("skinCarResistanceUp_0", 0.4f);
    GameData::Instance()->Stronger = true;
    AccountData::language = 1;
    Start(OneRingArena(2, 30));
    Play();
    auto* p = Panel();
    // x 1.5 for the strengthened start: speed 10.5 -> 157, impact 1.2 -> 180, stability 1.4 -> 210 (209.99998 in floats).
    EXPECT_EQ(p->speedTxt->text(), "<color=\"#FFFFFF\">Speed</color><color=\"#F1E30F\">+157</color>");
    EXPECT_EQ(p->impactTxt->text(), "<color=\"#FFFFFF\">Impact</color><color=\"#F1E30F\">+180</color>");
    // Speed's 157 comes from 157.5 and this 210 from slightly less than 210, so a plain cut would
    // break this line and rounding halves up would break the speed.
    EXPECT_EQ(p->resistanceTxt->text(), "<color=\"#FFFFFF\">Stability</color><color=\"#F1E30F\">+210</color>");
    // The bar that slides is the text's parent; the text itself keeps its place inside it.
    auto x = [](engine::Text* t) { return t->transform()->parent()->localPosition().x; };
    const float rest = p->speedInitPosX, to = p->speedTargetPosX->transform()->localPosition().x;
    // The two ends must lie well apart, or the half-unit tolerance used below could not tell
    // resting from arrived.
    ASSERT_LT(rest, to - 200);
    EXPECT_FLOAT_EQ(x(p->speedTxt.get()), rest);
    // In one after another from 0, 0.5 and 1 s; out again 3, 3.5 and 4 s after the last arrived.
    struct Step {
        float at;                 // seconds since play began
        int speed, impact, stab;  // 0 away, 1 on the way, 2 in
    } steps[] = {{0.3f, 1, 0, 0}, {0.75f, 1, 1, 0}, {1.2f, 2, 1, 1}, {2.2f, 2, 2, 2}, {4.9f, 2, 2, 2},
                 {5.3f, 1, 2, 2}, {5.75f, 1, 1, 2}, {6.2f, 0, 1, 1}, {6.7f, 0, 0, 1}, {7.2f, 0, 0, 0}};
    auto where = [&](engine::Text* t) {
        float v = x(t);
        return std::fabs(v - rest) < 0.5f ? 0 : std::fabs(v - to) < 0.5f ? 2 : 1;
    };
    float t = 0;
    for (auto& s : steps) {
        // Steps hold times since play began, so just the difference is waited, 0.45 s from 0.3 to
        // 0.75; they have to stay in rising order. With slides of about 1 s the last bar arrives
        // at 2 s and speed leaves at 5 s: still in at 4.9, on its way at 5.3.
        Seconds(s.at - t);
        t = s.at;
        EXPECT_EQ(where(p->speedTxt.get()), s.speed) << "speed at " << t;
        EXPECT_EQ(where(p->impactTxt.get()), s.impact) << "impact at " << t;
        EXPECT_EQ(where(p->resistanceTxt.get()), s.stab) << "stability at " << t;
    }
}

TEST_F(BattlePanelTest, PlainStartLeavesTheBonusBarsAway) {
    Start(OneRingArena(2, 30));
    Play();
    // In a strengthened start the speed bar would have arrived by now and the stability bar would
    // be moving, so both at rest means that neither was started.
    Seconds(1.5);
    auto* p = Panel();
    EXPECT_FLOAT_EQ(p->speedTxt->transform()->parent()->localPosition().x, p->speedInitPosX);
    EXPECT_FLOAT_EQ(p->resistanceTxt->transform()->parent()->localPosition().x, p->speedInitPosX);
}

TEST_F(BattlePanelTest, PlayersRowClosesItsBarMovesAndOpensItAgain) {
    Start(OneRingArena(4, 30));
    Play();
    StillAll();
    const std::string rows = "Dialog/DialogRoot/NormalUI/BattlePanel/PaiMing/";
    auto y = [&](const std::string& row) { return static_cast<engine::RectTransform*>(Find(rows + row)->transform())->anchoredPosition().y; };
    auto width = [&](const std::string& row) {
        return static_cast<engine::RectTransform*>(Find(rows + row + "/BG")->transform())->sizeDelta().x;
    };
    // The player keeps its 100 and is second behind 300, with 60 and 50 below.
    Car("Enemy1")->data->Quality = 300;
    Car("Enemy2")->data->Quality = 60;
    Car("Enemy3")->data->Quality = 50;
    Rank();
    Seconds(0.4);
    ASSERT_EQ(Find(rows + "player_0")->GetSiblingIndex(), 1);
    // Rows are 60 apart going down: first at 0, second at -60, third at -120.
    EXPECT_FLOAT_EQ(y("player_0"), -60);
    EXPECT_FLOAT_EQ(width("player_0"), 330);
    // Up to first: the place and its medal at once; the rows stay where they were while its bar closes.
    PlayerCar()->data->Quality = 400;
    Rank();
    // The order changes at once, but the positions wait for the animation, so the sibling index
    // and the height disagree for a moment.
    EXPECT_EQ(Find(rows + "player_0")->GetSiblingIndex(), 0);
    EXPECT_TRUE(Shown(rows + "player_0/place"));
    EXPECT_FLOAT_EQ(y("player_0"), -60);
    EXPECT_FLOAT_EQ(y("player_1"), 0);
    EXPECT_FLOAT_EQ(width("player_1"), 330) << "only the player's bar closes";
    // The checks follow one run: partly closed after 0.08 s, moved and reopening after 0.18 s,
    // back to its full 330 after 0.38 s.
    Seconds(0.08);
    EXPECT_GT(width("player_0"), 1);
    EXPECT_LT(width("player_0"), 329);
    EXPECT_FLOAT_EQ(y("player_0"), -60);
    Seconds(0.1);
    EXPECT_FLOAT_EQ(y("player_0"), 0) << "moved once the bar closed";
    EXPECT_FLOAT_EQ(y("player_1"), -60);
    EXPECT_LT(width("player_0"), 329);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(width("player_0"), 330);
    // Staying first while computers change places: they move at once.
    PlayerCar()->data->Quality = 450;
    // 350 falls between the player's 450 and Enemy1's 300, so Enemy3 and Enemy1 take second and
    // third place. The player's place is unchanged, so no animation may start.
    Car("Enemy3")->data->Quality = 350;
    Rank();
    EXPECT_FALSE(Panel()->rowMoveAnim.IsPlaying());
    EXPECT_FLOAT_EQ(y("player_3"), -60);
    EXPECT_FLOAT_EQ(y("player_1"), -120);
    // Dropping out of the top rows while it moves: hidden at once, its bar whole for next time.
    Car("Enemy1")->data->Quality = 500;
    Rank();
    // 500 against 450 drops the player to second and starts the animation, which has to be running
    // for the next ranking to interrupt it.
    ASSERT_TRUE(Panel()->rowMoveAnim.IsPlaying());
    Car("Enemy2")->data->Quality = 600;
    Car("Enemy3")->data->Quality = 700;
    // With 700, 600 and 500 above its 450 the player is fourth. The running animation must be
    // stopped and the half-closed bar reset, or the row would come back later with a narrow bar.
    Rank();
    EXPECT_FALSE(Shown(rows + "player_0"));
    EXPECT_FALSE(Panel()->rowMoveAnim.IsPlaying());
    EXPECT_FLOAT_EQ(width("player_0"), 330);
    EXPECT_TRUE(Shown("Dialog/DialogRoot/NormalUI/BattlePanel/playerInfo"));
}
