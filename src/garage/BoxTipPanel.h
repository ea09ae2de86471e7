#pragma once
// The open-now prompt ("BoxTipPanel"): shows a box and offers to open it at once for a rewarded
// ad. The box is used up only when the reward arrives, in the same frame that opens the draw, so
// a refused, failed or interrupted ad leaves it where it was.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class BoxTipPanel : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> canGetBox, notCanGetBox, lightBg;
    std::vector<std::string> allBoxIcons;  // box pictures by kind 0 to 3
    engine::Ref<engine::Image> boxIcon;
    engine::Ref<engine::Button> advertiseBtn, closeTxt, bgBtn;
    engine::Ref<engine::Text> xianShiBaoXiangTipTxt;
    engine::Ref<engine::GameObject> carMode;

    void UpdateXianShiBaoXiangTipTxt(int minute, int seconds);
    // First stage of the ad: the reward is on its way.
    void HallAdCallBack();
    // Second stage: the box is used up and its draw opens.
    void AsynHallAdCallBack();
    void OnAdvertise();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PresentBox();
    void Hide();
};
