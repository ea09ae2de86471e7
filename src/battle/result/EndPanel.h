#pragma once
// The result screen ("EndPanel"), shown after every match over the scene "GameOverScene". It
// shows the place, score, kills and gold, credits the match's crowns to the player level and the
// current car's division, announces a won box, offers the tripled payout and a star for an ad,
// shows an interstitial, and goes back to "GameMain" when the player collects.
//
// Each opening pays once: collect or a granted tripled payout closes both payout buttons and
// voids the other; a second payout-step event in the same opening credits nothing more; an
// opening starts from a clean state whatever the last one left behind.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/effects/FlyCoinAni.h"
#include "framework/panels/BaseUI.h"

class EndPanel : public FrameWork::BaseUI {
public:
    // ---- set by the layout
    engine::Ref<engine::Button> restartBtn;  // collect
    engine::Ref<engine::Text> paiMingShowTxt, rankTxt, killTxt, multileGoldTxt, restartGoldNumTxt;
    engine::Ref<engine::Button> tripleBtn;
    engine::Ref<engine::GameObject> boxText;
    std::vector<engine::Ref<engine::Text>> allLunTxt;
    engine::Ref<engine::Text> curGetExpTxt;
    engine::Ref<engine::Image> curBG;
    std::vector<std::string> bgTypeSprites;  // [0] win, [1] loss
    engine::Ref<engine::Image> kuangImg;
    std::vector<std::string> kuangTypeSprites;
    engine::Ref<engine::Image> boxImg;
    std::vector<std::string> boxTypeSprites;  // by place - 1
    engine::Ref<engine::GameObject> lunbokuang;
    engine::Ref<engine::GameObject> carDwParent;
    std::vector<engine::Ref<engine::GameObject>> allBgAnimPars;  // [0] win effect, [1] loss effect
    engine::Ref<engine::GameObject> expAnimTargetPos;
    engine::Ref<engine::Button> starADBtn;
    engine::Ref<engine::Text> killLabelTxt, scoreLabelTxt;
    // The player level's badge animation (with its background) played as the screen opens; its
    // end raises endPanelAnim. Without one the payout step runs at once.
    engine::Ref<engine::GameObject> endPanelAnimation, winAnimBG;

    // ---- found by path when first needed
    engine::Ref<engine::GameObject> upLevelAnim, expAnim;
    engine::Ref<engine::Image> expFillAmount;
    engine::Ref<engine::Text> curExpTxt;
    std::string menuPath = "Dialog/TipDialogRoot/Menu";

    // ---- this opening's match
    int rank = 0;  // crowns
    int kill = 0;
    int gold = 0;
    int paiMingGetGold = 0;

    engine::Ref<FlyCoinAni> tripleFlyCoinInstance, restartFlyCoinInstance;
    bool upLevelIs = false;
    bool closeADCallBackIs = false;

    // ---- event handlers and button actions
    void EndPanelAnim();            // the payout step (endPanelAnim)
    void TripleRewardCallBack();    // endPanelAD: first stage
    void AsynTripleRewardCallBack();  // endPanelADCallBack: pays the tripled payout
    void CloseADCallBack();         // endPanelCloseAD
    void ShowGoldMultipleTxt() {}
    void Restart();                 // collect
    void TripleReward();
    void OnStarADBtn();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // True once this opening's payment (collect or tripled) has begun.
    bool paid() const { return paid_; }

private:
    engine::Routine Reveal();
    engine::Routine PayCollect();
    engine::Routine PayTripled();
    engine::Routine LeaveAfterAd();
    void Leave();
    void PopTripleButton(bool secondTweenDelayed);
    void CreditLevelAndDivision();
    void ShowDivision(bool animate);
    void Finish();
    void FindMenuWidgets();
    void SetButton(engine::Button* b, bool shown, bool enabled);
    void TweenFill(engine::Image* img, float to, float duration, std::function<void()> done = {});
    void ShowInterstitial();
    void RequestStarAd(std::function<void()> success);

    bool payoutStepRan_ = false;
    bool paid_ = false;
    bool crowned_ = false;
    bool leaveNow_ = false;  // leave at the next frame, outside the routine that decided it
    std::vector<engine::TweenHandle> tweens_;
};
