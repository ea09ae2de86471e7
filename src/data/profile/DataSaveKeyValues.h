/*
 * Gives the code that reads or writes a preference one shared spelling of its key, so a reader and
 * a writer cannot drift apart. The members are constants and hold no state of their own. The text,
 * not the member name, is what ends up in the store: a member can be renamed freely, but a changed
 * text makes values saved under the old one look missing, and the checked readers then return
 * their defaults.
 */
#pragma once
// Every preference key of the game. A key ending in "_" names a family: the index is appended in
// decimal without leading zeros ("Car_" + 3 is "Car_3"). achieve_index and achieveIndexNum are
// the same key on purpose: both name one stored stage.
#include <string>

class DataSaveKeyValues {
public:
    // Deleted because the class serves only as a scope for its static members; an instance would
    // carry nothing.
    DataSaveKeyValues() = delete;

    static inline const std::string curCarID = "curCarID";
    static inline const std::string curCarSkinID = "curCarSkinID";
    static inline const std::string language = "Language";
    // 1 once the first-launch tutorial has been completed.
    static inline const std::string myGuidenceIsPlay = "myGuidenceIsPlay";
    // Member name and stored text differ here and in several entries below, such as speedLevel and
    // "Speed", so search the store by the text.
    static inline const std::string goldNum = "Gold";
    static inline const std::string diamondNum = "diamondNum";
    static inline const std::string nickName = "nickName";
    static inline const std::string speedLevel = "Speed";
    static inline const std::string impactLevel = "Impact";
    static inline const std::string resistanceLevel = "Resistance";
    static inline const std::string level = "Level";
    static inline const std::string curExp = "CurExp";
    static inline const std::string lastLevel = "LastLevel";
    static inline const std::string failCount = "FailCount";
    static inline const std::string curMapIndex = "curMapIndex";
    // The six daily counters are saved by ChangeTask. Their kind numbers come from the table in
    // DailyCounter, not from the order of declaration here, so these lines can be reordered
    // without effect.
    static inline const std::string dailyGameCount = "DailyGameCount";
    static inline const std::string dailyChampionCount = "DailyChampionCount";
    static inline const std::string dailyUnlockCarCount = "DailyUnlockCarCount";
    static inline const std::string dailyWatchADCount = "DailyWatchADCount";
    static inline const std::string dailyKillCount = "DailyKillCount";
    static inline const std::string dailyObstacleCount = "DailyObstacleCount";
    static inline const std::string taskBoxIsGet = "taskBoxIsGet";
    // The achievement twins of the daily counters. Despite the underscore inside, these are
    // complete keys and take no index.
    static inline const std::string dailyChampionCount_achieve = "DailyChampionCount_achieve";
    static inline const std::string dailyGameCount_achieve = "DailyGameCount_achieve";
    static inline const std::string dailyKillCount_achieve = "DailyKillCount_achieve";
    static inline const std::string dailyObstacleCount_achieve = "DailyObstacleCount_achieve";
    static inline const std::string dailyUnlockCarCount_achieve = "DailyUnlockCarCount_achieve";
    static inline const std::string dailyWatchADCount_achieve = "DailyWatchADCount_achieve";
    static inline const std::string addGoldTimes = "addGoldTimes";
    // The spelling is part of the stored key, so altering a letter would lose the saved value.
    static inline const std::string addDialmondTimes = "addDialmondTimes";
    static inline const std::string watchADGetCarDebrisTimes = "watchADGetCarDebrisTimes";
    static inline const std::string enableVibration = "enableVibration";
    static inline const std::string enableSound = "enableSound";
    static inline const std::string enableMusic = "enableMusic";
    static inline const std::string loginDays = "loginDays";
    // Differs from achieve_Index below only in the case of one letter, yets names another family:
    // with index 2 this gives "achieveIndex_2" and the other "achieve_2".
    static inline const std::string achieve_index = "achieveIndex_";
    static inline const std::string boxState = "boxState";
    static inline const std::string upLevelState = "upLevelState";
    static inline const std::string getFreeAwardNum = "GetFreeAwardNum";
    static inline const std::string firstLogin = "firstLogin";
    static inline const std::string curYinDaoIndex = "curYinDaoIndex";
    static inline const std::string mapYinDao = "mapYinDao";
    // Shares its beginning with carState, but the two cannot collide: "Car_" is followed directly
    // by digits, as in "Car_3", and this family gives "Car_Skin_3".
    static inline const std::string car_Index_SkinState = "Car_Skin_";
    static inline const std::string skinCarDwLevel_index = "skinCarDwLevel_";
    static inline const std::string skinCarDwLevelExp_index = "skinCarDwLevelExp_";
    // Level per car, read with a default of 1 in GetCurSkinState, so a car without an entry counts
    // as level 1.
    static inline const std::string skinCarLevel_index = "skinCarLevel_";
    // Fragments per car; a missing entry reads as 0.
    static inline const std::string skinCarExp_index = "skinCarExp_";
    static inline const std::string loginTime = "LoginTime";
    static inline const std::string unLockBoxTime = "unLockBoxTime";
    static inline const std::string allBoxIndex = "allBoxIndex";
    static inline const std::string unlockKillIndex = "UnlockKillIndex";
    static inline const std::string unlockMapIndex = "UnlockMapIndex";
    static inline const std::string map = "Map_";
    static inline const std::string taskOverNumber = "taskOverNumber";
    static inline const std::string singinTime = "singinTime";
    static inline const std::string singinData = "singinData";
    static inline const std::string hallBoxType = "hallBoxType_";
    static inline const std::string openBoxNums = "openBoxNums";
    static inline const std::string carState = "Car_";
    static inline const std::string skinCarSpeedUp = "skinCarSpeedUp_";
    static inline const std::string skinCarImpactUp = "skinCarImpactUp_";
    static inline const std::string skinCarResistanceUp = "skinCarResistanceUp_";
    static inline const std::string unLockIcon = "UnLockIcon_";
    // Flag per achievement. GetCurTaskState raises its hint only while this is 0, and a missing
    // entry counts as 0.
    static inline const std::string achieve_Index = "achieve_";
    static inline const std::string achieveIndexNum = "achieveIndex_";
    // The same kind of flag per daily task.
    static inline const std::string task_Index = "task_";
    static inline const std::string currentTime = "currentTime";
    static inline const std::string curTimer = "CurTimer";
    static inline const std::string killTip = "KillTip";
    static inline const std::string gameTimes = "gameTimes";
    static inline const std::string watchRewardADTimes = "watchRewardADTimes";
    static inline const std::string firstOpenBox = "firstOpenBox";
    static inline const std::string limitedTimeBox_GameCount = "limitedTimeBox_GameCount";
    // Stored as text, unlike the count and the flag beside it, because the end time is a 64-bit
    // number of seconds.
    static inline const std::string limitedTimeBox_EndTime = "limitedTimeBox_EndTime";
    static inline const std::string limitedTimeBox_IsActive = "limitedTimeBox_IsActive";
};
