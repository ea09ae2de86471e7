#pragma once
// The prop slots of an arena: once the camera's fly-in has ended, one box per slot with a kind
// drawn from the unlocked props; a taken box's slot refills 10 s later with a kind drawn anew.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine { class Template; }

class RefreshProp : public engine::Behaviour {
public:
    void OnEnable() override { startIs = false; }
    void Update() override;

    void StartCreatProp();
    // A box of this spawner was taken: its slot refills after the pause.
    void RefreshPropState(const std::string& boxName);
    // The refill of slot index with kind skillIndex at pos after waitTime; -1 places nothing.
    engine::Routine SettingPropState(engine::Vector3 pos, engine::Vector3 propScale, int skillIndex, float waitTime, int index);

    static constexpr float kRefillTime = 10;

    std::vector<engine::Vector3> postion;
    std::vector<const engine::Template*> allSkillProps;  // by kind
    std::map<int, engine::Vector3> allProps;
    std::map<int, engine::Vector3> allPropInitScale;
    bool startIs = false;

private:
    engine::GameObject* MakeBox(int slot, int kind, engine::Vector3 pos, float growTime);
};
