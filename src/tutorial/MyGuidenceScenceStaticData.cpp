/*
 * Carries the lesson's shared state and its script: the name of a fallen enemy car picks the next
 * line and, for the second car, raises the third island.
 */
#include "tutorial/MyGuidenceScenceStaticData.h"

#include "data/profile/AccountData.h"
#include "data/tables/Table_text_language.h"
#include "engine/prefs/PlayerPrefs.h"
#include "base/DelegateMgr.h"

// A reference, not a copy, so a language change in the profile applies to the next line looked up.
int& MyGuidenceScenceStaticData::language = AccountData::language;

namespace {
using FrameWork::Hub;
}  // namespace

void MyGuidenceScenceStaticData::Say(const std::string& textId, float delayTime) {
    Hub()->myGuidance_UpdateDialogueTipTxt.Invoke(Line(textId), delayTime);
}

std::string MyGuidenceScenceStaticData::Line(const std::string& textId) {
    std::string text;
    Table_text_language::TryGetUIWord(textId, language, text);
    return text;
}

void MyGuidenceScenceStaticData::EnemyDeathTipInfo(const std::string& enemyName) {
    if (enemyName == enemyName_01) {
        Say("guidance_06");
    } else if (enemyName == enemyName_02) {
        Say("guidance_12");
        Hub()->myGuidanceRacetrack2UpAnim.Invoke();
        Hub()->myGuidanceScence_UpdateTitleTxt.Invoke(Line("guidance_03"));
    } else if (enemyName == enemyName_03) {
        // The completion flag is written only here, when the third car falls, so a lesson left
        // earlier does not count as done.
        engine::PlayerPrefs::SetInt(myGuidenceIsPlay, 1);
        Say("guidance_15");
        // Set after the closing line is raised, since no further line is typed once it is true.
        yinDaoIsOver = true;
    }
}

void MyGuidenceScenceStaticData::ResetLesson() {
    curProcessIndex = 0;
    myGuidanceCameraIsFollow = true;
    canCreatSkill = false;
    yinDaoIsStart = false;
    yinDaoIsOver = false;
    enemyDeathIs_0 = false;
}
