#include "lobby/HallCarModel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/SpriteLibrary.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

GameObject* Part(const std::string& name, GameObject* parent, engine::Mesh mesh, std::shared_ptr<engine::Material> m, Vector3 pos,
                 Vector3 euler = {}) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(pos);
    g->transform()->SetLocalRotation(engine::Quaternion::Euler(euler.x, euler.y, euler.z));
    g->AddComponent<engine::MeshFilter>()->sharedMesh = std::make_shared<engine::Mesh>(std::move(mesh));
    g->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(m));
    return g;
}

}  // namespace

const std::vector<std::shared_ptr<engine::Material>>& HallCarModel::Materials() {
    static const std::vector<std::shared_ptr<engine::Material>> all = [] {
        std::vector<std::shared_ptr<engine::Material>> v;
        for (int car = 0; car < kCars; ++car)
            for (int skin = 0; skin < kSkins; ++skin) {
                // Five distinct saturated hues per car, the first one the car's own colour.
                uint32_t hue = uint32_t((car * 37 + skin * 72) % 360);
                v.push_back(std::make_shared<engine::Material>(engine::SpriteLibrary::HueColor(hue, 0.8f, 0.92f)));
            }
        return v;
    }();
    return all;
}

void HallCarModel::Build(GameObject& root, int car) {
    auto skin = Materials()[size_t(car * kSkins)];
    auto tyre = std::make_shared<engine::Material>(Color::Hex(0x222831));
    auto glass = std::make_shared<engine::Material>(Color::Hex(0x9FD8FF));
    auto light = std::make_shared<engine::Material>(Color::Hex(0xFFF3B0), false);
    float w = 1.5f + 0.04f * float(car % 3), l = 2.4f + 0.08f * float(car % 4);
    Part("Body", &root, engine::Mesh::Box({w, 0.55f, l}), skin, {0, 0.5f, 0});
    Part("Cabin", &root, engine::Mesh::Box({w * 0.8f, 0.45f, l * 0.45f}), glass, {0, 0.98f, -0.1f});
    Part("Bumper", &root, engine::Mesh::Box({w * 1.02f, 0.22f, 0.2f}), tyre, {0, 0.32f, l / 2});
    for (float x : {-0.32f, 0.32f}) Part("Lamp", &root, engine::Mesh::Box({0.3f, 0.14f, 0.06f}), light, {x * w, 0.6f, l / 2 + 0.01f});
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f})
            Part("Wheel", &root, engine::Mesh::Cylinder(0.3f, 0.26f, 20), tyre, {x * (w / 2), 0.3f, z * (l * 0.32f)}, {0, 0, 90});
}
