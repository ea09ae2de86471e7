#pragma once
// The 3D things the garage screens show over the interface: the car models with their skins,
// and the treasure boxes that open on the draw screen. Models live on their own layer, seen only
// by the garage's model cameras.
//
//   GarageModels::RegisterTemplates(resources);  // "Prefabs/SkinPanel/Car_n", "Prefabs/BoxChouJiang/BoxCar_n", box animations
//   GarageModels::SetSkin(*model, car, skin);      // repaint a model made from those templates
//   GarageModels::SetTint(*model, grey);           // the locked-car tint multiplies the skin
#include <string>

#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Resources;
}  // namespace engine

class GarageModels {
public:
    static constexpr int kModelLayer = 9;
    static constexpr const char* kSkinModelPath = "Prefabs/SkinPanel/";
    static constexpr const char* kBoxModelPath = "Prefabs/BoxChouJiang/";
    // The state of a box animation template, played on creation.
    static constexpr const char* kBoxOpenState = "Open";

    static void RegisterTemplates(engine::Resources& resources);

    static void BuildCar(engine::GameObject& root, int car, int skin);
    // A prize model "BoxCar_<car>" in skin standing at point (beside it, under its parent); null
    // without a point.
    static engine::GameObject* PrizeAt(engine::GameObject* point, int car, int skin);
    static void SetSkin(engine::GameObject& root, int car, int skin);
    // Multiplies the body colour of the skin shown (white = the skin as it is).
    static void SetTint(engine::GameObject& root, engine::Color tint);
    // The skin shown by a model, -1 for an object that is no garage car.
    static int ShownSkin(const engine::GameObject& root);
    static engine::Color SkinColor(int car, int skin);
    // The metal colour of a box kind (0 gold, 1 silver, 2 bronze, 3 limited-time).
    static engine::Color BoxColor(int kind);
    static void SetLayerRecursively(engine::GameObject& root, int layer);
};
