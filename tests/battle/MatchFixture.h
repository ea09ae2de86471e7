#pragma once
// A headless match: the dialog layer, the battle's templates, the main loop, fresh match
// singletons, and an arena given as text. Start() loads it the way the hall does; Play() waits
// through the camera's fly-in and the "READY?"/"GO!!!" until the match runs.
#include <string>

#include "battle/arena/ArenaBuilder.h"
#include "battle/arena/MapMgr.h"
#include "battle/BattleContent.h"
#include "battle/cars/Actor.h"
#include "battle/cars/DriverSwitch.h"
#include "data/profile/GameData.h"
#include "battle/drivers/SimpleDriver.h"
#include "data/profile/GameData.h"
#include "battle/match/GameMgr.h"
#include "battle/match/MatchCommands.h"
#include "framework/panels/DialogFixture.h"
#include "framework/flow/FrameworkScenes.h"
#include "framework/flow/MainLoop.h"
#include "framework/flow/SceneMgr.h"

class MatchTest : public DialogTest {
protected:
    MatchTest() {
        ResetMatch();
        RegisterFrameworkScenes(world);
        RegisterBattleContent(world);
        engine::GameObject::Create("MainLoop")->AddComponent<FrameWork::MainLoop>();
        AccountData::nickName = "player";
    }
    ~MatchTest() override { ResetMatch(); }

    static void ResetMatch() {
        GameMgr::ReleaseInstance();
        MapMgr::ReleaseInstance();
        GameData::ReleaseInstance();
        SceneMgr::ReleaseInstance();
    }

    // Loads the arena as scene "TestArena" and starts a match on it.
    void Start(const std::string& arenaText) {
        world.scenes().Register("TestArena", [arenaText](engine::World&) {
            ArenaDef def;
            ASSERT_TRUE(ArenaBuilder::Parse(arenaText, "test arena", def));
            ArenaBuilder::Build(def);
        });
        ASSERT_TRUE(StartMatchOn("TestArena"));
        for (int i = 0; i < 10 && !GameMgr::Instance()->player; ++i) Frames(1);
        ASSERT_TRUE(GameMgr::Instance()->player) << "the match did not start";
    }
    // Until play starts (the fly-in and the start animation), at most 5 s.
    void Play() {
        for (int i = 0; i < 300 && !GameData::Instance()->IsStart; ++i) Frames(1);
        ASSERT_TRUE(GameData::Instance()->IsStart);
    }
    Actor* PlayerCar() const {
        auto* g = GameMgr::Instance()->player.get();
        return g ? g->GetComponent<Actor>() : nullptr;
    }
    // Keeps a computer car where it is (its driver off), so it stays out of the way.
    void HoldStill(const std::string& name) {
        if (auto* g = engine::GameObject::Find(name))
            DriverSwitch::SetTrees(g, false);
    }
    Actor* Car(const std::string& name) const {
        auto* g = engine::GameObject::Find(name);
        return g ? g->GetComponent<Actor>() : nullptr;
    }
};

// One big ring and a spawn point per car given.
inline std::string OneRingArena(int cars, int radius = 12) {
    std::string s = "ring 0 disc 0 0 " + std::to_string(radius) + "\n";
    for (int i = 0; i < cars; ++i) s += "spawn " + std::to_string(-6 + 4 * i) + " 0 0\n";
    return s + "camera 0 30 -30 48 45\nfollow 0 21 17\n";
}
