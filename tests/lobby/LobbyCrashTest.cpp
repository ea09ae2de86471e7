// The game killed (SIGKILL) right after a reward is granted or while a won box flies into its
// slot: the next start shows the reward counted exactly once.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "LobbyPanelsFixture.h"
#include "engine/device/Clock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "../engine/prefs/TempDir.h"

using engine::PlayerPrefs;
using engine::PreferenceStore;

class LobbyCrash : public LobbyPanelsTest {
protected:
    ~LobbyCrash() override {
        PlayerPrefs::SetStore(nullptr);
        engine::DeviceClock::UseSystemClock();
    }
    // In a child on the file store: the stored values, the lobby, then `act`; each step's writes
    // are committed as the game commits them at the end of its frames, and the child is killed.
    void RunAndKill(const std::string& path, const std::function<void()>& setup, const std::function<void()>& act) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            UseFile(path);
            PlayerPrefs::SetInt("myGuidenceIsPlay", 1);  // a returning player whose first box is opened
            PlayerPrefs::SetInt("firstLogin", 1);
            setup();
            EnterLobby();
            store->Commit();
            act();
            store->Commit();
            raise(SIGKILL);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    void UseFile(const std::string& path) {
        store = PreferenceStore::OpenFile(path);
        PlayerPrefs::SetStore(store.get());
        AccountData::RestoreInitialState();
    }
    // The next start: the profile from the file, the lobby entered anew.
    void Restart(const std::string& path) {
        SceneMgr::Instance()->ChangeScene("MyMap_1", nullptr);
        Frames(3);
        UseFile(path);
        EnterLobby();
    }
};

TEST_F(LobbyCrash, KilledRightAfterASignInClaimTheDayIsPaidOnce) {
    engine::DeviceClock::StartAtLocal(2026, 3, 2, 10, 0, 0);
    prefs_test::TempDir dir;
    std::string path = dir / "prefs.db";
    RunAndKill(path, [] {}, [this] {
        TapPath("HallCanvas/MainPanel/SideButtons/signinBtn");
        TapPath("Dialog/DialogRoot/NormalUI/SingInPanel/Card/getBtn");
    });
    Restart(path);
    EXPECT_EQ(PlayerPrefs::GetInt("1"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("singinData"), "1");
    int gold = PlayerPrefs::GetInt("Gold"), diamonds = PlayerPrefs::GetInt("diamondNum");
    EXPECT_GT(gold + diamonds, 0) << "the day's box was paid before the kill";
    // The rerun offers nothing more today.
    TapPath("HallCanvas/MainPanel/SideButtons/signinBtn");
    TapPath("Dialog/DialogRoot/NormalUI/SingInPanel/Card/Day1");
    TapPath("Dialog/DialogRoot/NormalUI/SingInPanel/Card/Day2/shadow");
    Restart(path);
    EXPECT_EQ(PlayerPrefs::GetString("singinData"), "1");
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), gold);
    EXPECT_EQ(PlayerPrefs::GetInt("diamondNum"), diamonds);
}

TEST_F(LobbyCrash, KilledRightAfterAFreeGoldClaimTheAwardIsPaidOnce) {
    prefs_test::TempDir dir;
    std::string path = dir / "prefs.db";
    RunAndKill(path, [] { PlayerPrefs::SetFloat("currentTime", 600); }, [this] {
        Frames(2);
        TapPath("HallCanvas/MainPanel/SideButtons/SkillCooling/onlineRewardBtn");
    });
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Restart(path);
        EXPECT_EQ(PlayerPrefs::GetInt("GetFreeAwardNum"), 1);
        int gold = PlayerPrefs::GetInt("Gold");
        EXPECT_GE(gold, 430);
        EXPECT_LE(gold, 570);
        EXPECT_LT(PlayerPrefs::GetFloat("currentTime"), 5.0f) << "the timer restarted with the award";
        EXPECT_FALSE(Find("HallCanvas/MainPanel/SideButtons/SkillCooling/onlineRewardBtn")->GetComponent<engine::Button>()->IsInteractable());
    }
}

TEST_F(LobbyCrash, KilledDuringTheWonBoxFlightTheBoxIsInItsSlotOnce) {
    prefs_test::TempDir dir;
    std::string path = dir / "prefs.db";
    RunAndKill(path,
               [] {
                   PlayerPrefs::SetString("boxState", "1_0_1_0");
                   PlayerPrefs::SetInt("hallBoxType_2", 0);
                   AccountData::playEndGetBoxAnim = true;
                   AccountData::curGetBoxPos = 2;
               },
               [this] {
                   // EnterLobby reloads the profile; the match end's flags are set again as it leaves them.
                   AccountData::playEndGetBoxAnim = true;
                   AccountData::curGetBoxPos = 2;
                   Find("Canvas_EndGetBoxAnim/BG_EndAnim/EndGetBoxAnim")->SetActive(true);
                   Seconds(1.5);
               });
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Restart(path);
        std::string s = PlayerPrefs::GetString("boxState");
        EXPECT_EQ(s, "1_0_1_0");
        EXPECT_TRUE(Active("HallCanvas/MainPanel/allBoxsParent/BoxBG_2/boxEmpty/clickTip")) << "shown in its slot after the restart";
        EXPECT_FALSE(Active("Canvas_EndGetBoxAnim/BG_EndAnim/EndGetBoxAnim"));
    }
}
