#pragma once
// The ten car models, read from assets/cars/cars.txt and built from primitive shapes. One
// definition serves the match's cars, the hall's car and the garage's views.
//
// Usage (any screen that shows a car):
//   auto* root = engine::GameObject::Create("GameCar_3", parent);
//   CarModelLibrary::BuildModel(*root, 3, skin);           // body, trim, named points
//   CarModelLibrary::SetSkin(*root, 3, 2);                 // repaint later
//   auto size = CarModelLibrary::Find(3)->colliderSize;   // box collider of the match car
// The skin materials are shared; CarModelLibrary::AllSkinMaterials() is the list the match's car
// templates carry (model n's skins at 5n..5n+4). The body renderer is the child "Body".
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class MeshRenderer;
}  // namespace engine

struct CarModelDef {
    struct Part {
        std::string shape;     // box, cylinder, sphere, wedge
        std::string material;  // skin, shade, tyre, glass, light, metal, black, tail
        engine::Vector3 position, size, rotation;
    };
    struct Point {
        std::string name;
        engine::Vector3 position;
    };
    int index = 0;
    std::string name;
    engine::Vector3 colliderSize{1.6f, 1.0f, 2.5f};
    std::vector<engine::Color> skins;  // always five
    std::vector<Part> parts;
    std::vector<Point> points;

    engine::Vector3 colliderCenter() const { return {0, colliderSize.y / 2, 0}; }
};

class CarModelLibrary {
public:
    static constexpr int kModelCount = 10;
    static constexpr int kSkinsPerModel = 5;

    // The model, or the model 0 for an index outside 0..9 (a logged fallback). Never null once
    // the file has loaded; null only when the file is missing or empty.
    static const CarModelDef* Find(int carIndex);
    static int Count();

    // Adds the children "Body" (skin-coloured parts, one renderer), "Trim" (fixed-colour parts)
    // and one empty child per named point under root. skin is clamped to 0..4.
    static void BuildModel(engine::GameObject& root, int carIndex, int skin);
    // Repaints a model built by BuildModel.
    static void SetSkin(engine::GameObject& root, int carIndex, int skin);
    static engine::MeshRenderer* BodyRenderer(engine::GameObject& root);

    // Shared skin materials: model n's skin k is entry 5n+k of AllSkinMaterials.
    static std::shared_ptr<engine::Material> SkinMaterial(int carIndex, int skin);
    static const std::vector<std::shared_ptr<engine::Material>>& AllSkinMaterials();
    // The gold look of a fully grown car.
    static std::shared_ptr<engine::Material> FullGrowthMaterial();

    // The skin-coloured body and the fixed-colour trim of a model, as BuildModel shares them; a
    // part's triangles that lie inside another part are left out unless keepHidden (tests).
    static void BuildMeshes(const CarModelDef& def, engine::Mesh& body, engine::Mesh& trim, bool keepHidden = false);

    // Parses a model file's text (exposed for tests); bad lines are logged and skipped.
    static std::vector<CarModelDef> Parse(const std::string& text, const std::string& source);
    // Reads the models again from this file (tests); the default is assets/cars/cars.txt.
    static void LoadFrom(const std::string& path);
};
