/*
 * Runs a computer-driven car on top of Actor. Steering passes between the navigation agent and the
 * car's own turning, with the heading copied over whenever the agent is switched off. Hits and
 * skill requests become commands in the record's single slot, where a more urgent waiting command
 * can turn them away. The class also rewards whoever destroyed a car and reports a car's removal
 * during the new-player guide.
 */
#include "battle/cars/Enemy.h"

#include <cctype>

#include "battle/cars/SupprotView.h"
#include "battle/core/BattlePhysics.h"
#include "data/profile/GameData.h"
#include "battle/cars/SupprotView.h"
#include "battle/core/BattlePhysics.h"
#include "data/profile/GameData.h"
#include "data/profile/AccountData.h"
#include "data/profile/GameConst.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "base/DelegateMgr.h"

namespace {
using FrameWork::Hub;
}  // namespace

void Enemy::Awake() {
    Actor::Awake();
    nav = GetComponent<engine::NavMeshAgent>();
    if (nav) {
        nav->speed = data->Speed;
        nav->angularSpeed = mRotation;
        // The agent stays off until NavigateTo or SetNavigation turns it on.
        nav->SetEnabled(false);
    }
}

bool Enemy::NavigationOn() const { return nav && nav->enabled(); }

void Enemy::SetNavigation(bool on) {
    // Repeated calls in the same state return here, so they neither drop the current path nor
    // overwrite the heading.
    if (!nav || nav->enabled() == on) return;
    if (!on) {
        nav->ResetPath();
        // The car's own turning goes on from where the agent turned it.
        data->CurAngleY = control.TargetAngleY = transform()->eulerAngles().y;
    }
    nav->SetEnabled(on);
}

// Returns whether the agent accepted the goal. On refusal the agent is switched off again, which
// gives the heading back to the car.
bool Enemy::NavigateTo(engine::Vector3 goal) {
    if (!nav) return false;
    SetNavigation(true);
    // The car's speed and turning of the moment: it grows and takes buffs during the match.
    nav->speed = data->Speed;
    // An mRotation of 120 with a downRotateSpeed of 30 lets the agent turn at 90.
    nav->angularSpeed = mRotation - data->downRotateSpeed;
    // The goal is levelled to the car's own height, so only its x and z count.
    goal.y = transform()->position().y;
    if (nav->SetDestination(goal)) return true;
    SetNavigation(false);
    return false;
}

void Enemy::Start() {
    Actor::Start();
    ChangeQuality(0, false);
    supprotView = gameObject()->AddComponent<SupprotView>();
    supprotView->nameTxt = data->Name;
    // The last sprite is never drawn: the draw's upper end is excluded.
    int n = engine::Random::Range(0, int(Sprites.size()) - 1);
    // With no sprites the bounds check fails and img keeps its default.
    if (n >= 0 && n < int(Sprites.size())) supprotView->img = Sprites[size_t(n)];
    supprotView->Setup();
}

void Enemy::OnDestroy() {
    Actor::OnDestroy();
    if (!GameVariable::IsNewPlayer) return;
    std::string digits;
    for (char c : gameObject()->name())
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    // All digits of the name are joined, so "GameCar_12" gives 12. Fewer than nine digits always
    // fit an int, which keeps stoi from throwing; with none, the old index stays, yet the event
    // below still fires.
    if (!digits.empty() && digits.size() < 9) GameVariable::NewGuidIndex = std::stoi(digits);
    Hub()->newGuidIndexChange.Invoke();
}

void Enemy::OnContactBegin(const CarContact& c) {
    Actor::OnContactBegin(c);
    if (BeHitEffect(c)) {
        auto cmd = std::make_shared<AI::CommandArgBD>();
        cmd->CommandType = AI::COMMANDTYPE::BEATEN;
        // BEATEN outranks a waiting attack or pick-up, so the reaction to the hit replaces it.
        data->PushNewCommand(cmd);
    }
    if (!c.other) return;
    if (c.other->CompareTag("Car")) {
        if (killIsCreat && curKillIndex == 0) {
            // An active "myHuDun" child on the other car keeps this one from being made kinematic.
            engine::GameObject* shield = c.other->FindChild("myHuDun");
            if (!shield || !shield->activeInHierarchy()) BattlePhysics::SetKinematic(gameObject(), true);
        }
    } else if (c.other->CompareTag("Kill_DL")) {
        engine::Object::Destroy(c.other);
        // The push has a fixed world direction, towards -x and -z, whichever side the contact came
        // from.
        BattlePhysics::AddForceAtPosition(gameObject(), {-700, 0, -700}, transform()->position());
    }
}

void Enemy::OnContactEnd(const CarContact& c) {
    Actor::OnContactEnd(c);
    // Done for any car that leaves, without asking whether the contact's start had set it.
    if (c.other && c.other->CompareTag("Car")) BattlePhysics::SetKinematic(gameObject(), false);
}

// obj is the car that gets the reward: 100 plus its type 6 skill bonus, so a bonus of 20 gives
// 120. Only the player's car also counts towards kills, tasks and achievements.
void Enemy::GiveQuality(engine::GameObject* obj) {
    if (!obj) return;
    auto* killer = obj->GetComponent<Actor>();
    if (!killer || !killer->data) return;
    float t = CarData::SkillBonus(killer->carIndex, 6);
    engine::Log::Debug("击杀质量加成：", t);
    if (IsPlayerCarObject(obj)) {
        killer->ChangeQuality(100 + t, true);
        GameData::Instance()->KillNumber += 1;
        AccountData::ChangeTask(2, false);
        AccountData::ChangeAchieve(2, false);
    } else {
        killer->ChangeQuality(100 + t, false);
    }
    // Without the template the effect is skipped, while the reward above still stands.
    if (engine::World::Current().resources().HasTemplate("Prefabs/Effect/Kill")) {
        if (auto* g = engine::Instantiate(engine::LoadTemplate("Prefabs/Effect/Kill"), obj)) {
            g->transform()->SetPosition(obj->transform()->position());
            g->transform()->SetLocalScale(engine::Vector3::one());
        }
    }
}

// A skill command has the lowest urgency, so it is dropped while a flee, hit reaction, attack or
// pick-up waits.
void Enemy::PlaySkill(int skillType) {
    auto cmd = std::make_shared<AI::CommandArgBD>();
    cmd->CommandType = AI::COMMANDTYPE::SKILL;
    // The cast checks nothing; callers pass a SKILLTYPE value, 0 to 6.
    cmd->SkillType = static_cast<AI::SKILLTYPE>(skillType);
    data->PushNewCommand(cmd);
}

// Queued under the same rules as PlaySkill; only the command type differs.
void Enemy::PlayBeatenSkill(int skillType) {
    auto cmd = std::make_shared<AI::CommandArgBD>();
    cmd->CommandType = AI::COMMANDTYPE::SKILLBENTEN;
    cmd->SkillType = static_cast<AI::SKILLTYPE>(skillType);
    data->PushNewCommand(cmd);
}
