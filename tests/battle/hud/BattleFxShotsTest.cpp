// Pictures of a match's busy moments at 375×667, for a look (build/shots/battle_fx_*.png): the
// start with its marker and bonus bars, props going off around the player, the pick-up glow, and
// the player's ranking row as it moves.
#include <memory>

#include "support/OffscreenShot.h"

#include "battle/hud/BattlePanel.h"
#include "battle/MatchFixture.h"
#include "battle/props/CarProps.h"
#include "battle/props/PropKind.h"
#include "battle/props/SkillEffectManager.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/TextMeasurer.h"
#include "base/DelegateMgr.h"
#include "tutorial/MyGuidenceScenceStaticData.h"
#include "base/DelegateMgr.h"
#include "framework/flow/PoolMgr.h"
#include "tutorial/MyGuidenceScenceStaticData.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class BattleFxShots : public MatchTest {
protected:
    void SetUp() override { shot = std::make_unique<OffscreenShot>(world); }
    void TearDown() override {
        shot.reset();
        engine::TextMeasurer::Set(nullptr);
    }
    void Shot(const std::string& name) { EXPECT_TRUE(shot->Save(ShotDir() + "/battle_fx_" + name + ".png")); }
    // A strengthened start on the first map; every computer car stands where it is put.
    void StrongStart(int language) {
        AccountData::language = MyGuidenceScenceStaticData::language = language;
        GameData::Instance()->Stronger = true;
        ASSERT_TRUE(StartMatchOn("1"));
        for (int i = 0; i < 10 && !GameMgr::Instance()->player; ++i) Frames(1);
        ASSERT_TRUE(GameMgr::Instance()->player);
        Play();
        for (auto& e : GameData::Instance()->saveAllEnemy)
            if (e) HoldStill(e->name());
        me = PlayerCar()->transform()->position();
    }
    // Puts computer car i beside the player, facing heading.
    Actor* Near(int i, Vector3 offset, float heading = 0) {
        auto& cars = GameData::Instance()->saveAllEnemy;
        if (i >= int(cars.size()) || !cars[size_t(i)]) return nullptr;
        auto* a = cars[size_t(i)]->GetComponent<Actor>();
        a->transform()->SetPosition(me + offset);
        a->transform()->SetEulerAngles({0, heading, 0});
        if (auto* b = a->GetComponent<engine::Rigidbody>()) b->SetVelocity({});
        return a;
    }
    void Glow(Vector3 from) {
        auto* t = engine::LoadTemplate("Prefabs/Effect/GuangQuan");
        auto* g = FrameWork::PoolMgr::Instance()->GetGameObject(t, from, nullptr);
        ASSERT_TRUE(g);
        g->SetName(t->name());
        auto* m = g->GetComponent<SkillEffectManager>();
        m->curSkillEffIndex = -1;
        m->actor = PlayerCar();
    }
    std::unique_ptr<OffscreenShot> shot;
    Vector3 me;
};

}  // namespace

TEST_F(BattleFxShots, SeveralEffectsAtOnceThenTheMovingRowAndTheGlow) {
    StrongStart(1);
    if (Actor* a = Near(2, {-5, 0, -4}, 180)) CarProps::CreatKillEffect(*a, PropKind::OilDrum);
    if (Actor* a = Near(3, {6, 0, -3}, 180)) CarProps::CreatKillEffect(*a, PropKind::Smoke);
    Seconds(0.9);
    if (Actor* a = Near(0, {-5, 0, 5})) CarProps::CreatKillEffect(*a, PropKind::Shield);
    if (Actor* a = Near(1, {5, 0, 4})) SkillEffectManager::Freeze(*a, PlayerCar());
    if (Actor* a = Near(4, {-2, 0, 10}, 90)) CarProps::CreatKillEffect(*a, PropKind::Missile);
    if (auto* fx = engine::Instantiate(engine::LoadTemplate("Prefabs/Effect/Explosion"))) fx->transform()->SetPosition(me + Vector3(2.5f, 0.5f, 3));
    Glow(me + Vector3(0, 1.5f, 5));
    Seconds(0.15);
    Shot("several_en");

    // The player falls from first to second: its row's bar closes before it moves.
    Seconds(2);
    for (auto& c : GameData::Instance()->CarList) c->data->Quality = c->data->index == 0 ? 300 : 100;
    FrameWork::DelegateMgr::Instance()->updateRank.Invoke();
    Seconds(0.4);
    for (auto& c : GameData::Instance()->CarList)
        if (c->data->index != 0) {
            c->data->Quality = 500;
            break;
        }
    FrameWork::DelegateMgr::Instance()->updateRank.Invoke();
    Seconds(0.06);
    Shot("row_move_en");

    // The marker and the bars are gone by now: the glow flying in from the car's right.
    Seconds(4);
    Glow(PlayerCar()->transform()->position() + Vector3(4.5f, 1.5f, -1));
    Frames(4);
    Shot("glow_en");
}

TEST_F(BattleFxShots, StrengthenedStartInChinese) {
    StrongStart(0);
    Seconds(1.6);
    Shot("strong_start_zh");
    Seconds(1.0);
    Shot("bonus_bars_zh");
}
