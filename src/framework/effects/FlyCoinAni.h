#pragma once
// A burst of coins that pop out around a source, scatter, pause and fly on curves to a target,
// where they vanish. It only animates: the caller credits the reward itself.
//
//   burst->fromPosObj = button; burst->toPosObj = goldCounter;
//   burst->RunAni();
//   AccountData::ChangeGold(gold);
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "engine/math/Vector.h"

class FlyCoinAni;

// One coin of a burst (a plain object).
class FlyCoinAni_coin {
public:
    enum class State { None = -1, Drop = 0, Wait = 1, Fly = 2 };

    FlyCoinAni* m_ani = nullptr;
    engine::Vector2 m_fromPos;
    engine::Vector2 m_toPos;
    State m_curState = State::None;
    engine::Ref<engine::GameObject> m_obj;
    float m_timer = 0;
    engine::Vector2 m_dropPos;
    engine::Vector2 m_curveMidPos;
    float m_waitTime = 0;

    explicit FlyCoinAni_coin(FlyCoinAni* ani);
    void Update();

private:
    void Place(engine::Vector2 p);
    void Finish();
};

class FlyCoinAni : public engine::Component {
public:
    const engine::Template* coinObjPrefab = nullptr;
    engine::Ref<engine::GameObject> fromPosObj;
    engine::Ref<engine::GameObject> toPosObj;
    engine::Ref<engine::GameObject> parent;
    static constexpr int maxCount = 80;
    float dropMaxRange = 120;
    int count = 10;
    float dropTime = 0.2f;
    float waitTime = 0.2f;
    float flyTime = 0.3f;
    std::vector<std::shared_ptr<FlyCoinAni_coin>> m_coinList;

    void RunAni();
    void RemoveCoin(FlyCoinAni_coin* coin);
    void Update() override;
    // Coins still on their way go with the burst.
    void OnDestroy() override;

    // The flight's control point: the midpoint pushed 200 units by (-ux, +uy), where (ux, uy) is
    // the unit direction from the scatter point to the target.
    static engine::Vector2 CurveMidPos(engine::Vector2 drop, engine::Vector2 target);
};
