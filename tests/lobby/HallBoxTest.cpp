// The hall's box slots: each stored state drawn, the countdown from the stored start, one slot
// counting at a time, and the won box's arrival.
#include <algorithm>
#include <cmath>
#include <vector>

#include "data/profile/GameData.h"
#include "LobbyPanelsFixture.h"
#include "data/profile/GameData.h"
#include "engine/device/Clock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "base/DelegateMgr.h"
#include "lobby/HallBoxManager.h"
#include "lobby/MainPanel.h"
#include "LobbyPanelsFixture.h"

using engine::DeviceClock;
using engine::PlayerPrefs;

namespace {
// Slot(1, "boxBtn") ends in "BoxBG_1/boxBtn"; without a part the path names the slot itself, with
// no trailing slash.
std::string Slot(int i, const std::string& part = "") { return std::string("HallCanvas/MainPanel/allBoxsParent/BoxBG_") + std::to_string(i) + (part.empty() ? "" : "/" + part); }
std::string Timer(int i) { return Slot(i, "boxEmpty/BoxTimer/BoxTimer/BoxTimerTxt"); }
// The countdown is kept as separate minutes and seconds: 19 and 30 give 1170.
int SecondsLeft() { return int(GameData::boxTimeM * 60 + GameData::boxTimeS); }
}  // namespace

class HallBoxTest : public LobbyPanelsTest {
protected:
    // The clock and the countdown are static, so a later test would otherwise start with this
    // one's time.
    ~HallBoxTest() override {
        DeviceClock::UseSystemClock();
        GameData::boxTimeM = GameData::boxTimeS = 0;
    }
};

TEST_F(HallBoxTest, EachStoredStateHasItsViewAndAWaitingBoxRefusesWhileAnotherCounts) {
    DeviceClock::StartAtLocal(2026, 1, 5, 10, 5, 0);
    // One code per slot, joined by underscores: 0 empty, 1 waiting, 2 counting, 3 ready. This
    // string covers all four at once.
    store->SetString("boxState", "1_2_0_3");
    store->SetInt("hallBoxType_0", 2);
    store->SetInt("hallBoxType_1", 1);
    store->SetString("unLockBoxTime", "2026-1-5 10:0:0");
    EnterLobby();
    EXPECT_TRUE(Active(Slot(0, "boxEmpty/clickTip")));
    EXPECT_EQ(TextAt(Timer(0)), "20m");
    EXPECT_TRUE(Active(Slot(1, "boxEmpty/advertisementTip")));
    EXPECT_FALSE(Active(Slot(1, "boxEmpty/clickTip")));
    EXPECT_NEAR(SecondsLeft(), 2400 - 300, 1) << "silver: 40 minutes from 10:00, shown at 10:05";
    // Compared with the panel's own text rather than a fixed one, since a tick may already have
    // taken a second off.
    EXPECT_EQ(TextAt(Timer(1)), MainPanel::CountdownText());
    // Despite its name, boxEmpty holds the view of a waiting or counting box, so it is off in a
    // slot without one.
    EXPECT_FALSE(Active(Slot(2, "boxEmpty")));
    EXPECT_EQ(TextAt(Slot(2, "box_05/box_05")), "Treasure box");
    EXPECT_TRUE(Active(Slot(3, "boxBtn")));
    EXPECT_EQ(TextAt(Timer(3)), "Open");

    TapPath(Slot(0, "boxEmpty/clickTip"));
    EXPECT_EQ(LastToast(), "Another box is unlocking, this box cannot be opened yet");
    // A refused tap must leave both the states and the start time alone, or the box already
    // counting would lose its progress.
    EXPECT_EQ(PlayerPrefs::GetString("boxState"), "1_2_0_3");
    EXPECT_EQ(PlayerPrefs::GetString("unLockBoxTime"), "2026-1-5 10:0:0");

    // Collecting the ready box empties its slot and opens the draw with its kind.
    TapPath(Slot(3, "boxBtn"));
    // Only the last code changes, from 3 to 0; the box counting in slot 1 is untouched.
    EXPECT_EQ(PlayerPrefs::GetString("boxState"), "1_2_0_0");
    EXPECT_TRUE(Active("Dialog/DialogRoot/NormalUI/BoxChouJiang"));
}

// A tap on the box itself does what its pill offers: unlock a waiting box, offer to open a counting one.
TEST_F(HallBoxTest, TappingTheBoxItselfUnlocksOrOffersToOpenIt) {
    DeviceClock::StartAtLocal(2026, 1, 5, 10, 5, 0);
    store->SetString("boxState", "1_0_0_0");
    EnterLobby();
    TapPath(Slot(0, "boxEmpty/boxIcon"));
    EXPECT_EQ(PlayerPrefs::GetString("boxState"), "2_0_0_0");
    EXPECT_TRUE(Active(Slot(0, "boxEmpty/advertisementTip")));
    // The same tap now meets state 2, so it opens the prompt and leaves the stored state as it is.
    TapPath(Slot(0, "boxEmpty/boxIcon"));
    EXPECT_TRUE(Active("Dialog/DialogRoot/NormalUI/BoxTipPanel"));
    EXPECT_EQ(PlayerPrefs::GetString("boxState"), "2_0_0_0");
}

TEST_F(HallBoxTest, TheCountdownComesFromTheStoredStartWhereverTheClockStands) {
    struct Row {
        const char* what;
        int hour, minute, second;
        int left;  // -1: ready
        int inMemory = 0;  // seconds the countdown held when the hall was last left (0: a fresh start)
    };
    // A bronze box takes 1200 seconds. At 10:15:30, 930 have passed since 10:00:00, which leaves
    // 270; at 10:20:00 nothing is left and the box is ready. At 9:00:00 the elapsed time is
    // negative, and the expected time left is held to the full 1200. In the last two rows the 24
    // and 900 seconds in memory must give way to what the stored start yields.
    const Row rows[] = {
        {"a bronze box 15:30 after its start", 10, 15, 30, 270},
        {"at its full time", 10, 20, 0, -1},
        {"long after, the game closed meanwhile", 18, 0, 0, -1},
        {"the clock set back before the start: the full time", 9, 0, 0, 1200},
        {"due while a match was played: the countdown left behind is stale", 10, 21, 0, -1, 24},
        {"still counting after a match", 10, 15, 30, 270, 900},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        GameData::boxTimeM = r.inMemory / 60;
        GameData::boxTimeS = r.inMemory % 60;
        DeviceClock::StartAtLocal(2026, 1, 5, r.hour, r.minute, r.second);
        // Written again for every row, because a row that ends ready leaves "3_0_0_0" behind.
        store->SetString("boxState", "2_0_0_0");
        store->SetInt("hallBoxType_0", 2);
        store->SetString("unLockBoxTime", "2026-1-5 10:0:0");
        EnterLobby();
        if (r.left < 0) {
            EXPECT_EQ(PlayerPrefs::GetString("boxState"), "3_0_0_0");
            EXPECT_TRUE(Active(Slot(0, "boxBtn")));
        } else {
            EXPECT_EQ(PlayerPrefs::GetString("boxState"), "2_0_0_0");
            EXPECT_NEAR(SecondsLeft(), r.left, 1);  // the once-a-second tick may have run
            EXPECT_EQ(TextAt(Timer(0)), MainPanel::CountdownText());
        }
        // Leaves the hall so that the next row enters it anew and works out its countdown from the
        // store again.
        SceneMgr::Instance()->ChangeScene("MyMap_1", nullptr);
        Frames(3);
    }
}

TEST_F(HallBoxTest, UnlockingStartsTheFullTimeAndTheSlotTurnsReadyAtZero) {
    DeviceClock::StartAtLocal(2026, 1, 5, 10, 0, 0);
    store->SetString("boxState", "0_1_0_0");
    store->SetInt("hallBoxType_1", 2);
    EnterLobby();
    TapPath(Slot(1, "boxEmpty/clickTip"));
    EXPECT_EQ(PlayerPrefs::GetString("boxState"), "0_2_0_0");
    EXPECT_EQ(PlayerPrefs::GetString("unLockBoxTime"), AccountData::GetCurrentTime());
    // A running countdown reads as minutes and seconds, unlike the "20m" of a bronze box still
    // waiting.
    EXPECT_EQ(TextAt(Timer(1)), "20:00");
    Seconds(3);
    EXPECT_EQ(TextAt(Timer(1)), "19:57");
    // Skips to the last second instead of stepping through twenty minutes. The stored start still
    // has over 19 minutes to go, so the slot turning ready shows that a running countdown follows
    // these two values.
    GameData::boxTimeM = 0;
    GameData::boxTimeS = 1;
    Seconds(1.1);
    EXPECT_EQ(PlayerPrefs::GetString("boxState"), "0_3_0_0");
    EXPECT_EQ(TextAt(Timer(1)), "Open");
}

TEST_F(HallBoxTest, ABoxOpenedForAnAdNeverComesBackReady) {
    DeviceClock::StartAtLocal(2026, 1, 5, 10, 0, 0);
    store->SetString("boxState", "2_0_0_0");
    store->SetString("unLockBoxTime", "2026-1-5 9:59:0");
    EnterLobby();
    // The open-now prompt empties the slot in the store behind the slot's back.
    AccountData::hallBoxState = "0_0_0_0";
    // The state lives both in memory and in the store, so both copies are emptied, as the prompt
    // would leave them.
    PlayerPrefs::SetString("boxState", "0_0_0_0");
    // Zero is also what a finished countdown looks like. A slot that trusted it without looking at
    // the state again would write 3 over the 0 and hand out the box a second time.
    GameData::boxTimeM = GameData::boxTimeS = 0;
    Frames(3);
    EXPECT_EQ(PlayerPrefs::GetString("boxState"), "0_0_0_0");
}

TEST_F(HallBoxTest, TheWonBoxFliesIntoItsSlotAndLaterRedrawsShowIt) {
    store->SetString("boxState", "0_0_1_0");
    store->SetInt("hallBoxType_2", 1);
    // Set before the lobby is entered, because the first drawing of slot 2 depends on them. The
    // box is already stored as waiting; the flight affects just how it is shown.
    AccountData::playEndGetBoxAnim = true;
    AccountData::curGetBoxPos = 2;
    EnterLobby();
    EXPECT_FALSE(Active(Slot(2, "boxEmpty"))) << "drawn empty until the box arrives";
    engine::GameObject* flight = Find("Canvas_EndGetBoxAnim/BG_EndAnim/EndGetBoxAnim");
    ASSERT_NE(flight, nullptr);
    flight->SetActive(true);
    EXPECT_EQ(flight->FindChild("boxIcon")->GetComponent<engine::Image>()->sprite, "UI/Box/Silver");
    // One second in, the box is still on its way and the slot must stay empty; after 3.5 seconds
    // in all it has landed.
    Seconds(1);
    EXPECT_FALSE(Active(Slot(2, "boxEmpty/clickTip")));
    Seconds(2.5);
    EXPECT_FALSE(flight->activeSelf());
    EXPECT_TRUE(Active(Slot(2, "boxEmpty/clickTip")));
    EXPECT_FALSE(AccountData::playEndGetBoxAnim);
    // Asks for a redraw after the landing: with the flag cleared, the slot must draw from its
    // stored state and not hide the box again.
    FrameWork::DelegateMgr::Instance()->updateHallBoxState.Invoke();
    EXPECT_TRUE(Active(Slot(2, "boxEmpty/clickTip")));
    EXPECT_EQ(PlayerPrefs::GetString("boxState"), "0_0_1_0");
}

namespace {
// How a slot's box moved over the frames watched: its smallest scale and its farthest steps
// from where it rests, across and up.
struct BoxMotion {
    // The starting values describe a box at rest, so one that never moves keeps them unchanged.
    float minScale = 1, maxAcross = 0, minUp = 0, maxUp = 0;
};
}  // namespace

TEST_F(HallBoxTest, AWaitingBoxPulsesACountingOneBobsAReadyOneShakesAndAnEmptySlotStandsStill) {
    DeviceClock::StartAtLocal(2026, 1, 5, 10, 5, 0);
    store->SetString("boxState", "1_2_0_3");
    store->SetString("unLockBoxTime", "2026-1-5 10:0:0");
    EnterLobby();
    auto icon = [](int i) { return static_cast<engine::RectTransform*>(Find(Slot(i, "boxEmpty/boxIcon"))->transform()); };
    // Taken from the empty slot because the other boxes may already be moving by now.
    const engine::Vector2 rest = icon(2)->anchoredPosition();  // every box rests where the empty slot's does
    // Steps the given number of frames and keeps each slot's extremes. Every call starts from
    // fresh values, so a later watch isn't coloured by an earlier one.
    auto watch = [&](int frames) {
        std::vector<BoxMotion> m(4);
        for (int f = 0; f < frames; ++f) {
            Frames(1);
            for (int i = 0; i < 4; ++i) {
                engine::Vector2 d = icon(i)->anchoredPosition() - rest;
                m[i].minScale = std::min(m[i].minScale, icon(i)->localScale().x);
                m[i].maxAcross = std::max(m[i].maxAcross, std::abs(d.x));
                m[i].minUp = std::min(m[i].minUp, d.y);
                m[i].maxUp = std::max(m[i].maxUp, d.y);
            }
        }
        return m;
    };
    std::vector<BoxMotion> m = watch(70);
    EXPECT_NEAR(m[0].minScale, 0.8f, 0.02f) << "waiting: down to 0.8 over a second";
    // None of the three terms can be negative, so a sum of zero means the box never left its place
    // in any direction.
    EXPECT_EQ(m[0].maxAcross + m[0].maxUp - m[0].minUp, 0.0f);
    EXPECT_EQ(m[1].minScale, 1.0f);
    EXPECT_NEAR(m[1].maxUp, 3.0f, 0.05f) << "counting: up 3 and back";
    EXPECT_GE(m[1].minUp, 0.0f);
    EXPECT_EQ(m[1].maxAcross, 0.0f);
    EXPECT_EQ(m[2].minScale, 1.0f);
    EXPECT_EQ(m[2].maxAcross + m[2].maxUp - m[2].minUp, 0.0f) << "empty: still";
    EXPECT_EQ(m[3].minScale, 1.0f);
    EXPECT_GT(m[3].maxAcross, 1.0f) << "ready: shakes";
    EXPECT_LE(std::max({m[3].maxAcross, m[3].maxUp, -m[3].minUp}), 5.0f);

    // A countdown's end and a collect change the motion, each from the box at rest.
    GameData::boxTimeM = GameData::boxTimeS = 0;  // the counting box is due
    TapPath(Slot(3, "boxBtn"));                    // the ready one is collected
    // Collecting opened the box draw, which is closed again before the hall's boxes are watched
    // further.
    UIMgr::Instance()->CloseUI("BoxChouJiang");
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetString("boxState"), "1_3_0_0");
    // Checked before the new motion is watched: a box left shifted or scaled by its old motion
    // would carry that offset into the next one.
    EXPECT_EQ(icon(1)->localScale().x, 1.0f);
    EXPECT_EQ(icon(3)->anchoredPosition(), rest);
    m = watch(30);
    EXPECT_GT(m[1].maxAcross, 1.0f) << "the box turned ready shakes";
    EXPECT_EQ(m[3].maxAcross + m[3].maxUp - m[3].minUp, 0.0f) << "the slot emptied stands still";
}
