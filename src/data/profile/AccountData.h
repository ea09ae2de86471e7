/*
 * Keeps the player profile in static fields that screens reach without passing an object around.
 * One macro list gives the type, name and starting value of the profile's fields; the class
 * expands it into declarations, and RestoreInitialState expands it again into assignments, so the
 * two can't drift apart. GetAccountData comes first and loads the profile; after that screens read
 * the fields directly and make lasting changes through the static functions, which keep field and
 * stored key in step. Changes to the star count are also announced to subscribers through a
 * delegate.
 */
#pragma once
// The player profile: persisted progress and settings, plus the state screens hand to each other
// (the box being opened, the ad reward flags, the coming match's car count). All static. Every
// operation that changes a persisted field writes its key at once; nothing saves the whole.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/profile/BoxCurrentState.h"
#include "data/profile/OtherBoxGet.h"
#include "data/tables/ArenaCatalogue.h"
#include "data/tables/Table_achievement.h"
#include "data/tables/Table_obstacle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/device/Clock.h"
#include "base/Delegate.h"

// type, name, initial value (public fields, in the profile's order)
#define ACCOUNT_DATA_FIELDS(F)                                                                   \
    F(int, language, 0)                                                                          \
    F(std::string, nickName, std::string())                                                      \
    F(int, bestScore, 0)                                                                         \
    F(int, gold, 0)                                                                              \
    F(int, diamond, 0)                                                                           \
    F(int, rank, 0)                                                                              \
    F(int, speedLevel, 0)                                                                        \
    F(int, impactLevel, 0)                                                                       \
    F(int, resistanceLevel, 0)                                                                   \
    F(int, lastLevel, 1)                                                                         \
    F(std::string, curLevelExp, "0_0")                                                           \
    F(float, curExp, 0)                                                                          \
    F(std::vector<int>, ballList, std::vector<int>())                                            \
    F(int, carId, 0)                                                                             \
    F(int, curCarId, 0)                                                                          \
    F(std::vector<int>, roadList, std::vector<int>())                                            \
    F(int, curRoadId, 0)                                                                         \
    F(int, chestKeyNum, 0)                                                                       \
    F(bool, enableVibration, false)                                                              \
    F(bool, enableSound, false)                                                                  \
    F(bool, enableMusic, false)                                                                  \
    F(bool, hasRemovedAds, false)                                                                \
    F(int, loginDays, 0)                                                                         \
    F(std::string, prevLoginTimeStr, std::string())                                              \
    F(bool, hasClickedEndless, false)                                                            \
    F(int, dailyGameCount, 0)                                                                    \
    F(int, dailyChampionCount, 0)                                                                \
    F(int, dailyKillCount, 0)                                                                    \
    F(int, dailyWatchADCount, 0)                                                                 \
    F(int, dailyObstacleCount, 0)                                                                \
    F(int, dailyUnlockCarCount, 0)                                                               \
    F(int, dailyGameCount_achieve, 0)                                                            \
    F(int, dailyChampionCount_achieve, 0)                                                        \
    F(int, dailyKillCount_achieve, 0)                                                            \
    F(int, dailyWatchADCount_achieve, 0)                                                         \
    F(int, dailyObstacleCount_achieve, 0)                                                        \
    F(int, dailyUnlockCarCount_achieve, 0)                                                       \
    F(std::vector<int>, allAchieveCurIndex, std::vector<int>(std::size_t(Table_achievement::data().Count()))) \
    F(std::vector<Table_obstacle::Data>, unlockedObstacle, std::vector<Table_obstacle::Data>())  \
    F(std::vector<Table_obstacle::Data>, unlockedItem, std::vector<Table_obstacle::Data>())      \
    F(std::vector<Table_obstacle::Data>, unlockedGround, std::vector<Table_obstacle::Data>())    \
    F(std::vector<int>, allPlayerPaiMing, std::vector<int>())                                    \
    F(std::string, boxTime, "0_0")                                                               \
    F(int, boxGetGoldNum, 0)                                                                     \
    F(BoxCurrentState, boxCurrentState, BoxCurrentState::None)                                   \
    F(int, diamondNum, 0)                                                                        \
    F(bool, killIsCanCreat, true)                                                                \
    F(bool, killIsProp, false)                                                                   \
    F(int, playerCurCarIndex, 0)                                                                 \
    F(int, playerLastCarIndex, 0)                                                                \
    F(int, curCarMaterialIndex, 0)                                                               \
    F(std::string, curLookupCarName, "Car_0")                                                    \
    F(int, carNums, 10)                                                                          \
    F(int, carMaxNums, 10)                                                                       \
    F(int, mapNums, ArenaCatalogue::Builtin().EntryCount()) /* the catalogue's, set at load */ \
    F(bool, playEndGetBoxAnim, false)                                                            \
    F(std::vector<engine::Ref<engine::GameObject>>, allOverTaskObj, {})                          \
    F(std::vector<engine::Ref<engine::GameObject>>, allOverAchieveObj, {})                       \
    F(std::vector<int>, getNewCarListIndex, std::vector<int>())                                  \
    F(std::string, gamePlayerCarName, "GameCar_")                                                \
    F(int, curMapIndex, 0)                                                                       \
    F(int, lastMapIndex, 0)                                                                      \
    F(bool, loadingIsOver, false)                                                                \
    F(float, loadTime, 5)                                                                        \
    F(bool, gameIsOver, true)                                                                    \
    F(bool, startCreatObstacle, false)                                                           \
    F(int, upLevelState, 0)                                                                      \
    F(int, boxOpenPos, -1)                                                                       \
    F(int, taskBoxIsGet, 0)                                                                      \
    F(std::string, curPlayAD_ID, std::string())                                                  \
    F(OtherBoxGet, otherBoxGet, OtherBoxGet::None)                                               \
    F(int, mapPanelShowIndex, 0)                                                                 \
    F(float, yPosUpZ, 0)                                                                         \
    F(float, yPosDownZ, 0)                                                                       \
    F(std::string, hallBoxState, "0_0_0_0")                                                      \
    F(int, curOpenBoxType, 0)                                                                    \
    F(int, curGetBoxPos, 0)                                                                      \
    F(int, curPlayerLevel, 0)                                                                    \
    F(int, addGoldTimes, 0)                                                                      \
    F(int, addDialmondTimes, 0)                                                                  \
    F(int, watchADGetCarDebrisTimes, 0)                                                          \
    F(int, addMoneyTypeAD, 0)                                                                    \
    F(bool, unLockNewMap, false)                                                                 \
    F(int, curPanelIndex, 0)                                                                     \
    F(bool, menuIsCanClick, false)                                                               \
    F(int, firstOpenBox, 0)                                                                      \
    F(bool, receiveCallBackIs_StrongPanel, false)                                                \
    F(bool, receiveCallBackIs_EndPanel, false)                                                   \
    F(bool, receiveCallBackIs_HallPanel, false)                                                  \
    F(bool, receiveCallBackIsAddGold_HallPanel, false)                                           \
    F(bool, receiveCallBackIsAddDialmond_HallPanel, false)                                       \
    F(bool, getCarIconsSkinPanelEndADCallBack, false)                                            \
    F(bool, hallPanelRewardADCallBack, false)                                                    \
    F(bool, intoSkinPanelIsHall, false)                                                          \
    F(bool, carDebrisInfoShowState, true)                                                        \
    F(int, openBoxNums, 0)                                                                       \
    F(int, gameTimes, 0)                                                                         \
    F(int, gameTimes_InsertAD, 0)                                                                \
    F(int, watchRewardADTimes, 0)                                                                \
    F(bool, openBoxTipPanel, false)                                                              \
    F(bool, debugIs, true)                                                                       \
    F(bool, closeADIs, false)                                                                    \
    F(bool, currentTestIs, false)                                                                \
    F(int, playerLevel, 0)                                                                       \
    F(int, starCnt, 0)                                                                           \
    F(int, todayEarnStarCnt, 0)                                                                  \
    F(std::string, lastLoginTime, std::string())                                                 \
    F(bool, getNewCarIs, false)                                                                  \
    F(int, curGamePlayerNums, 0)

// The fields are public, so a direct assignment compiles, but it reaches neither the stored key
// nor the star subscribers; it suits only state that needs no saving. A new field takes one line
// in the list above and is then declared and reset without further edits, while loading and
// storing it remain separate work. A type or starting value with a comma outside parentheses, such
// as std::map<int, int>, would be split into extra macro arguments and needs an alias.
class AccountData {
public:
    // An instance carries no state of its own, because the data members are static; two objects
    // would share everything.
    AccountData() {}

// F(int, lastLevel, 1) turns into static inline int lastLevel = 1; and inline lets that definition
// stand in a header included by many sources while the program still has one copy. Two starting
// values call into tables, for the number of achievements and the number of built-in arena
// entries, so both tables must be able to answer during static initialization.
#define ACCOUNT_DATA_DECLARE(type, name, init) static inline type name = init;
    // Until GetAccountData has run, the fields hold their starting values, and these aren't all
    // zero: lastLevel is 1, boxOpenPos -1, carNums 10 and gameIsOver true. Some strings start as
    // numbers joined by underscores, "0_0" for curLevelExp and boxTime and "0_0_0_0" for
    // hallBoxState; keep the number of parts when writing them, so that code splitting them finds
    // what it expects. The lists of engine::Ref objects are static and outlive a scene, so test a
    // Ref before using it.
    ACCOUNT_DATA_FIELDS(ACCOUNT_DATA_DECLARE)
#undef ACCOUNT_DATA_DECLARE

    // Our own key: the local date of the last daily reset. Kept apart from "LoginTime", which the
    // task rows also test and so could use up the change of day before a load sees it.
    static inline const std::string dailyResetDateKey = "dailyResetDate";

    // ---- load (each time the lobby's persistent root becomes active, and once at start-up) ----
    static void GetAccountData();

    // ---- star-change event: the argument is the change, subscribers read starCnt ----
    template <class T, class M>
    static void AddOnChangeStarEvent(T* target, M method) { OnChangeStarEvent.Add(target, method); }
    // Removal goes by target and method together, so pass the same pair that was added.
    template <class T, class M>
    static void RemoveOnChangeStarEvent(T* target, M method) { OnChangeStarEvent.Remove(target, method); }
    // A lambda has no target and method by which to find it again, so this form returns a token.
    // Whoever subscribes must keep it, as it is what the matching removal below takes. A call with
    // one argument picks this overload, a call with two the one above.
    template <class F>
    static FrameWork::DelegateToken AddOnChangeStarEvent(F&& fn) { return OnChangeStarEvent.Add(std::forward<F>(fn)); }
    static void RemoveOnChangeStarEvent(FrameWork::DelegateToken token) { OnChangeStarEvent.Remove(token); }

    // ---- settings and texts ----
    static void ChangeLanguage(int curLanguage);
    // This lookup and the next read language at the moment of the call, so a string fetched before
    // ChangeLanguage stays in the old language until it is fetched again. Use this one where a
    // missing id may show as blank text, and the other where it should stop the caller with an
    // exception.
    static std::string FromLanguageSettingTxt(const std::string& text_id);  // "" when the id is missing
    static std::string GetUIWordWithTag(const std::string& uiTag);          // throws TableKeyError when missing
    // This setter and the three after it overwrite the field and store 1 or 0 under its key,
    // without raising an event. Code that has already acted on the old value must look at the
    // field again.
    static void SetVibrationEnabled(bool enabled);
    static void SetSoundEnabled(bool enabled);
    static void SetMusicEnabled(bool enabled);
    static void SetHasClickedEndless(bool flag);
    // Counting code points instead of bytes gives every script the same room: sixteen Chinese
    // characters take 48 bytes in UTF-8 and still fit. An emoji built from several code points
    // uses up several of the sixteen.
    static constexpr size_t kMaxNameLength = 16;  // code points
    // A nickname the settings accept and the profile loads: well-formed UTF-8, not empty, no blank,
    // markup bracket or control character, at most kMaxNameLength characters (names are shown in
    // texts that render markup).
    static bool ValidNickName(const std::string& name);
    // GetCurrentPlatformTest gives names to the codes 0 to 3: 0 is the Windows editor, 1 Android,
    // 2 iPhone and 3 iOS.
    static int GetCurrentPlatform();
    // A code outside 0 to 3 gives "未知", so the result is never empty. It is text to show; for
    // decisions compare the number from GetCurrentPlatform.
    static std::string GetCurrentPlatformTest();

    // ---- calendar days ----
    static bool GetLoginTime();
    // prevLoginTimeStr starts out empty, so a profile's first login can bring in a previous time
    // that holds no date.
    static void TryAddLoginDay(const std::string& prevLoginTime_str, const engine::LocalDateTime& nowDateTime);
    static void UpdateTaskOverNumber(int changeValue);
    static bool CanSingin();
    static void DeleteSigninAllSaveData();

    // ---- currencies, levels and progress ----
    static void ChangeGold(int diff);
    // As with ChangeGold and ChangeRank, the argument is a difference and not the new total.
    static void ChangeDiamond(int diff);
    static void ChangeRank(int diff);
    static void ChangeStarCnt(int value);
    static void SetFailCount(int i);
    // failCount is private, so other classes read it here and set it through SetFailCount, whereas
    // the fields from the list are open to direct reading.
    static int GetFailCount() { return failCount; }
    static void LevelUp();
    static int CurLevel();
    // The ceiling is a constant and isn't read from a table, so it must be changed by hand if
    // levels are added.
    static int GetMaxLevel() { return 31; }
    static int FromLevelGetDuanWeiLevel();
    static std::string LoadPlayerDuanWeiImg(int levelT);
    static std::vector<int> FromLevelGetDwAndXinXinNum();
    static void ResetSegment();
    static void ChangeCurPlayerCarID(int curCarId);
    static int ChangeCurCarMaterialIndex(int changeValue);
    static std::vector<int> GetUnlockKillIndex();
    static void SaveUnlockKillIndex(int killIndex);
    static int GetKillIndex();
    static std::vector<int> GetUnlockMapIndex();
    static void SaveUnlockMapIndex(int mapIndex);
    static void SaveUnLockMapState_UnLockDwPanel(int curLevel);
    static std::string GetCurrentMapName(int index);
    static int FromLevelGetPlayerNums();
    static void SettingAI_CarAttributeValue(int curCarLevel);
    static void UpSpeed();
    static void UpImpact();
    static void UpResistance();
    // The price functions take no level, so they can only answer for the profile's present state.
    // Ask for the price before the upgrade; afterwards the question is about the next one.
    static int SpeedCost();
    static int ImpactCost();
    static int ResistanceCost();
    static void ResetAttribute();
    static int GetExpandMuliple(const std::string& floatString);

    // ---- task and achievement counters (ids 0 matches, 1 wins, 2 kills, 3 obstacles, 4 ads, 5 cars) ----
    static void ChangeTask(int id, bool get);
    // The ids don't follow the order of the daily counters in the field list: there the ad count
    // stands before the obstacle count, while here obstacles are 3 and ads are 4. Go by the id,
    // not by the position of the field.
    static int GetTask(int id);
    // Achievements have counters of their own, the fields ending in _achieve, so they can run on
    // when the daily ones start again.
    static void ChangeAchieve(int id, bool get);
    static int GetAchieve(int id);
    static bool GetCurTaskState();
    static bool GetCurSkinState();

    // ---- boxes, box countdown and ads (box kinds 0 gold, 1 silver, 2 bronze, 3 limited-time) ----
    static int GetBoxUnLockTime(int boxType);
    // The kind is a plain int, so the compiler won't catch a wrong one. The result screen's list
    // of box sprites follows the same order for gold, silver and bronze; renumbering the kinds
    // means reordering that list too.
    static float GetBoxOpenPercent_Gold(int boxType);
    static float GetBoxOpenPercent_Car(int boxType);
    static int GetBoxMoneyMutiply(int boxType);
    static int GetHaveCarNums();
    static bool CanGetNewCarIs();
    static void UpdateOpenBoxNums(bool setInitValue);
    static std::string GetCurrentTime();
    static int64_t Get_LeadTime();
    static std::string LeadTimeFormatting();
    static void UpdateGameTimesAndSave();
    static void UpdateWatchRewardADTimesAndSave();
    // The placement id is not a parameter but comes from insertADPlacement below. That function
    // object is empty until it is set, and calling an empty std::function throws
    // std::bad_function_call, so it has to be set or tested first.
    static void PlayInsertAD();
    // The interstitial's placement id; the ad layer's dispatcher tells it when it starts.
    static inline std::function<std::string()> insertADPlacement;
    static bool IsCanPlayAD() { return true; }
    static void SaveAllBoxIndex();

    // The values of a freshly started process (tests start each case from them).
    static void RestoreInitialState();

private:
    static void AddLoginDay();
    static void RefreshEarnStarInfo();
    static void ApplyDailyReset(bool sameDay);

    // A separate variable from the public lastLevel, curPlayerLevel and playerLevel, so a change
    // to one of those doesn't carry over. It starts at 0, while lastLevel starts at 1.
    static inline int level = 0;
    static inline int failCount = 0;
    // Subscribers receive the change and read the total from starCnt, so starCnt must already hold
    // the new value when this is raised: going from 5 to 8 stars passes 3 while starCnt reads 8.
    // The delegate is static and lives for the whole run, and RestoreInitialState doesn't clear
    // it, so a test that subscribes should also unsubscribe.
    static inline FrameWork::Delegate<void(int)> OnChangeStarEvent;
};
