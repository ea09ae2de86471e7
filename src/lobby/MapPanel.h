#pragma once
// The map choice: the random entry and the three arenas, with their lock texts. A tap on an open
// entry stores it as the next match's map.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/panels/BaseUI.h"

class MapPanel : public FrameWork::BaseUI {
public:
    engine::Ref<engine::Button> backButton;
    std::vector<engine::Ref<engine::GameObject>> grids;
    std::string xinShouYinDaoPath = "Dialog/TipDialogRoot/XinShouYinDao/";
    engine::Ref<engine::Button> xinShouYinDaoMapBtn;

    void MapBtnOnClick(int i);
    void DrawTexts();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};
