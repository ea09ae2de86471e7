#include "garage/GarageModels.h"

#include <algorithm>
#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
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
    bool WantsFrameCalls() const override { return false; }
};

GameObject* Part(GameObject* parent, const std::string& name, const std::string& mesh, Vector3 pos, Vector3 size, Color color) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(pos);
    g->transform()->SetLocalScale(size);
    g->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
    auto* r = g->AddComponent<engine::MeshRenderer>();
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    m->color = color;
    r->SetSharedMaterial(m);
    return g;
}

void Paint(GameObject& root) {
    auto* look = root.GetComponent<GarageCarLook>();
    if (!look) return;
    Color c = GarageModels::SkinColor(look->car, look->skin);
    Color shown(c.r * look->tint.r, c.g * look->tint.g, c.b * look->tint.b, 1);
    for (const char* part : {"Body/Hull", "Body/Cabin"})
        if (GameObject* g = root.FindChild(part))
            if (auto* r = g->GetComponent<engine::MeshRenderer>()) r->material().color = shown;
}

// Body proportions per car, so the ten cars read as different models.
struct Shape {
    float length, width, height, cabin;
};
Shape ShapeOf(int car) {
    static const Shape shapes[] = {{2.4f, 1.4f, 0.55f, 0.9f}, {2.2f, 1.5f, 0.7f, 1.1f}, {2.8f, 1.5f, 0.5f, 0.8f},
                                   {2.6f, 1.7f, 0.8f, 1.2f}, {2.3f, 1.6f, 0.6f, 1.0f}, {2.9f, 1.4f, 0.45f, 0.7f},
                                   {2.5f, 1.8f, 0.65f, 1.0f}, {3.0f, 1.6f, 0.7f, 1.4f}, {2.7f, 1.5f, 0.5f, 0.9f},
                                   {3.1f, 1.7f, 0.55f, 1.0f}};
    return shapes[std::clamp(car, 0, 9)];
}

void BuildBox(GameObject& root, int kind) {
    GameObject* body = GameObject::Create("Box", &root);
    Color metal = GarageModels::BoxColor(kind);
    Part(body, "Chest", "Mesh/Box", {0, 0.45f, 0}, {1.6f, 0.9f, 1.1f}, Color(0.55f, 0.33f, 0.18f, 1));
    Part(body, "Band", "Mesh/Box", {0, 0.45f, 0}, {1.66f, 0.96f, 0.25f}, metal);
    GameObject* lid = GameObject::Create("Lid", body);
    lid->transform()->SetLocalPosition({0, 0.9f, -0.55f});
    Part(lid, "Top", "Mesh/Box", {0, 0.2f, 0.55f}, {1.66f, 0.4f, 1.16f}, metal);
    Part(lid, "Lock", "Mesh/Box", {0, 0.05f, 1.14f}, {0.3f, 0.3f, 0.1f}, Color::Hex(0xFFF3B0));
    GarageModels::SetLayerRecursively(root, GarageModels::kModelLayer);

    // Drops in, shakes, and throws the lid open.
    engine::AnimationClip clip("BoxOpen");
    clip.AddScale("Box", {{0.0f, Vector3(0.2f, 0.2f, 0.2f)}, {0.35f, Vector3(1.15f, 0.9f, 1.15f)}, {0.5f, Vector3::one()},
                          {0.85f, Vector3(1.05f, 0.95f, 1.05f)}, {1.2f, Vector3::one()}});
    clip.AddRotation("Box", {{0.5f, Vector3(0, 0, 0)}, {0.6f, Vector3(0, 0, 6)}, {0.7f, Vector3(0, 0, -6)},
                             {0.8f, Vector3(0, 0, 4)}, {0.9f, Vector3(0, 0, 0)}});
    clip.AddRotation("Box/Lid", {{0.9f, Vector3(0, 0, 0)}, {1.2f, Vector3(-110, 0, 0)}});
    clip.SetLength(1.2f);
    auto* anim = root.AddComponent<engine::Animator>();
    anim->AddState(GarageModels::kBoxOpenState, std::move(clip));
}

}  // namespace

Color GarageModels::SkinColor(int car, int skin) {
    // Five distinct, saturated hues per car: the car's own hue first, then turns of the wheel.
    static const float baseHue[] = {0.58f, 0.02f, 0.12f, 0.33f, 0.75f, 0.48f, 0.9f, 0.07f, 0.62f, 0.16f};
    float h = baseHue[std::clamp(car, 0, 9)] + 0.2f * float(std::clamp(skin, 0, 4));
    h -= float(int(h));
    // HSV to RGB at saturation 0.8, value 0.95.
    auto channel = [h](float n) {
        float k = n + h * 6.0f;
        k -= 6.0f * float(int(k / 6.0f));
        float t = std::clamp(std::min(k, 4.0f - k), 0.0f, 1.0f);
        return 0.95f * (1.0f - 0.8f * t);
    };
    return Color(channel(5), channel(3), channel(1), 1);
}

Color GarageModels::BoxColor(int kind) {
    switch (kind) {
        case 0: return Color::Hex(0xFFC629);
        case 1: return Color::Hex(0xC9D3DD);
        case 2: return Color::Hex(0xD08A4E);
        default: return Color::Hex(0xB061FF);
    }
}

void GarageModels::SetLayerRecursively(GameObject& root, int layer) {
    root.SetLayer(layer);
    for (int i = 0; i < root.childCount(); ++i) SetLayerRecursively(*root.GetChild(i), layer);
}

void GarageModels::BuildCar(GameObject& root, int car, int skin) {
    Shape s = ShapeOf(car);
    GameObject* body = GameObject::Create("Body", &root);
    Part(body, "Hull", "Mesh/Box", {0, 0.35f + s.height / 2, 0}, {s.width, s.height, s.length}, Color::white());
    Part(body, "Cabin", "Mesh/Box", {0, 0.35f + s.height + 0.22f, -0.15f}, {s.width * 0.8f, 0.44f, s.cabin}, Color::white());
    Part(body, "Glass", "Mesh/Box", {0, 0.35f + s.height + 0.24f, -0.15f + s.cabin / 2}, {s.width * 0.7f, 0.3f, 0.04f},
         Color::Hex(0x9FE3FF));
    for (int i = 0; i < 4; ++i) {
        float x = (i % 2 ? 1 : -1) * (s.width / 2 + 0.05f), z = (i < 2 ? 1 : -1) * s.length * 0.32f;
        GameObject* w = Part(body, "Wheel" + std::to_string(i), "Mesh/Cylinder", {x, 0.35f, z}, {0.7f, 0.25f, 0.7f},
                             Color::Hex(0x2B2F36));
        w->transform()->SetLocalEulerAngles({0, 0, 90});
    }
    auto* look = root.AddComponent<GarageCarLook>();
    look->car = car;
    look->skin = std::clamp(skin, 0, 4);
    Paint(root);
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

void GarageModels::RegisterTemplates(engine::Resources& resources) {
    for (int car = 0; car < 10; ++car) {
        auto build = [car](GameObject& root) { BuildCar(root, car, 0); };
        resources.RegisterTemplate(std::string(kSkinModelPath) + "Car_" + std::to_string(car), build);
        resources.RegisterTemplate(std::string(kBoxModelPath) + "BoxCar_" + std::to_string(car), build);
    }
    for (int kind = 0; kind < 4; ++kind)
        resources.RegisterTemplate(std::string(kBoxModelPath) + "boxXiangAnim_" + std::to_string(kind),
                                   [kind](GameObject& root) { BuildBox(root, kind); });
}
