/*
 * Sets up the player's car and answers its contacts. Start makes the record and the overlay, frame
 * updates hand tickCount to the inherited drive step, and a hit that BeHitEffect accepts reloads
 * that counter. Contact with a car can also switch the body to kinematic, which the end of a car
 * contact undoes. Prop and kill effects go out through the optional callbacks in heldProps.
 */
#include "battle/cars/Player.h"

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
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include <algorithm>
#include "base/DelegateMgr.h"
#include "framework/flow/PoolMgr.h"
#include "framework/sound/SoundMgr.h"

using engine::Vector3;

namespace {
using FrameWork::Hub;
}  // namespace

void Player::Start() {
    Actor::Start();
    // The record comes before the overlay, because Setup copies the name and keeps a plain pointer
    // to this data.
    data = std::make_unique<CarData>(gameObject());
    ChangeQuality(0, false);
    supprotView = gameObject()->AddComponent<SupprotView>();
    // Set before Setup, which writes the label and does its work only once.
    supprotView->nameTxt = data->Name;
    supprotView->Setup();
    if (auto* body = gameObject()->FindChild("Body"))
        if (auto* r = body->GetComponent<engine::MeshRenderer>(); r && !allCarMaterials.empty()) {
            // A stored index outside the list is pulled in: with 5 materials, 7 becomes 4 and -1
            // becomes 0. The emptiness test above keeps the upper bound from falling below 0.
            size_t k = size_t(std::clamp(AccountData::curCarMaterialIndex, 0, int(allCarMaterials.size()) - 1));
            r->SetSharedMaterial(allCarMaterials[k]);
        }
    // Holds a bit mask, not a layer number.
    wallLayer = BattlePhysics::WallMask();
    // A white ring on the ground, so the player always finds the own car.
    if (!gameObject()->FindChild("PlayerRing")) {
        static auto ring = std::make_shared<engine::Mesh>(engine::Mesh::Ring(1.55f, 1.8f, 0.02f, 48));
        static auto white = std::make_shared<engine::Material>(engine::Color::white(), false);
        auto* g = engine::GameObject::Create("PlayerRing", gameObject());
        g->transform()->SetLocalPosition({0, 0.03f, 0});
        g->AddComponent<engine::MeshFilter>()->sharedMesh = ring;
        g->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(white);
    }
}

void Player::OnEnable() {
    Hub()->creatKillEffect.Add(this, &Player::CreatMyKillEffect);
}

void Player::OnDisable() {
    Hub()->creatKillEffect.Remove(this, &Player::CreatMyKillEffect);
}

void Player::Update() { PlayerDriveStep(tickCount); }

void Player::OnContactBegin(const CarContact& c) {
    Actor::OnContactBegin(c);
    if (BeHitEffect(c)) {
        tickCount = GameConst::PlayerBeHitTime;
        SoundMgr::Instance()->PlaySoundEffect("hit_car");
    }
    if (!c.other) return;
    if (c.other->CompareTag("Prop")) {
        propInitPos = c.other->transform()->position();
        // The coroutine keeps its own copy of the position, so a second prop hit within the 0.3 s
        // wait does not move the first effect.
        StartCoroutine(CreatPropEffect(propInitPos));
    }
    if (c.other->CompareTag("Car") && killIsCreat && curKillIndex == 0) {
        engine::GameObject* shield = c.other->FindChild("myHuDun");
        if (!shield || !shield->activeInHierarchy()) BattlePhysics::SetKinematic(gameObject(), true);
    }
}

void Player::OnContactEnd(const CarContact& c) {
    Actor::OnContactEnd(c);
    if (c.other && c.other->CompareTag("Car")) {
        // Releases the hold from OnContactBegin and puts the car back at ground height, keeping x
        // and z.
        BattlePhysics::SetKinematic(gameObject(), false);
        Vector3 p = transform()->position();
        transform()->SetPosition({p.x, 0, p.z});
    }
}

engine::Routine Player::CreatPropEffect(Vector3 pos) {
    co_await engine::WaitForSeconds(0.3f);
    if (heldProps.pickUpGlow) heldProps.pickUpGlow(*this, pos);
}

void Player::CreatMyKillEffect(int tempKillIndex) {
    if (heldProps.playerFire) heldProps.playerFire(*this, tempKillIndex);
}
