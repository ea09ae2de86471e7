#pragma once
// What a daily-task row and an achievement row share: their widgets, the three states (in
// progress, claimable, claimed) and how each state is drawn.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/effects/FlyCoinAni.h"

enum class TaskRowState { Tasking, WaitGet, OverTask };

class TaskRow : public engine::MonoBehaviour {
public:
    int index_ = 0;
    std::vector<std::string> moneySprites{"UI/Icon/Coin", "UI/Icon/Diamond"};
    engine::Ref<engine::Image> moneyTypeImg;
    engine::Ref<engine::Text> moneyNumTxt;
    engine::Ref<engine::Image> lightBg;
    engine::Ref<engine::Button> shadowObj, receiveBtn;
    engine::Ref<engine::Image> receiveBtnBg;
    engine::Ref<engine::Text> overTxt;
    engine::Ref<engine::Image> progressImg;
    engine::Ref<engine::Text> titleName, progressTxt;
    std::vector<std::string> allIcon;  // in progress, claimable, claimed
    // The coin burst of a claim: from the claim button to the top bar's gold or diamonds, with the
    // points and templates the panel hands over.
    engine::Ref<FlyCoinAni> flyCoinAni;
    engine::Ref<engine::GameObject> goldFromPoint, goldTargetPoint, dialmondTargetPoint;
    const engine::Template* goldPrefab = nullptr;
    const engine::Template* dialmondPrefab = nullptr;
    engine::TweenHandle lightBgAnim;  // the highlight's fade while claimable
    int getState = 0;
    TaskRowState state = TaskRowState::Tasking;

    void SetState(TaskRowState s);
    // Draws the money, the title, the progress and the state from the profile.
    virtual void Refresh() = 0;

protected:
    void DrawMoney(int type, int amount);
    void DrawProgress(const std::string& title, int counter, int target);
    float Fill(int counter, int target) const { return target > 0 ? float(counter) / float(target) : 1.0f; }
    // Pays and bursts coins of that kind.
    void Pay(int type, int amount);
    static void Toast(const std::string& text);
    void MoveToEnd();
    void OnEnable() override { Refresh(); }
};
