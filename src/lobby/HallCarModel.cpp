/*
 * Passes the hall's requests for car models and skin materials on to the shared car library.
 */
#include "lobby/HallCarModel.h"

#include "battle/cars/CarModelLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

void HallCarModel::Build(engine::GameObject& root, int car) { CarModelLibrary::BuildModel(root, car, 0); }

const std::vector<std::shared_ptr<engine::Material>>& HallCarModel::Materials() { return CarModelLibrary::AllSkinMaterials(); }

// When the library finds no body, a mesh renderer among the model's children stands in.
engine::MeshRenderer* HallCarModel::BodyRenderer(engine::GameObject& model) {
    if (engine::MeshRenderer* body = CarModelLibrary::BodyRenderer(model)) return body;
    return model.GetComponentInChildren<engine::MeshRenderer>(true);
}
