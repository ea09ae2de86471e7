#pragma once
// The box won in the last match pops up over the hall and flies into its slot, then tells the
// hall to show it there.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"

class EndGetBoxAnim : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> allBoxFlyTargetPoints;  // the four hall slots
    engine::Ref<engine::Image> boxIcon;
    std::vector<std::string> allBoxSprites;
    engine::Ref<engine::GameObject> lightBg;
    engine::Vector3 boxIconInitPos;

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Play();
    void Arrive();
};
