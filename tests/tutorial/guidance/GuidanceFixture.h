#pragma once
// The guidance level in a headless world: the dialog layer, the battle's templates, the level's
// scene and the main loop. The car is driven as a player does, through the level's joystick.
#include <cstdio>
#include <algorithm>
#include <functional>
#include <vector>
#include <string>

#include "battle/BattleContent.h"
#include "data/profile/GameData.h"
#include "data/profile/GameData.h"
#include "base/DelegateMgr.h"
#include "tutorial/guidance/LeaveDangerGuidance.h"
#include "engine/core/Scenes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "base/DelegateMgr.h"
#include "framework/flow/FrameworkScenes.h"
#include "framework/flow/MainLoop.h"
#include "framework/flow/SceneMgr.h"
#include "framework/panels/DialogFixture.h"
#include "tutorial/guidance/GuidanceLevelContent.h"
#include "tutorial/guidance/GuidenceManager.h"
#include "tutorial/guidance/GuidenceStateControl.h"
#include "tutorial/guidance/IGuidanceStep.h"
#include "tutorial/guidance/LeaveDangerGuidance.h"
#include "tutorial/guidance/PlayerGG.h"
#include "tutorial/TutorialContent.h"

class GuidanceTest : public DialogTest {
protected:
    GuidanceTest() {
        SceneMgr::ReleaseInstance();
        RegisterFrameworkScenes(world);
        RegisterBattleContent(world);
        RegisterTutorialContent(world);
        engine::GameObject::Create("MainLoop")->AddComponent<FrameWork::MainLoop>();
        world.scenes().Register("Blank", [](engine::World&) {});
    }
    // Out of the level, to a scene with nothing in it.
    void Leave() {
        SceneMgr::Instance()->ChangeScene("Blank", nullptr);
        Frames(3);
    }
    ~GuidanceTest() override {
        SceneMgr::ReleaseInstance();
        GuidenceStateControl::ReleaseInstance();
        GameData::Instance()->IsStart = false;
    }

    void Enter() {
        EnterGuidanceLevel();
        Frames(3);
        ASSERT_TRUE(M()) << "the guidance level did not load";
        car = M()->PlayerGO;
    }
    static GuidenceManager* M() { return GuidenceManager::Instance(); }
    PlayerGG* Car() const { return car ? car->GetComponent<PlayerGG>() : nullptr; }
    engine::GameObject* CarObject() const { return car.get(); }
    static std::string Step() {
        auto* s = GuidenceStateControl::Instance()->mState;
        return s ? s->StateName() : "";
    }
    static std::string Scene() { return engine::World::Current().scenes().activeSceneName(); }
    static std::string BubbleText() {
        auto* g = Find("PlayerDialog/Image/Text");
        auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
        return t && g->activeInHierarchy() ? t->text() : "";
    }
    bool WaitFor(const std::function<bool()>& pred, double s) {
        for (int i = 0; i < int(s * 60) + 1; ++i) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }
    // A tap anywhere on the screen, as the bubble asks for.
    void TapScreen() {
        Press({375, 1150});
        Frames(1);
        Release({375, 1150});
        Frames(1);
    }
    // Waits for a pausing bubble to finish typing, then taps it away.
    bool TapAway() {
        if (!WaitFor([] { return M() && M()->IsShowDialog() && M()->isShowString.empty(); }, 8)) return false;
        TapScreen();
        return !M()->IsShowDialog() || !M()->isShowString.empty();
    }
    // The intro's two bubbles, then the first step runs.
    void UntilFirstStep() {
        Enter();
        ASSERT_TRUE(TapAway());
        ASSERT_TRUE(TapAway());
        ASSERT_EQ(Step(), "AttackEnemy");
    }

    // Holds the joystick and steers toward target (followed each frame) until done() or s
    // seconds; then lets go unless keep is set. False on timeout.
    bool DriveToward(const std::function<engine::Vector3()>& target, const std::function<bool()>& done, double s, bool keep = false) {
        const engine::Vector2 pad{375, 300};
        if (!held_) {
            Press(pad);
            Frames(1);
            held_ = true;
        }
        bool ok = false;
        for (int i = 0; i < int(s * 60); ++i) {
            if (done()) {
                ok = true;
                break;
            }
            engine::Vector3 d = target() - CarObject()->transform()->position();
            d.y = 0;
            if (d.sqrMagnitude() > 1e-4f) d = d.normalized();
            MoveTo(pad + engine::Vector2{d.x, d.z} * 90.0f);
            Frames(1);
        }
        if (!keep) LetGo();
        return ok || done();
    }
    // Turns back toward an island's centre and lets go six metres before it: the car then rolls
    // to a stop on the island rather than over its edge.
    void ComeBack(engine::Vector3 centre) {
        DriveToward([centre] { return centre; }, [this, centre] {
            engine::Vector3 d = centre - At(CarObject());
            d.y = 0;
            return d.magnitude() < 6 && engine::Vector3::Dot(CarObject()->transform()->forward(), d) > 0;
        }, 6);
    }
    void LetGo() {
        if (!held_) return;
        Release({375, 300});
        Frames(1);
        held_ = false;
    }
    // What a failed check prints: the step, the bubble and the car.
    std::string State() const {
        engine::Vector3 p = At(car.get());
        char buf[256];
        std::snprintf(buf, sizeof buf, "step=%s pausing=%d typing=%d car=%s (%.1f, %.1f, %.1f) bubble=", Step().c_str(), M() && M()->IsShowDialog(),
                      M() && !M()->isShowString.empty(), Shown(car.get()) ? "shown" : "hidden", p.x, p.y, p.z);
        return buf + BubbleText();
    }
    static engine::Vector3 At(engine::GameObject* g) { return g ? g->transform()->position() : engine::Vector3{}; }
    static bool Shown(engine::GameObject* g) { return g && g->activeInHierarchy(); }

    using Vector3 = engine::Vector3;
    using GameObject = engine::GameObject;
    // Moves an object there and wakes its body, as a push would have carried it there.
    static void Teleport(GameObject* g, Vector3 p) {
        g->transform()->SetPosition(p);
        if (auto* b = g->GetComponent<engine::Rigidbody>()) {
            b->SetVelocity({0, -2, 0});
            b->WakeUp();
        }
    }
    // Just over the water's knock-out area, beside the islands.
    static void Drop(GameObject* g) { Teleport(g, {20, -2.0f, At(g).z}); }
    static bool Kinematic(GameObject* g) { return g->GetComponent<engine::Rigidbody>()->isKinematic(); }
    // The first of lines that the bubble types out in full within s seconds.
    std::string NextLine(const std::vector<std::string>& lines, double s) {
        std::string line;
        WaitFor([&] {
            line = BubbleText();
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        }, s);
        return line;
    }
    // The level up to the start of a step, each earlier step passed as its goal is met.
    void Reach(GuidenceState s) {
        UntilFirstStep();
        if (s == GuidenceState::AttackEnemy) return;
        Drop(M()->EnemyGO_1.get());
        ASSERT_TRUE(TapAway()) << State();
        ASSERT_EQ(Step(), "LeaveDanger");
        if (s == GuidenceState::LeaveDanger) return;
        ASSERT_TRUE(WaitFor([] { return M()->LeaveDanger->isStartTimer; }, 3));
        Teleport(CarObject(), kTrigger);
        ASSERT_TRUE(TapAway()) << State();
        ASSERT_EQ(Step(), "EatFood");
        if (s == GuidenceState::EatFood) return;
        ASSERT_TRUE(WaitFor([] { return M()->EnemyGO_2->transform()->localScale().x > 1.49f; }, 1));
        CarCanCollide();
        Drop(M()->EnemyGO_2.get());
        ASSERT_TRUE(WaitFor([] { return Step() == "UserSkill"; }, 6)) << State();
    }
    static constexpr Vector3 kTrigger{0, 0.05f, -6.3f};
    // What the car raises once it is big enough.
    static void CarCanCollide() {
        auto* hub = FrameWork::DelegateMgr::Instance();
        hub->canCollisionEnemy.Invoke();
    }

    engine::Ref<engine::GameObject> car;
    bool held_ = false;
};
