/*
 * Directs the guidance level from its welcome bubbles to its exit. Start registers the instance,
 * sets up the islands, cars and interface, and chains two tapped bubbles into the first step; from
 * then on Update runs the current step, releases a waiting bubble and handles taps. Pausing and
 * passing bubbles share one card and one text, so opening either stops the tweens of the other.
 * The steps are owned here but run through GuidenceStateControl, which therefore has to be cleared
 * before this object goes away.
 */
#include "tutorial/guidance/GuidenceManager.h"

#include "data/profile/GameData.h"
#include "data/profile/GameData.h"
#include "data/profile/AccountData.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "base/DelegateMgr.h"
#include "framework/flow/SceneMgr.h"
#include "platform/AllSdkManager.h"
#include "tutorial/guidance/AttackEnemyGuidance.h"
#include "tutorial/guidance/EatFoodGuidance.h"
#include "tutorial/guidance/GuidenceStateControl.h"
#include "tutorial/guidance/LeaveDangerGuidance.h"
#include "tutorial/guidance/PlayerGG.h"
#include "tutorial/guidance/UseSkillGuidance.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {

// Filled in Start and emptied in OnDestroy, so Instance() can return null and callers check it,
// above all in delayed callbacks.
Ref<GuidenceManager>& TheInstance() {
    static Ref<GuidenceManager> r;
    return r;
}

// Accepts null, so optional level objects need no check at the call, and leaves an object alone
// when its own flag already has the wanted value.
void Show(GameObject* g, bool on) {
    if (g && g->activeSelf() != on) g->SetActive(on);
}

// Cuts blanks and line ends from both ends only: " a b\n" becomes "a b", and a text of nothing but
// blanks becomes empty.
std::string Trim(const std::string& s) {
    auto a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    auto b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// The bubble's card: it opens and shuts by its height.
engine::Transform* Card(GameObject* bubble) {
    GameObject* g = bubble ? bubble->FindChild("Image") : nullptr;
    return g ? g->transform() : nullptr;
}

engine::Text* BubbleText(GameObject* bubble) {
    GameObject* g = bubble ? bubble->FindChild("Image/Text") : nullptr;
    return g ? g->GetComponent<engine::Text>() : nullptr;
}

// Gives null when the template or the layer is missing, so the fields filled from it may stay
// empty and are checked before use.
GameObject* Create(const std::string& name, GameObject* parent) {
    const engine::Template* t = GuidenceManager::GetUIPrefab(name);
    if (!t || !parent) return nullptr;
    // Made loose, then put under the layer, as the panel manager does: its rect then follows the layer.
    GameObject* g = engine::Instantiate(t, nullptr);
    if (g) g->SetParent(parent, false);
    return g;
}

}  // namespace

GuidenceManager::GuidenceManager() = default;
GuidenceManager::~GuidenceManager() = default;

GuidenceManager* GuidenceManager::Instance() { return TheInstance().get(); }

const engine::Template* GuidenceManager::GetUIPrefab(const std::string& name) { return GetPrefab(std::string(ResPath) + "/" + name); }

const engine::Template* GuidenceManager::GetPrefab(const std::string& path) { return engine::LoadTemplate(path); }

// The steps exist before Start runs, and SwitchState passes out plain pointers to them while
// ownership stays here.
void GuidenceManager::Awake() {
    AttackEnemy = std::make_unique<AttackEnemyGuidance>();
    LeaveDanger = std::make_unique<LeaveDangerGuidance>();
    EatFood = std::make_unique<EatFoodGuidance>();
    UseSkill = std::make_unique<UseSkillGuidance>();
}

// Called from Start and again on each Update. A name is looked up only while its field is empty,
// so an object that turns up late is still found.
void GuidenceManager::FindLevelObjects() {
    if (!Dialog) Dialog = GameObject::Find("Dialog");
    if (!tempCamera) {
        tempCamera = GameObject::Find("Camera_EndGetBoxAnim");
        // Hidden once, at the moment it is found; OnDestroy shows it again, as it does MainLoop.
        Show(tempCamera.get(), false);
    }
    if (!MainLoop) {
        MainLoop = GameObject::Find("MainLoop");
        Show(MainLoop.get(), false);
    }
    if (!Racetrack0) Racetrack0 = GameObject::Find("Guidance_Map/Racetrack0");
    if (!Racetrack1) Racetrack1 = GameObject::Find("Guidance_Map/Racetrack1");
    if (!Racetrack2) Racetrack2 = GameObject::Find("Guidance_Map/Racetrack2");
    if (!EnemyGO_1) EnemyGO_1 = GameObject::Find("Enemy_1");
    if (!EnemyGO_2) EnemyGO_2 = GameObject::Find("Enemy_2");
    if (!EnemyGO_3) EnemyGO_3 = GameObject::Find("Enemy_3");
    if (!PlayerGO) PlayerGO = GameObject::Find(GuidenceDefine::PlayerName);
    if (!normalUI) normalUI = GameObject::Find("Dialog/DialogRoot/NormalUI");
    if (!tipsUI) tipsUI = GameObject::Find("Dialog/TipDialogRoot/TipsUI");
    if (!tipsUI) tipsUI = GameObject::Find("Dialog/DialogRoot/TipsUI");
}

void GuidenceManager::Start() {
    TheInstance() = this;
    FindLevelObjects();
    GameData::Instance()->IsStart = true;
    Show(Racetrack1.get(), false);
    Show(BridgeGo.get(), false);
    for (GameObject* s : {Xing1.get(), Xing2.get(), Enemey2_Xing.get()}) Show(s, false);
    Show(EnemyGO_1.get(), true);
    Show(EnemyGO_2.get(), false);
    Show(EnemyGO_3.get(), false);
    // Without the layer started_ stays false, and Update then does nothing beyond the lookups.
    if (!normalUI) {
        engine::Log::Error("normalUI is null");
        return;
    }
    BuildInterface();
    started_ = true;
    // Each bubble waits for its own tap: the first tap opens the second bubble, the second tap
    // starts the AttackEnemy step.
    ShowDialogText(AccountData::GetUIWordWithTag("other8"), 3, 1, [] {
        if (auto* m = Instance())
            m->ShowDialogText(AccountData::GetUIWordWithTag("other9"), 3, 0.5f, [] {
                if (auto* mgr = Instance()) mgr->SwitchState(GuidenceState::AttackEnemy);
            });
    });
}

void GuidenceManager::BuildInterface() {
    JoyTipUI = Create("JoyGameTip", normalUI.get());
    Show(JoyTipUI.get(), false);
    JoyControl = Create("JoyBG", normalUI.get());
    passTipTextGo = Create("passTipText", normalUI.get());
    Show(passTipTextGo.get(), false);
    TimeGo = Create("TimeBg", normalUI.get());
    Show(TimeGo.get(), false);
    LarkGo = Create("Lark", normalUI.get());
    Show(LarkGo.get(), false);
    FullScreenDialogPrefab = Create("FullScreenDialog", tipsUI.get());
    Show(FullScreenDialogPrefab.get(), false);
    if (!DialogGo) DialogGo = GameObject::Find("PlayerDialog");
    Show(DialogGo.get(), false);
}

void GuidenceManager::Update() {
    FindLevelObjects();
    if (!started_) return;
    GuidenceStateControl::Instance()->StateUpdate();
    // Checked before the tap below. A tap that closes a pausing bubble releases the waiting one on
    // the next frame at the earliest, and if the tap's action opens another pausing bubble, the
    // waiting one goes on waiting. Moving it out empties waiting_, so it is shown once.
    if (waiting_ && !isShowDialog) {
        auto b = std::move(waiting_);
        ShowPassing(std::move(*b));
    }
    if (TappedThisFrame()) SkipDialog();
}

bool GuidenceManager::TappedThisFrame() const { return engine::Input::GetMouseButtonDown(0); }

// Asking for the step already running ends and starts it again, which is how a fall restarts it.
// An unknown value leaves the current step running.
void GuidenceManager::SwitchState(GuidenceState type) {
    IGuidanceStep* step = nullptr;
    switch (type) {
    case GuidenceState::AttackEnemy: step = AttackEnemy.get(); break;
    case GuidenceState::LeaveDanger: step = LeaveDanger.get(); break;
    case GuidenceState::EatFood: step = EatFood.get(); break;
    case GuidenceState::UseSkill: step = UseSkill.get(); break;
    default: return;
    }
    GuidenceStateControl::Instance()->SetState(step);
}

void GuidenceManager::StopBubbleTweens() {
    for (auto* t : {&t1, &t2, &t3, &d1, &d2, &d3}) {
        t->Kill();
        // Emptied as well as killed: after OpenCard the callers test t1 or d1 to learn whether a
        // new opening tween exists, and an old handle would mislead them.
        t->reset();
    }
}

// Leaves grow empty when the bubble or its card is missing, and returns null when there is no text
// to type into. Callers must cope with both.
engine::Text* GuidenceManager::OpenCard(float delayTime, engine::TweenHandle& grow) {
    StopBubbleTweens();
    GameObject* bubble = DialogGo.get();
    if (!bubble) return nullptr;
    bubble->SetActive(true);
    engine::Text* text = BubbleText(bubble);
    if (text) {
        text->SetText("");
        text->gameObject()->SetActive(false);
    }
    if (engine::Transform* card = Card(bubble)) {
        // Height zero is the shut card; the tween brings it to full height in 0.3 s once the delay
        // is over.
        card->SetLocalScale({1, 0, 1});
        grow = engine::Tweens::DOScale(card, Vector3::one(), 0.3f)->SetDelay(delayTime);
    }
    return text;
}

// The show time is ignored, since this bubble stays until it is tapped. isShowString is non-empty
// while the text is still coming, and SkipDialog refuses taps until it is cleared: with a delay of
// 1 s that is 1 + 0.3 + 0.5 = 1.8 s.
void GuidenceManager::ShowDialogText(const std::string& content, float, float delayTime, std::function<void()> action) {
    isShowDialog = true;
    isShowString = content;
    currentAction = std::move(action);
    engine::Text* text = OpenCard(delayTime, t1);
    Ref<GuidenceManager> self(this);
    Ref<engine::Text> box(text);
    std::string typed = Trim(content);
    auto type = [self, box, typed] {
        if (!self) return;
        // With no text box nothing will be typed, so the string is cleared here; otherwise no tap
        // could ever close the bubble.
        if (!box) {
            self->isShowString.clear();
            return;
        }
        box->gameObject()->SetActive(true);
        self->t2 = engine::Tween::ToText([box](const std::string& s) { if (box) box->SetText(s); }, typed, 0.5f)
                       ->SetLink(box->gameObject())
                       ->OnComplete([self] { if (self) self->isShowString.clear(); });
    };
    // Without a card there is no opening to wait for, so typing starts at once.
    if (t1) t1->OnComplete(type);
    else type();
}

void GuidenceManager::ShowDialogTextNotPause(const std::string& content, float showTime, float delayTime, std::function<void()> action) {
    Bubble b{content, showTime, delayTime, std::move(action)};
    // A passing bubble never cuts off a pausing one: the player could not tap it away any more.
    if (isShowDialog) {
        // There is one waiting place: a second passing bubble asked for meanwhile replaces the
        // first, together with its action.
        waiting_ = std::make_unique<Bubble>(std::move(b));
        return;
    }
    ShowPassing(std::move(b));
}

void GuidenceManager::ShowPassing(Bubble b) {
    engine::Text* text = OpenCard(b.delayTime, d1);
    Ref<GuidenceManager> self(this);
    Ref<engine::Text> box(text);
    std::string typed = Trim(b.content);
    float showTime = b.showTime;
    // Shared so that the copies of the closures below all refer to one action.
    auto action = std::make_shared<std::function<void()>>(std::move(b.action));
    auto shut = [self, box, action] {
        if (!self) return;
        if (*action) (*action)();
        else if (box) box->gameObject()->SetActive(false);
    };
    auto type = [self, box, typed, showTime, shut] {
        if (!self) return;
        if (box) {
            box->gameObject()->SetActive(true);
            self->d2 = engine::Tween::ToText([box](const std::string& s) { if (box) box->SetText(s); }, typed, 0.5f)->SetLink(box->gameObject());
        }
        engine::Transform* card = Card(self->DialogGo.get());
        if (!card) {
            // No card means no shutting tween, so the action is run straight away and a step
            // change that hangs on it still happens.
            shut();
            return;
        }
        // Starts together with the typing, so the 0.5 s covers the typing and showTime counts from
        // the finished text. For showTime 3 the card begins to shut after 3.5 s.
        self->d3 = engine::Tweens::DOScale(card, Vector3(1, 0, 1), 0.3f)->SetDelay(0.5f + showTime)->OnComplete(shut);
    };
    if (d1) d1->OnComplete(type);
    else type();
}

void GuidenceManager::ShowPassText(const std::string& content) {
    GameObject* g = passTipTextGo.get();
    if (!g) return;
    g->SetActive(true);
    if (auto* t = g->GetComponentInChildren<engine::Text>(true)) t->SetText(content);
}

// Drops the pausing bubble's action and any waiting bubble without running them, unlike
// SkipDialog, which runs the action.
void GuidenceManager::CloseAllDialog() {
    currentAction = nullptr;
    isShowDialog = false;
    isShowString.clear();
    waiting_.reset();
    StopBubbleTweens();
    Show(DialogGo.get(), false);
}

void GuidenceManager::HideDialogText() {
    t1.Kill();
    t2.Kill();
    Show(DialogGo.get(), false);
}

void GuidenceManager::SkipDialog() {
    if (!isShowDialog || !isShowString.empty()) return;
    isShowDialog = false;
    StopBubbleTweens();
    Show(DialogGo.get(), false);
    // Taken out before the call because the action may open the next pausing bubble, which stores
    // its own action in currentAction. Clearing after the call would wipe that one, and the same
    // goes for isShowDialog above.
    auto action = std::move(currentAction);
    currentAction = nullptr;
    if (action) action();
}

void GuidenceManager::ShowLark() {
    GameObject* g = LarkGo.get();
    if (!g) return;
    g->SetActive(true);
    larkTween_.Kill();
    if (auto* group = g->GetComponent<engine::CanvasGroup>()) {
        Ref<engine::CanvasGroup> r(group);
        group->alpha = 0;
        // Fades from 0 to 1 in 0.5 s and back in another 0.5 s, one blink a second, without end
        // until HideLark kills it.
        larkTween_ = engine::Tween::To([r] { return r ? r->alpha : 0.0f; }, [r](float a) { if (r) r->alpha = a; }, 1.0f, 0.5f)
                         ->SetEase(engine::Ease::Linear)
                         ->SetLoops(-1, engine::LoopType::Yoyo)
                         ->SetLink(g);
    }
}

void GuidenceManager::HideLark() {
    larkTween_.Kill();
    Show(LarkGo.get(), false);
}

void GuidenceManager::ShowTime(int time) {
    GameObject* g = TimeGo.get();
    if (!g) return;
    Show(g, true);
    if (GameObject* t = g->FindChild("gameMsg_01/timeTxt"))
        if (auto* text = t->GetComponent<engine::Text>()) text->SetText(std::to_string(time));
}

void GuidenceManager::HideTime() {
    GameObject* g = TimeGo.get();
    if (!g) return;
    if (GameObject* t = g->FindChild("gameMsg_01/timeTxt"))
        if (auto* text = t->GetComponent<engine::Text>()) text->SetText("0");
    Show(g, false);
}

PlayerGG* GuidenceManager::Player() const { return PlayerGO ? PlayerGO->GetComponent<PlayerGG>() : nullptr; }

// The car is left switched off, so the caller has to activate it once it is placed, as
// ResetPlayerPos does.
void GuidenceManager::PlaceCar(GameObject* car, Vector3 pos) {
    if (!car) return;
    car->SetActive(false);
    if (auto* body = car->GetComponent<engine::Rigidbody>()) {
        // Switching the body to kinematic and back is what drops its motion; it ends up under
        // physics again.
        body->SetIsKinematic(true);
        body->SetIsKinematic(false);
    }
    car->transform()->SetPosition(pos);
    car->transform()->SetRotation(engine::Quaternion::identity());
}

// Uses up isPassStep on either path, so one pass spares the car one respawn. The flag starts out
// true, so the first call leaves an active car where the scene put it.
void GuidenceManager::ResetPlayerPos(Vector3 pos) {
    GameObject* car = PlayerGO.get();
    // After a passed step the car stays where it is, unless it is down in the water meanwhile.
    if (isPassStep && car && car->activeSelf()) {
        isPassStep = false;
        return;
    }
    isPassStep = false;
    if (!car) return;
    PlaceCar(car, pos);
    car->SetActive(true);
    Show(PlayerStarGroup.get(), true);
    if (PlayerGG* p = Player()) p->playerCarCurSpeed = 0;
}

// Collider and body change together: with solid false the box is off and the body kinematic, so
// cars drop through while the piece itself doesn't fall.
void GuidenceManager::SetPiecesSolid(GameObject* island, bool solid) {
    GameObject* objs = island ? island->FindChild("Objs") : nullptr;
    if (!objs) return;
    for (int i = 0; i < objs->transform()->childCount(); ++i) {
        GameObject* piece = objs->transform()->GetChild(i)->gameObject();
        if (auto* box = piece->GetComponent<engine::BoxCollider>()) box->SetEnabled(solid);
        if (auto* body = piece->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(!solid);
    }
}

void GuidenceManager::ExitGuidence() {
    // The exit can be asked for more than once, by the delayed pass and by a skip; only the first
    // call changes the scene and sends the event.
    if (leaving_) return;
    leaving_ = true;
    GameData::Instance()->IsStart = false;
    isPlayGuidence = true;
    engine::PlayerPrefs::SetInt(GuidenceDefine::IsPlayGuidence, 1);
    SceneMgr::Instance()->ChangeScene("GameMain", nullptr);
    if (AllSdkManager::Ins) AllSdkManager::Ins->SendEvent2Sdk(AllSdkManager::kEnterMainSceneToken, "enterMainScene");
}

void GuidenceManager::SkinGuidence() {
    engine::Log::Debug("guidance: skipped");
    ExitGuidence();
}

void GuidenceManager::OnDestroy() {
    engine::Log::Debug("guidance: level left");
    // Comes first so that the running step's StateEnd still finds the manager and its objects, and
    // so that the step machine, which is shared and not part of the level, keeps no pointer to a
    // step about to be destroyed.
    GuidenceStateControl::Instance()->Clear();
    if (Dialog) Dialog->transform()->SetPosition(Vector3::zero());
    Show(tempCamera.get(), true);
    Show(MainLoop.get(), true);
    // The pieces were made on the persistent dialog layer: nothing of the level stays there.
    for (GameObject* g : {JoyTipUI.get(), JoyControl.get(), passTipTextGo.get(), LarkGo.get(), TimeGo.get(), FullScreenDialogPrefab.get()}) {
        if (!g) continue;
        g->SetActive(false);
        engine::Object::Destroy(g);
    }
    // The lobby's top bar and tabs, hidden while the level ran.
    auto* hub = FrameWork::DelegateMgr::Instance();
    hub->settingMenuState.Invoke(true, true);
    // Clears the instance only if it is still this one, so a manager that has registered since is
    // kept.
    if (TheInstance().get() == this) TheInstance().reset();
}
