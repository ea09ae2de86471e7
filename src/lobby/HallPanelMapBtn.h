#pragma once
// The two arrows beside the hall's map name: they step through the four entries from the map
// chosen now.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

class HallPanelMapBtn : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Button> mapLeftBtn, mapRightBtn;
    int mapIndex = 0;

    void Step(int delta);
    void HallMapBtnAnim(bool animState);
    void SettingSwitchMapBtnState();

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
};
