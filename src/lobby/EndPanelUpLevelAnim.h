#pragma once
// The car's division level-up popup over the result screen: a burst, then the badge flips from
// the old division to the new one and names it; closing it opens the pending box prompt.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class EndPanelUpLevelAnim : public engine::MonoBehaviour {
public:
    std::vector<std::string> sprites;       // the burst's frames
    std::vector<std::string> allDwSprites;  // division icons, entry level - 1
    engine::Ref<engine::Image> image;
    engine::Ref<engine::GameObject> upLevelAnimPar;
    engine::Ref<engine::Image> dWIconLast, dWIconNew;
    engine::Ref<engine::Text> dWTxt, dWTxtNew, otherTxt;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Text> curDwTxt;
    float timeDis = 1;
    int curIndex = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void FrameStep();
    float t_ = 0;
    bool flipped_ = false, named_ = false;
};
