// The lobby across restarts and calendar days: the real game run again and again on one data
// folder with the local clock set, checking on screen and in the store what the player keeps.
#include "LobbyRuns.h"

namespace {
const std::string kHall = "HallCanvas/MainPanel/";
const std::string kSlot0 = kHall + "allBoxsParent/BoxBG_0/";
// The path names `BoxTimer` twice because the object has a child of the same name, and the text
// hangs under the inner one.
const std::string kTimer0 = kSlot0 + "boxEmpty/BoxTimer/BoxTimer/BoxTimerTxt";
const std::string kToast = "Dialog/TipDialogRoot/TipsUI/MoneyTipBG/Text";
const std::string kPanels = "Dialog/DialogRoot/NormalUI/";
const std::string kSignIn = kPanels + "SingInPanel/Card/";
const std::string kTasks = kPanels + "TaskPanelNew/BG/Viewport/";
const std::string kTop = "Dialog/TipDialogRoot/Menu/TopIconParent/TopBar/";
const std::string kTabs = "Dialog/TipDialogRoot/Menu/DownBtnParent/TabBar/";
// Ends every command with a line break, the last one included, so the results can be joined with
// `+` and still give one command per line in the script.
std::string Lines(std::initializer_list<std::string> l) {
    std::string s;
    for (const auto& x : l) s += x + "\n";
    return s;
}
}  // namespace

// Each digit of `boxState` is one slot: 1 is a waiting box, 2 one that is unlocking, 3 one that is
// ready and 0 a slot whose box was collected. The runs share one data folder and each starts from
// what the last one stored, hence the ASSERT on each. The bronze box needs 20 minutes, so an
// unlock at 10:00:08 ends at 10:20:08: the hall entered at about 10:15:08 shows just under five
// minutes, and a start at 10:40 finds the box ready.
TEST_F(LobbyRuns, BoxSlotTimersRunAcrossRestartsAndOnlyOneSlotCounts) {
    // A bronze box waits in slot 0 and a silver one in slot 1. The unlock is tapped at 10:00:08.
    ASSERT_TRUE(Run("2026-03-02 10:00:00",
                    Lines({"set pref boxState \"1_1_0_0\"", "set pref hallBoxType_0 2", "set pref hallBoxType_1 1"}),
                    Lines({"expect text " + kTimer0 + " 20m", "tap " + kSlot0 + "boxEmpty/clickTip", "expect pref boxState 2_1_0_0",
                           "expect pref unLockBoxTime \"2026-3-2 10:0:8\"", "expect active " + kSlot0 + "boxEmpty/advertisementTip",
                           "tap " + kHall + "allBoxsParent/BoxBG_1/boxEmpty/clickTip",
                           "expect text " + kToast + " Another box is unlocking, this box cannot be opened yet", "expect pref boxState 2_1_0_0",
                           "wait 2", "expect text " + kTimer0 + " 19:58"})));
    // Fifteen minutes on, after a restart: five minutes left (one tick has passed in the hall).
    ASSERT_TRUE(Run("2026-03-02 10:15:00", "", Lines({"expect text " + kTimer0 + " 04:59", "expect pref boxState 2_1_0_0"})));
    // Past the full time with the game closed: ready at the first frame, then collected.
    ASSERT_TRUE(Run("2026-03-02 10:40:00", "",
                    Lines({"expect pref boxState 3_1_0_0", "expect text " + kTimer0 + " Open", "tap " + kSlot0 + "boxBtn",
                           "expect pref boxState 0_1_0_0", "expect active " + kPanels + "BoxChouJiang"})));
    // The second box now unlocks; then the clock is set back an hour: it shows its full 40 minutes.
    ASSERT_TRUE(Run("2026-03-02 11:00:00", "",
                    Lines({"tap " + kHall + "allBoxsParent/BoxBG_1/boxEmpty/clickTip", "expect pref boxState 0_2_0_0"})));
    // The stored start now lies an hour in the future, so the time passed would be negative. The
    // countdown must not grow beyond the box's full 40 minutes, and after one tick it reads 39:59
    // with the slot still unlocking.
    ASSERT_TRUE(Run("2026-03-02 10:00:00", "",
                    Lines({"expect text " + kHall + "allBoxsParent/BoxBG_1/boxEmpty/BoxTimer/BoxTimer/BoxTimerTxt 39:59",
                           "expect pref boxState 0_2_0_0"})));
}

// Three records move together: a pref named after the day's number set to 1, the list in
// `singinData`, and the date of the last claim in `singinTime`. The next day opens by comparing
// calendar dates, so a second visit on the same date, even eleven hours later, opens nothing.
TEST_F(LobbyRuns, TheSignInPaysOneDayPerCalendarDayThroughDaySevenAndStartsANewCycle) {
    // Put in front of every run's script, as each run starts again in the hall with the sign-in
    // panel closed. The two frames let the panel come up before it is checked.
    const std::string open = "tap " + kHall + "SideButtons/signinBtn\nframes 2\n";
    ASSERT_TRUE(Run("2026-03-02 09:00:00", "",
                    open + Lines({"expect active " + kSignIn + "Day1/kuang", "tap " + kSignIn + "getBtn", "expect pref 1 1",
                                  "expect pref singinData 1", "expect pref singinTime 2026/3/2",
                                  "expect active " + kPanels + "BoxChouJiang"})));
    // The same day: the claim is done; day 2 is not open yet.
    ASSERT_TRUE(Run("2026-03-02 20:00:00", "",
                    open + Lines({"expect active " + kSignIn + "common_13", "expect active " + kSignIn + "Day1/get",
                                  "tap " + kSignIn + "Day2/shadow", "expect text " + kToast + " \"No sign in time\"",
                                  "wait 3", "tap " + kSignIn + "Day1/get", "expect text " + kToast + " \"Have received the check-in box\"",
                                  "expect pref singinData 1"})));
    // Days 2 to 6, one a calendar day; a skipped day (the 4th) loses nothing.
    const char* dates[] = {"2026-03-03", "2026-03-05", "2026-03-06", "2026-03-07", "2026-03-08"};
    // Grows just as the stored list should, with days joined by a bar: after day 3 it is "1|2|3".
    // Comparing the whole string also catches a day that was lost or entered twice.
    std::string list = "1";
    // Day d is claimed on `dates[d - 2]`: day 2 on 3 March, day 3 on 5 March, day 6 on 8 March.
    // Here the day's own cell is tapped, whereas days 1 and 7 go through the claim button, so both
    // ways are covered.
    for (int d = 2; d <= 6; ++d) {
        list += "|" + std::to_string(d);
        ASSERT_TRUE(Run(std::string(dates[d - 2]) + " 12:00:00", "",
                        open + Lines({"expect active " + kSignIn + "Day" + std::to_string(d) + "/kuang",
                                      "tap " + kSignIn + "Day" + std::to_string(d), "expect pref " + std::to_string(d) + " 1",
                                      "expect pref singinData \"" + list + "\""})));
    }
    // Day 7 on the next calendar day; it also takes that date.
    ASSERT_TRUE(Run("2026-03-09 12:00:00", "",
                    open + Lines({"tap " + kSignIn + "getBtn", "expect pref 7 1", "expect pref singinTime 2026/3/9",
                                  "expect active " + kPanels + "BoxChouJiang"})));
    // Later the same day nothing restarts.
    ASSERT_TRUE(Run("2026-03-09 21:00:00", "",
                    open + Lines({"expect pref 7 1", "expect active " + kSignIn + "Day6/get", "expect active " + kSignIn + "Day7/get", "expect active " + kSignIn + "common_13"})));
    // The next day a new cycle opens day 1.
    ASSERT_TRUE(Run("2026-03-10 08:00:00", "",
                    open + Lines({"expect inactive " + kSignIn + "Day6/get", "expect inactive " + kSignIn + "Day7/get",
                                  "expect active " + kSignIn + "Day1/kuang", "tap " + kSignIn + "getBtn", "expect pref singinData 1",
                                  "expect pref 1 1", "expect pref singinTime 2026/3/10"})));
}

// Follows task 0 over two calendar days in three runs. The daily count and the claimed mark belong
// to the day, while the gold and the achievement's count must outlive it.
TEST_F(LobbyRuns, DailyTasksPayOnceADayAndResetTheNextDay) {
    // The row is numbered from 1 but its pref from 0, so `task_1` on screen is `task_0` in the
    // store.
    const std::string row = kTasks + "TaskCard/taskContentGrid/task_1/";
    const std::string tab = "tap " + kTabs + "taskMenuBtn\nframes 2\n";
    // Both counters are preset to one game, which fills the task's 1/1. After the claim, a tap on
    // the row's shade may only show the toast, so the gold is checked a second time.
    ASSERT_TRUE(Run("2026-03-02 10:00:00", "set pref DailyGameCount 1\nset pref DailyGameCount_achieve 1",
                    tab + Lines({"expect text " + row + "progress/progressTxt 1/1", "tap " + row + "receiveBtn",
                                 "expect pref task_0 1", "expect pref Gold 1000", "expect text " + row + "overTxt Received",
                                 "tap " + row + "shadowObj", "expect text " + kToast + " The task has been completed", "expect pref Gold 1000"})));
    // Eight hours later on the same date nothing is preset, so the claimed mark can only come from
    // the store.
    ASSERT_TRUE(Run("2026-03-02 18:00:00", "",
                    tab + Lines({"expect active " + row + "shadowObj", "expect pref task_0 1", "expect pref Gold 1000"})));
    // A new date clears the mark and the daily count, and the row reads 0/1 again.
    // `DailyGameCount_achieve` keeps its 1, because achievements add up over days.
    ASSERT_TRUE(Run("2026-03-03 10:00:00", "",
                    tab + Lines({"expect pref task_0 0", "expect pref DailyGameCount 0", "expect inactive " + row + "shadowObj",
                                 "expect text " + row + "progress/progressTxt 0/1", "expect pref DailyGameCount_achieve 1",
                                 "expect pref Gold 1000"})));
}

// The play time is stored in seconds under `currentTime`: 590 plus the ten seconds spent here
// reach the 600 that make ten minutes. After the claim the countdown starts over from the full ten
// minutes, so two seconds later it reads 09:58.
TEST_F(LobbyRuns, FreeGoldAfterTenMinutesOfPlayIsPaidOnceAndTheTimerRestarts) {
    const std::string w = kHall + "SideButtons/SkillCooling/";
    // Nine minutes and fifty seconds were played before; ten more seconds fill the timer.
    ASSERT_TRUE(Run("2026-03-02 10:00:00", "set pref currentTime 590.0",
                    Lines({"wait 10.5", "expect text " + w + "onlineRewardTimerTxt Receive", "tap " + w + "onlineRewardBtn",
                           "expect pref GetFreeAwardNum 1", "expect pref Gold 524", "expect active " + kPanels + "RewardPanelNew",
                           "wait 2", "expect text " + w + "onlineRewardTimerTxt \"09:58 after receive\""})));
}

TEST_F(LobbyRuns, AdGiftsPayThreeTimesADayForEachCurrencyAndTheFourthIsRefused) {
    // One whole gift as script lines: open the box from the currency's add button, start the ad,
    // wait it out and close the overlay. The wait belongs to the granted ad; the refused one in
    // the second run is closed without it.
    auto gift = [](const std::string& currency) {
        return Lines({"tap " + kTop + currency + "/AddBtn", "frames 2", "tap " + kPanels + "HallAdvertiseTipKuang/Card/advertiseBtn",
                      "frames 2", "wait 3.5", "tap HostAdOverlay/Safe/Close", "frames 4"});
    };
    // Each gold gift pays 1500, so three make 4500, and each diamond gift pays 100, so three make
    // 300. The counters are separate: with gold used up, diamonds still pay three times. On the
    // fourth try the count and the balance must both stay as they are.
    ASSERT_TRUE(Run("2026-03-02 10:00:00", "",
                    gift("Gold") + "expect pref addGoldTimes 1\nexpect pref Gold 1500\n" + gift("Gold") + gift("Gold") +
                        Lines({"expect pref addGoldTimes 3", "expect pref Gold 4500", "tap " + kTop + "Gold/AddBtn", "frames 2",
                               "expect text " + kPanels + "HallAdvertiseTipKuang/Card/box_09 \"Today's remaining claim times: 0\"",
                               "tap " + kPanels + "HallAdvertiseTipKuang/Card/advertiseBtn",
                               "expect text " + kToast + " \"The maximum number of times to collect today has been reached\"",
                               "expect inactive " + kPanels + "HallAdvertiseTipKuang", "expect pref Gold 4500"}) +
                        gift("Diamond") + gift("Diamond") + gift("Diamond") +
                        Lines({"expect pref addDialmondTimes 3", "expect pref diamondNum 300", "tap " + kTop + "Diamond/AddBtn",
                               "frames 2", "tap " + kPanels + "HallAdvertiseTipKuang/Card/advertiseBtn",
                               "expect pref addDialmondTimes 3", "expect pref diamondNum 300"}),
                    "--ads grant"));
    // A refused ad pays nothing and shows the no-ad box; the next day three gifts are there again.
    ASSERT_TRUE(Run("2026-03-03 10:00:00", "",
                    Lines({"expect pref addGoldTimes 0", "tap " + kTop + "Gold/AddBtn", "frames 2",
                           "expect text " + kPanels + "HallAdvertiseTipKuang/Card/box_09 \"Today's remaining claim times: 3\"",
                           "tap " + kPanels + "HallAdvertiseTipKuang/Card/advertiseBtn", "frames 2", "tap HostAdOverlay/Safe/Close",
                           "frames 4", "expect active NoADSTipsPanel/Root", "expect active " + kPanels + "HallAdvertiseTipKuang",
                           "expect pref addGoldTimes 0", "expect pref Gold 4500"}),
                    "--ads refuse"));
}

// Both answers to the ad are tried on the same day and in the same folder. A refusal leaves the
// offer open so the player can try again or decline; a granted ad closes it and loads the match.
TEST_F(LobbyRuns, TheStrengthenOfferAfterALossStartsAStrengthenedMatchOrStays) {
    const std::string offer = kPanels + "StrongerPanel/";
    // Given to both runs, so the second starts from a loss as well, whatever the first one left in
    // the store. Map 2 is what makes the expected scene `MyMap_2`.
    const std::string before = "set pref FailCount 1\nset pref curMapIndex 2";
    ASSERT_TRUE(Run("2026-03-02 10:00:00", before,
                    Lines({"tap " + kHall + "startBtn", "frames 2", "expect active " + offer + "view", "tap " + offer + "view/common_08/receiveBtn",
                           "frames 2", "tap HostAdOverlay/Safe/Close", "frames 4", "expect active " + offer + "view"}),
                    "--ads refuse"));
    // The ad count is exactly 1 here although the earlier run also opened an ad, which shows that
    // the refused one was not counted.
    ASSERT_TRUE(Run("2026-03-02 10:05:00", before,
                    Lines({"tap " + kHall + "startBtn", "frames 2", "tap " + offer + "view/common_08/receiveBtn", "frames 2", "wait 3.5",
                           "tap HostAdOverlay/Safe/Close", "frames 4", "expect inactive " + offer + "view", "expect pref DailyWatchADCount 1",
                           "expect pref DailyWatchADCount_achieve 1", "wait 0.5", "expect scene MyMap_2"}),
                    "--ads grant"));
}

// The switch is turned off in one run and read in the next. The first run presets music to on, so
// its tap is a real change from 1 to 0.
TEST_F(LobbyRuns, MusicSwitchedOffStaysOffAfterARestart) {
    const std::string music = kPanels + "SettingPanelNew/Card/musicBtn/";
    ASSERT_TRUE(Run("2026-03-02 10:00:00", "set pref enableMusic 1",
                    Lines({"tap " + kHall + "SideButtons/settingBtn", "frames 2", "expect active " + music + "openBg", "tap " + kPanels + "SettingPanelNew/Card/musicBtn",
                           "expect pref enableMusic 0", "expect active " + music + "closeBg"})));
    // Nothing is preset this time: a 0 can only be what the first run saved. The button is checked
    // as well, so a stored value that the panel fails to show would also be noticed.
    ASSERT_TRUE(Run("2026-03-02 10:10:00", "",
                    Lines({"expect pref enableMusic 0", "tap " + kHall + "SideButtons/settingBtn", "frames 2",
                           "expect active " + music + "closeBg", "expect text " + music + "closeBg/closeTxt Close"})));
}
