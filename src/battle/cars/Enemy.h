#pragma once
// A computer car: its driver steers and drives it through the car body, a ram pushes a beaten
// command onto its command slot, and its knock-out credits the car that hit it last.
#include <string>
#include <vector>

#include "battle/cars/Actor.h"

class SupprotView;
namespace engine {
class NavMeshAgent;
}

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

    // The navigation agent: on, it steers the car's body along its path (the car's own driving
    // waits); off, the car drives on from the heading the agent left it with.
    bool NavigationOn() const;
    void SetNavigation(bool on);
    // Hands the car to its agent toward goal (at the car's height): false, with the agent off,
    // when no way there is known (the car or the goal lies off the navigation mesh).
    bool NavigateTo(engine::Vector3 goal);

    engine::Ref<engine::NavMeshAgent> nav;

    engine::Ref<SupprotView> supprotView;
    std::vector<std::string> Sprites;
};
