#pragma once
// A loading spinner: steps an image through its sprites, one every timeDis seconds.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

class LoadAnim : public engine::Component {
public:
    std::vector<std::string> allSprites;
    engine::Ref<engine::Image> curImage;
    float timeDis = 0.25f;
    int index = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Step();

private:
    void Show();
};
