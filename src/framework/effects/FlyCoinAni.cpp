/*
 * Animates a burst of coins, each a small state machine going through Drop, Wait and Fly. RunAni
 * creates the coins, and the component's Update steps each one every frame. A coin reads its
 * timings from the burst and keeps its own timer, which restarts at each change of state. On
 * arrival it destroys its object and has the burst drop it from m_coinList.
 */
#include "framework/effects/FlyCoinAni.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/effects/UiUtil.h"

using engine::Vector2;

namespace {
// The position is relative to the object's own parent, so source, target and coins line up only if
// their parents share one space.
Vector2 LocalXY(const engine::GameObject* g) {
    engine::Vector3 p = g->transform()->localPosition();
    return {p.x, p.y};
}
}  // namespace

// The y difference is taken the other way round, which flips the sine's sign. From (0, 0) to (300,
// 400) the cosine is 0.6 and the sine -0.8, so the midpoint (150, 200) moves to (30, 360).
Vector2 FlyCoinAni::CurveMidPos(Vector2 d, Vector2 t) {
    float theta = std::atan2(d.y - t.y, t.x - d.x);
    Vector2 mid{(d.x + t.x) / 2, (d.y + t.y) / 2};
    return {mid.x - 200 * std::cos(theta), mid.y - 200 * std::sin(theta)};
}

// Keeps a plain pointer to ani, which must outlive the coin, and reads the source and target
// positions only here: the coin does not follow them if they move.
FlyCoinAni_coin::FlyCoinAni_coin(FlyCoinAni* ani) : m_ani(ani) {
    m_curState = State::None;
    m_obj = engine::Instantiate(ani->coinObjPrefab, ani->parent.get());
    if (m_obj) m_obj->SetActive(true);
    m_fromPos = LocalXY(ani->fromPosObj.get());
    m_toPos = LocalXY(ani->toPosObj.get());
    float dx = engine::Random::Range(-ani->dropMaxRange, ani->dropMaxRange);
    float dy = engine::Random::Range(-ani->dropMaxRange, ani->dropMaxRange);
    m_dropPos = {m_fromPos.x + dx, m_fromPos.y + dy};
    m_curveMidPos = FlyCoinAni::CurveMidPos(m_dropPos, m_toPos);
    // The random part makes coins leave one by one: a waitTime of 0.2 gives 0.1 to 0.3 seconds.
    m_waitTime = ani->waitTime + engine::Random::Range(-0.1f, 0.1f);
    m_curState = State::Drop;
}

void FlyCoinAni_coin::Place(Vector2 p) {
    if (m_obj) m_obj->transform()->SetLocalPosition(engine::Vector3(p.x, p.y, 0));
}

void FlyCoinAni_coin::Finish() {
    m_timer = 0;
    m_curState = State::None;
    if (m_obj) engine::Object::Destroy(m_obj.get());
    m_ani->RemoveCoin(this);  // may free this coin: nothing after it
}

void FlyCoinAni_coin::Update() {
    // A coin whose object went with its parent has nothing left to move.
    if (m_curState != State::None && !m_obj) {
        Finish();
        return;
    }
    float dt = engine::Time::deltaTime();
    switch (m_curState) {
    case State::Drop:
        m_timer += dt;
        // With a dropTime of 0 this holds at once, so the division below is never reached.
        if (m_timer >= m_ani->dropTime) {
            Place(m_dropPos);
            m_timer = 0;
            m_curState = State::Wait;
        } else {
            float f = m_timer / m_ani->dropTime;
            Place({m_fromPos.x + (m_dropPos.x - m_fromPos.x) * f, m_fromPos.y + (m_dropPos.y - m_fromPos.y) * f});
        }
        break;
    case State::Wait:
        m_timer += dt;
        if (m_timer > m_waitTime) {
            m_timer = 0;
            m_curState = State::Fly;
        }
        break;
    case State::Fly:
        m_timer += dt;
        if (m_timer > m_ani->flyTime) {
            Finish();
        } else {
            Place(FrameWork::UiUtil::QuadraticBezierCurve(m_dropPos, m_curveMidPos, m_toPos, m_timer / m_ani->flyTime));
        }
        break;
    case State::None: break;
    }
}

void FlyCoinAni::RunAni() {
    // This lowers the field itself: a count of 100 stays 80 for later bursts too.
    if (count > maxCount) count = maxCount;
    if (count <= 0) return;
    // Checked here because the coin's constructor uses both positions without testing them.
    if (!coinObjPrefab || !fromPosObj || !toPosObj) {
        engine::Log::Error("FlyCoinAni on ", gameObject()->Path(), ": no coin template, source or target");
        return;
    }
    for (int i = 0; i < count; ++i) m_coinList.push_back(std::make_shared<FlyCoinAni_coin>(this));
}

void FlyCoinAni::RemoveCoin(FlyCoinAni_coin* coin) {
    auto it = std::find_if(m_coinList.begin(), m_coinList.end(), [coin](auto& c) { return c.get() == coin; });
    if (it != m_coinList.end()) m_coinList.erase(it);
}

void FlyCoinAni::Update() {
    // The copy keeps the loop valid while coins erase themselves, and its shared pointers keep a
    // finished coin alive until its Update has returned.
    auto copy = m_coinList;  // coins remove themselves as they arrive
    for (auto& c : copy) c->Update();
}

void FlyCoinAni::OnDestroy() {
    // Coins hang under parent, which need not be this object, so they are destroyed one by one.
    for (auto& c : m_coinList)
        if (c->m_obj) engine::Object::Destroy(c->m_obj.get());
    m_coinList.clear();
}
