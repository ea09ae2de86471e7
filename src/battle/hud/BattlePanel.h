#pragma once
// The panel over the arena during a match (this part of it): the "READY?"/"GO!!!" start that
// releases the match, the ring countdown, the cars-left count, the overlay layer of the cars'
// name tags and star rows, and the joystick area. It holds no match rules.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "framework/panels/BaseUI.h"

namespace engine { class Text; class Image; }
class Actor;

class BattlePanel : public FrameWork::BaseUI {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override {
        DisableDisplay();
        DisableStart();
    }
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

    void PlayReady_goAnim();
    void StartPlayGame();
    void UpdateCurPlayerNumInfo();
    void RefreshTimer();
    // The timer block's label takes its interface text (its id is the label's own name).
    void TimeLabel();

    // Builds the panel's object tree under root (its template).
    static void Build(engine::GameObject& root);

    engine::Ref<engine::GameObject> gameTip, timerBlock, playerNumBlock;
    engine::Ref<engine::Text> gameTipTxt, timeTxt, playerNumTxt, time;
    engine::Ref<engine::GameObject> clockShiZhen;
    float tickCount = 0;

    // ---- the live display: ranking rows, kill feed, tips, danger warning, held prop
    static void BuildDisplay(engine::GameObject& root);
    void AwakeDisplay();
    void EnableDisplay();
    void DisableDisplay();
    void UpdateTime();
    void DevKeys();
    void UpdateRank();
    void UpdatePaiMingTxt(engine::GameObject* role);
    engine::GameObject* FromRankListGetPlayer(int index);
    void GetPlayerNameAndSetting();
    void ShowKillInfo(Actor* killer, Actor* victim);
    void GiveTips(const engine::Color& color, float tipTime, const std::string& msg);
    void CancelTips();
    void DangerousTips();
    void ShowBuffIcon(int index, engine::GameObject* obj);
    void HideBuffIcon();
    // The kill-feed text for a line (colour markup included).
    static std::string KillLine(const Actor* killer, const Actor* victim, const std::string& verb);
    // Rows visible at the top of the ranking.
    static constexpr int kTopRows = 3;

    // ---- the start: the marker bobbing over the player, the bonus bars of a strengthened start
    static void BuildStart(engine::GameObject& root);
    void AwakeStart();
    void EnableStart();
    void DisableStart();
    void PlayCarTip();
    void FollowCarTip();
    void UpdateMyCarAttribute();
    // "+value" as the bars show it: the whole part, as printed by the display.
    static std::string AttributeText(const std::string& label, const std::string& value);
    // The player's row moving to another place: its bar closes, the rows move, the bar opens.
    // The rows that showed (shown) keep their places until the bar has closed.
    void MovePlayerRow(engine::GameObject* row, const std::vector<engine::GameObject*>& shown);
    void StopPlayerRowMove();
    // Puts the rows at their places' heights.
    void PlaceRows();

    engine::Ref<engine::Text> speedTxt, impactTxt, resistanceTxt;
    engine::Ref<engine::GameObject> speedTargetPosX, carTipIcon, carTipPar;
    engine::TweenHandle carTipAnim, rowMoveAnim;
    std::vector<engine::Ref<engine::GameObject>> heldRows;
    float speedInitPosX = 0;

    static inline int getRankListLength = 0;
    std::vector<engine::Ref<engine::GameObject>> rankList;
    engine::Ref<engine::GameObject> playerParent, playerInfo, tip, killShowBuffPar, killTip, joyKillTip, dangerousTip, killInfoRoot, timerTipAnim;
    engine::Ref<engine::Image> curKillIcon;
    std::vector<engine::Ref<engine::Text>> killInfoList;
    engine::TweenHandle timeTxtAnim, tweenerClock, dangerousAnim, tweenerKillIcon, tipAnim, joyKillTipAnim;
    bool playerState = false;
};
