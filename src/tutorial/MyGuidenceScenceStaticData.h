#pragma once
// The first-launch tutorial's static state. Its language and first-run key are the profile's,
// under the names the tutorial uses.
#include <string>

#include "data/profile/DataSaveKeyValues.h"

class MyGuidenceScenceStaticData {
public:
    // Key of the first-run flag: 0 (or absent) until the tutorial has been completed.
    static inline const std::string& myGuidenceIsPlay = DataSaveKeyValues::myGuidenceIsPlay;
    // 0 Simplified Chinese, any other value English: the profile's language setting.
    static int& language;

    // 0 on the first island, 1 once a car has entered the second one.
    static inline int curProcessIndex = 0;
    static inline const std::string enemyName_01 = "MyGuidanceEnemyCar_0";
    static inline const std::string enemyName_02 = "MyGuidanceEnemyCar_1";
    static inline const std::string enemyName_03 = "MyGuidanceEnemyCar_2";
    static inline bool myGuidanceCameraIsFollow = true;
    // The player's car holds a missile.
    static inline bool canCreatSkill = false;
    // The joystick takes touches.
    static inline bool yinDaoIsStart = false;
    // The script has ended: no further line is typed.
    static inline bool yinDaoIsOver = false;
    static inline bool enemyDeathIs_0 = false;

    // The script's step when an enemy car has fallen into the water.
    static void EnemyDeathTipInfo(const std::string& enemyName);
    static int GetBornIndex() { return curProcessIndex; }
    // The lesson starts from its first line each time its scene is entered (the language stays).
    static void ResetLesson();
    // Raises a tutorial line (by text id, in the current language) for the dialogue box.
    static void Say(const std::string& textId, float delayTime = 0);
    // The text of a tutorial line in the current language.
    static std::string Line(const std::string& textId);
};
