#pragma once
// The garage's own pictures and the division badge the garage screens share; the layout
// shortcuts and the look's building blocks are ScreenBuild's.
#include <string>


namespace engine {
class GameObject;
}  // namespace engine

namespace GarageUi {

// A car's division badge: the icon of its division, the crown bar toward the next one (full at
// the top, 31) with its counter, and the division's label.
struct DivisionParts {
    std::string icon, fill, counter, label;
};
void FillDivision(engine::GameObject* root, const DivisionParts& parts, int car);

// Garage sprites: car pictures "Garage/Car/<n>", fragment icons "Garage/Debris/<n>", box
// pictures "Garage/Box/<k>", glow "Garage/Glow". Registered once.
void RegisterSprites();
std::string CarSprite(int car);
std::string DebrisSprite(int car);
std::string BoxSprite(int kind);

}  // namespace GarageUi
