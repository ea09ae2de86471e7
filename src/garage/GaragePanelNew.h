#pragma once
// The garage grid ("GaragePanelNew"): the owned cars three to a row, a separator, then the cars
// still locked and the places of cars to come. A cell shows the car's level, fragments toward
// the next level, an upgrade-ready glow and the car's own division. Tapping a car opens its
// screen.
#include <set>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/panels/BaseUI.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class GaragePanelNew : public FrameWork::BaseUI {
public:
    std::vector<engine::Ref<engine::Button>> carBtns;  // cells 0..9 "Car_i", then placeholders
    engine::Ref<engine::Button> closeBtn, backBtn, yinDaoBtn_Car1, viewportBtn;
    engine::Ref<engine::GameObject> carItemParent_1, lineBg, carItemParent_2;
    std::vector<std::string> moneySprites, allExpSprites, allUpLevelIconSprites, allCarSprites;
    std::string waitApperaCarSprite;
    engine::Ref<engine::Text> title_0, title_1;
    float disY_1 = 380, disY_2 = 72;
    float lineInitPosY = -1;
    int columItem = 3;
    bool firstInto = true;
    std::string xinShouYinDaoPath = "Dialog/TipDialogRoot/XinShouYinDao/";

    void UpdateCar();
    void UpdateCarPosition();
    void SettingCarState_WaitUnLock(engine::GameObject* cell);
    void SettingCarState_UnLock(engine::GameObject* cell);
    void SettingCarState_NotLvevel(engine::GameObject* cell);
    void SettingCarState_NotHave(engine::GameObject* cell);
    void UpdateCarDwInfo(engine::GameObject* cell);
    void ShowNewCarTip();
    void InitLanguage();
    // True while the cell's glow and icon bob play.
    bool IsGlowing(const std::string& cellName) const { return glowing_.count(cellName) != 0; }

protected:
    void Start() override;
    void OnEnable() override;

private:
    void FillCarData(engine::GameObject* cell, bool owned);
    void SetReady(engine::GameObject* cell, bool ready);
    void OnCell(const std::string& name);
    void OnGuide();
    std::set<std::string> glowing_;
    std::vector<std::pair<std::string, float>> iconHeights_;
};
