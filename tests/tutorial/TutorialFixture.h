#pragma once
// The tutorial scene in a headless world: the dialog layer, the battle's effects, the tutorial's
// scene and panel, the main loop; lines in Simplified Chinese unless a test switches.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/BattleContent.h"
#include "engine/physics/Rigidbody.h"
#include "framework/panels/DialogFixture.h"
#include "framework/flow/FrameworkScenes.h"
#include "framework/flow/MainLoop.h"
#include "framework/flow/SceneMgr.h"
#include "tutorial/MyGuidancePanel.h"
#include "tutorial/MyGuidancePlayer.h"
#include "tutorial/MyGuidenceScenceStaticData.h"
#include "tutorial/TutorialContent.h"

class TutorialTest : public DialogTest {
protected:
    using Data = MyGuidenceScenceStaticData;

    TutorialTest() {
        SceneMgr::ReleaseInstance();
        RegisterFrameworkScenes(world);
        RegisterBattleContent(world);
        RegisterTutorialContent(world);
        engine::GameObject::Create("MainLoop")->AddComponent<FrameWork::MainLoop>();
        MyGuidancePanel::typedLines.clear();
        Data::language = 0;
        Hub()->myGuidance_UpdateDialogueTipTxt.Add([this](const std::string& t, float) { raised.push_back(t); });
    }
    ~TutorialTest() override {
        SceneMgr::ReleaseInstance();
        Data::ResetLesson();
        Data::language = 0;
    }

    static FrameWork::DelegateMgr* Hub() { return FrameWork::DelegateMgr::Instance(); }

    void Enter() {
        SceneMgr::Instance()->ChangeScene("MyGuidanceScene", nullptr);
        Frames(3);
        player = Find("GameCar_0");
        for (int i = 0; i < 3; ++i) cars[i] = Find("AllEnemyCar/MyGuidanceEnemyCar_" + std::to_string(i));
        ASSERT_TRUE(player) << "the tutorial scene did not load";
    }
    // Frames until pred holds, at most s seconds of game time; false on timeout.
    bool WaitFor(const std::function<bool()>& pred, double s) {
        for (int i = 0; i < int(s * 60) + 1; ++i) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }
    bool WaitForLine(const char* id, double s) { return WaitFor([&] { return Typed(id); }, s); }
    static bool Typed(const std::string& id) {
        auto& v = MyGuidancePanel::typedLines;
        return std::find(v.begin(), v.end(), id) != v.end();
    }
    // Kept from the start: hidden objects are not found by path.
    engine::GameObject* Player() const { return player.get(); }
    MyGuidancePlayer* Control() const { return player ? player->GetComponent<MyGuidancePlayer>() : nullptr; }
    engine::GameObject* Car(int i) const { return cars[i].get(); }
    static MyGuidancePanel* Panel() {
        auto* g = Find("Dialog/DialogRoot/NormalUI/MyGuidancePanel");
        return g ? g->GetComponent<MyGuidancePanel>() : nullptr;
    }
    static engine::Rigidbody* Body(engine::GameObject* g) { return g ? g->GetComponent<engine::Rigidbody>() : nullptr; }
    // Drops an object into the water beside the islands, just above the knock-out area.
    static void DropInWater(engine::GameObject* g) {
        auto p = g->transform()->position();
        Teleport(g, {14.0f, -2.0f, p.z});
    }
    // Moves a car there and wakes its body, as a car that drives there would be.
    static void Teleport(engine::GameObject* g, engine::Vector3 p) {
        g->transform()->SetPosition(p);
        if (auto* b = Body(g)) b->WakeUp();
    }
    // The lesson up to the point where the joystick works.
    void UntilDriving() {
        Enter();
        ASSERT_TRUE(WaitFor([] { return Data::yinDaoIsStart; }, 15)) << "guidance_05 was never typed";
    }
    bool Raised(const std::string& id) const {
        return std::find(raised.begin(), raised.end(), Data::Line(id)) != raised.end();
    }

    std::vector<std::string> raised;  // every line raised, typed or not
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> cars[3];
};
