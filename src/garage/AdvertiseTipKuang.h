#pragma once
// The car screen's fragments offer: 25 fragments of the car shown for one rewarded ad, three
// times a day. The second stage of the ad grants them.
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

class AdvertiseTipKuang : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Button> backBtn, closeBtn, advertiseBtn;
    engine::Ref<engine::Text> tipTxt_1, numTxt, getTimesTipTxt;
    engine::Ref<engine::Image> carIcon;
    std::vector<std::string> allCarIcons;
    int curCarIDIndex = 0;
    engine::Ref<engine::GameObject> carInfoShowParent;  // the skin buy strip, hidden while the offer shows
    bool carInfoShowParentState = false;

    void PlayADCallBack();
    void AsdPlayADCallBack();
    void OnAdvertise();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Hide();
};
