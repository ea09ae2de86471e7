/*
 * Builds and runs the battle screen: the ring timer, the count of cars, the READY and GO text and
 * the joystick. Build makes the objects, Awake finds them again by name and joins the Hub's
 * delegates, and OnEnable resets what they show. The go animation ends in StartPlayGame, which
 * sets IsStart and switches the computer cars on; from then on Update refreshes the timer and
 * turns the clock hand.
 */
#include "battle/hud/BattlePanel.h"

#include <cmath>

#include "battle/cars/DriverSwitch.h"
#include "battle/cars/Enemy.h"
#include "battle/cars/Player.h"
#include "data/profile/GameData.h"
#include "battle/drivers/SimpleDriver.h"
#include "battle/hud/HudText.h"
#include "battle/hud/JoystickPad.h"
#include "battle/hud/JoystickT.h"
#include "battle/hud/JoyTip.h"
#include "data/profile/GameData.h"
#include "battle/match/GameMgr.h"
#include "data/profile/AccountData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "base/DelegateMgr.h"
#include "framework/sound/SoundMgr.h"

using engine::GameObject;
using engine::Vector2;
namespace ui = engine::UI;

namespace {

using FrameWork::Hub;

// Anchors in opposite corners with a zero size delta make the rect as large as its parent, also
// when the parent changes size.
void Stretch(GameObject* g) {
    RT(g)->SetAnchors({0, 0}, {1, 1});
    RT(g)->SetSizeDelta({0, 0});
}

// A white block of the top strip: an icon on the left, a blue number on the right.
GameObject* StatusBlock(GameObject& root, const char* name, float x, float width, const char* iconName, const char* icon,
                        const char* textName, const char* text) {
    // The name serves twice, as the object's name and as the end of the picture's path, so
    // renaming a block also changes its picture.
    auto* block = ui::CreateImage(name, &root, std::string("UI/Panel/") + name, {width, 84});
    // With raycasts off a touch passes through to whatever lies beneath.
    block->raycastTarget = false;
    // Both anchors sit in the middle of the parent's top edge, so x counts from the centre and -90
    // lies below the edge.
    RT(block)->SetAnchors({0.5f, 1}, {0.5f, 1});
    RT(block)->SetAnchoredPosition({x, -90});
    auto* img = ui::CreateImage(iconName, block->gameObject(), icon, {48, 48});
    img->raycastTarget = false;
    // Places the icon 45 in from the left edge: x is -105 for a block 300 wide and -70 for one 230
    // wide.
    RT(img)->SetAnchoredPosition({-width / 2 + 45, 0});
    auto* t = ui::CreateText(textName, block->gameObject(), text, 38, {width - 90, 70});
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->color = engine::Color::Hex(0x3A7BFF);
    t->raycastTarget = false;
    RT(t)->SetAnchoredPosition({30, 0});
    return block->gameObject();
}

}  // namespace

void BattlePanel::Build(GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    Stretch(&root);
    auto* support = ui::CreateUIObject("SupportView", &root);
    Stretch(support);
    auto* lt = ui::CreateUIObject("leftTop", support);
    RT(lt)->SetAnchoredPosition({-375, 667});

    // The ring countdown and the cars left, in the status strip at the top.
    // The timer block: a clock whose hand turns while it counts, its label over the seconds.
    GameObject* timer = StatusBlock(root, "TimerBlock", -150, 300, "Clock", "UI/Circle/#3A7BFF", "timeTxt", "10");
    if (GameObject* clock = timer->FindChild("Clock")) {
        auto* hand = ui::CreateImage("clockShiZhen", clock, "UI/Solid/#FFFFFF", {5, 19});
        hand->raycastTarget = false;
        // The pivot lies a tenth of the way up the hand, so Update turns it about its foot and not
        // its middle.
        RT(hand)->SetPivot({0.5f, 0.1f});
    }
    if (GameObject* number = timer->FindChild("timeTxt")) {
        // StatusBlock centres its number in the block's height; here it is made lower and moved
        // down to leave room for the label above it.
        RT(number)->SetSizeDelta({200, 46});
        number->GetComponent<engine::Text>()->fontSize = 34;
        RT(number)->SetAnchoredPosition({40, -16});
    }
    // The object's name is also the key to its words: TimeLabel looks the text up by it, so the
    // two must stay the same.
    auto* label = ui::CreateText("gameMsg_01", timer, "", 22, {210, 32});
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = engine::Color::Hex(0x5B6B80);
    label->raycastTarget = false;
    RT(label)->SetAnchoredPosition({40, 20});
    StatusBlock(root, "PlayerNum", 160, 230, "Icon", "UI/Icon/Crown", "playerNumTxt", "0/0");

    auto* tip = ui::CreateUIObject("gameTip", &root);
    RT(tip)->SetSizeDelta({700, 200});
    RT(tip)->SetAnchoredPosition({0, 180});
    HudText("gameTipTxt", tip, "READY?", 96, {700, 200});

    // The joystick: the lower two thirds of the screen take the finger; the pad shows under it.
    GameObject* joy = BuildJoystickPad(root);
    // The hint of where to drag: a dot circling the pad's place until the first drag.
    auto* hint = ui::CreateUIObject("JoyTip", joy);
    auto* hintRing = ui::CreateImage("BackGround", hint, "UI/Circle/#FFFFFF", {200, 200});
    hintRing->color = engine::Color(1, 1, 1, 0.18f);
    hintRing->raycastTarget = false;
    auto* dot = ui::CreateImage("Center", hint, "UI/Circle/#FFFFFF", {44, 44});
    dot->raycastTarget = false;
    auto* circling = hint->AddComponent<JoyTip>();
    circling->backGround = hintRing->gameObject();
    circling->center = dot->gameObject();
    joy->AddComponent<JoystickT>();
    BuildDisplay(root);
    BuildStart(root);

    // Added last, so that the children Awake looks for by name are already there.
    root.AddComponent<BattlePanel>();
}

void BattlePanel::Awake() {
    GameObject* g = gameObject();
    // A part that is not found leaves its field null. The methods below test these fields before
    // use, so the rest of the panel goes on working.
    gameTip = g->FindChild("gameTip");
    timerBlock = g->FindChild("TimerBlock");
    playerNumBlock = g->FindChild("PlayerNum");
    if (auto* t = g->FindChild("gameTip/gameTipTxt")) gameTipTxt = t->GetComponent<engine::Text>();
    if (auto* t = g->FindChild("TimerBlock/timeTxt")) timeTxt = t->GetComponent<engine::Text>();
    if (auto* t = g->FindChild("TimerBlock/gameMsg_01")) time = t->GetComponent<engine::Text>();
    clockShiZhen = g->FindChild("TimerBlock/Clock/clockShiZhen");
    if (auto* t = g->FindChild("PlayerNum/playerNumTxt")) playerNumTxt = t->GetComponent<engine::Text>();
    // Each Add needs its matching Remove in OnDestroy, or the Hub would go on holding a method of
    // a panel that is gone.
    Hub()->rEADY_Go_Anim.Add(this, &BattlePanel::PlayReady_goAnim);
    Hub()->startPlayGame.Add(this, &BattlePanel::StartPlayGame);
    Hub()->updateCurPlayerNumInfo.Add(this, &BattlePanel::UpdateCurPlayerNumInfo);
    AwakeDisplay();
    AwakeStart();
}

void BattlePanel::OnDestroy() {
    Hub()->rEADY_Go_Anim.Remove(this, &BattlePanel::PlayReady_goAnim);
    Hub()->startPlayGame.Remove(this, &BattlePanel::StartPlayGame);
    Hub()->updateCurPlayerNumInfo.Remove(this, &BattlePanel::UpdateCurPlayerNumInfo);
}

void BattlePanel::OnEnable() {
    EnableDisplay();
    EnableStart();
    int n = AccountData::curGamePlayerNums;
    // Starts as a full count, such as 8/8, until UpdateCurPlayerNumInfo puts in the length of the
    // car list.
    if (playerNumTxt) playerNumTxt->SetText(std::to_string(n) + "/" + std::to_string(n));
    if (timeTxt) {
        timeTxt->SetText("0");
        timeTxt->transform()->SetLocalScale(engine::Vector3::one());
    }
    TimeLabel();
    if (clockShiZhen) clockShiZhen->transform()->SetLocalEulerAngles({0, 0, 0});
    // A panel enabled during play shows the timer at once; before play it stays hidden until
    // StartPlayGame.
    if (timerBlock) timerBlock->SetActive(GameData::Instance()->IsStart);
    if (playerNumBlock) playerNumBlock->SetActive(false);
    if (gameTip) gameTip->SetActive(false);
    if (gameTipTxt) {
        gameTipTxt->SetText("READY?");
        gameTipTxt->transform()->SetLocalScale(engine::Vector3::one());
    }
}

void BattlePanel::Update() {
    // Called before the IsStart test, so it also runs while the match has not begun.
    DevKeys();
    if (!GameData::Instance()->IsStart) return;
    tickCount += engine::Time::deltaTime();
    // Limits the text to about ten refreshes a second: with frames of 0.04 s the sum reaches 0.12
    // on the third frame, which refreshes and starts again from zero.
    if (tickCount > 0.1f) {
        tickCount = 0;
        RefreshTimer();
    }
    // A full turn each second, scaled by the frame time so that the speed does not depend on the
    // frame rate; the minus makes it clockwise.
    if (clockShiZhen && timerBlock && timerBlock->activeSelf()) clockShiZhen->transform()->Rotate({0, 0, -360 * engine::Time::deltaTime()});
}

void BattlePanel::TimeLabel() {
    if (time) time->SetText(AccountData::FromLanguageSettingTxt(time->gameObject()->name()));
}

void BattlePanel::LateUpdate() { FollowCarTip(); }

void BattlePanel::RefreshTimer() { UpdateTime(); }

void BattlePanel::UpdateCurPlayerNumInfo() {
    if (playerNumTxt)
        playerNumTxt->SetText(std::to_string(GameData::Instance()->CarList.size()) + "/" + std::to_string(AccountData::curGamePlayerNums));
}

void BattlePanel::PlayReady_goAnim() {
    // Without the text there is no animation whose end could start the match, so play begins at
    // once.
    if (!gameTip || !gameTipTxt) {
        StartPlayGame();
        return;
    }
    gameTip->SetActive(true);
    SoundMgr::Instance()->PlaySoundEffect("ready_go");
    engine::Transform* t = gameTipTxt->transform();
    t->SetLocalScale(engine::Vector3::one());
    gameTipTxt->SetText("GO!!!");
    // The callback runs 1.7 s later, after both scalings, so it holds a Ref and tests it in case
    // the panel is gone by then.
    engine::Ref<BattlePanel> self(this);
    auto* seq = engine::Tweens::Sequence();
    seq->Append(engine::Tweens::DOScale(t, 1.5f, 1.0f));
    seq->Append(engine::Tweens::DOScale(t, 0.7f, 0.7f));
    seq->AppendCallback([self] {
        if (!self) return;
        if (self->playerNumBlock) self->playerNumBlock->SetActive(true);
        if (self->playerParent) self->playerParent->SetActive(true);
        if (!self->playerState && self->playerInfo) self->playerInfo->SetActive(true);
        self->PlayCarTip();
        if (self->gameTip) self->gameTip->SetActive(false);
        // Play starts only here, so the timer does not run while the text is still scaling.
        self->StartPlayGame();
        Hub()->newGuidIndexChange.Invoke();
        engine::Log::Debug("开局变强加成");
        if (GameData::Instance()->Stronger) self->UpdateMyCarAttribute();
    });
    // Ties the sequence to the panel's life.
    seq->SetLink(this);
}

void BattlePanel::StartPlayGame() {
    engine::Log::Debug("开始移动");
    auto* gd = GameData::Instance();
    // Set before the cars are switched on, because SimpleDriver does nothing while it is false.
    gd->IsStart = true;
    for (auto& car : gd->saveAllEnemy) {
        if (!car) continue;
        if (auto* e = car->GetComponent<Enemy>()) {
            e->SetEnabled(true);
            // SimpleDriver skips a car while this is set, so it is cleared for the start.
            e->bingDanIs = false;
        }
        // Outside the test for Enemy, so the call is made for every car still in the list.
        DriverSwitch::SetTrees(car.get(), true);
    }
    // The joystick's first drag switches the player's car on again.
    if (auto* me = GameMgr::Instance()->player.get())
        if (auto* p = me->GetComponent<Player>()) p->SetEnabled(false);
    TimeLabel();
    // Refreshed before the block is shown, so it does not appear with the text left by OnEnable.
    RefreshTimer();
    if (timerBlock) timerBlock->SetActive(true);
    SoundMgr::Instance()->PlaySoundEffect("start");
    engine::Trace::Emit("match", "play");
}
