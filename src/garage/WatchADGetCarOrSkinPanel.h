#pragma once
// After a match the lobby may offer one prize for one rewarded ad: a car still to win (19 in
// 100) or a skin still to win of an owned car, shown as a model over the interface. The prize is
// granted at the ad's second stage.
#include <string>

#include "engine/core/Object.h"
#include "framework/panels/BaseUI.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class WatchADGetCarOrSkinPanel : public FrameWork::BaseUI {
public:
    engine::Ref<engine::Text> rewardTipInfo;
    engine::Ref<engine::Button> closeBtn, watchADBtn, backBtn;
    engine::Ref<engine::GameObject> lightBgKuang;
    engine::Ref<engine::GameObject> hallRewardCarCreatPoint, curCamera, curCarMode;

    int curGetCarID = -1;
    std::string curSkinState;  // a skin prize: the car's skin string with the prize set
    int curSkin = -1;
    int curPanelIndex = 0;

    // r is the 1..100 draw: below 20 a car.
    void ShowCarOrSkin(int r);
    void ShowCarMode();
    void ShowCarSkinMode();
    void HallPanelRewardADCallBackIs();
    void RewardADCallBack();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void FindModelArea();
    void MakeModel(int car, int skin);
    void Present(const std::string& caption);
    void CloseSelf();
    int modelCar_ = -1, modelSkin_ = 0;  // the prize's model, shown once the model area exists
};
