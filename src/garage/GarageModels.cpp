/*
 * Builds the garage's car models and treasure boxes and repaints the cars afterwards. BuildCar
 * leaves a GarageCarLook on the model's root as the record of car, skin and tint; SetSkin and
 * SetTint change that record and both end in Paint, which works from it, so one keeps what the
 * other set. Objects without the record are left alone. RegisterTemplates files the builders under
 * resource paths, and PrizeAt loads a prize model by the same naming.
 */
#include "garage/GarageModels.h"

#include <algorithm>
#include <memory>

#include "battle/cars/CarModelLibrary.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// Remembers which car and skin a model shows, and the tint laid over the skin.
class GarageCarLook : public engine::Component {
public:
    int car = 0, skin = 0;
    Color tint = Color::white();
    // The component only holds data, so it asks for no calls per frame.
    bool WantsFrameCalls() const override { return false; }
};

// One mesh per shape for every box made.
std::shared_ptr<engine::Mesh> SharedMesh(const std::string& shape) {
    static auto box = std::make_shared<engine::Mesh>(engine::Mesh::Box());
    static auto ring = std::make_shared<engine::Mesh>(engine::Mesh::Ring());
    // Any name other than "ring" gets the box mesh.
    return shape == "ring" ? ring : box;
}

GameObject* Part(GameObject* parent, const std::string& name, const std::string& mesh, Vector3 pos, Vector3 size, Color color) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(pos);
    g->transform()->SetLocalScale(size);
    g->AddComponent<engine::MeshFilter>()->sharedMesh = SharedMesh(mesh);
    auto* r = g->AddComponent<engine::MeshRenderer>();
    // Each part has its own material, so parts can differ in colour while they share a mesh.
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    m->color = color;
    r->SetSharedMaterial(m);
    return g;
}

void Paint(GameObject& root) {
    auto* look = root.GetComponent<GarageCarLook>();
    if (!look) return;
    // The skin is laid on again first because the tint below multiplies the colour it finds: 0.8
    // under a tint of 0.5 becomes 0.4, and multiplying that once more would give 0.2.
    CarModelLibrary::SetSkin(root, look->car, look->skin);
    // The tint's alpha plays no part, neither in this test nor in the product below.
    bool tinted = look->tint.r != 1 || look->tint.g != 1 || look->tint.b != 1;
    if (!tinted) return;
    // The tint goes on this model's own copy of the skin, never on the shared material.
    if (auto* r = CarModelLibrary::BodyRenderer(root)) {
        Color c = r->material().color;
        r->material().color = Color(c.r * look->tint.r, c.g * look->tint.g, c.b * look->tint.b, c.a);
    }
}

void BuildBox(GameObject& root, int kind) {
    GameObject* body = GameObject::Create("Box", &root);
    Color metal = GarageModels::BoxColor(kind);
    Part(body, "Chest", "box", {0, 0.45f, 0}, {1.6f, 0.9f, 1.1f}, Color(0.55f, 0.33f, 0.18f, 1));
    Part(body, "Band", "box", {0, 0.45f, 0}, {1.66f, 0.96f, 0.25f}, metal);
    GameObject* lid = GameObject::Create("Lid", body);
    // The lid's origin is its hinge. The chest is 0.9 high and 1.1 deep, so (0.9, -0.55) in y and
    // z is one of its top edges; Top is moved back by 0.55 to lie over the chest, and turning Lid
    // swings it about that edge.
    lid->transform()->SetLocalPosition({0, 0.9f, -0.55f});
    Part(lid, "Top", "box", {0, 0.2f, 0.55f}, {1.66f, 0.4f, 1.16f}, metal);
    Part(lid, "Lock", "box", {0, 0.05f, 1.14f}, {0.3f, 0.3f, 0.1f}, Color::Hex(0xFFF3B0));
    // Must follow the last Part call: the layer is given to the children present now, and a part
    // added later would be missed by the model cameras.
    GarageModels::SetLayerRecursively(root, GarageModels::kModelLayer);

    // Drops in, shakes, and throws the lid open.
    engine::AnimationClip clip("BoxOpen");
    // The clip addresses its targets by path below the root, so "Box" and "Box/Lid" must match the
    // object names above.
    clip.AddScale("Box", {{0.0f, Vector3(0.2f, 0.2f, 0.2f)}, {0.35f, Vector3(1.15f, 0.9f, 1.15f)}, {0.5f, Vector3::one()},
                          {0.85f, Vector3(1.05f, 0.95f, 1.05f)}, {1.2f, Vector3::one()}});
    clip.AddRotation("Box", {{0.5f, Vector3(0, 0, 0)}, {0.6f, Vector3(0, 0, 6)}, {0.7f, Vector3(0, 0, -6)},
                             {0.8f, Vector3(0, 0, 4)}, {0.9f, Vector3(0, 0, 0)}});
    // The lid stays shut until 0.9 s, when the shaking is back at 0, and is fully open at 1.2 s,
    // the clip's end.
    clip.AddRotation("Box/Lid", {{0.9f, Vector3(0, 0, 0)}, {1.2f, Vector3(-110, 0, 0)}});
    clip.SetLength(1.2f);
    auto* anim = root.AddComponent<engine::Animator>();
    anim->AddState(GarageModels::kBoxOpenState, std::move(clip));
}

}  // namespace

Color GarageModels::SkinColor(int car, int skin) {
    auto m = CarModelLibrary::SkinMaterial(car, skin);
    // Where the library has no material the answer is white.
    return m ? m->color : Color::white();
}

Color GarageModels::BoxColor(int kind) {
    switch (kind) {
        case 0: return Color::Hex(0xFFC629);
        case 1: return Color::Hex(0xC9D3DD);
        case 2: return Color::Hex(0xD08A4E);
        // Kind 3 and any number outside 0 to 2 share this colour.
        default: return Color::Hex(0xB061FF);
    }
}

void GarageModels::SetLayerRecursively(GameObject& root, int layer) {
    root.SetLayer(layer);
    for (int i = 0; i < root.childCount(); ++i) SetLayerRecursively(*root.GetChild(i), layer);
}

void GarageModels::BuildCar(GameObject& root, int car, int skin) {
    root.SetLayer(kModelLayer);
    CarModelLibrary::BuildModel(root, car, skin);
    auto* look = root.AddComponent<GarageCarLook>();
    look->car = car;
    // The record is held to skins 0 to 4, so ShownSkin reports a number in that range for a car.
    look->skin = std::clamp(skin, 0, 4);
    SetLayerRecursively(root, kModelLayer);
}

void GarageModels::SetSkin(GameObject& root, int car, int skin) {
    auto* look = root.GetComponent<GarageCarLook>();
    if (!look) return;
    look->car = car;
    look->skin = std::clamp(skin, 0, 4);
    Paint(root);
}

void GarageModels::SetTint(GameObject& root, Color tint) {
    auto* look = root.GetComponent<GarageCarLook>();
    if (!look) return;
    look->tint = tint;
    Paint(root);
}

int GarageModels::ShownSkin(const GameObject& root) {
    auto* look = root.GetComponent<GarageCarLook>();
    return look ? look->skin : -1;
}

GameObject* GarageModels::PrizeAt(GameObject* point, int car, int skin) {
    if (!point) return nullptr;
    const engine::Template* t = engine::LoadTemplate(std::string(kBoxModelPath) + "BoxCar_" + std::to_string(car));
    if (!t) return nullptr;
    // The model becomes a sibling of the point, so copying the point's local rotation and position
    // puts it in the same place. Scale is not copied.
    GameObject* model = engine::Instantiate(t, point->parent());
    model->transform()->SetLocalRotation(point->transform()->localRotation());
    model->transform()->SetLocalPosition(point->transform()->localPosition());
    model->SetName("BoxCar_" + std::to_string(car));
    // The template is built in skin 0; the skin won is painted on afterwards.
    SetSkin(*model, car, skin);
    return model;
}

void GarageModels::RegisterTemplates(engine::Resources& resources) {
    for (int car = 0; car < 10; ++car) {
        // The number is captured by value because the builder is kept after the loop has moved on.
        // One builder serves both the car screen's path and the draw's.
        auto build = [car](GameObject& root) { BuildCar(root, car, 0); };
        resources.RegisterTemplate(std::string(kSkinModelPath) + "Car_" + std::to_string(car), build);
        resources.RegisterTemplate(std::string(kBoxModelPath) + "BoxCar_" + std::to_string(car), build);
    }
    for (int kind = 0; kind < 4; ++kind)
        resources.RegisterTemplate(std::string(kBoxModelPath) + "boxXiangAnim_" + std::to_string(kind),
                                   [kind](GameObject& root) { BuildBox(root, kind); });
}
