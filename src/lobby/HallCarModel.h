#pragma once
// The hall's car models ("Prefabs/HallPanel/Car_<n>") and their skin materials (car * 5 + skin),
// from the shared car model definitions.
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
}  // namespace engine

class HallCarModel {
public:
    static constexpr int kCars = 10;
    // Builds car n under root in its first skin.
    static void Build(engine::GameObject& root, int car);
    // One material per skin, in car order.
    static const std::vector<std::shared_ptr<engine::Material>>& Materials();
    // The renderer the skin goes on (the model's body), or null.
    static engine::MeshRenderer* BodyRenderer(engine::GameObject& model);
};
