#pragma once
// The hall's car models ("Prefabs/HallPanel/Car_<n>") and their skin materials (car * 5 + skin).
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Material;
}  // namespace engine

class HallCarModel {
public:
    static constexpr int kCars = 10;
    static constexpr int kSkins = 5;
    // Builds car n under root: the skin-coloured "Body" (the first renderer) and its trim.
    static void Build(engine::GameObject& root, int car);
    // One material per skin, in car order.
    static const std::vector<std::shared_ptr<engine::Material>>& Materials();
};
