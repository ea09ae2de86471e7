// The game killed (SIGKILL) at any moment of the result screen: the next start shows the match
// paid exactly once, whatever step the kill cut short.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "EndPanelFixture.h"
#include "battle/result/EndPanelPayout.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "lobby/NotDestoryGameObject.h"
#include "../../engine/prefs/TempDir.h"

using engine::PlayerPrefs;
using engine::PreferenceStore;

class EndPanelCrash : public EndPanelTestBase {
protected:
    // Runs the game in a child on the file store, committing after each frame as the game does,
    // and kills it with SIGKILL once `act` returns.
    void RunAndKill(const std::string& path, const std::function<void()>& act) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            file = PreferenceStore::OpenFile(path);
            PlayerPrefs::SetStore(file.get());
            AccountData::RestoreInitialState();
            AccountData::GetAccountData();
            file->Commit();
            OpenScreen(10, 1, 3);
            act();
            raise(SIGKILL);
            _exit(0);  // never reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    void Step(double seconds) {
        double end = engine::Time::time() + seconds - 1e-9;
        while (engine::Time::time() < end) {
            world.Frame(kFrame);
            if (file->Dirty()) file->Commit();
        }
    }
    // The next start: the store from the file, and the lobby's menu root becoming active.
    void Restart(const std::string& path) {
        file = PreferenceStore::OpenFile(path);
        PlayerPrefs::SetStore(file.get());
        AccountData::RestoreInitialState();
        engine::GameObject* menu = engine::GameObject::Create("Menu");
        menu->AddComponent<NotDestoryGameObject>();
        Frames(1);
        engine::GameObject::Destroy(menu);
        Frames(1);
    }
    std::unique_ptr<PreferenceStore> file;
};

TEST_F(EndPanelCrash, EveryKillPointPaysTheMatchExactlyOnce) {
    struct Row {
        const char* when;
        std::function<void()> act;
        int gold, rank;
    };
    // At level 1 the level badge plays 2.5 s before the payout step.
    constexpr double kBadge = 2.5;
    auto collect = [this] {
        Step(kBadge + 3.3);
        Panel()->restartBtn->Press();
    };
    auto triple = [this] {
        Step(kBadge + 3.3);
        GrantTripled();
    };
    const Row rows[] = {
        {"as the screen opens", [this] { Step(0.1); }, 160, 10},
        {"while the level badge plays", [this] { Step(kBadge - 0.5); }, 160, 10},
        {"after the crowns", [this] { Step(kBadge + 1.8); }, 160, 10},
        {"with the collect buttons shown", [this] { Step(kBadge + 3.3); }, 160, 10},
        {"between collect's gold and its rank", [&] { collect(); Step(0.3); }, 160, 10},
        {"after collect", [&] { collect(); Step(1.2); }, 160, 10},
        {"while the tripled payment waits", [&] { triple(); Step(0.8); }, 480, 30},  // the ad was watched
        {"after the tripled payment", [&] { triple(); Step(1.8); }, 480, 30},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.when);
        prefs_test::TempDir dir;
        std::string path = dir / "prefs.db";
        RunAndKill(path, r.act);
        for (int run = 0; run < 2; ++run) {  // a second start changes nothing
            Restart(path);
            EXPECT_EQ(PlayerPrefs::GetInt("Gold"), r.gold);
            EXPECT_EQ(PlayerPrefs::GetInt("Rank"), r.rank);
            EXPECT_EQ(PlayerPrefs::GetInt("skinCarDwLevelExp_0"), 10);
            EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CurExp"), 10);
            EXPECT_FALSE(PlayerPrefs::HasKey(EndPanelPayout::kRecordKey));
        }
        PlayerPrefs::SetStore(store.get());
        file.reset();
    }
}
