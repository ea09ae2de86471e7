#pragma once
// A computer car: its driver steers and drives it through the car body, a ram pushes a beaten
// command onto its command slot, and its knock-out credits the car that hit it last.
#include <string>
#include <vector>

#include "battle/cars/Actor.h"

class SupprotView;

class Enemy : public Actor {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnContactBegin(const CarContact& c) override;
    void OnContactEnd(const CarContact& c) override;

    // Kill credit: obj is this car's last hitter (none credits nobody).
    void GiveQuality(engine::GameObject* obj);
    void PlaySkill(int skillType);
    void PlayBeatenSkill(int skillType);

    engine::Ref<SupprotView> supprotView;
    std::vector<std::string> Sprites;
};
