#pragma once
// The ad gift: 1500 gold or 100 diamonds for one rewarded ad, three times a calendar day each.
// The first stage of a granted ad sets the profile's flag; the second pays and counts the gift.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class HallAdvertiseTipKuang : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Button> backBtn, closeBtn, advertiseBtn;
    engine::Ref<engine::Image> moneyIcon;
    std::vector<std::string> allMoneyIcons{"UI/Icon/Coin", "UI/Icon/Diamond"};
    engine::Ref<engine::Text> numTxt, getTimesTipTxt, txtBox_08, backTxt;
    std::vector<std::string> allAdvertiseSprites{"UI/Button/Ad", "UI/Button/Ad"};

    static constexpr int kDailyGifts = 3;
    // Gifts of that currency (0 gold, 1 diamonds) left today.
    static int GiftsLeft(int type);
    // Second stage: pays and counts one gift.
    static void AddGoldHallADCallBack();
    static void AddDialmondHallADCallBack();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Watch();
    void Back();
};
