#pragma once
// The star row above a car: shows the car's star level and, for a star gained beyond the row,
// applies the stat bonus of a level.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Actor;
class CarData;

class RefreshXingXingUI : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDestroy() override;

    // True when every icon is shown.
    bool CurMaxIs() const;
    // Shows the icons up to the car's star level (the newest one pops in).
    void UpdateXingXingIcon();
    void UpLevelSettingCarAttribute();

    std::vector<engine::Ref<engine::GameObject>> allXingXingIcon;
    CarData* carData = nullptr;  // the car's record; cleared when the car goes
    engine::Ref<Actor> carActor;
};
