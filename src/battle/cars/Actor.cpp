/*
 * Gives a car its body in the match, from joining GameData's car list in Awake to leaving it in
 * OnDestroy. UpdateRotate and UpdatePosition drive it; BeHitEffect turns both cars' data into one
 * impulse and sets InHitTime, which halts a computer car's driving. Contacts record the last
 * hitter, which OnDestroy reads to pick the kill sound. ChangeQuality turns points into growth and
 * star level. Awake must come first, since it creates the data record that driving, rams and
 * growth read.
 */
#include "battle/cars/Actor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/cars/RefreshXingXingUI.h"
#include "battle/cars/SupprotView.h"
#include "battle/core/BattlePhysics.h"
#include "data/profile/GameData.h"
#include "battle/core/Ground.h"
#include "battle/cars/RefreshXingXingUI.h"
#include "battle/cars/SupprotView.h"
#include "battle/core/BattlePhysics.h"
#include "data/profile/GameData.h"
#include "data/profile/AccountData.h"
#include "data/profile/GameConst.h"
#include "data/tables/Table_AI_level.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "base/DelegateMgr.h"
#include "framework/sound/SoundMgr.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

using FrameWork::Hub;

void PlaySound(const char* name) { SoundMgr::Instance()->PlaySoundEffect(name); }

}  // namespace

// The nine reserved slots fit GetEdgePoints' eight edge points and the centre. mapIndex holds the
// largest int until UpdateMapIndex finds ground.
Actor::Actor() : mapIndex(std::numeric_limits<int>::max()), tagName(GameConst::CarTag) { checkPos.reserve(9); }

// The name tests for the player's car rest on this string, so the car object must carry exactly
// this prefix and index.
std::string Actor::PlayerCarName() { return AccountData::gamePlayerCarName + std::to_string(AccountData::playerCurCarIndex); }

bool Actor::IsPlayerCarObject(const GameObject* obj) { return obj && obj->name() == PlayerCarName(); }

bool Actor::IsPlayerCarByName() const { return IsPlayerCarObject(gameObject()); }

bool Actor::IsPlayerByDisplayName() const { return data && data->Name == AccountData::nickName; }

void Actor::Awake() {
    data = std::make_unique<CarData>();
    GameData::Instance()->CarList.emplace_back(this);
    InitData();
    engine::Log::Debug("车的等级：", AccountData::curPlayerLevel);
}

// The default box, 1.6 wide and 2.5 long, gives a front cone half-angle of 32.6 degrees, rounded
// up to 33. A level without a table row turns at 90 degrees a second.
void Actor::InitData() {
    wallLayer = BattlePhysics::WallMask();
    // Half-width of the front cone: from the forward axis to a front corner of the box.
    checkHitAngle = std::ceil(Vector2::Angle({0, 1}, {boxSize.x, boxSize.z}));
    rcastIsHave = true;
    const auto* ai = Table_AI_level::data().Find(data ? data->level : 1);
    mRotation = ai ? engine::Random::Range(ai->rotate_speed_min, ai->rotate_speed_max) : 90.0f;
}

void Actor::Start() {
    Entity::Start();
    rig = gameObject();
    if (auto* panel = GameObject::Find("BattlePanel")) battlePanel = panel;
    if (auto* cam = GameObject::Find("UICamera")) uiCamera = cam->GetComponent<engine::Camera>();
    posY = 0;
    auto point = [this](const char* name) -> engine::Transform* {
        GameObject* g = gameObject()->FindChild(name);
        return g ? g->transform() : nullptr;
    };
    hitInfoPoint_1 = point("hitInfoPoint_1");
    hitInfoPoint_0 = point("hitInfoPoint_0");
    hitInfoPointDL = point("hitInfoPointDL");
}

// Turns CurAngleY toward the wanted angle by the shorter way, at mRotation less downRotateSpeed
// degrees a second; an exact half turn goes downward.
void Actor::UpdateRotate() {
    if (bingDanIs && !IsPlayerCarByName()) return;
    float rate = mRotation - data->downRotateSpeed;
    float d = rate * engine::Time::deltaTime();
    float t = control.TargetAngleY, c = data->CurAngleY;
    if (t == c) {
        c = t;
    } else if (t > c) {
        if (t - c < 180) {
            c = std::min(c + d, t);
        } else {
            // Going down through zero: from 10 to 350 with a step of 5, 365 stays above 350 and
            // wraps to 5.
            c = std::max(c + 360 - d, t);
            if (c > 360) c -= 360;
        }
    } else {
        if (c - t > 180) {
            c = c + d;
            if (c > 360) c -= 360;
        } else {
            c = std::max(c - d, t);
        }
    }
    data->CurAngleY = c;
    transform()->SetLocalRotation(engine::Quaternion::Euler(0, c, 0));
}

// Moves the car along its forward axis. Computer cars stand still during a ram, a missile pause or
// a freeze; the player's car is not stopped here, as PlayerDriveStep's tickCount keeps its ram
// pause.
void Actor::UpdatePosition(float speedPercent) {
    bool playerByName = IsPlayerCarByName();
    if (!playerByName && (InHitTime || daoDanHitTime || bingDanIs)) return;
    Vector3 pos = transform()->position();
    // The ray starts half a unit up, so it reaches 2.5 below the car's position.
    bool ground = BattlePhysics::Raycast(pos + Vector3(0, 0.5f, 0), Vector3::down(), 3, wallLayer);
    float speed = 0;
    // A car 0.7 or more below its driving height gets no forward speed, so it drops instead of
    // driving on.
    if (pos.y > posY - 0.7f) {
        if (!(playerByName && IsPlayerByDisplayName())) {
            speed = data->Speed;
        } else if (control.curUpJoy) {
            speed = data->AddSpeed != 0 ? data->Speed : playerCarCurSpeed;
        } else {
            speed = playerCarCurSpeed;
        }
    }
    transform()->SetPosition(pos + transform()->forward() * (speed * engine::Time::deltaTime() * speedPercent));
    if (playerByName) {
        // rcastIsHave remembers the last state, so the freeze is switched when the car gains or
        // loses ground, not on each frame.
        if (ground && rcastIsHave) {
            rcastIsHave = false;
            BattlePhysics::FreezeRotation(gameObject(), true);
        } else if (!ground && !rcastIsHave) {
            rcastIsHave = true;
            BattlePhysics::FreezeRotation(gameObject(), false);
        }
    }
    Vector3 now = transform()->position();
    if (now.y >= posY + 0.7f) transform()->SetPosition({now.x, posY, now.z});
}

engine::Bounds Actor::ColliderBounds() const {
    // The box turned with the car, as an axis-aligned box in world space.
    Vector3 s = Vector3::Scale(boxSize, transform()->lossyScale());
    Vector3 r = transform()->right(), u = transform()->up(), f = transform()->forward();
    // Unturned, the size is the box itself, 1.6 by 2.5 at scale 1; a quarter turn swaps it to 2.5
    // by 1.6.
    Vector3 ext{std::fabs(r.x) * s.x + std::fabs(u.x) * s.y + std::fabs(f.x) * s.z,
                std::fabs(r.y) * s.x + std::fabs(u.y) * s.y + std::fabs(f.y) * s.z,
                std::fabs(r.z) * s.x + std::fabs(u.z) * s.y + std::fabs(f.z) * s.z};
    return engine::Bounds(transform()->TransformPoint(boxCenter), ext);
}

bool Actor::CheckInPoint(const engine::Bounds& b) const {
    engine::Bounds a = ColliderBounds();
    Vector3 amin = a.min(), amax = a.max(), bmin = b.min(), bmax = b.max();
    return amin.x <= bmax.x && amax.x >= bmin.x && amin.y <= bmax.y && amax.y >= bmin.y && amin.z <= bmax.z && amax.z >= bmin.z;
}

namespace {

// Lays eight points around the box along the world axes, not the car's heading: side middles,
// corners and end middles, pushed out by m. A 1.6 by 2.5 box with m = 1 puts them 1.8 out in x and
// 2.25 in z.
void EdgePoints(std::vector<Vector3>& out, const engine::Bounds& b, Vector3 offset, float m) {
    Vector3 c = b.center + offset;
    float a = b.size().x / 2, g = b.size().z / 2;
    Vector3 right = Vector3::right(), fwd = Vector3::forward();
    out.clear();
    Vector3 p1 = c + right * (a + m);
    out.push_back(p1);
    out.push_back(p1 + fwd * (g + m));
    out.push_back(p1 - fwd * (g + m));
    Vector3 p4 = c - right * (a + m);
    out.push_back(p4);
    out.push_back(p4 + fwd * (g + m));
    out.push_back(p4 - fwd * (g + m));
    out.push_back(c + fwd * (g + m));
    out.push_back(c - fwd * (g + m));
}

}  // namespace

// Returns the shared checkPos buffer, so a later call here or to GetEdgePoints overwrites the
// result.
const std::vector<Vector3>& Actor::GetCheckEdgePoints(Vector3 offset) {
    EdgePoints(checkPos, ColliderBounds(), offset, chechEdgeSize);
    return checkPos;
}

const std::vector<Vector3>& Actor::GetEdgePoints(Vector3 offset) {
    engine::Bounds b = ColliderBounds();
    EdgePoints(checkPos, b, offset, 0);
    checkPos.push_back(b.center + offset);
    return checkPos;
}

// Where ground pieces overlap, the lowest index wins; over no ground the last index stays.
void Actor::UpdateMapIndex() {
    auto hits = GroundHits(transform()->position(), BattlePhysics::WallMask());
    if (hits.empty()) return;
    int best = std::numeric_limits<int>::max();
    for (auto* h : hits) best = std::min(best, MapIndexOfHit(h));
    mapIndex = best;
}

engine::Routine Actor::RemoveCarLastHit(float waitTime, float lastPosY) {
    co_await engine::WaitForSeconds(waitTime);
    // A car that fell meanwhile keeps its last hitter, who is credited when it lands in the water.
    if (std::fabs(std::fabs(transform()->position().y) - std::fabs(lastPosY)) <= 1) data->LastHit.reset();
}

// A car contact sets the last hitter and starts a three-second timer to forget it; a Kill_DL
// contact restarts that timer without changing the hitter.
void Actor::OnContactBegin(const CarContact& c) {
    UpdateMapIndex();
    if (!c.other) return;
    if (c.other->CompareTag("Car")) {
        data->LastHit = c.other;
    } else if (!c.other->CompareTag("Kill_DL")) {
        return;
    }
    StopCoroutine(coroutine);
    coroutine = StartCoroutine(RemoveCarLastHit(3, transform()->position().y));
}

void Actor::OnContactEnd(const CarContact&) { UpdateMapIndex(); }

// Works out the push this car takes from the other: contact angles decide whether it is reduced,
// the two data records its size, the first contact point its direction. Returns false, with
// nothing changed, when the other is no tagged car or there is no contact point.
bool Actor::BeHitEffect(const CarContact& c) {
    if (!c.other || !c.other->CompareTag(tagName) || c.points.empty()) return false;
    Actor* o = c.other->GetComponent<Actor>();
    if (!o || !o->data) return false;
    if (IsPlayerCarObject(c.other)) {
        engine::Log::Debug("玩家等级：", AccountData::playerLevel, "  当前撞击力：", o->data->Impact, "  当前碰撞力：", o->data->Resistance,
                          "  当前速度：", o->data->Speed);
        PlaySound("beHit");
        Hub()->gameSceneMainCameraShake.Invoke();
    }
    Vector3 sPos = transform()->position(), oPos = c.other->transform()->position();
    Vector3 first = c.points.front();
    Vector3 v = first - sPos;
    v.y = oPos.y;
    float a1 = Vector3::Angle(transform()->forward(), v);
    // When neither front made the hit, the nearer one decides: with both cones at 33, angles of 60
    // and 100 lie 27 and 67 outside them, so this car's push is reduced.
    bool reduced;
    if (a1 < checkHitAngle) {
        reduced = true;  // this car hit with its own front
    } else {
        Vector3 w = first - oPos;
        w.y = 0;
        float a2 = Vector3::Angle(c.other->transform()->forward(), w);
        if (a2 < o->checkHitAngle) reduced = false;  // the other car hit with its front
        else reduced = (a1 - checkHitAngle) < (a2 - o->checkHitAngle);
    }
    const CarData& s = *data;
    const CarData& od = *o->data;
    float divisor = s.Resistance * s.Quality * s.Speed;
    float f;
    if (divisor <= 0) {
        // A car standing still (a winner's speed is 0) takes the hardest push instead of a division by 0.
        f = GameConst::MaxHitForce;
    } else {
        // Equal speeds and qualities cancel out, leaving Impact * BaseHitForce / Resistance; a
        // rammer with twice the quality pushes twice as hard before the clamp.
        f = od.Speed * od.Impact * GameConst::BaseHitForce * od.Quality / divisor;
        if (reduced) f *= GameConst::HitCoefficient;
        if (std::isnan(f)) f = GameConst::MinHitForce;
    }
    f = engine::Mathf::Clamp(f, GameConst::MinHitForce, GameConst::MaxHitForce);
    Vector3 n = v.normalized();
    float dx = -n.x, dz = -n.z;
    // A contact straight above or below the centre gives no sideways direction, so the other car's
    // heading is used.
    if (n.x == 0 && n.z == 0) {
        Vector3 of = c.other->transform()->forward();
        dx = of.x;
        dz = of.z;
    }
    InHitTime = true;
    BattlePhysics::AddImpulse(gameObject(), {dx * f, sPos.y * f, dz * f});
    lastRamForce = f;
    if (hitEffect) {
        if (auto* fx = engine::Instantiate(hitEffect, gameObject())) {
            fx->transform()->SetPosition(c.points.back());
            fx->transform()->SetLocalScale(Vector3::one());
        }
    }
    return true;
}

// Quality keeps the total, data->ChangeQuality the points not yet spent on growth. With a step
// cost of 100, a gain of 250 buys two steps and leaves 50. At the size limit the loop stops and
// points pile up unspent.
void Actor::ChangeQuality(float quality, bool isPlayer) {
    data->Quality += quality;
    data->ChangeQuality += quality;
    const float limit = GameConst::car_max_size.x;
    while (data->ChangeQuality >= GameConst::scaleParcent[0] && transform()->localScale().x < limit && data->ChangeQuality > 0) {
        data->ChangeQuality -= GameConst::scaleParcent[0];
        auto* view = GetComponent<SupprotView>();
        RefreshXingXingUI* row = view ? view->refreshXingXingUIInstance.get() : nullptr;
        if (!row) continue;  // no star row: the points are used up without growth
        // A full row still spends the points, but brings the top-level look instead of growing the
        // car.
        bool full = row->CurMaxIs();
        if (!full) {
            UpdateCarScale(IsPlayerCarByName());
            if (isPlayer) PlaySound("up");
        }
        if (full) {
            if (auto* anim = gameObject()->GetComponentInChildren<engine::Animator>(true); anim && !anim->enabled()) anim->SetEnabled(true);
            if (auto* body = gameObject()->FindChild("Body")) {
                if (auto* r = body->GetComponent<engine::MeshRenderer>(); r && maxLevelMaterial) {
                    auto mats = r->sharedMaterials;
                    if (mats.empty()) mats.push_back(maxLevelMaterial);
                    else mats.back() = maxLevelMaterial;
                    r->sharedMaterials = mats;
                }
            }
            carStarLevel = 6;
        } else {
            carStarLevel += 1;
        }
        row->carData = data.get();
        row->carActor = this;
        row->UpdateXingXingIcon();
    }
    Hub()->updateRank.Invoke();
}

// Adds the step to the scale instead of multiplying: a step of 0.1 takes 1 to 1.1, then to 1.2.
void Actor::UpdateCarScale(bool isPlayer) {
    Vector3 s = transform()->localScale();
    float step = GameConst::scaleParcent[1];
    transform()->SetLocalScale({s.x + step, s.y + step, s.z + step});
    if (isPlayer) {
        if (auto* cam = engine::Camera::main()) cam->fieldOfView += GameConst::cameraFieldOfViewAdd;
    }
}

// The player's place is counted before this car is erased, the two-car check after it: with three
// cars listed, the loss is reported as 3.
void Actor::OnDestroy() {
    auto* gd = GameData::Instance();
    auto& list = gd->CarList;
    // The finishing place is known the moment the player's car goes: the cars listed then, the
    // player included; alone, it counts as a win.
    if (data && data->index == 0 && IsPlayerCarByName()) gd->PlayerCarLost(int(list.size()));
    // A destroyed car always leaves the list, so that it never holds a dead entry.
    list.erase(std::remove_if(list.begin(), list.end(), [this](const engine::Ref<Actor>& r) { return !r || r.get() == this; }), list.end());
    // With two cars left and the player among them, the rival's turning rate jumps to 1000 degrees
    // a second.
    if (list.size() == 2) {
        Actor* a = list[0].get();
        Actor* b = list[1].get();
        Actor* other = a && a->IsPlayerByDisplayName() ? b : (b && b->IsPlayerByDisplayName() ? a : nullptr);
        if (other) {
            other->mRotation = 1000;
            engine::Log::Debug("名字：", other->data ? other->data->Name : "", "  旋转角度：", other->mRotation);
        }
    }
    // A car with index 0 gives the splash sound; another gives the kill sound if the player's car
    // was its last hitter.
    if (data && data->index == 0) PlaySound("fall_water");
    else if (data && IsPlayerCarObject(data->LastHit.get())) PlaySound("kill");
    Hub()->updateRank.Invoke();
    Hub()->updateCurPlayerNumInfo.Invoke();
}
