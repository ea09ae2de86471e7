/*
 * Turns one table of events into a class: the delegate types, a field for every row and an array
 * of field names all come from the same list, so a new row reaches all three at once. A subscriber
 * adds a handler to a field, and raising that field runs its handlers synchronously, in the order
 * they were added, before Invoke returns. The shared state is the handler list inside each field;
 * it has no lock, so subscribing and raising belong on the main thread. A raise is not stored, so
 * a handler added afterwards misses it.
 */
#pragma once
// The event hub: one shared object whose fields are the game's events. Screens and behaviours
// tell each other what happened through it instead of holding references to each other.
//
//   auto* hub = FrameWork::DelegateMgr::Instance();
//   if (!hub->backToMainPanel) hub->backToMainPanel.Add(this, &MainPanel::BackMain);   // "once"
//   hub->backToMainPanel.Remove(this, &MainPanel::BackMain);                             // leaves
//   hub->backToMainPanel.Invoke();                                                       // raise
//
// Each field has a delegate type of its own, nested here; two pairs of fields share a type.
#include <array>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "base/Delegate.h"
#include "base/Singleton.h"

namespace engine {
// SettingBoxTimerShowTxt passes a Text pointer, and a pointer in a signature needs only the class
// name, so the hub does not have to include the text header. The declaration must sit in namespace
// engine to name the same class as engine::Text in the table. A handler that uses the text needs
// the full definition from engine/ui/Text.h.
class Text;
}
// Declared before FrameWork opens so that the unqualified Actor in ShowKillInfo finds the global
// class; a declaration inside the namespace would create a separate FrameWork::Actor. The pointers
// pass through the hub untouched: a delegate tracks the life of its handlers' targets, not of the
// arguments, so whether obj1 and obj2 are still valid is up to the raiser.
class Actor;  // the battle's car behaviour

namespace FrameWork {

// EVENT(Type, field, signature) declares the type and its field; SAME(Type, field) declares a
// field of a type declared by an earlier EVENT. Declaration order is the table's order.
#define FRAMEWORK_HUB_EVENTS(EVENT, SAME) \
    EVENT( UpdateRemainTime, updateRemainTime, void()) \
    EVENT( CameraFollow, cameraFollow, void(engine::GameObject* obj)) \
    EVENT( ShowAttribute, showAttribute, void()) \
    EVENT( RefreshMainPanel, refreshMainPanel, void()) \
    EVENT( BackToMainPanel, backToMainPanel, void()) \
    EVENT( GiveTip, giveTip, void(const engine::Color& color, float tipTime, const std::string& msg)) \
    EVENT( CancelTip, cancelTip, void()) \
    EVENT( ShowKillInfo, showKillInfo, void(Actor* obj1, Actor* obj2)) \
    EVENT( UpdateRank, updateRank, void()) \
    EVENT( UpdateCurPlayerNumInfo, updateCurPlayerNumInfo, void()) \
    EVENT( GetNeedPlayer, getNeedPlayer, engine::GameObject*(int index)) \
    EVENT( UpdatePlayPaiMingTxt, updatePlayPaiMingTxt, void(engine::GameObject* obj)) \
    EVENT( UpdateGoldTxt, updateGoldTxt, void(int gold)) \
    EVENT( UpdateBoxTimerTxt, updateBoxTimerTxt, void()) \
    EVENT( UpdateSkillCoolImg, updateSkillCoolImg, void()) \
    EVENT( EndPanelAnim, endPanelAnim, void()) \
    EVENT( UpdatePlayerDwIcon, updatePlayerDwIcon, void()) \
    EVENT( NumberGunDongAnim, numberGunDongAnim, void(int gold)) \
    EVENT( ShowBoxIcon, showBoxIcon, void(int boxPos, bool boxState)) \
    EVENT( ShowBuffIcon, showBuffIcon, void(int index, engine::GameObject* obj)) \
    EVENT( ShowGoldMultipleTxt, showGoldMultipleAnim, void()) \
    EVENT( LoadPanelAnim, loadPanelAnim, void()) \
    EVENT( GetBoxUpdateGoldTxt, getBoxUpdateGoldTxt, void(int goldNum, int goldMultiple)) \
    EVENT( UpdateDiamondNumTxt, updateDiamondNumTxt, void(int diamondNum)) \
    EVENT( ShowGuide, showGuide, void(int index)) \
    EVENT( UpdateGoldTxt_TaskPanel, updateGoldTxt_TaskPanel, void(int goldNum)) \
    EVENT( UpdateDiamondTxt_TaskPanel, updateDiamondTxt_TaskPanel, void(int diamondNum)) \
    EVENT( YinDaoAnim_TaskPanel, yinDaoAnim_TaskPanel, void()) \
    EVENT( ChangeLanguage, changeLanguage, void()) \
    EVENT( StartPlayGame, startPlayGame, void()) \
    EVENT( MapSceneCameraAnim, mapSceneCameraAnim, void()) \
    EVENT( CreatKillEffect, creatKillEffect, void(int killIndex)) \
    EVENT( GetCreatKillEffResult, getCreatKillEffResult, bool()) \
    EVENT( ResetKillCoolTime, resetKillCoolTime, void()) \
    EVENT( UpdateGoldTxt_AchievementPanel, updateGoldTxt_AchievementPanel, void(int goldNum)) \
    EVENT( UpdateDiamondTxt_AchievementPanel, updateDiamondTxt_AchievementPanel, void(int diamondNum)) \
    EVENT( ShowSkillIcon, showSkillIcon, void()) \
    EVENT( READY_Go_Anim, rEADY_Go_Anim, void()) \
    EVENT( OpenSkinPanel, openSkinPanel, void()) \
    SAME(  UpdateGoldTxt_AchievementPanel, updateGoldTxt_SkinPanel) \
    EVENT( UpdateDiamondTxt_SkinPanel, updateDiamondTxt_SkinPanel, void(int diamondNum)) \
    EVENT( UnLockCar, unLockCar, void()) \
    EVENT( StartGoToMainGameScene, startGoToMainGameScene, void()) \
    EVENT( HideKillIcon, hideKillIcon, void()) \
    EVENT( EndGetBoxAnim, endGetBoxAnim, void()) \
    EVENT( SortOverTask, sortOverTask, void()) \
    SAME(  SortOverTask, sortOverAchieve) \
    EVENT( SettingHallCarModeState, settingHallCarModeState, void(bool carState, float carDepth, float carScale, float posY, bool diZuoState)) \
    EVENT( UpdateHallCarMode, updateHallCarMode, void(const std::string& carName, bool carState)) \
    EVENT( SettingSkinPanelCarModeState, settingSkinPanelCarModeState, void(bool carState)) \
    EVENT( UpdateTaskFillAmount, updateTaskFillAmount, void()) \
    EVENT( DangerousTipAnim, dangerousTipAnim, void()) \
    EVENT( UpdateCurrentMapNameTxt, updateCurrentMapNameTxt, void(int index)) \
    EVENT( DwYinDao, dwYinDao, void()) \
    EVENT( DwTipAnim, dwTipAnim, void(bool openIs)) \
    EVENT( TaskTipAnim, taskTipAnim, void()) \
    EVENT( SkinTipAnim, skinTipAnim, void(bool openIs)) \
    EVENT( SettingTopAnimColor, settingTopAnimColor, void(bool settingColor)) \
    EVENT( SigninTipAnim, signinTipAnim, void(bool openIs)) \
    EVENT( OpenBoxNew, openBoxNew, void()) \
    EVENT( SettingBoxTimerShowTxt, settingBoxTimerShowTxt, void(engine::Text* boxTimerTxt)) \
    EVENT( UpdateHallBoxState, updateHallBoxState, void()) \
    EVENT( UpdateGoldNumTxt_EndPanel, updateGoldNumTxt_EndPanel, void(int goldNum)) \
    EVENT( UpdateDiamondNumTxt_EndPanel, updateDiamondNumTxt_EndPanel, void(int diamondNum)) \
    EVENT( CloseAllPropTip_UnLockDwPanel, closeAllPropTip_UnLockDwPanel, void(int dWLevel)) \
    EVENT( UpdateGoldNumTxt_GaragePanelNew, updateGoldNumTxt_GaragePanelNew, void(int goldNum)) \
    EVENT( UpdateDiamondNumTxt_GaragePanelNew, updateDiamondNumTxt_GaragePanelNew, void(int diamondNum)) \
    EVENT( UpdateLimitedTimeBoxVisible, updateLimitedTimeBoxVisible, void(bool visible)) \
    EVENT( UpdateXianShiBaoXiangTipTxt, updateXianShiBaoXiangTipTxt, void(int minute, int seconds)) \
    EVENT( SettingHallLightState, settingHallLightState, void(bool lightState)) \
    EVENT( ShowGameSceneTimerAnim, showGameSceneTimerAnim, void()) \
    EVENT( NewGuidIndexChange, newGuidIndexChange, void()) \
    EVENT( AddGoldAdvertiseEndAD, addGoldAdvertiseEndAD, void()) \
    EVENT( AddGoldAdvertiseHallADCallBack, addGoldAdvertiseHallADCallBack, void()) \
    EVENT( AddDialmondAdvertiseEndAD, addDialmondAdvertiseEndAD, void()) \
    EVENT( AddDialmondAdvertiseHallADCallBack, addDialmondAdvertiseHallADCallBack, void()) \
    EVENT( HallCarBtnState, hallCarBtnState, void(bool curState)) \
    EVENT( UpdateSkinPanel, updateSkinPanel, void()) \
    EVENT( GetCarIconsSkinPanelEndAD, getCarIconsSkinPanelEndAD, void()) \
    EVENT( GetCarIconsSkinPanelEndADCallBack, getCarIconsSkinPanelEndADCallBack, void()) \
    EVENT( HallMapTipAnim, hallMapTipAnim, void(bool animState)) \
    EVENT( StartPlayInsertAD, startPlayInsertAD, void()) \
    EVENT( GuidencePlayerCollisionEnemy, guidencePlayerCollisionEnemy, void()) \
    EVENT( CanCollisionEnemy, canCollisionEnemy, void()) \
    EVENT( ReCreateSkill, reCreateSkill, void(bool isCanCreate)) \
    EVENT( HallXinShouYinDaoManager, hallXinShouYinDaoManager, void()) \
    EVENT( SettingMenuState, settingMenuState, void(bool menuState1, bool menuState2)) \
    EVENT( UpdateMenuGoldNumTxt, updateMenuGoldNumTxt, void(int gold)) \
    EVENT( UpdateMenuDiamondNumTxt, updateMenuDiamondNumTxt, void(int diamond)) \
    EVENT( CloseMenuAllTipKuang, closeMenuAllTipKuang, void()) \
    EVENT( SettingAdvertiseTipKuangState, settingAdvertiseTipKuangState, void(bool state)) \
    EVENT( SettingMenuShadowState, settingMenuShadowState, void(int index)) \
    EVENT( SettingHallCarDwTipKuangState, settingHallCarDwTipKuangState, void(int kuangState)) \
    EVENT( SwitchBgMusic, switchBgMusic, void(int audioIndex)) \
    EVENT( OpenWatchADGetCarOrSkinPanel, openWatchADGetCarOrSkinPanel, void()) \
    EVENT( SettingHallSwitchMapBtnState, settingHallSwitchMapBtnState, void()) \
    EVENT( XinShouYinDao_StartGame, xinShouYinDao_StartGame, void()) \
    EVENT( UpdateMenuExpValue, updateMenuExpValue, void(float curExp)) \
    EVENT( GameSceneMainCameraShake, gameSceneMainCameraShake, void()) \
    EVENT( PlayNewRewardAD, playNewRewardAD, void(const std::string& adID, const std::function<void()>& callback)) \
    EVENT( PlayInsertAD, playInsertAD, void(const std::string& adID)) \
    EVENT( StrongPanelPlayAD, strongPanelPlayAD, void()) \
    EVENT( StrongPanelCloseAD, strongPanelCloseAD, void()) \
    EVENT( StrongPanelAD, strongPanelAD, void()) \
    EVENT( StrongPanelEndAD, strongPanelEndAD, void()) \
    EVENT( HallAD, hallAD, void()) \
    EVENT( HallADCallBack, hallADCallBack, void()) \
    EVENT( EndPanelCloseAD, endPanelCloseAD, void()) \
    EVENT( EndPanelAD, endPanelAD, void()) \
    EVENT( EndPanelADCallBack, endPanelADCallBack, void()) \
    EVENT( HallPanelRewardADCallBackIs, hallPanelRewardADCallBackIs, void()) \
    EVENT( HallPanelRewardADCallBack, hallPanelRewardADCallBack, void()) \
    EVENT( GuidancePlayerTouchScreen, guidancePlayerTouchScreen, void()) \
    EVENT( UpGradeCarInGuidance, upGradeCarInGuidance, void(const std::string& content, bool isPause)) \
    EVENT( MyGuidanceScence_UpdateTitleTxt, myGuidanceScence_UpdateTitleTxt, void(const std::string& txtContent)) \
    EVENT( MyGuidance_UpdateDialogueTipTxt, myGuidance_UpdateDialogueTipTxt, void(const std::string& txtContent, float delayTime)) \
    EVENT( MyGuidance_UpdategCarDir, myGuidance_UpdateCarDir, void(const engine::Vector3& vec)) \
    EVENT( MyGuidance_UpdateXinXinIcon, myGuidance_UpdateXinXinIcon, void()) \
    EVENT( UpdateMyGuidancePlayerCarLevel, updateMyGuidancePlayerCarLevel, void()) \
    EVENT( MyGuidanceSettingTimerState, myGuidanceSettingTimerState, void(bool timerState)) \
    EVENT( MyGuidanceRacetrack0MaskAnim, myGuidanceRacetrack0MaskAnim, void()) \
    EVENT( MyGuidanceRacetrack0DownAnim, myGuidanceRacetrack0DownAnim, void()) \
    EVENT( MyGuidanceResertMyGuidancePlayerPosition, myGuidanceResertMyGuidancePlayerPosition, void()) \
    EVENT( MyGuidanceSettingRacetrack0State, myGuidanceSettingRacetrack0State, void(bool state)) \
    EVENT( MyGuidanceRacetrack1UpAnim, myGuidanceRacetrack1UpAnim, void()) \
    EVENT( MyGuidanceCreatSkill, myGuidanceCreatSkill, void()) \
    EVENT( MyGuidanceSettingDaoDanModeState, myGuidanceSettingDaoDanModeState, void(bool modeState)) \
    EVENT( MyGuidanceFirstShowDaoDanProp, myGuidanceFirstShowDaoDanProp, void()) \
    EVENT( MyGuidanceRacetrack2UpAnim, myGuidanceRacetrack2UpAnim, void()) \

// The blank line above ends the table. Its last row still carries a backslash, so code placed
// directly under that row would become part of the macro. Two events return a value and follow the
// delegate's last-handler rule: with no subscriber getNeedPlayer gives null and
// getCreatKillEffResult gives false, and with two subscribers the first one's answer is discarded.
// A caller of getNeedPlayer therefore has to expect null.
class DelegateMgr : public Singleton<DelegateMgr> {
public:
// The signature is taken as variadic arguments, so a comma outside parentheses would still reach
// Delegate whole; commas in a parameter list, as in giveTip, are already shielded by its
// parentheses. The updateGoldTxt row, for example, yields a struct UpdateGoldTxt derived from the
// delegate of void(int gold). Being a struct and not an alias, UpdateRank is a different type from
// ShowAttribute although both have the signature void().
#define FRAMEWORK_HUB_TYPE(Type, field, ...) \
    struct Type : Delegate<__VA_ARGS__> {};
// SAME rows expand to nothing in this pass, because their type already comes from an EVENT row and
// a second struct SortOverTask would be a redefinition error. A shared type does not mean shared
// handlers: sortOverTask and sortOverAchieve are separate fields with separate lists, and raising
// one does not call the handlers of the other.
#define FRAMEWORK_HUB_NO_TYPE(Type, field)
    // First of three expansions. The types come before the fields because a data member needs a
    // complete type; the last pass quotes the field names. Each row spells its type and field
    // separately and the two need not correspond: ShowGoldMultipleTxt belongs to
    // showGoldMultipleAnim, and kEventNames holds the latter. They should still differ, if only in
    // the case of one letter, since a field named like its type would hide that type inside the
    // class.
    FRAMEWORK_HUB_EVENTS(FRAMEWORK_HUB_TYPE, FRAMEWORK_HUB_NO_TYPE)
#undef FRAMEWORK_HUB_TYPE
#undef FRAMEWORK_HUB_NO_TYPE

#define FRAMEWORK_HUB_FIELD(Type, field, ...) Type field;
#define FRAMEWORK_HUB_SAME_FIELD(Type, field) Type field;
    FRAMEWORK_HUB_EVENTS(FRAMEWORK_HUB_FIELD, FRAMEWORK_HUB_SAME_FIELD)
#undef FRAMEWORK_HUB_FIELD
#undef FRAMEWORK_HUB_SAME_FIELD

    // The field names in declaration order (for tools and dumps).
#define FRAMEWORK_HUB_NAME(Type, field, ...) #field,
#define FRAMEWORK_HUB_SAME_NAME(Type, field) #field,
    static constexpr std::array kEventNames{FRAMEWORK_HUB_EVENTS(FRAMEWORK_HUB_NAME, FRAMEWORK_HUB_SAME_NAME)};
#undef FRAMEWORK_HUB_NAME
#undef FRAMEWORK_HUB_SAME_NAME

    // Has to be written out, because declaring the copy constructor below, even as deleted,
    // suppresses the implicit default one. Each field starts without a list, so raising it does
    // nothing yet. Repeats are not filtered later: adding the same target and method twice calls
    // the method twice per raise, and one Remove leaves one entry. The emptiness test in the usage
    // example avoids that, but it sees any handler, so a second object using the same test is not
    // added while the first is subscribed.
    DelegateMgr() = default;
    // A second hub would have lists of its own, and a handler added there would miss raises on the
    // shared one. The delegate fields refuse copying too. Moving is also blocked: with a declared
    // copy constructor there is no implicit move constructor, so an rvalue selects this deleted
    // one.
    DelegateMgr(const DelegateMgr&) = delete;
    // Covers move assignment in the same way, so the handler lists of an existing hub cannot be
    // replaced wholesale while subscribers count on them.
    DelegateMgr& operator=(const DelegateMgr&) = delete;
};

// The hub, as every screen and behaviour reaches it.
inline DelegateMgr* Hub() { return DelegateMgr::Instance(); }

}  // namespace FrameWork
