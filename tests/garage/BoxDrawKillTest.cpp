// A kill -9 right after the draw opens: the next run holds every reward of the box, once.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "data/profile/AccountData.h"
#include "data/profile/DataSaveKeyValues.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "base/DelegateMgr.h"
#include "framework/panels/DialogHierarchy.h"
#include "framework/tips/TipsMgr.h"
#include "framework/panels/UIMgr.h"
#include "garage/BoxDraw.h"
#include "garage/GarageContent.h"
#include "garage/KillAfterReport.h"

namespace {

using K = DataSaveKeyValues;

// One run of the game's lobby: the profile loaded from the file, the dialog layer built.
struct LobbyRun {
    explicit LobbyRun(const std::string& path) {
        store = engine::PreferenceStore::OpenFile(path);
        engine::PlayerPrefs::SetStore(store.get());
        AccountData::RestoreInitialState();
        AccountData::GetAccountData();
        // As the game does: what a frame wrote is committed at its end.
        world.AddSystem(engine::FramePhase::EndOfFrame, [this] {
            if (store->Dirty()) store->Commit();
        });
        RegisterGarageContent(world);
        FrameWork::BuildDialogHierarchy();
    }
    ~LobbyRun() {
        UIMgr::ReleaseInstance();
        FrameWork::TipsMgr::ReleaseInstance();
        FrameWork::DelegateMgr::ReleaseInstance();
        engine::PlayerPrefs::SetStore(nullptr);
        AccountData::RestoreInitialState();
    }
    engine::World world;
    std::unique_ptr<engine::PreferenceStore> store;
};

TEST(BoxDrawKill, KilledRightAfterTheDrawOpensKeepsItsRewardsOnce) {
    auto dir = std::filesystem::temp_directory_path() / ("arena-garage-kill-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string path = (dir / "prefs.db").string();

    int reported = KillAfterReport([&](const std::function<void(char)>& report) {
        LobbyRun run(path);
        engine::Random::InitState(7);
        AccountData::boxOpenPos = 0;
        UIMgr::Instance()->OpenUI("BoxChouJiang", false, false);
        run.world.Frame(1.0f / 60);  // the frame that opened the box ends and commits
        report(1);
        for (;;) run.world.Frame(1.0f / 60);  // the reveal plays on until the kill
    });
    ASSERT_EQ(reported, 1);

    {
        LobbyRun rerun(path);
        EXPECT_EQ(AccountData::gold, 1000);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Car_1"), 1);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("skinCarExp_1"), 15);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(K::firstLogin), 1);
        // The next box is an ordinary one: the first box's rewards are not paid again.
        AccountData::curOpenBoxType = 2;
        BoxDraw::Result next = BoxDraw::Open();
        EXPECT_FALSE(next.firstBox);
        EXPECT_FALSE(next.gold && next.moneyAmount == 1000 && next.prizeCar == 1);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
