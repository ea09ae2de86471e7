/*
 * Drives the lesson's car and turns what it touches into progress. Collisions and triggers lead to
 * EatStar, which raises the grade through PlayerUpGrade; the grade in turn sets the car's size,
 * its row of star icons and its push on obstacles. Firing arrives as a hub event and uses the
 * curKillIndex stored at pick-up, then clears AccountData::killIsProp so that another prop can be
 * taken. Messages to the player go through GuidenceManager, and most uses of it are skipped when
 * there is no manager.
 */
#include "tutorial/guidance/PlayerGG.h"

#include "battle/core/BattlePhysics.h"
#include "data/profile/GameData.h"
#include "battle/props/CarProps.h"
#include "battle/core/BattlePhysics.h"
#include "data/profile/GameData.h"
#include "battle/props/PropKind.h"
#include "data/profile/AccountData.h"
#include "data/profile/GameConst.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "base/DelegateMgr.h"
#include "framework/sound/SoundMgr.h"
#include "tutorial/guidance/GuidenceManager.h"
#include "tutorial/guidance/GuidenceStateControl.h"
#include "tutorial/guidance/IGuidanceStep.h"

using engine::GameObject;
using engine::Vector3;

namespace {
using FrameWork::Hub;
// Without a manager this is false, so the car goes on driving.
bool BubbleOpen() {
    auto* m = GuidenceManager::Instance();
    return m && m->IsShowDialog();
}
bool InStep(const char* name) {
    auto* s = GuidenceStateControl::Instance()->mState;
    return s && s->StateName() == name;
}
engine::Rigidbody* BodyOf(GameObject* g) { return g ? g->GetComponent<engine::Rigidbody>() : nullptr; }
}  // namespace

void PlayerGG::Start() {
    // The level's car is always "GameCar_0", whatever car the player has chosen.
    AccountData::playerCurCarIndex = 0;
    // One subscription per object: with a second one, a single event would raise the car by two
    // grades.
    if (!subscribed_) {
        subscribed_ = true;
        Hub()->upGradeCarInGuidance.Add(this, &PlayerGG::PlayerUpGrade);
    }
    normalUI = GameObject::Find("Dialog/DialogRoot/NormalUI");
    if (auto* cam = GameObject::Find("Dialog/UICamera")) uiCamera = cam->GetComponent<engine::Camera>();
    Actor::Start();
    data = std::make_unique<CarData>(gameObject());
    ChangeQuality(0, false);
    wallLayer = BattlePhysics::WallMask();
}

// Paired with OnDisable, so a disabled car does not answer the fire event.
void PlayerGG::OnEnable() {
    Hub()->creatKillEffect.Add(this, &PlayerGG::CreatMyKillEffect);
}

void PlayerGG::OnDisable() {
    Hub()->creatKillEffect.Remove(this, &PlayerGG::CreatMyKillEffect);
}

void PlayerGG::Update() {
    if (BubbleOpen()) return;
    auto* m = GuidenceManager::Instance();
    // Sent in each frame in which the joystick tip is visible, provided the event has a listener.
    if (m && m->JoyTipUI && m->JoyTipUI->activeInHierarchy() && Hub()->guidancePlayerTouchScreen) Hub()->guidancePlayerTouchScreen.Invoke();
    PlayerDriveStep(tickCount);
}

// One hit can pass through several branches, which are chosen by the other object's tag. The hit
// on a car is handled in two parts: first the timer, sound and messages, then the forces and the
// effect.
void PlayerGG::OnCollisionEnter(const engine::Collision& c) {
    GameObject* other = c.gameObject;
    if (!other) return;
    auto* m = GuidenceManager::Instance();
    const bool car = other->CompareTag("Car");
    if (car) {
        // Update hands this value to PlayerDriveStep, which is how the hit reaches the driving
        // code.
        tickCount = GameConst::PlayerBeHitTime;
        SoundMgr::Instance()->PlaySoundEffect("hit_car");
        // With the sizes SetPlayerGrade gives, grade 2 is 1.4 and grade 3 is 1.6, so the limit is
        // passed from grade 3 on. Below it, the EatFood step shows a hint instead.
        if (transform()->localScale().x > 1.5f) {
            Hub()->canCollisionEnemy.Invoke();
        } else if (m && InStep(GuidenceDefine::EatFood)) {
            m->ShowDialogTextNotPause(AccountData::GetUIWordWithTag("other24"), 3, 0);
        }
    }
    Vector3 forward = transform()->forward();
    if (other->CompareTag("Obstacle")) {
        // The push follows this car's heading, not the contact normal, and grows by 3 per grade:
        // grade 2 gives 16.
        if (auto* b = BodyOf(other)) b->AddForce(forward * (10.0f + 3.0f * float(grade)));
    }
    if (other->CompareTag("Prop")) propInitPos = other->transform()->position();
    if (other->CompareTag("Star")) EatStar(other);
    if (car) {
        if (auto* b = BodyOf(other)) b->AddForce(forward.normalized() * (1000.0f * PlayerCarForce));
        // The recoil is a tenth of the push given to the other car while PlayerCarForce is 1.
        if (auto* self = BodyOf(gameObject())) self->AddForce(forward * -100.0f);
        Hub()->guidencePlayerCollisionEnemy.Invoke();
        // A collision may carry no contact points, and front() needs at least one.
        if (hitEffect && !c.contacts.empty()) {
            if (auto* fx = engine::Instantiate(hitEffect, nullptr)) {
                fx->transform()->SetPosition(c.contacts.front().point);
                // Turns the effect's up axis onto the surface normal, so it points away from the
                // surface hit.
                fx->transform()->SetRotation(engine::Quaternion::FromToRotation(Vector3::up(), c.contacts.front().normal));
            }
        }
    }
}

void PlayerGG::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject() && other.gameObject()->CompareTag("Star")) EatStar(other.gameObject());
}

// Reached from both the collision and the trigger callback. Since Destroy only takes effect at the
// end of the frame, the star is switched off at once, and the check for an active star makes a
// second touch count for nothing.
void PlayerGG::EatStar(GameObject* star) {
    if (!star->activeInHierarchy()) return;
    star->SetActive(false);
    engine::Object::Destroy(star);
    PlayerUpGrade("", false);
    // The grade has just been raised, so this passes only for the star that brings it to exactly
    // 3, and the message is not repeated by later stars.
    if (grade != 3) return;
    Hub()->canCollisionEnemy.Invoke();
    if (auto* m = GuidenceManager::Instance()) m->ShowDialogText("我们已经足够强大了，让我们去撞飞前面那辆车吧！", 3, 0);
}

// Gives the car's body back to the physics once it parts from another car.
void PlayerGG::OnContactEnd(const CarContact& c) {
    if (c.other && c.other->CompareTag("Car")) BattlePhysics::SetKinematic(gameObject(), false);
}

// Raises the car by one step, called by EatStar and by the hub event. An empty content means no
// bubble; otherwise isPause chooses whether the bubble halts the car.
void PlayerGG::PlayerUpGrade(const std::string& content, bool isPause) {
    ++grade;
    transform()->SetLocalScale(transform()->localScale() + Vector3::one() * 0.2f);
    if (auto* kill = engine::Instantiate(engine::LoadTemplate("Prefabs/Effect/Kill"), gameObject())) {
        kill->transform()->SetPosition(transform()->position());
        engine::Object::Destroy(kill, 1.5f);
    }
    upLevelIs = true;
    if (!content.empty()) {
        if (auto* m = GuidenceManager::Instance()) {
            if (isPause) m->ShowDialogText(content, 5, 0);
            else m->ShowDialogTextNotPause(content, 5, 0);
        }
    }
    AddStarIcon(true);
}

// Sets an absolute grade, where PlayerUpGrade adds to the present one. The icon row and the size
// are rebuilt from the number alone: 2 gives two icons and a scale of 1.4, and a negative value
// counts as 0.
void PlayerGG::SetPlayerGrade(int value) {
    grade = std::max(0, value);
    if (GameObject* group = StartGroup ? StartGroup->gameObject()->FindChild("Group") : nullptr) {
        // Destruction waits for the frame's end: the old icons leave the row now.
        while (group->transform()->childCount() > 0) {
            engine::Transform* t = group->transform()->GetChild(0);
            t->gameObject()->SetActive(false);
            // Leaving the parent is what lowers childCount; without it the loop would not end.
            t->SetParent(nullptr, false);
            engine::Object::Destroy(t->gameObject());
        }
    }
    for (int i = 0; i < grade; ++i) AddStarIcon(false);
    transform()->SetLocalScale(Vector3::one() * (1.0f + 0.2f * float(grade)));
}

void PlayerGG::AddStarIcon(bool grow) {
    if (!StartGroup) return;
    GameObject* group = StartGroup->gameObject()->FindChild("Group");
    if (!group) return;
    // A copy of the group's "Star", built from the same template.
    GameObject* icon = engine::Instantiate(engine::LoadTemplate(kStarIconPath), group);
    if (!icon) return;
    icon->SetActive(true);
    LayOutStarIcons();
    if (!grow) return;
    // The new icon starts flat and stretches to its full height within a second.
    icon->transform()->SetLocalScale({1, 0, 1});
    engine::Tweens::DOScale(icon->transform(), Vector3::one(), 1);
}

// Centres the row on the group's origin, whatever the count: three icons stand at -0.55, 0 and
// 0.55, two at -0.275 and 0.275.
void PlayerGG::LayOutStarIcons() {
    GameObject* group = StartGroup ? StartGroup->gameObject()->FindChild("Group") : nullptr;
    if (!group) return;
    const int n = group->transform()->childCount();
    const float gap = 0.55f;
    for (int i = 0; i < n; ++i) group->transform()->GetChild(i)->SetLocalPosition({(float(i) - float(n - 1) / 2) * gap, 0, 0});
}

void PlayerGG::HidePlayerDaodanSkill() {
    const size_t missile = size_t(PropKind::Missile);
    // The size is checked before indexing because the list may be shorter than the missile's
    // index.
    if (missile < skillModeShow.size() && skillModeShow[missile]) skillModeShow[missile]->SetActive(false);
    // The fire-ahead mark over the car.
    if (skillShowIcon.size() > 2 && skillShowIcon[2]) skillShowIcon[2]->SetActive(false);
}


// The event's argument is ignored; the kind comes from curKillIndex, which the prop box wrote.
void PlayerGG::CreatMyKillEffect(int) {
    const int kind = curKillIndex;
    if (kind == PropKind::Mine || kind == PropKind::OilDrum || kind == PropKind::Smoke) {
        // A refused drop returns before killIsProp is cleared, so the prop stays in hand for
        // another try.
        if (!AccountData::killIsCanCreat) return;
        CarProps::CreatKillEffect(*this, kind);
        Hub()->hideKillIcon.Invoke();
        AccountData::killIsProp = false;
        return;
    }
    engine::Log::Debug("guidance: fire ", kind);
    CarProps::CreatKillEffect(*this, kind);
    AccountData::killIsProp = false;
    // An unset preference reads as 0 and counts as unfinished. The true reaches
    // UseSkillGuidance::ResetSkill, which starts the wait for the next box; that step listens only
    // between its start and its end.
    if (engine::PlayerPrefs::GetInt(GuidenceDefine::IsPlayGuidence, 0) == 0 && Hub()->reCreateSkill) Hub()->reCreateSkill.Invoke(true);
}
